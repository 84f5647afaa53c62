// The network settings dialog: shows the MAC address, IP address, RS-485 ID
// and DHCP flag a processor reported, and writes a new ID, IP address and
// DHCP flag into it. Works on the device of slot PanelDev.
#pragma once

#include "link/CommandData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace devlink {

class Frm_ID_IP : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ID_IP(QWidget* parent = nullptr);

    QComboBox* Combo5; // first IP octet, 0..223
    QComboBox* Combo6; // second IP octet
    QComboBox* Combo7; // third IP octet
    QComboBox* Combo4; // fourth IP octet
    QComboBox* Combo1; // RS-485 ID, 0..64
    QCheckBox* Check1; // dhcp
    QGroupBox* Frame14;
    QLabel* Label2;        // MAC
    QLabel* Label5;        // current IP
    QLabel* Label4;        // current ID
    QPushButton* Command1; // OK
    QPushButton* Command2; // Cancel

    void Form_Load();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();

private:
    // Both frames of one item with their pauses; false at the first failure.
    bool SendNetItem(int slot, const Request& first, const Request& second);
};

} // namespace devlink
