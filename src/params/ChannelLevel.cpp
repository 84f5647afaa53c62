// Channel level setters: gains, bypass, polarity, mute and master levels.
#include "params/ChannelLevel.h"

#include "model/AddressTables.h"
#include "model/Numbers.h"
#include "params/Quantisers.h"

#include <algorithm>
#include <stdexcept>

namespace params {

using model::DevImage;
using model::DevRecord;

namespace {

// Throws before any per-channel array is indexed, so channels 0..15 are the only ones accepted.
void CheckChannel(int ch)
{
    if (ch < 0 || ch >= 16)
        throw std::out_of_range("channel out of range");
}

// Gives 0 for inputs 0..7 and 1 for outputs 8..15; both the mask bytes and the mask bits are
// chosen by group.
int Group(int ch)
{
    return ch / 8;
}

// Sum over the group's eight channels of flag x 2^k.
template <class Flags> uint8_t GroupMask(const Flags& flags, int ch)
{
    int mask = 0;
    // Each bit k stands for channel 8 x group + k, so the other seven channels keep their bits.
    // Example: ch 10 with flags of 8..15 = 1,0,1,0,0,0,0,0 gives 1 + 4 = 5.
    for (int k = 0; k < 8; ++k)
        if (flags[8 * Group(ch) + k] != 0)
            mask += 1 << k;
    return uint8_t(mask);
}

// The record's value read back from the text the box shows.
double ReadBack(const QString& text)
{
    // A text that does not parse gives 0. The record therefore holds the rounded value the user
    // sees, not the exact code value.
    return model::ParseNumber(text).value_or(0);
}

} // namespace

int GainTop(int ch)
{
    // Inputs top out at 1390 and outputs at 1450. Both are fader positions and gain codes at the
    // same time.
    return ch < 8 ? InGainTop : OutGainTop;
}

double CodeDb(int code)
{
    // Example: code 1270 is 0 dB, 1390 is +12 dB and 0 is -127 dB.
    return code / 10.0 - 127;
}

int GainPosition(int ch, double db)
{
    // This inverts the position-to-code mapping: top - 1270 is 120 for inputs and 180 for outputs.
    // Example: input +12 dB gives 0 and 0 dB gives 120.
    return int(model::NearestInt((ch < 8 ? 120 : 180) - 10 * db));
}

LevelChange StoreChannelGain(DevImage& image, DevRecord& rec, int ch, int position, bool channelFrame)
{
    CheckChannel(ch);
    // Position 0 is the fader's top and gives the highest code. Example: input position 120 gives
    // code 1390 - 120 = 1270, which is 0 dB; an out-of-range position is clamped first.
    const int code = GainTop(ch) - std::clamp(position, 0, GainTop(ch));
    const QString text = model::NumberText(CodeDb(code));
    rec.Gain[ch] = ReadBack(text);
    // Entries 2 and 3 of SplitBuf, filled by PutLong, go to the channel's high and low gain
    // addresses.
    PutLong(code, 0);
    image.Mem[model::GainHiAddr[ch]] = SplitBuf[2];
    image.Mem[model::GainLoAddr[ch]] = SplitBuf[3];
    // The same image bytes go out either in the channel's full level frame or in the gain-only
    // frame.
    return {channelFrame ? devlink::ChannelLevelRequest(image, ch) : devlink::GainRequest(image, ch), text};
}

devlink::Request StoreLevelBypass(DevImage& image, std::array<int16_t, 16>& levelByp, int ch)
{
    CheckChannel(ch);
    // Any non-zero flag becomes 0 and zero becomes 1.
    levelByp[ch] = levelByp[ch] == 0 ? 1 : 0;
    // Inputs and outputs each have their own bypass mask byte, rebuilt from all eight flags of the
    // group.
    image.Mem[ch < 8 ? model::InBypMaskAddr : model::OutBypMaskAddr] = GroupMask(levelByp, ch);
    return devlink::ChannelLevelRequest(image, ch);
}

devlink::Request StorePhase(DevImage& image, DevRecord& rec, int ch, int value)
{
    CheckChannel(ch);
    // Any non-zero value counts as 1, so the mask bit stays a single bit.
    rec.Phase[ch] = value != 0 ? 1 : 0;
    image.Mem[model::PhaseMaskAddr[Group(ch)]] = GroupMask(rec.Phase, ch);
    return devlink::ChannelLevelRequest(image, ch);
}

devlink::Request StoreMute(DevImage& image, DevRecord& rec, int ch, int value)
{
    CheckChannel(ch);
    rec.Mute[ch] = value != 0 ? 1 : 0;
    image.Mem[model::MuteMaskAddr[Group(ch)]] = GroupMask(rec.Mute, ch);
    return devlink::ChannelLevelRequest(image, ch);
}

QString MasterText(int k, int position)
{
    // Master 0 shows its position as a plain percentage. Master 1 reads it as a dB code, so
    // position 1270 shows as 0 dB.
    return k == 0 ? QString::number(position) : model::NumberText(CodeDb(position));
}

LevelChange StoreMaster(DevImage& image, DevRecord& rec, int k, int position)
{
    if (k < 0 || k > 1)
        throw std::out_of_range("master out of range");
    // Unlike the gain faders the position is not inverted. It is stored as clamped: 0..100 for
    // master 0 and 0..1270 for master 1.
    position = std::clamp(position, 0, k == 0 ? MasterPercentTop : MasterVolumeTop);
    const QString text = MasterText(k, position);
    rec.Master[k] = ReadBack(text);
    PutLong(position, 0);
    image.Mem[model::MasterAddr[k]] = SplitBuf[2];
    image.Mem[model::MasterAddr[k] + 1] = SplitBuf[3];
    return {devlink::MasterRequest(image, k), text};
}

QString PresetLabel(int presetNo, const DevRecord& rec)
{
    // Example: 12 becomes 9 and shows "P10"; -3 becomes 0 and shows "P01".
    const int p = std::clamp(presetNo, 0, 9);
    if (p == 9)
        return "P10: " + rec.ExtraName[3];
    // Programs 0..5 take ProgName, 6..8 take ExtraName 0..2, and program 9 took ExtraName 3 above.
    const QString name = p < 6 ? rec.ProgName[p] : rec.ExtraName[p - 6];
    // p + 1 is at most 9 here, so the fixed "P0" always gives two digits.
    return "P0" + QString::number(p + 1) + ": " + name;
}

} // namespace params
