// Everything a connect reads from a processor, gathered apart from the slot's
// own tables and taken over in one step, so that a connect that fails half-way
// leaves the slot's image, names and identity as they were.
#pragma once

#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/Globals.h"

#include <QString>
#include <array>
#include <cstdint>

namespace devlink {

struct DeviceReadout {
    model::DevImage image; // working program (Mem 0..911) and system bytes
    model::DevRecord record;
    QString name; // nick name
    QString fwVersion;
    QString dspVersion;
    QString uid;
    QString mac;
    int16_t modelIndex = 0;
    std::array<int16_t, 4> netIP{};
    int16_t netID = 0;
    int16_t netDHCP = 0;
    std::array<uint8_t, model::NomAttCount> nomAtt{};
    int16_t presetNo = 0;
};

// What the editor holds for the slot now: the start of a read, so that the
// fields a read does not fill keep their values.
DeviceReadout CurrentReadout(int slot);

// Makes a complete read the slot's own: image, record, nick name (also on the
// slot's panel when the slot is used), identity, N.O.M table and program
// number; the link groups are cleared.
void TakeOver(int slot, const DeviceReadout& readout);

} // namespace devlink
