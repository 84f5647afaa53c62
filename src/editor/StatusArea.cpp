// The area below the pages that is always visible: mute buttons, status
// LEDs, link groups, master output volume, button bar and status texts.
#include "editor/Pages.h"

#include "ui/controls/Figures.h"
#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace editor {

using build::Place;

namespace {

// LED rows from the top of a column: Limit, Sgn/Clip, Feedback, Mic, Line.
const char* const LedRows[5] = {"Limit", "Sgn/Clip", "Feedback", "Mic", "Line"};

// The mute boxes for Check1[0..7] (inputs) run from x 960 and those for Check1[8..15] (outputs)
// from x 5400, 420 apart. For example, channel 10 sits at 5400 + 420 * 2 = 6240. Each group
// follows its "Mute In" or "Mute Out" label.
void BuildMutes(Controls& c, QWidget* w, int top)
{
    c.Label6[6] = build::Label(w, {60, top + 45, 900, 240}, "Mute In", "Label6", 6);
    c.Label6[7] = build::Label(w, {4500, top + 45, 900, 240}, "Mute Out", "Label6", 7);
    for (int ch = 0; ch < 16; ++ch) {
        const int x = ch < 8 ? 960 + 420 * ch : 5400 + 420 * (ch - 8);
        c.Check1[ch] =
            Place(new ui::MuteBox(w), {x, top, 360, 330}, "Check1", ch, ui::ChannelWords(ch) + " mute");
    }
}

void BuildLeds(Controls& c, QWidget* w, int top)
{
    // The LED rows line up with their row labels. A label's centre is 450 + 120 + 300r, and an
    // LED's centre is 390 (column top) + 90 + 90 + 300r; both come to 570 + 300r.
    QGroupBox* panel = build::Frame(w, {60, top + 420, 5300, 2480}, {}, "Frame24");
    panel->setAccessibleName("Status LEDs");
    c.Frame24 = panel;
    for (int r = 0; r < 5; ++r)
        c.Label6[r] = build::Label(panel, {90, 450 + 300 * r, 1000, 240}, LedRows[r], "Label6", r);
    // The column header: the input numbers, each over its column.
    c.Label6[5] = build::Label(panel, {1150, 150, 3300, 240}, {}, "Label6", 5, "Input numbers");
    // These number labels are children of Label6[5], so their x is relative to it. The 410 step
    // matches the LED columns, which start at the same 1150.
    for (int i = 0; i < 8; ++i)
        build::Label(c.Label6[5], {410 * i, 0, 390, 240}, QString::number(i + 1))
            ->setAlignment(Qt::AlignCenter);
    c.Label6[8] = build::Label(panel, {4500, 150, 760, 240}, "Phantom", "Label6", 8);
    c.Label6[9] = build::Label(panel, {90, 2040, 1000, 240}, "Input Off", "Label6", 9);
    // The rows map top to bottom onto Shape7 down to Shape3, so Limit is Shape7 and Line is
    // Shape3. `names` must keep this same order.
    Array<ui::Led, 8> Controls::*const rows[5] = {&Controls::Shape7, &Controls::Shape6, &Controls::Shape5,
                                                  &Controls::Shape4, &Controls::Shape3};
    const char* const names[5] = {"Shape7", "Shape6", "Shape5", "Shape4", "Shape3"};
    for (int i = 0; i < 8; ++i) {
        const QString who = ui::ChannelWords(i);
        QGroupBox* column = build::Frame(panel, {1150 + 410 * i, 390, 390, 1590}, {}, "Frame23", i);
        column->setAccessibleName(who + " LEDs");
        c.Frame23[i] = column;
        for (int r = 0; r < 5; ++r)
            (c.*rows[r])[i] = Place(new ui::Led(column), {105, 90 + 300 * r, 180, 180}, names[r], i,
                                    who + " " + QString(LedRows[r]).toLower() + " LED");
        // Shape8 belongs to the panel, not to a column; the columns end at 390 + 1590 = 1980. Its
        // x, 1255 + 410 * i, is the column's x plus the same 105 inset used inside the columns.
        // Its centre, 2160, matches the "Input Off" label's centre.
        c.Shape8[i] =
            Place(new ui::Led(panel), {1255 + 410 * i, 2070, 180, 180}, "Shape8", i, who + " input off LED");
    }
    c.Shape1 = Place(new ui::Led(panel), {4760, 480, 180, 180}, "Shape1", -1, "Phantom LED");
}

// Check13[0..7] are the input links and Check13[8..15] the output links, two per row. For example,
// n = 5 goes to column 1, row 2, at (1200, 810).
void BuildLinks(Controls& c, QWidget* w, int top)
{
    for (int g = 0; g < 2; ++g) {
        QGroupBox* f = build::Frame(w, {5400 + 2400 * g, top + 420, 2300, 1400},
                                    g == 0 ? "Input Linked" : "Output Linked");
        for (int n = 0; n < 8; ++n) {
            const int index = 8 * g + n;
            const QString caption = QStringLiteral("%1%2").arg(g == 0 ? "Input" : "Output").arg(n + 1);
            c.Check13[index] =
                Place(new QCheckBox(caption, f), {120 + 1080 * (n % 2), 270 + 270 * (n / 2), 1050, 270},
                      "Check13", index);
        }
    }
    // The frame starts at top + 1920, just below the link frames, which end at top + 1820. Index 1
    // is the master level the program apply loads from MemMaster[1].
    c.Frame20[1] =
        build::Frame(w, {5400, top + 1920, 4700, 1000}, "Master Output Volume [ dB ]", "Frame20", 1);
    c.Slider100[1] = Place(new ui::Slider(Qt::Horizontal, 1270, c.Frame20[1]), {120, 300, 3400, 400},
                           "Slider100", 1, "Master output volume slider");
    c.Text100[1] = Place(new ui::NumBox(ui::boxes::MasterDb, c.Frame20[1]), {3600, 330, 900, 300}, "Text100",
                         1, "Master output volume");
}

// An empty `tip` leaves the button without a tooltip.
QPushButton* Button(QWidget* parent, const build::Rect& r, const QString& caption, const QString& tip,
                    const char* family, int index)
{
    auto* b = new QPushButton(caption, parent);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return Place(b, r, family, index);
}

void BuildButtons(Controls& c, QWidget* w, int top)
{
    QGroupBox* bar = build::Frame(w, {10200, top + 360, 3400, 1950}, {});
    struct Entry {
        int index;
        const char* caption;
        const char* tip;
    };
    const Entry bar1[6] = {{0, "Load", "Load program from PC"},     {1, "Save", "Save program to PC"},
                           {2, "Store", "Store program to device"}, {3, "Read", "Read program from device"},
                           {8, "Input Copy", "Input Copy"},         {9, " Ouput Copy", "Output Copy"}};
    // Three buttons per row: n % 3 picks the column and n / 3 the row. So entry n = 4
    // (Command2[8]) lands at (1190, 690). The Command2 index comes from the table, not from n.
    for (int n = 0; n < 6; ++n)
        c.Command2[bar1[n].index] = Button(bar, {90 + 1100 * (n % 3), 240 + 450 * (n / 3), 1050, 390},
                                           bar1[n].caption, bar1[n].tip, "Command2", bar1[n].index);
    // Version and Switch take a third row at 1140, keeping the 450 row step.
    c.Command17 = Button(bar, {90, 1140, 1050, 390}, "Version", {}, "Command17", -1);
    c.Command9 = Button(bar, {1190, 1140, 1050, 390}, "Switch", {}, "Command9", -1);
    c.Check12 = Place(new QCheckBox("Lock Front-panel", bar), {90, 1590, 2500, 270}, "Check12", -1);

    QGroupBox* extra = build::Frame(w, {13700, top + 360, 2100, 1500}, "Extra Program");
    const Entry bar2[3] = {{10, "Read", "Read Extra program from device"},
                           {11, "Store", "Store Extra program to device"},
                           {12, "Configure", "Configure external signal"}};
    for (int n = 0; n < 3; ++n)
        c.Command2[bar2[n].index] = Button(extra, {90, 240 + 400 * n, 1900, 360}, bar2[n].caption,
                                           bar2[n].tip, "Command2", bar2[n].index);
    QGroupBox* setup = build::Frame(w, {13700, top + 1920, 2100, 750}, "USB/RS485");
    c.Command11 = Button(setup, {90, 270, 1900, 360}, "Setup", {}, "Command11", -1);
}

} // namespace

// Every part is placed relative to `top`, so moving the area only needs a different `top`.
StatusArea::StatusArea(Controls& c, QWidget* w, int top)
{
    BuildMutes(c, w, top);
    BuildLeds(c, w, top);
    BuildLinks(c, w, top);
    BuildButtons(c, w, top);
    // Label19 and Label8 start with no text. Label19 ends at 11900, just left of the progress bar
    // on the same row.
    c.Label19 = build::Label(w, {10200, top + 2400, 1700, 240}, {}, "Label19", -1);
    c.Label8 = build::Label(w, {10200, top + 2700, 5500, 240}, {}, "Label8", -1);
    auto* progress = new QProgressBar(w);
    progress->setTextVisible(false);
    c.ProgressBar1 = Place(progress, {11950, top + 2400, 1650, 240}, "ProgressBar1", -1, "Transfer progress");
    // The bar starts hidden; StepProgress raises its value by one per step only while TransferFlag
    // is set.
    progress->hide();
}

} // namespace editor
