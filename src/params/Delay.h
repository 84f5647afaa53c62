// Output delay: whole milliseconds and fine steps of 1/48 ms (0..381 ms at
// 48 kHz) in three image bytes, the delay-bypass mask of all outputs, the
// delay in samples for the response graph, and the texts in milliseconds or
// metres.
#pragma once

#include "params/FramePlan.h"

#include <QString>
#include <array>
#include <cstdint>

namespace params {

using OutputRow = std::array<int16_t, 8>; // a slot's DelayByp row

inline constexpr int DelayLastMs = 380;
inline constexpr int DelayLastFine = 48;

// The unit of the delay texts: 1 is distance in metres, any other value time.
bool DelayInMetres(double unit);

// What an output's delay controls show.
struct DelayTexts {
    QString caption; // of the delay frame: "Delay [ ms ]" or "Delay [ m ]"
    QString text;    // the delay: ms to three decimals or metres to two, cut, not rounded
    QString tip;     // of the delay block: the text and its unit, "1.499 ms"
};
DelayTexts ShownDelay(int ms, int fine, double unit);

// The delay in samples the graph uses: 48 ms + fine, 0 while bypassed.
int32_t DelaySamplesOf(int ms, int fine, bool bypassed);

struct DelayResult {
    devlink::Request request;
    DelayTexts texts; // caption and text at once; the tip and samples once the frame is sent
    int32_t samples;  // DelaySamples of the output once the frame is sent
};
// Output o's delay from its two up-downs (limited to 0..380 ms, 0..48 steps).
// The frame carries the bypass mask as the image holds it.
DelayResult SetDelay(model::DevImage& image, model::DevRecord& record, const OutputRow& delayByp, int o,
                     int ms, int fine);

struct DelayBypassResult {
    devlink::Request request;
    bool bypassed;   // the button's colour once the frame is sent
    int32_t samples; // DelaySamples of the output once the frame is sent
};
// Flips the delay bypass of output o, rebuilds the mask and sends the
// output's delay as the image holds it.
DelayBypassResult ToggleDelayBypass(model::DevImage& image, OutputRow& delayByp, int o);

// A typed delay in the unit shown, back to up-down positions: metres up to
// 129.53932, milliseconds up to 380.9981, fine steps to the nearest.
struct DelaySteps {
    int ms;
    int fine;
};
DelaySteps DelayFromTyped(double typed, double unit);

// Output o's delay as the image holds it, each byte bounded to its up-down's range.
DelaySteps DelayFromImage(const model::DevImage& image, int o);

} // namespace params
