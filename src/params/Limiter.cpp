// Limiter block bytes, bypass mask and frames of one output.
#include "params/Limiter.h"

#include "model/MemoryMap.h"
#include "params/DynamicsBlock.h"
#include "params/DynamicsValues.h"
#include "params/FlagMask.h"
#include "params/LinkGroups.h"
#include "params/Sequence.h"

namespace params {

namespace {
// Each output's limiter block starts from model::MemLim. The slider maxima follow LimiterByte
// order, so attack and release share TimeMax and threshold takes ThresholdMax.
const DynamicsBlock<LimiterBytes> Block{model::MemLim, {TimeMax, TimeMax, ThresholdMax}};

// The byte is stored before the frame is built, because the frame reads the block back from the
// image. In the other order it would carry the old value.
devlink::Request StoreAndFrame(model::DevImage& image, int o, LimiterByte byte, int position)
{
    Block.store(image, o, byte, position);
    return devlink::OutLimiterRequest(image, o);
}
} // namespace

devlink::Request SetLimiterThreshold(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, LimThresholdByte, position);
}
devlink::Request SetLimiterRelease(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, LimReleaseByte, position);
}
devlink::Request SetLimiterAttack(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, LimAttackByte, position);
}

// FlipFlag writes the rebuilt mask into the image byte before the frame is built from the image,
// so the frame carries the new bypass state.
devlink::Request ToggleLimiterBypass(model::DevImage& image, BypassFlags& limByp, int o)
{
    FlipFlag(limByp, o, image.Mem[model::MemLimBypMask]);
    return devlink::OutLimiterRequest(image, o);
}

int LimiterPosition(const model::DevImage& image, int o, LimiterByte byte)
{
    return Block.position(image, o, byte);
}

LimiterPositions LimiterPositionsOf(const model::DevImage& image, int o)
{
    const auto at = [&](LimiterByte byte) { return LimiterPosition(image, o, byte); };
    return {at(LimThresholdByte), at(LimReleaseByte), at(LimAttackByte)};
}

QString LimiterTooltip(const QString& thresholdText)
{
    return thresholdText + QStringLiteral(" dBu");
}

// Release and attack are stored without frames of their own. The threshold goes last through
// SetLimiterThreshold, whose single frame then carries t's mask and all three bytes.
devlink::Request LinkPeakLimiterValues(model::DevImage& image, BypassFlags& limByp, int o, int t,
                                       const LimiterPositions& source)
{
    FollowFlag(limByp, o, t, image.Mem[model::MemLimBypMask]);
    Block.store(image, t, LimReleaseByte, source.release);
    Block.store(image, t, LimAttackByte, source.attack);
    return SetLimiterThreshold(image, t, source.threshold);
}

// When o is not an output-group member, OutputTargets is empty and no target is written. All
// targets share image and limByp by reference.
SetStatus LinkPeakLimiter(int slot, model::DevImage& image, BypassFlags& limByp, const LinkFlags& outLinked,
                          int o, const LimiterPositions& source, const std::function<void(int t)>& showTarget)
{
    return SendToTargets(
        slot, OutputTargets(outLinked, o),
        [&](int t) { return LinkPeakLimiterValues(image, limByp, o, t, source); }, showTarget);
}

} // namespace params
