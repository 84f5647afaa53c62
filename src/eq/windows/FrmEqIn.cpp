// The input equaliser window: its controls, its opening, the input shown and
// how a band is shown.
#include "eq/windows/FrmEqIn.h"

#include "editor/face/Build.h"
#include "editor/face/Editor.h"
#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "eq/windows/GraphCanvas.h"
#include "eq/windows/InputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Frequency.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace eq {

using editor::build::Place;
using params::SetStatus;
using params::Succeeded;

namespace {

// The graph's area in twips; its top anchors the canvas and both sets of axis labels.
constexpr editor::build::Rect Graph{720, 540, 8655, 2895};
const char* const MagTexts[7] = {"+30", "+20", "+10", " 0", "-10", "-20", "-30"};
const char* const PhaseTexts[9] = {"+180", "+135", "+90", "+45", " 0", "-45", "-90", "-135", "-180"};
const QColor MarkerColours[3] = {{255, 224, 192}, {255, 255, 192}, {192, 255, 192}};
const QColor LineColour(0, 255, 0);
const QColor MicColour(255, 255, 0);
const QColor LinkedText(0, 0, 255);

// Rows of the axis labels in twips: seven lines 191/6 pixels apart, nine 191/8.
int AxisRow(int m, int divisions)
{
    // There are 15 twips per pixel, and 120 is half a label's 240-twip height, so each label
    // centres on its line: m = 3 of 6 gives top + int(95.5 * 15) - 120 = top + 1312.
    return Graph.top + int(m * 191.0 / divisions * 15) - 120;
}

void ShowText(ui::NumBox* box, const QString& text)
{
    box->setTextSilently(text);
    // Repaints at once instead of waiting for the event loop, so the new text shows immediately.
    box->repaint();
}

} // namespace

FrmEqIn::FrmEqIn(int selIn, editor::Editor& editor, QWidget* parent)
    : QDialog(parent), SelIn(std::clamp(selIn, 0, 7)), slot_(editor.slot()), editor_(&editor)
{
    ui::NameControl(this, "FrmEqIn", -1);
    setWindowTitle("Inputs EQ");
    setFixedSize(ui::TwipsToPx(11760), ui::TwipsToPx(6900));
    SSTab1 = new QTabBar(this);
    // One tab per input, matching SelIn's range.
    for (int k = 0; k < 8; ++k)
        SSTab1->addTab({});
    SSTab1->setExpanding(true);
    SSTab1->setGeometry(ui::TwipsRect(120, 60, 11520, 390));
    ui::NameControl(SSTab1, "SSTab1", -1, "Input tabs");
    // The controls are built before Wire connects them and Form_Load fills them; Form_Load's
    // Option_Click also needs the axis labels to exist already.
    BuildGraph();
    BuildBands();
    BuildSide();
    Wire();
    Form_Load();
}

FrmEqIn::~FrmEqIn()
{
    // The drag flags are program-wide and shared with the output band markers, so they are cleared
    // here so that a drag cut off by closing does not linger.
    Dragging = false;
    DragMoved = false;
}

void FrmEqIn::BuildGraph()
{
    Picture1 = new GraphCanvas(this);
    // The canvas takes the graph's top left corner; the markers are its children, so their
    // positions are relative to it.
    Picture1->move(ui::TwipsToPx(Graph.left), ui::TwipsToPx(Graph.top));
    ui::NameControl(Picture1, "Picture1", 0, "Response graph");
    for (int m = 0; m < 7; ++m)
        Label17[m] = editor::build::Label(this, {120, AxisRow(m, 6), 540, 240}, MagTexts[m], "Label17", m);
    for (int k = 0; k < 9; ++k)
        Label9[k] = editor::build::Label(this, {120, AxisRow(k, 8), 540, 240}, PhaseTexts[k], "Label9", k);
    Label4 = editor::build::FrequencyMarks(this, Graph);
    for (int n = 0; n < 4; ++n)
        ui::NameControl(Label4[n], "Label4", n);
    for (int b = 0; b < 3; ++b) {
        // The markers start at the canvas origin, and PlaceMarker moves them once a band is shown.
        QLabel* marker =
            editor::build::Label(Picture1, {0, 0, 120, 120}, QString::number(b + 1), "Label5", b);
        marker->setAlignment(Qt::AlignCenter);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, MarkerColours[b]);
        marker->setPalette(palette);
        marker->setAutoFillBackground(true);
        // Mouse tracking and the event filter route the marker's mouse moves and clicks to this
        // dialog for dragging.
        marker->setMouseTracking(true);
        marker->setFocusPolicy(Qt::ClickFocus);
        marker->setCursor(Qt::SizeAllCursor);
        marker->installEventFilter(this);
        Label5[b] = marker;
    }
}

