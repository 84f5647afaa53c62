// Add Device on TCP/IP: the new device's IP address.
#pragma once

#include "link/windows/AddDeviceDialog.h"

namespace devlink {

class FrmSetIP : public AddDeviceDialog {
    Q_OBJECT
public:
    explicit FrmSetIP(QWidget* parent = nullptr);
    // Octets 0..3, left to right.
    QComboBox* Combo5;
    QComboBox* Combo6;
    QComboBox* Combo7;
    QComboBox* Combo4;

protected:
    bool TakeAddressInUse() override;
    QString InUseText() const override { return "IP addess already inserted"; }
    QString FullText() const override { return "Already 64 devices inserted"; }
};

} // namespace devlink
