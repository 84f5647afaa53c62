// The peak limiter of an output: slider positions into the three block bytes
// (attack, release, threshold in the image) and the bypass mask, and the one
// frame that carries them. The compressor's twin.
#pragma once

#include "params/Compressor.h"

namespace params {

// The bytes of an output's limiter block, by their offset from its start: the
// limiter keeps attack first and threshold last.
enum LimiterByte : int { LimAttackByte, LimReleaseByte, LimThresholdByte };
inline constexpr int LimiterBytes = 3;

// Slider positions of the limiter of one output (stored index = maximum - position).
struct LimiterPositions {
    int threshold = 0, release = 0, attack = 0;
    bool operator==(const LimiterPositions&) const = default;
};

// The value setters of output o (0..7): each stores its slider's index into the
// block and returns the limiter frame with the mask and the whole block. A
// position outside the slider's range is bounded to it.
devlink::Request SetLimiterThreshold(model::DevImage& image, int o, int position);
devlink::Request SetLimiterRelease(model::DevImage& image, int o, int position);
devlink::Request SetLimiterAttack(model::DevImage& image, int o, int position);

// Flips the bypass flag of output o, rebuilds the mask from the eight flags and
// returns the frame with the block unchanged.
devlink::Request ToggleLimiterBypass(model::DevImage& image, BypassFlags& limByp, int o);

// The slider that shows one byte of output o's block, bounded to its slider.
int LimiterPosition(const model::DevImage& image, int o, LimiterByte byte);
// The sliders that show output o's block, each byte bounded to its slider.
LimiterPositions LimiterPositionsOf(const model::DevImage& image, int o);

// Tool tip of the output's "Limiter" block label: "-2.4 dBu".
QString LimiterTooltip(const QString& thresholdText);

// A limiter change of output o copied onto linked output t: t takes o's bypass
// state and the source's slider positions, and one frame carries them.
devlink::Request LinkPeakLimiterValues(model::DevImage& image, BypassFlags& limByp, int o, int t,
                                       const LimiterPositions& source);

// Copies output o's limiter onto every other member of the output link group,
// in ascending order, one frame each; `showTarget` (may be empty) runs for each
// target after its image is written and before its frame goes out. Stops at
// the first failed exchange.
SetStatus LinkPeakLimiter(int slot, model::DevImage& image, BypassFlags& limByp, const LinkFlags& outLinked,
                          int o, const LimiterPositions& source,
                          const std::function<void(int t)>& showTarget = {});

} // namespace params
