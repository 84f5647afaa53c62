// The per-device tables of the setters.
#include "model/DeviceArrays.h"

#include "model/Reset.h"

namespace model {

// Each table has one row per slot, indexed further by channel, input, output or band as the header
// describes.
PerSlot<int16_t, 16> LevelByp;
PerSlot<int16_t, 8> DelayByp;
PerSlot<int16_t, 8> CmpByp;
PerSlot<int16_t, 8> LimByp;
PerSlot<int16_t, 8> FiltType;
PerSlot<int16_t, 8> FiltFreq;
PerSlot<int16_t, 40> OutEqType;
PerSlot<int32_t, 8> DelaySamples;
PerSlot<bool, 4> StereoLinkIn;
PerSlot<uint8_t, 8> InLinked;
PerSlot<uint8_t, 8> OutLinked;
// These masks and the phantom flag hold one byte per slot rather than a row.
std::array<uint8_t, SlotCount> InLinkMask;
std::array<uint8_t, SlotCount> OutLinkMask;
PerSlot<QString, 16> ChannelName;
std::array<uint8_t, SlotCount> PhantomFlag;

namespace {
// Every table goes back to zero or empty; a table added above must be cleared here too, or it
// keeps its values across a reset.
const ResetHook hook([] {
    LevelByp = {};
    DelayByp = {};
    CmpByp = {};
    LimByp = {};
    FiltType = {};
    FiltFreq = {};
    OutEqType = {};
    DelaySamples = {};
    StereoLinkIn = {};
    InLinked = {};
    OutLinked = {};
    InLinkMask = {};
    OutLinkMask = {};
    ChannelName = {};
    PhantomFlag = {};
});
} // namespace

} // namespace model
