// Page 0: the eight input strips, phantom power, feedback deviation, master
// input gain and the four stereo-pair boxes.
#include "editor/Pages.h"

#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace editor {

using build::Place;
using build::Rect;

namespace {

// Strip i's left edge is 75 + 1590 * i twips, so strips 1560 wide leave 30 between them. Strip 7
// starts at 11205 and ends at 12765, left of the right-hand column at 12900.
constexpr int StripLeft = 75;
constexpr int StripStep = 1590;
// Every strip shares this size, 1560 wide and 6480 high; at() gives each strip its own place on
// the page.
constexpr Rect StripFrame{0, 60, 1560, 6480};

// Builds input strip i (0..7) and stores each of its kept controls in c's arrays at index i, which
// is the index the handlers use to reach strip i.
void BuildStrip(Controls& c, QWidget* page, int i)
{
    // who starts every accessible name in the strip, so the names tell one strip from another.
    const QString who = ui::ChannelWords(i);
    QGroupBox* s = build::Frame(page, StripFrame.at(StripLeft + StripStep * i, 0),
                                QStringLiteral("INPUT %1").arg(i + 1), "Frame17", i);
    c.Frame17[i] = s;
    // The list takes what the label leaves of the strip, so that "Line" shows whole.
    build::Label(s, {60, 255, 690, 240}, "Mic/Line");
    c.Combo5[i] = build::Combo(s, {750, 210, 780, 300}, {"Mic", "Line"}, "Combo5", i, who + " Mic/Line");
    c.Check4[i] = Place(new QCheckBox("Balanced", s), {90, 540, 1380, 270}, "Check4", i);

    // The feedback and the equaliser frames lie on the same place; the
    // "Sel Fbk/EQ" list decides which one is shown.
    c.Frame18[i] = build::Frame(s, {60, 810, 1440, 600}, "Feedback", "Frame18", i);
    // The feedback list sits inside Frame18, so it is hidden and shown with that frame.
    c.Combo4[i] =
        build::Combo(c.Frame18[i], {90, 240, 1260, 300}, {"OFF", "ON"}, "Combo4", i, who + " feedback");
    c.Frame27[i] = build::Frame(s, {60, 810, 1440, 600}, "EQ", "Frame27", i);
    c.Command10[i] = Place(new QPushButton("Edit", c.Frame27[i]), {90, 225, 1260, 330}, "Command10", i);
    // The EQ frame starts hidden, so only the feedback frame shows until the "Sel Fbk/EQ" list
    // picks EQ.
    c.Frame27[i]->hide();
    // The label is 600 wide and 420 high, room for two 240-high rows, so wrapping puts "Sel
    // Fbk/EQ" on two lines beside the list.
    build::Label(s, {60, 1410, 600, 420}, "Sel Fbk/EQ")->setWordWrap(true);
    c.Combo1[i] =
        build::Combo(s, {660, 1440, 840, 300}, {"FBK", "EQ"}, "Combo1", i, who + " feedback or equaliser");

    // Only the filter's controls go into c; the frame itself is not kept.
    QGroupBox* filter = build::Frame(s, {60, 1800, 1440, 900}, "Filter 1st ord");
    c.Combo9[i] = build::Combo(filter, {90, 240, 1260, 300}, {" Bypass", "HighPass", "LowPass"}, "Combo9", i,
                               who + " filter type");
    c.Text14[i] = Place(new ui::NumBox(ui::boxes::InFilterFreq, filter), {90, 570, 780, 300}, "Text14", i,
                        who + " filter frequency");
    // The step control counts from 0 to 30 for the filter frequency, beside the box that shows the
    // frequency.
    c.UpDown6[i] = Place(new ui::UpDown(0, 30, filter), {900, 555, 240, 330}, "UpDown6", i,
                         who + " filter frequency step");
    build::Label(filter, {1170, 600, 240, 240}, "Hz");

    // Only the gate's tick box and Edit button are kept; the frame is not.
    QGroupBox* gate = build::Frame(s, {60, 2730, 1440, 600}, "Noise Gate");
    c.Check5[i] = Place(new QCheckBox("Enable", gate), {60, 270, 900, 270}, "Check5", i);
    c.Command13[i] = Place(new QPushButton("Edit", gate), {960, 225, 440, 330}, "Command13", i);

    c.Check2[i] = Place(new QCheckBox("Phase 180'", s), {90, 3390, 1380, 270}, "Check2", i);
    // The level column fills the strip's bottom 2730 twips. Because i < 8 it takes the input
    // captions, and its fader is 2730 - 810 = 1920 high.
    BuildLevelStrip(c, s, {60, 3690, 1440, 2730}, i);
}

// A horizontal slider with its value box inside a frame.
void SliderBox(QGroupBox* f, ui::Slider*& slider, ui::NumBox*& box, int maximum, const ui::NumBoxSpec& spec,
               const char* sliderName, const char* boxName, int index, const QString& words)
{
    slider = Place(new ui::Slider(Qt::Horizontal, maximum, f), {90, 270, 1800, 400}, sliderName, index,
                   words + " slider");
    box = Place(new ui::NumBox(spec, f), {1950, 300, 700, 300}, boxName, index, words);
}

} // namespace

// Builds the eight strips first, then the right-hand column of phantom power, deviation, master
// gain and stereo pairs.
InputsPage::InputsPage(Controls& c, QWidget* parent) : QWidget(parent)
{
    for (int i = 0; i < 8; ++i)
        BuildStrip(c, this, i);
    // Fixed left edge of the right-hand column, just past the last strip's right edge at 12765.
    constexpr int right = 12900;
    // Index -1 marks a control that has one copy on the page rather than one per channel.
    c.Check6 = Place(new QCheckBox("Phantom", this), {right + 60, 120, 1500, 300}, "Check6", -1);
    QGroupBox* dev = build::Frame(this, {right, 480, 2760, 900}, "Feedback dev freq [Hz]");
    // The deviation slider runs from 0 to 12.
    SliderBox(dev, c.Slider7, c.Text6, 12, ui::boxes::FbkDeviation, "Slider7", "Text6", -1,
              "Feedback deviation frequency");
    // Only master index 0, the percent gain, is built here; the handlers also reach index 1.
    c.Frame20[0] = build::Frame(this, {right, 1500, 2760, 900}, "Master Input Gain [ % ]", "Frame20", 0);
    SliderBox(c.Frame20[0], c.Slider100[0], c.Text100[0], 100, ui::boxes::MasterPercent, "Slider100",
              "Text100", 0, "Master input gain");
    // Pair box k covers inputs 2k+1 and 2k+2 in the caption (k = 0 gives "Input 1-2"). The boxes
    // are 720 apart from 2520 down, so the last one starts at 4680.
    for (int k = 0; k < 4; ++k) {
        QGroupBox* pair = build::Frame(this, {right, 2520 + 720 * k, 2760, 660},
                                       QStringLiteral("Input %1-%2").arg(2 * k + 1).arg(2 * k + 2));
        // Check11 is indexed by pair (0..3), not by input.
        c.Check11[k] = Place(new QCheckBox("Stereo Mode", pair), {120, 270, 2400, 300}, "Check11", k);
    }
}

} // namespace editor
