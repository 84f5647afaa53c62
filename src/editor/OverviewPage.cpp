// Page 10: the block diagram of all channels with its clickable stage
// labels and mute and routing lines, the delay unit, automixer and ducker.
#include "editor/Pages.h"

#include "ui/controls/ClickLabel.h"
#include "ui/controls/Figures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>

namespace editor {

using build::Place;

namespace {

constexpr int RowTop = 300;
constexpr int RowStep = 760;
const char* const OutputStages[7] = {"PEQ", "X-over", "Delay", "Compr", "Gain", "Limiter", "Phase"};

// A label the user clicks to show the page it stands for.
QLabel* JumpLabel(QWidget* parent, const build::Rect& r, const QString& caption, const char* family,
                  int index)
{
    return Place(new ui::ClickLabel(caption, parent), r, family, index);
}

// A stage of the diagram: a framed label, one that shows its page when
// `jumps`.
QLabel* StageLabel(QWidget* parent, const build::Rect& r, const QString& caption, const char* family,
                   int index, bool jumps = true)
{
    QLabel* label = jumps ? JumpLabel(parent, r, caption, family, index)
                          : build::Label(parent, r, caption, family, index);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void MuteLines(Controls& c, QWidget* d, int ch, const build::Rect& r)
{
    const QString who = ui::ChannelWords(ch);
    c.Line6[ch] = Place(new ui::LineFigure(true, d), r, "Line6", ch, who + " muted line");
    c.Line7[ch] = Place(new ui::LineFigure(false, d), r, "Line7", ch, who + " muted cross line");
    for (ui::LineFigure* line : {c.Line6[ch], c.Line7[ch]}) {
        line->setColour(QColor(255, 0, 0));
        line->hide();
    }
}

void InputRow(Controls& c, QWidget* d, int i)
{
    const int y = RowTop + RowStep * i;
    const QString who = ui::ChannelWords(i);
    c.Label300[i] = JumpLabel(d, {120, y, 700, 240}, QStringLiteral("Mic%1").arg(i + 1), "Label300", i);
    c.Label300[8 + i] =
        JumpLabel(d, {120, y + 330, 700, 240}, QStringLiteral("Line%1").arg(i + 1), "Label300", 8 + i);
    c.Line1[i] = Place(new ui::LineFigure(true, d), {850, y + 90, 450, 200}, "Line1", i, who + " Mic path");
    c.Line2[i] =
        Place(new ui::LineFigure(false, d), {850, y + 290, 450, 200}, "Line2", i, who + " Line path");
    c.Line2[i]->hide();
    c.Label300[24 + i] =
        StageLabel(d, {1350, y + 150, 900, 300}, QStringLiteral("Input %1").arg(i + 1), "Label300", 24 + i);
    c.Label100[i] = StageLabel(d, {2300, y + 150, 700, 300}, "Gain", "Label100", i);
    c.Label100[10 + i] = StageLabel(d, {3050, y + 150, 1000, 300}, "Feedback", "Label100", 10 + i);
    c.Label100[20 + i] = StageLabel(d, {4100, y + 150, 500, 300}, "NG", "Label100", 20 + i, false);
    MuteLines(c, d, i, {1350, y + 60, 3300, 500});
    // A cross-point's line runs from the input's row to the output's row,
    // between the noise-gate stage and the output block.
    for (int o = 0; o < 8; ++o) {
        const int top = RowTop + RowStep * std::min(i, o) + 285;
        const int height = RowStep * std::abs(o - i) + 30;
        c.Line1000[8 * o + i] =
            Place(new ui::LineFigure(o > i, d), {4650, top, 1700, height}, "Line1000", 8 * o + i,
                  QStringLiteral("Input %1 into output %2 line").arg(i + 1).arg(o + 1));
    }
}

void OutputRow(Controls& c, QWidget* d, int o)
{
    const int y = RowTop + RowStep * o;
    const int ch = 8 + o;
    const QString who = ui::ChannelWords(ch);
    c.Label200[o] =
        StageLabel(d, {6400, y + 150, 640, 300}, QStringLiteral("Out %1").arg(o + 1), "Label200", o);
    // The stage boxes are wide enough for "Limiter", the widest stage text,
    // inside its frame; the output box and the cross-point lines give way.
    for (int s = 0; s < 7; ++s) {
        const int n = 200 + 10 * s + o;
        c.Label100[n] = StageLabel(d, {7090 + 690 * s, y + 150, 660, 300}, OutputStages[s], "Label100", n);
    }
    c.Label300[16 + o] =
        JumpLabel(d, {11970, y + 180, 700, 240}, QStringLiteral("Outpu%1").arg(o + 1), "Label300", 16 + o);
    MuteLines(c, d, ch, {6400, y + 60, 6170, 500});
}

} // namespace

OverviewPage::OverviewPage(Controls& c, QWidget* parent) : QWidget(parent)
{
    QGroupBox* d = build::Frame(this, {60, 60, 12700, 6450}, {}, "Frame1", 17);
    d->setAccessibleName("Block diagram");
    c.Frame1[17] = d;
    for (int k = 0; k < 8; ++k) {
        InputRow(c, d, k);
        OutputRow(c, d, k);
    }
    constexpr int right = 12900;
    QGroupBox* delay = build::Frame(this, {right, 60, 2800, 900}, "Delay");
    c.Option1[0] = Place(new QRadioButton("Time", delay), {150, 360, 1100, 300}, "Option1", 0);
    c.Option1[1] = Place(new QRadioButton("Meter", delay), {1350, 360, 1200, 300}, "Option1", 1);

    c.Frame33 = build::Frame(this, {right, 1080, 2800, 1150}, "Auto Mixer", "Frame33");
    c.Check7 = Place(new QCheckBox("Active", c.Frame33), {150, 330, 1200, 300}, "Check7", -1);
    c.Command14 = Place(new QPushButton("Edit parameter", c.Frame33), {150, 690, 2400, 360}, "Command14", -1);

    c.Frame34 = build::Frame(this, {right, 2340, 2800, 3200}, "Ducker", "Frame34");
    // The priority boxes carry no caption: one narrow row under the numbers 1..8.
    QGroupBox* priority =
        build::Frame(c.Frame34, {100, 270, 2600, 1950}, "Priority Input Channel", "Frame35");
    for (int i = 0; i < 8; ++i) {
        build::Label(priority, {110 + 300 * i, 330, 300, 240}, QString::number(i + 1), "Label20", i)
            ->setAlignment(Qt::AlignCenter);
        c.Check8[i] = Place(new QCheckBox(priority), {170 + 300 * i, 600, 240, 300}, "Check8", i,
                            ui::ChannelWords(i) + " ducker priority");
    }
    c.Command16 = Place(new QPushButton("Confirm", priority), {110, 1200, 1200, 390}, "Command16", -1);
    c.Command15 =
        Place(new QPushButton("Edit parameter", c.Frame34), {150, 2500, 2400, 390}, "Command15", -1);
}

} // namespace editor
