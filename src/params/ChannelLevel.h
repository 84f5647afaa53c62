// The channel level setters as pure steps: a fader or slider position (or a
// switch) in, the image bytes and record values written and the request to
// send out. No widgets here; params/gui/ reads and writes the controls.
#pragma once

#include "link/CommandData.h"
#include "model/DevRecord.h"

#include <QString>
#include <array>
#include <cstdint>

namespace params {

inline constexpr int InGainTop = 1390;  // input fader range, +12 dB at the top
inline constexpr int OutGainTop = 1450; // output fader range, +18 dB at the top
inline constexpr int ZeroDbCode = 1270;
inline constexpr int MasterPercentTop = 100;
inline constexpr int MasterVolumeTop = 1270;

// The fader's range for channel ch (0..7 inputs, 8..15 outputs).
int GainTop(int ch);
// dB of a gain code or a master volume code: code / 10 - 127.
double CodeDb(int code);
// The fader position that shows a gain in dB, to the nearest position.
int GainPosition(int ch, double db);

// A change the user sees: the request to send and the text of the value.
struct LevelChange {
    devlink::Request request;
    QString text;
};

// Gain of channel ch from its fader position: the two gain bytes, the
// record's Gain and the text. A channel frame carries the whole level state
// of the channel (program apply, copies); else the gain frame.
LevelChange StoreChannelGain(model::DevImage& image, model::DevRecord& rec, int ch, int position,
                             bool channelFrame);

// Flips the level bypass of ch and rebuilds its group's bypass mask.
devlink::Request StoreLevelBypass(model::DevImage& image, std::array<int16_t, 16>& levelByp, int ch);

// Polarity and mute of ch (value 0 or 1): the record and the group's mask.
devlink::Request StorePhase(model::DevImage& image, model::DevRecord& rec, int ch, int value);
devlink::Request StoreMute(model::DevImage& image, model::DevRecord& rec, int ch, int value);

// Master k (0 input gain in percent, 1 output volume code) from its slider.
LevelChange StoreMaster(model::DevImage& image, model::DevRecord& rec, int k, int position);

// The text of master k at a slider position.
QString MasterText(int k, int position);

// "P01: name" .. "P10: name" for a program number; a number outside 0..9
// (a byte from the processor) shows as the nearest program.
QString PresetLabel(int presetNo, const model::DevRecord& rec);

} // namespace params
