// Add Device on an RS-485 bus: the new device's bus ID 1..64.
#pragma once

#include "link/windows/AddDeviceDialog.h"

namespace devlink {

class FrmSetID : public AddDeviceDialog {
    Q_OBJECT
public:
    explicit FrmSetID(QWidget* parent = nullptr);
    QComboBox* Combo4;

protected:
    bool TakeAddressInUse() override;
    QString InUseText() const override { return "ID device already inserted"; }
    QString FullText() const override { return "Max devices inserted"; }
};

} // namespace devlink
