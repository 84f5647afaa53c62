// Helpers the pages build their controls with: a widget placed at a twips
// rectangle of its parent and named as the system names it.
#pragma once

#include "ui/Twips.h"
#include "ui/controls/Naming.h"

#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

namespace editor::build {

// A rectangle in twips, relative to the parent widget.
struct Rect {
    int left, top, width, height;
    Rect at(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
};

// `words` only for a control that shows no text of its own (see NameControl).
template <class W>
W* Place(W* widget, const Rect& r, const char* family, int index, const QString& words = {})
{
    widget->setGeometry(ui::TwipsRect(r.left, r.top, r.width, r.height));
    ui::NameControl(widget, family, index, words);
    return widget;
}

QGroupBox* Frame(QWidget* parent, const Rect& r, const QString& caption, const char* family = nullptr,
                 int index = -1);
// A label is read by the text it shows, a caption or a value; `words` only
// for one that never shows a text (a bar, a row of other labels).
QLabel* Label(QWidget* parent, const Rect& r, const QString& caption, const char* family = nullptr,
              int index = -1, const QString& words = {});
// A label whose text or colour changes on every meter poll.
QLabel* PollLabel(QWidget* parent, const Rect& r, const QString& caption, const char* family, int index);
// The four frequency marks "20Hz" .. "10KHz" under a response graph placed at
// `graph` of the same parent, each under its frequency's grid column.
std::array<QLabel*, 4> FrequencyMarks(QWidget* parent, const Rect& graph);
QComboBox* Combo(QWidget* parent, const Rect& r, const QStringList& items, const char* family, int index,
                 const QString& words);

} // namespace editor::build
