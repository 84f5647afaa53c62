// Page 9: the 8 x 8 cross-point matrix, the output selector and the mix
// levels of the selected output.
#include "editor/Pages.h"

#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

using build::Place;

// Builds the routing page into the shared Controls arrays. Crosspoint boxes are numbered
// output-major, k = 8 * o + i; for example, input 3 into output 2 (i = 2, o = 1) is Check9[10].
// The crosspoint handler finds its output as k / 8, so it depends on this order.
RoutingPage::RoutingPage(Controls& c, QWidget* parent) : QWidget(parent)
{
    QGroupBox* m = build::Frame(this, {60, 60, 6700, 5400}, "Output Routing");
    // Label13[0..7] head the input columns and Label13[8..15] name the output rows. The headers
    // step 600 across, the same pitch as the boxes below them.
    for (int i = 0; i < 8; ++i)
        c.Label13[i] = build::Label(m, {1500 + 600 * i, 300, 600, 240}, QStringLiteral("Input%1").arg(i + 1),
                                    "Label13", i);
    for (int o = 0; o < 8; ++o) {
        c.Label13[8 + o] = build::Label(m, {150, 600 + 540 * o, 1200, 240},
                                        QStringLiteral("Output%1").arg(o + 1), "Label13", 8 + o);
        for (int i = 0; i < 8; ++i) {
            const int k = 8 * o + i;
            // Each 300-wide box starts 150 into its 600-wide column, so it sits centred under its
            // header. Each row sits 30 above its output label at 600 + 540 * o.
            c.Check9[k] = Place(new QCheckBox(m), build::Rect{1650 + 600 * i, 570 + 540 * o, 300, 300},
                                "Check9", k, QStringLiteral("Input %1 into output %2").arg(i + 1).arg(o + 1));
        }
    }
    // Its bottom edge (4950 + 360 = 5310) stays inside the 5400-high matrix frame.
    c.Command4 = Place(new QPushButton("Reset", m), {1500, 4950, 1200, 360}, "Command4", -1);

    // The panel of the selected output: which output, and its eight mix levels.
    QGroupBox* edit = build::Frame(this, {6850, 60, 8850, 6450}, "Editing mix routing ");
    QGroupBox* sel = build::Frame(edit, {100, 300, 2350, 4500}, "Output Selected");
    for (int o = 0; o < 8; ++o)
        c.Option2[o] = Place(new QRadioButton(QStringLiteral("Out%1").arg(o + 1), sel),
                             {240, 330 + 480 * o, 1500, 300}, "Option2", o);

    QGroupBox* mix = build::Frame(edit, {2550, 300, 6200, 6050}, "Output mix level");
    for (int i = 0; i < 8; ++i) {
        // The mix columns are 740 apart. The last one starts at 150 + 740 * 7 = 5330, and its box
        // ends at 5990, inside the 6200-wide frame.
        const int x = 150 + 740 * i;
        const QString who = ui::ChannelWords(i);
        c.Label130[i] =
            build::Label(mix, {x, 270, 720, 240}, QStringLiteral("Input%1").arg(i + 1), "Label130", i);
        c.Slider3[i] = Place(new ui::Slider(Qt::Vertical, 30, mix), {x + 120, 570, 420, 4850}, "Slider3", i,
                             who + " mix level slider");
        // Text3[i] and Slider3[i] share index i; the routing handlers move the slider from the box
        // and restore the box's text from the slider.
        c.Text3[i] = Place(new ui::NumBox(ui::boxes::MixLevel, mix), {x, 5560, 660, 300}, "Text3", i,
                           who + " mix level");
    }
}

} // namespace editor