void FrmEqIn::BuildBands()
{
    Frame5 = editor::build::Frame(this, {120, 3720, 5340, 3090}, "EQ", "Frame5");
    const char* const units[4] = {"dB", "Hz", "Bw", "Q"};
    // Each unit label sits 30 twips below the top of its box in the band columns: dB by the gain
    // box, Hz by frequency, Bw by bandwidth and Q by Q.
    constexpr int unitRows[4] = {2130, 690, 1410, 1050};
    for (int n = 0; n < 4; ++n)
        Label2[n] = editor::build::Label(Frame5, {90, unitRows[n], 480, 240}, units[n], "Label2", n);
    for (int b = 0; b < 3; ++b) {
        // The band columns are 1560 twips apart, at 600, 2160 and 3720.
        const int x = 600 + 1560 * b;
        const QString band = QStringLiteral("Band %1").arg(b + 1);
        Command3[b] =
            Place(new QPushButton(model::FilterTypeNames[0], Frame5), {x, 270, 1440, 330}, "Command3", b);
        Text4[b] = Place(new ui::NumBox(ui::boxes::EqFreq, Frame5), {x, 660, 1440, 300}, "Text4", b,
                         band + " frequency");
        Text5[b] =
            Place(new ui::NumBox(ui::boxes::EqQ, Frame5), {x, 1020, 1140, 300}, "Text5", b, band + " Q");
        // The step's index maps to Q as index / 10 + 0.4 (index 0 is Q 0.4) and to bandwidth
        // through BwTable, as the restore callbacks below show.
        UpDown3[b] = Place(new ui::UpDown(0, params::EqLastQIndex, Frame5), {x + 1170, 1005, 270, 330},
                           "UpDown3", b, band + " Q step");
        Text50[b] = Place(new ui::NumBox(ui::boxes::EqQ, Frame5), {x, 1380, 1440, 300}, "Text50", b,
                          band + " bandwidth");
        Slider2[b] = Place(new ui::Slider(Qt::Vertical, params::EqGainPositions, Frame5),
                           {x + 60, 1770, 420, 1230}, "Slider2", b, band + " gain fader");
        Text12[b] = Place(new ui::NumBox(ui::boxes::EqGain, Frame5), {x + 600, 2100, 840, 300}, "Text12", b,
                          band + " gain");
        Command6[b] = Place(new ui::BypassButton("Byp", Frame5), {x + 600, 2550, 840, 330}, "Command6", b);
    }
}

void FrmEqIn::BuildSide()
{
    QGroupBox* frame6 = editor::build::Frame(this, {9540, 480, 2100, 660}, {});
    ui::NameControl(frame6, "Frame6", -1, "Graph view");
    Option3 = Place(new QRadioButton("Mag", frame6), {90, 240, 900, 300}, "Option3", 0);
    Option4 = Place(new QRadioButton("Phase", frame6), {1000, 240, 1050, 300}, "Option4", 0);
    QGroupBox* frame10 = editor::build::Frame(this, {9540, 1260, 2100, 600}, {});
    ui::NameControl(frame10, "Frame10", -1, "Band markers");
    Check3 = Place(new QCheckBox("Show cursor", frame10), {90, 220, 1900, 300}, "Check3", 0);
    Command1 = Place(new QPushButton("Flat Eq", this), {9540, 2040, 2100, 420}, "Command1", 0);
    Command2 = Place(new QPushButton("Exit", this), {9540, 2640, 2100, 420}, "Command2", -1);
    QGroupBox* frame12 = editor::build::Frame(this, {5580, 3720, 6060, 3090}, "Input Linked", "Frame12");
    for (int k = 0; k < 8; ++k) {
        // The boxes form two columns of four: k / 4 picks the column and k % 4 the row, so k = 5
        // sits at 3060, 990.
        Check13[k] = Place(new QCheckBox(frame12), {120 + 2940 * (k / 4), 330 + 660 * (k % 4), 2820, 420},
                           "Check13", k);
        // Filling the background lets the Mic or Line colour set by SetColorButtonLinkIn show.
        Check13[k]->setAutoFillBackground(true);
        Check13[k]->setBackgroundRole(QPalette::Window);
    }
}

