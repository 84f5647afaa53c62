// The IP address dialog of Add Device.
#include "link/windows/FrmSetIP.h"

#include "link/DeviceSlots.h"
#include "model/Globals.h"

#include <QHBoxLayout>
#include <QLabel>

namespace devlink {

FrmSetIP::FrmSetIP(QWidget* parent) : AddDeviceDialog("Configure IP", "IP Address", parent)
{
    setObjectName("FrmSetIP");
    auto* row = new QHBoxLayout(Frame14);
    // The four boxes allow at most 223, 255, 255 and 254 for octets 0 to 3. Each box index is
    // taken as the octet value itself.
    Combo5 = NumberCombo(223, true, Frame14);
    Combo6 = NumberCombo(255, false, Frame14);
    Combo7 = NumberCombo(255, false, Frame14);
    Combo4 = NumberCombo(254, true, Frame14);
    // The boxes are placed left to right as octets 0 to 3, which is Combo5, Combo6, Combo7,
    // Combo4, with a dot label between each pair.
    QComboBox* octets[] = {Combo5, Combo6, Combo7, Combo4};
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            row->addWidget(new QLabel(".", Frame14));
        row->addWidget(octets[k]);
    }
    // Each box starts at the matching octet of the address last chosen, CurIP.
    SelectNumber(Combo6, model::CurIP[1]);
    SelectNumber(Combo7, model::CurIP[2]);
    SelectNumber(Combo4, model::CurIP[3]);
    SelectNumber(Combo5, model::CurIP[0]);
}

bool FrmSetIP::TakeAddressInUse()
{
    // CurIP is replaced before the check, so IpInTable tests the new address. It keeps the new
    // value even when that address is already in use.
    model::CurIP = {int16_t(Combo5->currentIndex()), int16_t(Combo6->currentIndex()),
                    int16_t(Combo7->currentIndex()), int16_t(Combo4->currentIndex())};
    return IpInTable();
}

} // namespace devlink
