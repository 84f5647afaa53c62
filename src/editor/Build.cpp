// Page building helpers.
#include "editor/Build.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace editor::build {

// Builds a group box under parent, sized from r's twip fields through ui::TwipsRect. A null family
// leaves the frame unnamed, because ui::NameControl runs only when a family is given.
QGroupBox* Frame(QWidget* parent, const Rect& r, const QString& caption, const char* family, int index)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(ui::TwipsRect(r.left, r.top, r.width, r.height));
    if (family)
        ui::NameControl(frame, family, index);
    return frame;
}

// Works like Frame, but for a text label. The extra words are passed to ui::NameControl only when
// a family is given.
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

// The list is filled before Place positions and names the combo, so the box already holds its
// items when Place returns.
QComboBox* Combo(QWidget* parent, const Rect& r, const QStringList& items, const char* family, int index,
                 const QString& words)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return Place(combo, r, family, index, words);
}

} // namespace editor::build
