// The quantisers at their ties and table ends, the bandwidth walk, the Q index
// and PutLong.
#include "SystemFixture.h"
#include "model/Reset.h"
#include "model/Tables.h"
#include "params/Quantisers.h"

#include <cmath>
#include <functional>

using namespace params;
using model::BwTable;
using testing_support::SystemFixture;

namespace {

// Checks the numeric quantisers that turn typed values into steps, table indices and Q indices,
// plus PutLong, which writes a value as four big-endian bytes into SplitBuf. The table-driven test
// compares each quantiser at its ties, table ends and clamps with exact double equality, so a step
// that differs in its last bit fails. Further tests cover every bandwidth entry and midpoint. They
// also round-trip snapped bandwidths through number text with both decimal separators and run each
// gain code through the snappers.
class QuantisersTest : public SystemFixture {};

struct QuantiserCase {
    const char* name;
    // Quantisers that return an int index fit the same function type, and the int converts to
    // double for the comparison.
    std::function<double(double)> quantise;
    double x;
    double expected;
};

const QuantiserCase Cases[] = {
    // ties go to the lower step; the computed step 1302 / 10 - 127 is what comes back
    {"SnapGain139", SnapGain139, 3.24, 1302 / 10.0 - 127},
    {"SnapGain139", SnapGain139, 3.25, 1302 / 10.0 - 127},
    {"SnapGain139", SnapGain139, -200, -127},
    {"SnapGain139", SnapGain139, 12, 12},
    {"SnapGain139", SnapGain139, 40, 12},
    {"SnapGain145", SnapGain145, 18, 18},
    {"SnapGain145", SnapGain145, -0.04, 0},
    {"SnapHalfDb", SnapHalfDb, -12.2, -12},
    {"SnapHalfDb", SnapHalfDb, 0.25, 0},
    {"SnapHalfDb", SnapHalfDb, -0.25, -0.5},
    {"SnapHalfDb", SnapHalfDb, 0.26, 0.5},
    {"SnapHalfDb", SnapHalfDb, 12.2, 12},
    {"SnapThreshold", SnapThreshold, 0.1, 0},
    {"SnapThreshold", SnapThreshold, -40, -33.8},
    {"SnapThreshold", SnapThreshold, 14.2, 240 / 5.0 - 33.8},
    {"SnapGate1dB", SnapGate1dB, -0.5, -1},
    {"SnapGate1dB", SnapGate1dB, -80.5, -80},
    {"SnapGate1dB", SnapGate1dB, -10.4, -10},
    // time tables: the boxes do not clamp, so above the table is its last index
    {"IndexRelease", IndexRelease, 5, 29},
    {"IndexRelease", IndexRelease, 0.15, 0},
    {"IndexRelease", IndexRelease, 0.25, 1},
    {"IndexRelease", IndexRelease, -1, 0},
    {"IndexAttack", IndexAttack, 22, 15},
    {"IndexAttack", IndexAttack, 22.5, 15},
    {"IndexAttack", IndexAttack, 1000, 29},
    {"IndexAttack", IndexAttack, 0, 0},
    {"IndexGateAttack", IndexGateAttack, 17.5, 0},
    {"IndexGateAttack", IndexGateAttack, 5000, 12},
    {"IndexGateRelease", IndexGateRelease, 12.5, 9},
    {"IndexGateRelease", IndexGateRelease, 2000, 28},
    {"IndexHalfStep", IndexHalfStep, 4.5, 5},
    {"IndexHalfStep", IndexHalfStep, 4.75, 5},
    {"IndexHalfStep", IndexHalfStep, 1, 0},
    {"IndexHalfStep", IndexHalfStep, 8, 12},
    {"IndexThirdOctave", IndexThirdOctave, 28, 1},
    {"IndexThirdOctave", IndexThirdOctave, 35.5, 2},
    {"IndexThirdOctave", IndexThirdOctave, 1000, 17},
    {"IndexThirdOctave", IndexThirdOctave, 10, 0},
    {"IndexThirdOctave", IndexThirdOctave, 20000, 30},
    // the bandwidth walk runs from the smallest bandwidth up
    {"SnapBandwidth", SnapBandwidth, 5, 3.02271},
    {"SnapBandwidth", SnapBandwidth, 0.1, 0.1442},
    {"SnapBandwidth", SnapBandwidth, 1.0, 1.00975},
    {"IndexBandwidth", IndexBandwidth, 5, 0},
    {"IndexBandwidth", IndexBandwidth, 0.1, 96},
    // Q index: nearest with halves to even, then limited
    {"QToIndex", QToIndex, 10.4, 96},
    {"QToIndex", QToIndex, 0.3, 0},
    {"QToIndex", QToIndex, 2.85, 24},
    {"QToIndex", QToIndex, 2.95, 26},
    {"QToIndex", QToIndex, 1.0, 6},
    {"QToIndex", QToIndex, -50, 0},
    {"QToIndex", QToIndex, 1e30, 96},
    {"QToIndex", QToIndex, std::nan(""), 0},
};

TEST_F(QuantisersTest, EdgesTable)
{
    // The QToIndex cases fit an index of (Q - 0.4) * 10 rounded half to even and then clamped to
    // 0..96. Under that reading 2.85 sits at 24.5 and goes to 24, 2.95 at 25.5 goes to 26, 10.4 at
    // 100 clamps to 96, and NaN gives 0.
    for (const auto& c : Cases)
        EXPECT_EQ(c.quantise(c.x), c.expected) << c.name << "(" << c.x << ")";
}

TEST_F(QuantisersTest, BandwidthTiesGoToTheSmallerBandwidthAndEntriesFindThemselves)
{
    int ties = 0;
    for (int q = 0; q < 96; ++q) {
        const double mid = (BwTable[q] + BwTable[q + 1]) / 2;
        // Only midpoints that are exact floating-point ties are checked. The table runs from the
        // widest bandwidth down, so the tie goes to q + 1, the smaller bandwidth.
        if (BwTable[q] - mid == mid - BwTable[q + 1]) {
            ++ties;
            EXPECT_EQ(IndexBandwidth(mid), q + 1) << "between " << q << " and " << q + 1;
            EXPECT_EQ(SnapBandwidth(mid), BwTable[q + 1]);
        }
    }
    // At least one exact tie must exist, or the loop above would test nothing.
    EXPECT_GT(ties, 0);
    // All 97 entries must map to their own index, which needs every entry to be distinct.
    for (int q = 0; q < 97; ++q)
        EXPECT_EQ(IndexBandwidth(BwTable[q]), q);
}

TEST_F(QuantisersTest, ASnappedBandwidthShownAndReadBackMeetsItsEntry)
{
    // the bandwidth box shows the snapped value and passes its text back
    for (int comma : {0, 1}) {
        // Both settings of model::DecimalComma go through the same text round trip.
        model::DecimalComma = comma;
        for (double typed = 0.05; typed < 3.2; typed += 0.0137) {
            const double snapped = SnapBandwidth(typed);
            // The snapped value goes to text and back, so the parsed number may differ from the
            // table entry in its last digits.
            const auto back = model::ParseNumber(model::NumberText(snapped));
            ASSERT_TRUE(back.has_value());
            const int q = IndexBandwidth(*back);
            EXPECT_EQ(BwTable[q], snapped) << typed;
            // The read-back text must land on the same entry as the typed value did, so showing a
            // value never moves its index.
            EXPECT_EQ(q, IndexBandwidth(typed)) << typed;
        }
    }
}

TEST_F(QuantisersTest, EveryGainStepSnapsToItself)
{
    // each computed step is an exact match of the walk, whatever its rounding
    for (int code = 0; code <= 1450; ++code) {
        const double step = code / 10.0 - 127;
        EXPECT_EQ(SnapGain145(step), step);
        if (code <= 1390) {
            EXPECT_EQ(SnapGain139(step), step);
        }
    }
}

TEST_F(QuantisersTest, PutLongSplitsTheNearestWholeNumberBigEndian)
{
    struct Split {
        double x;
        std::array<uint8_t, 4> bytes;
    };
    const Split splits[] = {
        {1270, {0, 0, 4, 246}},     {20000, {0, 0, 78, 32}},     {22.5, {0, 0, 0, 22}},
        {23.5, {0, 0, 0, 24}},      {65535, {0, 0, 255, 255}},   {0x12345678, {0x12, 0x34, 0x56, 0x78}},
        {-1, {255, 255, 255, 255}}, {1390.4999, {0, 0, 5, 110}},
    };
    for (const auto& s : splits) {
        SplitBuf = {};
        // Values round to nearest with halves to even (22.5 gives 22, 23.5 gives 24), -1 comes out
        // as four 255 bytes, and 1270 = 4 * 256 + 246.
        PutLong(s.x, 0);
        EXPECT_EQ((std::array<uint8_t, 4>{SplitBuf[0], SplitBuf[1], SplitBuf[2], SplitBuf[3]}), s.bytes)
            << s.x;
    }

    SplitBuf.fill(7);
    // Start 27 fills bytes 27 to 30, the last of the 31-byte buffer, and byte 26 keeps its 7.
    PutLong(1270, 27);
    EXPECT_EQ(SplitBuf[26], 7);
    EXPECT_EQ(SplitBuf[29], 4);
    EXPECT_EQ(SplitBuf[30], 246);
    // a start that would run past the buffer writes nothing
    const auto before = SplitBuf;
    // Start 28 would need byte 31, and start -1 lies before the buffer.
    PutLong(1270, 28);
    PutLong(1270, -1);
    EXPECT_EQ(SplitBuf, before);
}

TEST_F(QuantisersTest, SplitBufIsResetWithTheState)
{
    PutLong(20000, 0);
    // ResetAllState zeroes all 31 bytes of SplitBuf.
    model::ResetAllState();
    EXPECT_EQ(SplitBuf, (std::array<uint8_t, 31>{}));
}

} // namespace
