// The buttons of the switch and configuration windows.
#include "programs/windows/ModalOnEditor.h"

#include "ui/ButtonRow.h"
#include "ui/controls/Naming.h"

#include <QBoxLayout>
#include <QPushButton>

namespace programs {

QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* family, int index)
{
    auto* button = new QPushButton(caption, parent);
    // The button is owned by parent and named from family and index.
    ui::NameControl(button, family, index);
    return button;
}

std::array<QPushButton*, 2> FootButtons(QWidget* dialog, QBoxLayout* layout, const QString& first,
                                        const QString& second, const std::function<void(int)>& click)
{
    // Both buttons share the family "Command1" with indices 0 and 1, as the dialogs'
    // Command1_Click handlers expect.
    const std::array<QPushButton*, 2> buttons{NamedButton(dialog, first, "Command1", 0),
                                              NamedButton(dialog, second, "Command1", 1)};
    for (int k = 0; k < 2; ++k)
        QObject::connect(buttons[k], &QPushButton::clicked, dialog, [click, k] { click(k); });
    layout->addLayout(ui::ButtonRow({buttons[0], buttons[1]}));
    return buttons;
}

} // namespace programs
