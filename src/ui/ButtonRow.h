// The row of buttons at the foot of a small dialog: pushed to the right, in
// the order given.
#pragma once

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace ui {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

} // namespace ui
