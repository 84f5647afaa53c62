// The connection-type dialog: USB, RS485 or TCP/IP and, for the serial types,
// the COM port. OK stores the choice in init.cfg and makes it current.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace app {

class FrmSelect : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelect(QWidget* parent = nullptr);

    void Combo1_Click();
    void Option2_Click(int index);
    void Command2_Click();          // Search
    void Command1_Click(int index); // 0 OK, 1 Exit

    QGroupBox* Frame5;
    std::array<QRadioButton*, 3> Option2{};
    QGroupBox* Frame1;
    QComboBox* Combo1;
    QPushButton* Command2;
    std::array<QPushButton*, 2> Command1{};

private:
    void Form_Load();
    void EnablePortChoice(bool enabled);
};

} // namespace app
