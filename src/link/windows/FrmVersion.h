// The "About" window of a processor: the firmware, DSP and software versions,
// the unique id and the MAC address it reported when it was connected.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace devlink {

class FrmVersion : public QDialog {
    Q_OBJECT
public:
    // Shows the values of slot CurDev.
    explicit FrmVersion(QWidget* parent = nullptr);

    QLabel* Label2; // firmware version
    QLabel* Label3; // DSP version
    QLabel* Label4; // software version
    QLabel* Label5; // product name
    QLabel* Label6; // unique id
    QLabel* Label8; // MAC address
    QLabel* Image1; // the product picture
    QPushButton* Command1;

    void Form_Load();
};

} // namespace devlink