void FrmEqIn::Wire()
{
    connect(SSTab1, &QTabBar::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    for (int b = 0; b < 3; ++b) {
        // Each lambda captures its band by value, so every control reports its own band to the
        // shared handler.
        connect(Slider2[b], &ui::Slider::changed, this, [this, b] { Slider2_Change(b); });
        connect(UpDown3[b], &ui::UpDown::changed, this, [this, b] { UpDown3_Change(b); });
        connect(Command6[b], &QPushButton::clicked, this, [this, b] { Command6_Click(b); });
        connect(Command3[b], &QPushButton::clicked, this, [this, b] { Command3_Click(b); });
        connect(Text12[b], &ui::NumBox::enterPressed, this, [this, b] { Text12_KeyEnter(b); });
        connect(Text4[b], &ui::NumBox::enterPressed, this, [this, b] { Text4_KeyEnter(b); });
        connect(Text5[b], &ui::NumBox::enterPressed, this, [this, b] { Text5_KeyEnter(b); });
        connect(Text50[b], &ui::NumBox::enterPressed, this, [this, b] { Text50_KeyEnter(b); });
        // Each restore callback rebuilds its box's text from where the value lives: the fader
        // position, the Q step index, or the image for the frequency.
        Text12[b]->setRestore(
            [this, b] { return model::NumberText(params::EqGainDb(Slider2[b]->position())); });
        Text4[b]->setRestore([this, b] {
            return QString::number(
                params::BoundedFrequency(model::DevMem[slot_], params::EqInRecord(Shown(), b) + 1));
        });
        Text5[b]->setRestore([this, b] { return model::NumberText(UpDown3[b]->value() * 0.1 + 0.4); });
        Text50[b]->setRestore([this, b] { return model::NumberText(model::BwTable[UpDown3[b]->value()]); });
    }
    connect(Option3, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { ShowGraphCursorIn(); });
    for (int k = 0; k < 8; ++k)
        connect(Check13[k], &QCheckBox::clicked, this, [this, k] { Check13_Click(k); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

editor::Editor* FrmEqIn::Editor() const
{
    return editor_.get();
}

void FrmEqIn::Plot(int b)
{
    // Band b is plotted for the input now shown, as magnitude when Option3 is checked and as phase
    // otherwise.
    GraphBandEqIn(slot_, {Picture1, Option3->isChecked(), SelIn}, b);
}

params::EqInPlace FrmEqIn::Shown() const
{
    // The set follows this device's own Mic/Line record.
    return {SelIn, params::EqInSet(model::DevRec[slot_], SelIn)};
}

params::EqInLinks FrmEqIn::Links() const
{
    return {model::InLinked[slot_], model::StereoLinkIn[slot_], model::DevRec[slot_].MicLine};
}

void FrmEqIn::Form_Load()
{
    // A drag of another window, or one that lost its mouse-up, ends here.
    Dragging = false;
    DragMoved = false;
    const model::DevRecord& rec = model::DevRec[slot_];
    for (int k = 0; k < 8; ++k) {
        const QString name = model::ChannelName[slot_][k].trimmed();
        // Only a MicLine value of exactly 1.0 counts as Line; any other value is labelled Mic.
        const bool line = rec.MicLine[k] == 1.0;
        WriteSilently(SSTab1, [&](QTabBar* t) {
            t->setTabText(k, name + (line ? " - Line" : " - Mic"));
            // A Mic input whose feedback suppressor is chosen has no equaliser in use.
            t->setTabEnabled(k, line || rec.FbkEqSel[k] != 0);
        });
        Check13[k]->setText(name);
        // The check box colour comes from the image's Mic/Line mask, while the tab caption above
        // follows the record.
        SetColorButtonLinkIn(k);
    }
    // The tab is selected before LoadEqInChannel, which loads and plots SelIn's three bands.
    WriteSilently(SSTab1, [&](QTabBar* t) { t->setCurrentIndex(SelIn); });
    LoadEqInChannel(SelIn);
    WriteSilently(Check3, [](QCheckBox* c) { c->setChecked(false); });
    // Check3 starts cleared, so the markers start hidden.
    ShowGraphCursorIn();
    // Selecting "Mag" runs its handler, as a click would: the bands above
    // were plotted in whatever mode the buttons held, so the graph is
    // replotted as magnitude (and its axis labels follow).
    WriteSilently(Option3, [](QRadioButton* o) { o->setChecked(true); });
    Option_Click();
    for (int k = 0; k < 8; ++k) {
        // Only a value of 1 in InLinked counts as linked; linked names are drawn blue and the
        // others black.
        const bool linked = model::InLinked[slot_][k] == 1;
        WriteSilently(Check13[k], [&](QCheckBox* c) { c->setChecked(linked); });
        ColourLinkText(Check13[k], linked);
    }
}

void FrmEqIn::LoadEqInChannel(int ch)
{
    // SelIn is set first because Shown() and Plot read it for every band.
    SelIn = ch;
    for (int b = 0; b < 3; ++b) {
        // What the image holds, without the limit's message and without
        // storing or sending anything.
        const params::EqBandView v =
            params::RestoreEqInBand(model::DevMem[slot_], model::DevRec[slot_], EqInType, Shown(), b);
        ShowStored(b, v);
        // Band by band, the controls take the image's values and then the band is replotted on the
        // graph.
        Plot(b);
    }
}

void FrmEqIn::SetColorButtonLinkIn(int k)
{
    // This reads bit k of the image's Mic/Line mask byte: a set bit gives the Line green and a
    // clear bit the Mic yellow.
    const bool line = (model::DevMem[slot_].Mem[model::MemMicLineMask] >> k) & 1;
    QPalette palette = Check13[k]->palette();
    palette.setColor(QPalette::Window, line ? LineColour : MicColour);
    Check13[k]->setPalette(palette);
}

void FrmEqIn::ColourLinkText(QCheckBox* box, bool linked)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, linked ? LinkedText : QColor(Qt::black));
    box->setPalette(palette);
}

void FrmEqIn::LoadLabelGraph_In()
{
    // A checked Option3 selects magnitude, so the seven dB labels show and the nine phase labels
    // hide; otherwise it is the reverse.
    const bool magnitude = Option3->isChecked();
    for (QLabel* l : Label17)
        l->setVisible(magnitude);
    for (QLabel* l : Label9)
        l->setVisible(!magnitude);
}

void FrmEqIn::ShowGraphCursorIn()
{
    const bool shown = Check3->isChecked();
    // Marker "1" ends on top.
    for (int b = 2; b >= 0; --b) {
        // raise puts a marker above its siblings, so raising 3, then 2, then 1 leaves 1 highest.
        Label5[b]->setVisible(shown);
        if (shown)
            Label5[b]->raise();
    }
}

void FrmEqIn::PlaceMarker(int b, QPointF twips)
{
    // The twips position is stored as given, and MarkerTwips returns it from here rather than
    // converting the label's pixel position back.
    markerAt_[b] = twips;
    Label5[b]->move(ui::TwipsToPx(twips.x()), ui::TwipsToPx(twips.y()));
}

QPointF FrmEqIn::MarkerTwips(int b) const
{
    return markerAt_.at(b);
}

void FrmEqIn::ShowApplied(int b, const params::EqBandView& v)
{
    // Only the four texts and the marker change here; ShowStored also sets the fader, the Q step,
    // the type caption and the enabled state.
    ShowText(Text4[b], v.frequencyText);
    ShowText(Text12[b], v.gainText);
    ShowText(Text5[b], v.qText);
    ShowText(Text50[b], v.bandwidthText);
    PlaceMarker(b, QPointF(v.markerLeft, v.markerTop));
}

void FrmEqIn::ShowStored(int b, const params::EqBandView& v)
{
    // The fader and Q step take the view's gain position and Q index before the texts are shown.
    WriteSilently(Slider2[b], [&](ui::Slider* s) { s->setPosition(v.gainPosition); });
    WriteSilently(UpDown3[b], [&](ui::UpDown* u) { u->setValue(v.qIndex); });
    Command3[b]->setText(v.typeCaption);
    ShowApplied(b, v);
    Decorate(b);
}

void FrmEqIn::ColorBypassIn(int b)
{
    // Any nonzero InBandByp entry for band b shows as bypassed, and repaint draws the colour at
    // once.
    Command6[b]->ShowBypassed(model::DevRec[slot_].InBandByp[b] != 0);
    Command6[b]->repaint();
}

// The "Byp" colour and which of the band's controls take input.
void FrmEqIn::Decorate(int b)
{
    // The Byp button is left out of the list below, so a bypassed band can still be brought back.
    const bool active = model::DevRec[slot_].InBandByp[b] == 0;
    ColorBypassIn(b);
    for (QWidget* c : std::initializer_list<QWidget*>{Command3[b], Text12[b], Label5[b], Text4[b], Slider2[b],
                                                      Text5[b], Text50[b], UpDown3[b]})
        c->setEnabled(active);
}

} // namespace eq
