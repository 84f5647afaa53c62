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
// The frame's selector per byte.
constexpr int Selector[CompressorBytes] = {0, 0, 0, 1, 2};
// The per-byte maxima follow the CompressorByte order, the two times sharing TimeMax; the block
// starts at MemCmp for each output.
const DynamicsBlock<CompressorBytes> Block{model::MemCmp,
                                           {ThresholdMax, RatioMax, KneeMax, TimeMax, TimeMax}};

devlink::Request StoreAndFrame(model::DevImage& image, int o, CompressorByte byte, int position)
{
    // The image is written before the frame is built, so the frame carries the new byte.
    Block.store(image, o, byte, position);
    return devlink::OutCompressorRequest(image, o, Selector[byte]);
}
} // namespace

devlink::Request SetCompThreshold(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, CompThresholdByte, position);
}
devlink::Request SetCompRatio(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, CompRatioByte, position);
}
devlink::Request SetCompKnee(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, CompKneeByte, position);
}
devlink::Request SetCompRelease(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, CompReleaseByte, position);
}
devlink::Request SetCompAttack(model::DevImage& image, int o, int position)
{
    return StoreAndFrame(image, o, CompAttackByte, position);
}

devlink::Request ToggleCompBypass(model::DevImage& image, BypassFlags& cmpByp, int o)
{
    // Both the flag row and the image's mask byte go to FlipFlag. The frame then uses selector 0
    // and leaves the block bytes unchanged.
    FlipFlag(cmpByp, o, image.Mem[model::MemCmpBypMask]);
    return devlink::OutCompressorRequest(image, o, 0);
}

int CompressorPosition(const model::DevImage& image, int o, CompressorByte byte)
{
    return Block.position(image, o, byte);
}

CompressorPositions CompressorPositionsOf(const model::DevImage& image, int o)
{
    // Each of the five bytes is read back through the block in enum order.
    const auto at = [&](CompressorByte byte) { return CompressorPosition(image, o, byte); };
    return {at(CompThresholdByte), at(CompRatioByte), at(CompKneeByte), at(CompReleaseByte),
            at(CompAttackByte)};
}

QString CompTooltip(const QString& thresholdText, const QString& ratioText)
{
    return QStringLiteral("Threshold=") + thresholdText + QStringLiteral("dBu - Ratio=") + ratioText;
}

devlink::Request LinkCompressorValues(model::DevImage& image, BypassFlags& cmpByp, int o, int t,
                                      const CompressorPositions& source)
{
    // Output t takes o's bypass state through FollowFlag before its values are written.
    FollowFlag(cmpByp, o, t, image.Mem[model::MemCmpBypMask]);
    // Ratio, knee, release and attack are stored without frames of their own. Threshold goes last
    // through SetCompThreshold, whose single selector-0 frame then carries all five bytes.
    Block.store(image, t, CompRatioByte, source.ratio);
    Block.store(image, t, CompKneeByte, source.knee);
    Block.store(image, t, CompReleaseByte, source.release);
    Block.store(image, t, CompAttackByte, source.attack);
    return SetCompThreshold(image, t, source.threshold);
}

SetStatus LinkCompressor(int slot, model::DevImage& image, BypassFlags& cmpByp, const LinkFlags& outLinked,
                         int o, const CompressorPositions& source,
                         const std::function<void(int t)>& showTarget)
{
    // The lambda captures by reference; each linked target gets its image bytes and one frame from
    // LinkCompressorValues.
    return SendToTargets(
        slot, OutputTargets(outLinked, o),
        [&](int t) { return LinkCompressorValues(image, cmpByp, o, t, source); }, showTarget);
}

} // namespace params
