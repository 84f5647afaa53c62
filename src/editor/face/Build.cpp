// Page building helpers.
#include "editor/face/Build.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace editor::build {

QGroupBox* Frame(QWidget* parent, const Rect& r, const QString& caption, const char* family, int index)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(ui::TwipsRect(r.left, r.top, r.width, r.height));
    if (family)
        ui::NameControl(frame, family, index);
    return frame;
}

QLabel* Label(QWidget* parent, const Rect& r, const QString& caption, const char* family, int index,
              const QString& words)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(ui::TwipsRect(r.left, r.top, r.width, r.height));
    if (family)
        ui::NameControl(label, family, index, words);
    return label;
}

QLabel* PollLabel(QWidget* parent, const Rect& r, const QString& caption, const char* family, int index)
{
    QLabel* label = Label(parent, r, caption, family, index);
    // A label of fixed size does not ask its parent to lay out again on each
    // new text.
    label->setFixedSize(label->size());
    return label;
}

std::array<QLabel*, 4> FrequencyMarks(QWidget* parent, const Rect& graph)
{
    // The grid columns of 20 Hz, 100 Hz, 1 kHz and 10 kHz at 575/3 pixels a decade.
    static const struct {
        const char* text;
        int column;
    } marks[4] = {{"20Hz", 0}, {"100Hz", 134}, {"1KHz", 326}, {"10KHz", 517}};
    constexpr int Width = 700, Height = 240, Gap = 30;
    std::array<QLabel*, 4> labels{};
    for (int n = 0; n < 4; ++n) {
        // Centred under the middle of its column; one that would reach left
        // of the graph starts at the graph's left edge instead.
        const int centre = graph.left + int((marks[n].column + 0.5) * ui::TwipsPerPixel);
        const int left = std::max(centre - Width / 2, graph.left);
        labels[n] = Label(parent, {left, graph.top + graph.height + Gap, Width, Height}, marks[n].text);
        labels[n]->setAlignment((left == graph.left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    return labels;
}

QComboBox* Combo(QWidget* parent, const Rect& r, const QStringList& items, const char* family, int index,
                 const QString& words)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return Place(combo, r, family, index, words);
}

} // namespace editor::build
