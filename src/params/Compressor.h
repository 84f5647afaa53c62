// The RMS compressor of an output: slider positions into the five block bytes
// and the bypass mask, and the one frame that carries them. Pure: the caller
// reads the sliders, shows the texts and sends the request.
#pragma once

#include "link/CommandData.h"
#include "model/DevImage.h"
#include "params/SetStatus.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace params {

// One slot's row of CmpByp or LimByp: 1 = bypassed.
using BypassFlags = std::array<int16_t, 8>;
// One slot's row of OutLinked.
using LinkFlags = std::array<uint8_t, 8>;

// The bytes of an output's compressor block, by their offset from its start,
// and the block's length.
enum CompressorByte : int { CompThresholdByte, CompRatioByte, CompKneeByte, CompReleaseByte, CompAttackByte };
inline constexpr int CompressorBytes = 5;

// Slider positions of the compressor of one output (stored index = maximum - position).
struct CompressorPositions {
    int threshold = 0, ratio = 0, knee = 0, release = 0, attack = 0;
    bool operator==(const CompressorPositions&) const = default;
};

// The value setters of output o (0..7): each stores its slider's index into the
// block and returns the frame with the whole block and the mask byte, selector
// 0 for threshold, ratio and knee, 1 for release, 2 for attack. A position
// outside the slider's range is bounded to it.
devlink::Request SetCompThreshold(model::DevImage& image, int o, int position);
devlink::Request SetCompRatio(model::DevImage& image, int o, int position);
devlink::Request SetCompKnee(model::DevImage& image, int o, int position);
devlink::Request SetCompRelease(model::DevImage& image, int o, int position);
devlink::Request SetCompAttack(model::DevImage& image, int o, int position);

// Flips the bypass flag of output o, rebuilds the mask from the eight flags and
// returns the frame with the block unchanged (selector 0). The button is red
// while cmpByp[o] is non-zero.
devlink::Request ToggleCompBypass(model::DevImage& image, BypassFlags& cmpByp, int o);

// The slider that shows one byte of output o's block, bounded to its slider.
int CompressorPosition(const model::DevImage& image, int o, CompressorByte byte);
// The sliders that show output o's block, each byte bounded to its slider.
CompressorPositions CompressorPositionsOf(const model::DevImage& image, int o);

// Tool tip of the output's "Compr" block label: "Threshold=-10.2dBu - Ratio=4:1".
QString CompTooltip(const QString& thresholdText, const QString& ratioText);

// A compressor change of output o copied onto linked output t: t takes o's
// bypass state and the source's slider positions, all in t's image bytes, and
// one frame with selector 0 carries them (also for a release or attack change).
devlink::Request LinkCompressorValues(model::DevImage& image, BypassFlags& cmpByp, int o, int t,
                                      const CompressorPositions& source);

// Copies output o's compressor onto every other member of the output link
// group, in ascending order, one frame each; `showTarget` (may be empty) runs
// for each target after its image is written and before its frame goes out.
// Stops at the first failed exchange.
SetStatus LinkCompressor(int slot, model::DevImage& image, BypassFlags& cmpByp, const LinkFlags& outLinked,
                         int o, const CompressorPositions& source,
                         const std::function<void(int t)>& showTarget = {});

} // namespace params
