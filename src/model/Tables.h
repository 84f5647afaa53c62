// The start-up value and text tables: how a stored index becomes a threshold,
// time, frequency, bandwidth or caption, and the scales of the response graphs.
// Tables are read-only.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace model {

namespace detail {
template <int N, class Rule> constexpr auto TableByRule(Rule rule)
{
    std::array<decltype(rule(0)), N> table{};
    for (int k = 0; k < N; ++k)
        table[k] = rule(k);
    return table;
}
} // namespace detail

// Entry `index` of a table; an index from a processor or a file that lies
// outside the table reads entry `fallback` instead of memory past its end.
template <class T, std::size_t N>
const T& TableEntry(const std::array<T, N>& table, int64_t index, std::size_t fallback = 0)
{
    return table[index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index)
                                                                   : fallback];
}

// Mask bit of channel k within its group of eight.
inline constexpr auto BitValue = detail::TableByRule<8>([](int k) { return int32_t{1} << k; });
// The output that owns output equaliser band j (five bands per output).
inline constexpr auto BandOutput = detail::TableByRule<40>([](int j) { return static_cast<int16_t>(j / 5); });

// Equaliser gain of gain byte k in dB: -12.0 .. +12.0 in 0.5 dB steps.
inline constexpr auto HalfDbTable = detail::TableByRule<49>([](int k) { return -12.0 + 0.5 * k; });
// Compressor and limiter threshold of index k in dBu: -33.8 .. +14.2 in 0.2
// steps, each the nearest double of its one-decimal value (index 169 is 0).
inline constexpr auto ThrTable = detail::TableByRule<241>([](int k) { return (2 * k - 338) / 10.0; });

// Third-octave centres in Hz (input first-order filter); index 17 is 1000 Hz.
inline constexpr std::array<int16_t, 31> IsoFreqTable{
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// Automixer release and attack times in ms.
inline constexpr std::array<int16_t, 41> AmTimeTable{
    5,  6,  7,  8,  9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  25,  30,  35,   40,  50,
    60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000, 2000};
// Ducker release and attack times in ms.
inline constexpr std::array<int16_t, 48> DuckTimeTable{
    1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12,  13,  14,   15,   16,
    17, 18, 19, 20, 22, 24, 26,  28,  30,  32,  34,  36,  38,  40,   45,   50,
    55, 60, 65, 70, 75, 80, 100, 120, 140, 160, 220, 350, 700, 1000, 1500, 2000};

// Text tables that typed values are compared with, and their numeric twins:
// the searches compare the twins, so nothing parses a text in the user's locale.
// Compressor and limiter release in seconds, "0.1" .. "3.0" (always with a point).
inline constexpr auto RelTableValue = detail::TableByRule<30>([](int k) { return (k + 1) / 10.0; });
extern const std::array<QString, 30> RelTable;
// Compressor and limiter attack in ms, "5" .. "200".
inline constexpr std::array<int16_t, 30> AttTableValue{5,  6,  7,  8,  9,   10,  11,  12,  13,  14,
                                                       15, 16, 17, 18, 19,  20,  25,  30,  40,  50,
                                                       60, 70, 80, 90, 100, 120, 140, 160, 180, 200};
extern const std::array<QString, 30> AttTable;
// Noise-gate attack, "10" .. "1000".
inline constexpr std::array<int16_t, 13> NgAttTableValue{10,  25,  50,  100, 200, 300, 400,
                                                         500, 600, 700, 800, 900, 1000};
extern const std::array<QString, 13> NgAttTable;
// Noise-gate release, "1" .. "1000".
inline constexpr std::array<int16_t, 29> NgRelTableValue{1,   2,   3,   4,   5,   6,   7,   8,   9,   10,
                                                         15,  20,  30,  40,  50,  60,  70,  80,  90,  100,
                                                         200, 300, 400, 500, 600, 700, 800, 900, 1000};
extern const std::array<QString, 29> NgRelTable;

// Compressor ratio of index k: "1:1" .. "32:1".
extern const std::array<QString, 32> RatioTable;
// Crosspoint level caption of level L: "-30dB" .. "0dB".
extern const std::array<QString, 31> MixLevelText;
// Equaliser band type captions.
extern const std::array<QString, 3> FilterTypeNames;
// Delay unit in the delay frame's caption: 0 time, 1 distance.
extern const std::array<QString, 2> DelayUnitText;

// Bandwidth in octaves of Q = 0.4 + 0.1 q, cut after the fifth decimal;
// falls with q from 3.02271 to 0.1442.
extern const std::array<double, 97> BwTable;

// Equaliser band marker area, in twips.
inline constexpr double GraphWidth = 8655;
inline constexpr double GraphHeight = 2895;
inline constexpr double MarkerHalf = 60;
inline constexpr double GraphMidY = 2895.0 / 2;
// Horizontal twips per decade of the marker area (20 Hz .. 20 kHz over GraphWidth).
extern const double TwipsPerDecade;

// The response graphs are laid out at 96 dots per inch, as every window is,
// whatever the display's scale: each graph constant is computed at this
// factor, and Qt's device-pixel scaling enlarges grid, curve and labels alike.
// Following the display scale here would stretch the curve against the grid.
inline constexpr double GraphDpiFactor = 1.0;
// Pixels per dB of the input equaliser graph (60 dB over 191 pixels).
inline constexpr double MagScale = (191 / GraphDpiFactor) / 60;
// Pixel row of 0 dB of the input graph and of 0 degrees of every phase view.
inline constexpr double GraphY0 = 95.4 / GraphDpiFactor;
// Graph points (and pixels) per frequency decade: 575 over 20 Hz .. 20 kHz.
extern const double PointsPerDecade;

} // namespace model
