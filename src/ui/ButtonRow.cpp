// The foot row of a small dialog.
#include "ui/ButtonRow.h"

#include <QHBoxLayout>
#include <QWidget>

namespace ui {

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace ui
