// Pages 1..8: one output each: graph and its view, equaliser, level and
// phase, crossover, delay, compressor and limiter.
#include "editor/Pages.h"

#include "eq/windows/GraphCanvas.h"
#include "params/gui/DynamicsGui.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

using build::Place;
using build::Rect;

namespace {

// The response graph's place on an output page in twips: left, top, width and height.
constexpr Rect Graph{660, 150, 8655, 2895};
// Rows of the grid lines in twips from the graph's top: seven magnitude
// lines 191/6 pixels apart and nine phase lines 191/8 pixels apart.
int GridRow(int m, int divisions)
{
    // m * 191 / divisions gives the line's pixel row, times 15 gives twips, and less 120 centres a
    // 240-high label on it. For m = 3 and divisions = 8 that is int(1074.375) = 1074, and 150 +
    // 1074 - 120 = 1104.
    return Graph.top + int(m * 191.0 / divisions * 15) - 120;
}
// One caption for each of the nine phase rows, from top to bottom, in 45-degree steps.
const char* const PhaseTexts[9] = {"+180", "+135", "+90", "+45", " 0", "-45", "-90", "-135", "-180"};
// The nine slope names, in list order, shared by both crossover filters.
const char* const XoTypes[9] = {"   Bypass",   "Buttw -6dB",  "Buttw -12dB",  "LRiley -12dB", "Bessel -12dB",
                                "Buttw -18dB", "Buttw -24dB", "LRiley -24dB", "Bessel -24dB"};

// Builds output o's graph, its two columns of scale labels and its band markers. The labels use 7
// * o + m and 9 * o + k as indices, so each output has its own run in the shared arrays.
void BuildGraph(Controls& c, QWidget* page, int o, const QString& who)
{
    // The canvas is only moved into place here, with twips turned into pixels; it is given no
    // size.
    auto* canvas = new eq::GraphCanvas(page);
    canvas->move(ui::TwipsToPx(Graph.left), ui::TwipsToPx(Graph.top));
    ui::NameControl(canvas, "Picture1", o, who + " response graph");
    c.Picture1[o] = canvas;
    for (int m = 0; m < 7; ++m)
        c.Label17[7 * o + m] = build::Label(page, {60, GridRow(m, 6), 540, 240}, {}, "Label17", 7 * o + m);
    for (int k = 0; k < 9; ++k) {
        c.Label9[9 * o + k] =
            build::Label(page, {60, GridRow(k, 8), 540, 240}, PhaseTexts[k], "Label9", 9 * o + k);
        // The phase captions start hidden, so only the magnitude column shows, in step with "Mag"
        // being checked.
        c.Label9[9 * o + k]->hide();
    }
    build::FrequencyMarks(page, Graph);
    // The band markers are children of the canvas, so their places are counted from the canvas and
    // not from the page. Marker j = 5 * o + b uses the same index as band b's controls.
    for (int b = 0; b < 5; ++b) {
        const int j = 5 * o + b;
        QLabel* marker =
            build::Label(canvas, {750 + 1500 * b, 1380, 120, 120}, QString::number(b + 1), "Label5", j);
        marker->setAlignment(Qt::AlignCenter);
        marker->hide();
        c.Label5[j] = marker;
    }
}

// Builds the graph view box for output o: magnitude or phase, step and offset counters, cursor and
// "Flat Eq".
void BuildGraphView(Controls& c, QWidget* page, int o, const QString& who)
{
    QGroupBox* g = build::Frame(page, {9450, 60, 2250, 3300}, "Graphic");
    c.Option3[o] = Place(new QRadioButton("Mag", g), {120, 270, 900, 300}, "Option3", o);
    c.Option4[o] = Place(new QRadioButton("Phase", g), {1080, 270, 1050, 300}, "Option4", o);
    // "Mag" starts checked, which fits the phase captions starting hidden.
    c.Option3[o]->setChecked(true);
    c.Frame30[o] = build::Frame(g, {60, 660, 2130, 780}, "Step dB", "Frame30", o);
    // The step counter runs from 0 to 9 and the offset counter from 0 to 13.
    c.UpDown4[o] =
        Place(new ui::UpDown(0, 9, c.Frame30[o]), {120, 270, 300, 420}, "UpDown4", o, who + " graph step");
    c.Label16[o] = build::Label(c.Frame30[o], {500, 360, 1200, 240}, "x0.5", "Label16", o);
    c.Frame31[o] = build::Frame(g, {60, 1500, 2130, 780}, "Offset dB", "Frame31", o);
    c.UpDown5[o] =
        Place(new ui::UpDown(0, 13, c.Frame31[o]), {120, 270, 300, 420}, "UpDown5", o, who + " graph offset");
    c.Label18[o] = build::Label(c.Frame31[o], {500, 360, 1200, 240}, {}, "Label18", o);
    c.Check3[o] = Place(new QCheckBox("Show cursor", g), {120, 2400, 2000, 300}, "Check3", o);
    c.Command1[o] = Place(new QPushButton("Flat Eq", g), {120, 2790, 1000, 390}, "Command1", o);
}

// Builds five equaliser bands, each a column 1470 twips wide starting at 90. Band b of output o
// uses index 5 * o + b in every band array.
void BuildEqualiser(Controls& c, QWidget* page, int o, const QString& who)
{
    QGroupBox* e = build::Frame(page, {60, 3450, 7500, 3090}, "EQ", "Frame5", o);
    c.Frame5[o] = e;
    for (int b = 0; b < 5; ++b) {
        const int j = 5 * o + b;
        const int x = 90 + 1470 * b;
        const QString band = who + QStringLiteral(" band %1").arg(b + 1);
        c.Command3[j] = Place(new QPushButton("PEQ", e), {x, 270, 1400, 330}, "Command3", j);
        c.Text4[j] =
            Place(new ui::NumBox(ui::boxes::EqFreq, e), {x, 660, 1400, 300}, "Text4", j, band + " frequency");
        // The Q box and the bandwidth box both use the EqQ spec.
        c.Text5[j] = Place(new ui::NumBox(ui::boxes::EqQ, e), {x, 1020, 420, 300}, "Text5", j, band + " Q");
        c.UpDown3[j] =
            Place(new ui::UpDown(0, 96, e), {x + 430, 1005, 210, 330}, "UpDown3", j, band + " Q step");
        c.Text50[j] = Place(new ui::NumBox(ui::boxes::EqQ, e), {x + 650, 1020, 750, 300}, "Text50", j,
                            band + " bandwidth");
        // Each band's gain fader runs from 0 to 48.
        c.Slider2[j] = Place(new ui::Slider(Qt::Vertical, 48, e), {x + 60, 1410, 420, 1560}, "Slider2", j,
                             band + " gain fader");
        c.Text12[j] = Place(new ui::NumBox(ui::boxes::EqGain, e), {x + 600, 1800, 800, 300}, "Text12", j,
                            band + " gain");
        c.Command6[j] = Place(new ui::BypassButton("Byp", e), {x + 600, 2250, 800, 330}, "Command6", j);
    }
}

void BuildCrossoverAndDelay(Controls& c, QWidget* page, int o, const QString& who)
{
    // t = 0 is the high-pass filter and t = 1 the low-pass filter. Their frames sit side by side
    // 2010 apart, and each uses index 2 * o + t.
    for (int t = 0; t < 2; ++t) {
        const int f = 2 * o + t;
        const QString filter = who + (t == 0 ? " high pass" : " low pass");
        QGroupBox* x = build::Frame(page, {11790 + 2010 * t, 60, 1950, 1380},
                                    t == 0 ? "High Pass Filter" : "Low Pass Filter", "Frame7", f);
        c.Frame7[f] = x;
        build::Label(x, {90, 270, 700, 240}, "Slope");
        // The slope list is built again for each filter, so each combo gets its own copy of the
        // nine names.
        QStringList types;
        for (const char* type : XoTypes)
            types << type;
        c.Combo2[f] = build::Combo(x, {90, 510, 1770, 300}, types, "Combo2", f, filter + " slope");
        build::Label(x, {90, 900, 900, 240}, "Freq [Hz]");
        c.Text8[f] = Place(new ui::NumBox(ui::boxes::XoFreq, x), {1000, 870, 860, 300}, "Text8", f,
                           filter + " frequency");
    }
    QGroupBox* d = build::Frame(page, {11790, 1500, 3960, 1860}, "Delay", "Frame3", o);
    c.Frame3[o] = d;
    c.Text2[o] =
        Place(new ui::NumBox(ui::boxes::Delay, d), {120, 330, 1300, 300}, "Text2", o, who + " delay");
    // The delay has two counters, one from 0 to 380 for adjusting and one from 0 to 48 for fine
    // steps.
    c.UpDown2[o] =
        Place(new ui::UpDown(0, 380, d), {1560, 270, 300, 420}, "UpDown2", o, who + " delay adjust");
    build::Label(d, {1900, 360, 500, 240}, "Adj");
    c.UpDown1[o] = Place(new ui::UpDown(0, 48, d), {2500, 270, 300, 420}, "UpDown1", o, who + " delay fine");
    build::Label(d, {2840, 360, 600, 240}, "Fine");
    c.Command8[o] = Place(new ui::BypassButton("Bypass", d), {120, 960, 1300, 390}, "Command8", o);
}

// Each parameter of a section a column: the value box, its slider under it
// and the caption under the slider, all centred on the parameter's axis. A
// caption is wrapped between its words; the axes leave room between the
// longest lines of neighbouring captions.
void BuildDynamics(Controls& c, QGroupBox* frame, int o, const QString& who, params::DynamicsSection section)
{
    // Each parameter names, through pointers to members of Controls, which box array and which
    // slider array it fills at index o. The same loop therefore serves both sections.
    for (const params::DynamicsParam& p : params::SectionParams(section)) {
        (c.*p.box)[o] = Place(new ui::NumBox(*p.spec, frame), {p.pageAxis - 345, 240, 690, 300}, p.boxName, o,
                              who + " " + p.words);
        (c.*p.slider)[o] =
            Place(new ui::Slider(Qt::Vertical, p.maximum, frame), {p.pageAxis - 210, 570, 420, 1560},
                  p.sliderName, o, who + " " + p.words + " slider");
        // The caption is 840 wide and 420 high, room for two rows of text under the slider, which
        // ends at 2130.
        QLabel* caption = build::Label(frame, {p.pageAxis - 420, 2160, 840, 420}, p.pageCaption);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
    }
}

// The compressor runs from 9480 to 13260 and the limiter from 13320. Their buttons sit at 2610,
// below the captions, which end at 2580.
void BuildCompressorAndLimiter(Controls& c, QWidget* page, int o, const QString& who)
{
    QGroupBox* cmp = build::Frame(page, {9480, 3450, 3780, 3090}, "RMS Compressor");
    BuildDynamics(c, cmp, o, who, params::DynamicsSection::Compressor);
    c.Command5[o] = Place(new ui::BypassButton("Bypass", cmp), {90, 2610, 1200, 390}, "Command5", o);
    c.Command50[o] = Place(new QPushButton("RMS Compressor", cmp), {1400, 2610, 2250, 390}, "Command50", o);
    QGroupBox* lim = build::Frame(page, {13320, 3450, 2400, 3090}, "Peak Limiter");
    BuildDynamics(c, lim, o, who, params::DynamicsSection::Limiter);
    c.Command7[o] = Place(new ui::BypassButton("Bypass", lim), {90, 2610, 1000, 390}, "Command7", o);
    c.Command51[o] = Place(new QPushButton("P. Limiter", lim), {1150, 2610, 1200, 390}, "Command51", o);
}

} // namespace

// Builds output page o (0..7), which is channel 8 + o. Level, phase and gain controls use the
// channel index; the page's own controls use o.
OutputPage::OutputPage(Controls& c, int o, QWidget* parent) : QWidget(parent)
{
    const int ch = 8 + o;
    const QString who = ui::ChannelWords(ch);
    BuildGraph(c, this, o, who);
    BuildGraphView(c, this, o, who);
    BuildEqualiser(c, this, o, who);
    // Because ch >= 8, the level column takes the output captions and ranges. Its frame ends at
    // 5850, just above the phase box.
    BuildLevelStrip(c, this, {7620, 3450, 1800, 2400}, ch);
    QGroupBox* phase = build::Frame(this, {7620, 5900, 1800, 640}, "Phase");
    // The phase box goes into the same Check2 array as the input strips' boxes, at the output's
    // channel index 8..15.
    c.Check2[ch] = Place(new QCheckBox("180 '", phase), {120, 300, 1500, 270}, "Check2", ch);
    BuildCrossoverAndDelay(c, this, o, who);
    BuildCompressorAndLimiter(c, this, o, who);
}

} // namespace editor
