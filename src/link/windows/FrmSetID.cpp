// The RS-485 ID dialog of Add Device.
#include "link/windows/FrmSetID.h"

#include "link/DeviceSlots.h"
#include "model/Globals.h"

#include <QHBoxLayout>

namespace devlink {

FrmSetID::FrmSetID(QWidget* parent) : AddDeviceDialog("Configure ID", "ID Device", parent)
{
    setObjectName("FrmSetID");
    auto* row = new QHBoxLayout(Frame14);
    // TakeAddressInUse stores the box index itself as the ID, so index and ID must match.
    Combo4 = NumberCombo(64, true, Frame14);
    row->addWidget(Combo4);
    SelectNumber(Combo4, model::CurRS485ID);
}

bool FrmSetID::TakeAddressInUse()
{
    // The ID is written to the global before the check, so IdInTable looks for the new ID. It
    // stays written even when the check finds it in use.
    model::CurRS485ID = int16_t(Combo4->currentIndex());
    return IdInTable();
}

} // namespace devlink
