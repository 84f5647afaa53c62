// Compressor block bytes, bypass mask and frames of one output.
#include "params/Compressor.h"

#include "model/MemoryMap.h"
#include "params/DynamicsBlock.h"
#include "params/DynamicsValues.h"
#include "params/FlagMask.h"
#include "params/LinkGroups.h"
#include "params/Sequence.h"

namespace params {

namespace {
// Block byte offsets and the frame's selector per parameter.
enum Byte { Threshold, Ratio, Knee, Release, Attack };
constexpr int Selector[] = {0, 0, 0, 1, 2};
const DynamicsBlock<5> Block{model::MemCmp, {ThresholdMax, RatioMax, KneeMax, TimeMax, TimeMax}};

devlink::Request StoreAndFrame(model::DevImage& image, int o, Byte byte, int position)
{
    Block.store(image, o, byte, position);
    return devlink::OutCompressorRequest(image, o, Selector[byte]);
}
} // namespace

devlink::Request SetCompThreshold(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, Threshold, position);
}
devlink::Request SetCompRatio(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, Ratio, position);
}
devlink::Request SetCompKnee(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, Knee, position);
}
devlink::Request SetCompRelease(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, Release, position);
}
devlink::Request SetCompAttack(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, Attack, position);
}

devlink::Request ToggleCompBypass(model::DevImage& image, BypassFlags& cmpByp, int o)
{
    FlipFlag(cmpByp, o, image.Mem[model::MemCmpBypMask]);
    return devlink::OutCompressorRequest(image, o, 0);
}

CompressorPositions CompressorPositionsOf(const model::DevImage& image, int o)
{
    const auto at = [&](Byte byte) { return Block.position(image, o, byte); };
    return {at(Threshold), at(Ratio), at(Knee), at(Release), at(Attack)};
}

QString CompTooltip(const QString& thresholdText, const QString& ratioText)
{
    return QStringLiteral("Threshold=") + thresholdText + QStringLiteral("dBu - Ratio=") + ratioText;
}

devlink::Request LinkCompressorValues(model::DevImage& image, BypassFlags& cmpByp, int o, int t,
                                      const CompressorPositions& source)
{
    FollowFlag(cmpByp, o, t, image.Mem[model::MemCmpBypMask]);
    Block.store(image, t, Ratio, source.ratio);
    Block.store(image, t, Knee, source.knee);
    Block.store(image, t, Release, source.release);
    Block.store(image, t, Attack, source.attack);
    return SetCompThreshold(image, t, source.threshold);
}

SetStatus LinkCompressor(int slot, model::DevImage& image, BypassFlags& cmpByp, const LinkFlags& outLinked,
                         int o, const CompressorPositions& source,
                         const std::function<void(int t)>& showTarget)
{
    return SendToTargets(
        slot, OutputTargets(outLinked, o),
        [&](int t) { return LinkCompressorValues(image, cmpByp, o, t, source); }, showTarget);
}

} // namespace params
