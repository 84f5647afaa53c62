// Ducker bytes, texts and frames.
#include "params/Ducker.h"

#include "model/MemoryMap.h"
#include "model/Tables.h"
#include "params/FlagMask.h"
#include "params/SliderIndex.h"

#include <algorithm>
#include <stdexcept>

namespace params {

// The mask is built by MaskOf from the eight boxes, so boxes 0 and 3 ticked give 0x09.
uint8_t PriorityMask(const PriorityBoxes& ticked)
{
    return MaskOf(ticked);
}

bool PriorityTickRefused(const PriorityBoxes& ticked, int k)
{
    // Called after box k has taken its new state, so an unticked box k means an untick, which is
    // never refused; a k outside 0..7 throws from at().
    if (!ticked.at(static_cast<size_t>(k)))
        return false;
    // Box k itself is left out of the count: with boxes 0..3 and 5 ticked and k = 5, five are
    // ticked and four are others, so the tick is refused.
    const auto others = std::count(ticked.begin(), ticked.end(), true) - 1;
    return others >= MaxPriorityInputs;
}

devlink::Request SetDuckerPriority(model::DevImage& image, const PriorityBoxes& ticked)
{
    // The mask must be in the image first, because the priority frame is built from the image.
    image.Mem[model::MemDuckPrio] = PriorityMask(ticked);
    return devlink::DuckPriorityRequest(image);
}

bool ConfirmPending(const PriorityBoxes& ticked, const model::DevImage& image, SetStatus lastConfirm)
{
    // A failed last Confirm keeps the button pending even when the boxes match the stored mask.
    return lastConfirm == SetStatus::Failed || PriorityMask(ticked) != image.Mem[model::MemDuckPrio];
}

devlink::Request SetDuckerHold(model::DevImage& image, int position)
{
    // Hold position 0 stores 99 and position 99 stores 0.
    image.Mem[model::MemDuckHold] = static_cast<uint8_t>(IndexOf(position, DuckHoldMax));
    return devlink::DuckHoldRequest(image);
}

devlink::Request SetDuckerTime(model::DevImage& image, int which, int position)
{
    // Release (0) and attack (1) lie in adjacent bytes and go out together in one times frame.
    if (which < 0 || which > 1)
        throw std::out_of_range("ducker time out of range");
    image.Mem[static_cast<size_t>(model::MemDuckTime + which)] =
        static_cast<uint8_t>(IndexOf(position, DuckTimeMax));
    return devlink::DuckTimesRequest(image);
}

devlink::Request SetDuckerThreshold(model::DevImage& image, int position)
{
    image.Mem[model::MemDuckThr] = static_cast<uint8_t>(IndexOf(position, DuckThresholdMax));
    // Threshold and attenuation both return the same levels frame, built from the image.
    return devlink::DuckLevelsRequest(image);
}

devlink::Request SetDuckerAttenuation(model::DevImage& image, int position)
{
    image.Mem[model::MemDuckAtten] = static_cast<uint8_t>(IndexOf(position, DuckAttenuationMax));
    return devlink::DuckLevelsRequest(image);
}

QString DuckHoldText(int position)
{
    // Position 0 gives index 99, so 99 × 10 + 10 = "1000"; position 99 gives "10".
    return QString::number(IndexOf(position, DuckHoldMax) * 10 + 10);
}

QString DuckTimeText(int position)
{
    return QString::number(model::DuckTimeTable[static_cast<size_t>(IndexOf(position, DuckTimeMax))]);
}

QString DuckLevelText(int position, int maximum)
{
    // The position itself is shown negated, without IndexOf: threshold position 44 reads "-44",
    // position 0 reads "0", and positions past the maximum read as the maximum.
    return QString::number(-std::clamp(position, 0, maximum));
}

} // namespace params
