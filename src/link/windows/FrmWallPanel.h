// The "USB/RS485 Setup" dialog: shows and sends the setup mode (manual or
// automatic) of the current processor.
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace devlink {

class FrmWallPanel : public QDialog {
    Q_OBJECT
public:
    // Works on slot CurDev.
    explicit FrmWallPanel(QWidget* parent = nullptr);

    QComboBox* Combo1;
    std::array<QPushButton*, 2> Command1; // 0 OK, 1 Cancel

    void Form_Load();
    void Command1_Click(int index);
};

} // namespace devlink
