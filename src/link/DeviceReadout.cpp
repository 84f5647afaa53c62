// Gathering a slot's connect-time values and taking a complete read over.
#include "link/DeviceReadout.h"

#include "link/ConnectView.h"
#include "link/DeviceIdentity.h"
#include "model/DeviceArrays.h"
#include "model/DeviceTable.h"

namespace devlink {

// The slot is used as an index without a range check, so the caller must pass a valid slot. Each
// field is copied from the slot's own tables, so a read can overwrite only what it receives.
DeviceReadout CurrentReadout(int slot)
{
    DeviceReadout r;
    r.image = model::DevMem[slot];
    r.record = model::DevRec[slot];
    r.name = model::DeviceTable[slot].Name;
    r.fwVersion = FwVersion[slot];
    r.dspVersion = DspVersion[slot];
    r.uid = DevUID[slot];
    r.mac = DevMAC[slot];
    r.modelIndex = model::ModelIndex[slot];
    r.netIP = NetIP[slot];
    r.netID = NetID[slot];
    r.netDHCP = NetDHCP[slot];
    r.nomAtt = model::NomAtt[slot];
    r.presetNo = PresetNo[slot];
    return r;
}

void TakeOver(int slot, const DeviceReadout& r)
{
    model::DevMem[slot] = r.image;
    model::DevRec[slot] = r.record;
    model::DeviceTable[slot].Name = r.name;
    FwVersion[slot] = r.fwVersion;
    DspVersion[slot] = r.dspVersion;
    DevUID[slot] = r.uid;
    DevMAC[slot] = r.mac;
    model::ModelIndex[slot] = r.modelIndex;
    NetIP[slot] = r.netIP;
    NetID[slot] = r.netID;
    NetDHCP[slot] = r.netDHCP;
    model::NomAtt[slot] = r.nomAtt;
    PresetNo[slot] = r.presetNo;
    // The link masks are not part of the readout: every take-over resets both to zero instead of
    // keeping the slot's earlier links.
    model::OutLinkMask[slot] = 0;
    model::InLinkMask[slot] = 0;
    // The nick name reaches the panel only when one is registered for the slot and the slot is in
    // use; the table takes the name either way.
    if (ConnectView* panel = ConnectViewOf(slot); panel && model::DeviceTable[slot].Used)
        panel->ShowNickName(r.name);
}

} // namespace devlink
