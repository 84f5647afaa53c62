// The text tables, the bandwidth table and the graph scales.
#include "model/Tables.h"

#include "model/Numbers.h"

#include <cmath>

namespace model {

namespace {
// QString::number does not follow the locale, so each value becomes plain digits such as "200".
template <std::size_t N, class Number> std::array<QString, N> WholeTexts(const std::array<Number, N>& values)
{
    std::array<QString, N> texts;
    for (std::size_t k = 0; k < N; ++k)
        texts[k] = QString::number(values[k]);
    return texts;
}

template <std::size_t N, class Rule> std::array<QString, N> TextsByRule(Rule rule)
{
    std::array<QString, N> texts;
    for (std::size_t k = 0; k < N; ++k)
        texts[k] = rule(static_cast<int>(k));
    return texts;
}

// Q runs from 0.4 at q = 0 to 10.0 at q = 96; floor cuts the octaves after the fifth decimal
// rather than rounding, which for q = 0 turns 2 asinh(1.25) / ln 2 = 3.022715 into 3.02271.
std::array<double, 97> MakeBwTable()
{
    std::array<double, 97> table{};
    for (int q = 0; q < 97; ++q) {
        const double Q = 0.4 + 0.1 * q;
        const double octaves = 2 * std::asinh(1 / (2 * Q)) / std::log(2.0);
        table[q] = std::floor(octaves * 100000) / 100000;
    }
    return table;
}

// Log10(20000) - Log10(20), nominally three decades.
double GraphSpan()
{
    // Built from Log10, so the span is 2.999999999999999 rather than exactly 3, as the graph
    // scales expect.
    return Log10(20000) - Log10(20);
}
} // namespace

// Release texts keep their point in every language: they are captions, not numbers.
const std::array<QString, 30> RelTable =
    TextsByRule<30>([](int k) { return QStringLiteral("%1.%2").arg((k + 1) / 10).arg((k + 1) % 10); });
const std::array<QString, 30> AttTable = WholeTexts(AttTableValue);
const std::array<QString, 13> NgAttTable = WholeTexts(NgAttTableValue);
const std::array<QString, 29> NgRelTable = WholeTexts(NgRelTableValue);
const std::array<QString, 32> RatioTable =
    TextsByRule<32>([](int k) { return QStringLiteral("%1:1").arg(k + 1); });
// Level L reads L - 30 dB: 0 gives "-30dB", 30 gives "0dB".
const std::array<QString, 31> MixLevelText =
    TextsByRule<31>([](int L) { return QStringLiteral("%1dB").arg(L - 30); });
const std::array<QString, 3> FilterTypeNames{QStringLiteral("PEAK EQ"), QStringLiteral("HiSHF Q"),
                                             QStringLiteral("LoSHF Q")};
const std::array<QString, 2> DelayUnitText{QStringLiteral(" ms"), QStringLiteral(" m")};

const std::array<double, 97> BwTable = MakeBwTable();
// About 8655 / 3, roughly 2885 twips per decade.
const double TwipsPerDecade = GraphWidth / GraphSpan();

// 575 points over the span gives about 191.7 points per decade at factor 1.
const double PointsPerDecade = (575 / GraphDpiFactor) / GraphSpan();

} // namespace model
