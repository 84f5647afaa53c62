// The 8 x 8 mixing matrix: crosspoint k = 8o + i (input i into output o) is one
// image byte, level L 0..30 (L - 30 dB) in bits 0..6 and bit 7 set while off.
#pragma once

#include "link/CommandData.h"
#include "model/DevImage.h"
#include "params/SetStatus.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace params {

inline constexpr int MixLevelMax = 30; // level slider maximum: position 0 is 0 dB

// Level of input i into output o from the level slider's position and the
// crosspoint's box (ticked = on); returns its frame. SetMixLevel uses it for the
// selected output and the routing Reset for an output it names (ResetMix).
devlink::Request SetMixLevel(model::DevImage& image, int i, int o, int position, bool boxTicked);

// Crosspoint k on (ticked) or off, keeping its level bits; returns its frame.
devlink::Request SetMixOn(model::DevImage& image, int k, bool ticked);

// The output whose levels the sliders show: the first selected, else output 0.
int SelectedOutput(const std::array<bool, 8>& selected);

// The level slider position of a crosspoint byte. Level bits above 30 (the
// byte holds seven) show at the slider's end, 0 dB; the image keeps the byte.
int MixPosition(uint8_t crosspoint);
// The eight slider positions of output o's crosspoints (ShowMixOfOutput).
std::array<int, 8> MixPositionsOfOutput(const model::DevImage& image, int o);
// "-30dB" .. "0dB" for slider position 30 .. 0; bounded to the table.
QString MixLevelTextOf(int position);

// A typed level confirmed with Enter: every "d" and "B" removed ("-12dB" ->
// -12), limited to -30 .. 0; the slider position, or nothing when the text is
// no number.
std::optional<int> MixLevelEntry(const QString& typed);

// The routing Reset: every crosspoint k = 0..63 in turn is switched off with
// its level and then set off at 0 dB (byte 158), two frames each. `shown` (may
// be empty) runs after each of k's two bytes is written and before its frame
// goes out, so that the caller shows crosspoint k as the image now holds it
// (box unticked, line hidden, then the level slider at 0 dB). Stops at the
// first failed exchange.
SetStatus ResetRouting(int slot, model::DevImage& image, const std::function<void(int k)>& shown = {});

} // namespace params
