// What the compressor and limiter sliders show and what a typed value moves
// them to: threshold, ratio, knee, release and attack. Shared by both blocks.
#pragma once

#include "params/SliderIndex.h"

#include <QString>
#include <optional>

namespace params {

// Slider maxima; a slider's stored index is always its maximum minus its position.
inline constexpr int ThresholdMax = 240;
inline constexpr int RatioMax = 31;
inline constexpr int KneeMax = 100;
inline constexpr int TimeMax = 29; // release and attack

// Texts of a stored index, each bounded to its table before it is looked up:
// "-33.8" .. "14.2" (whole values without decimals), "1:1" .. "32:1", "0" ..
// "100", "0.1" .. "3.0" seconds, "5" .. "200" ms.
QString ThresholdText(int index);
QString RatioText(int index);
QString KneeText(int index);
QString ReleaseText(int index);
QString AttackText(int index);

// The slider position a typed value confirmed with Enter moves the slider to,
// or nothing when the text is no number (the box then says "  Incorrect value").
// Threshold: limited to -33.8 .. 14.2 and snapped to the 0.2 grid ("3.25" -> 55).
std::optional<int> ThresholdEntry(const QString& typed);
// Ratio: the text before a ":" ("4" and "4:1" alike), limited to 1 .. 32.
std::optional<int> RatioEntry(const QString& typed);
// Knee: limited to 0 .. 100 and taken to the nearest whole percent.
std::optional<int> KneeEntry(const QString& typed);
// Release (seconds) and attack (ms): the nearest table entry, a tie going to
// the lower one; a value beyond the table gives its end ("35" -> "30" ms).
std::optional<int> ReleaseEntry(const QString& typed);
std::optional<int> AttackEntry(const QString& typed);

// The "  Incorrect value" message of the dynamics and routing text boxes.
inline const QString IncorrectValueText = QStringLiteral("  Incorrect value");
inline const QString IncorrectValueTitle = QStringLiteral("Warning");

} // namespace params
