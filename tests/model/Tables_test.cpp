// The start-up tables: spot entries, texts as the user sees them, the numeric
// twins of the text tables and the graph scales at two display scales.
#include "SystemFixture.h"
#include "model/Numbers.h"
#include "model/Tables.h"

#include <algorithm>
#include <cmath>

using namespace model;
using testing_support::SystemFixture;

namespace {

class TablesTest : public SystemFixture {};

TEST_F(TablesTest, SpotEntries)
{
    EXPECT_EQ(ThrTable[0], -33.8);
    EXPECT_EQ(ThrTable[169], 0.0);
    EXPECT_EQ(ThrTable[240], 14.2);
    EXPECT_EQ(HalfDbTable[0], -12.0);
    EXPECT_EQ(HalfDbTable[24], 0.0);
    EXPECT_EQ(HalfDbTable[48], 12.0);
    EXPECT_EQ(RelTable[10], "1.1");
    EXPECT_EQ(RelTable[9], "1.0");
    EXPECT_EQ(RelTable[29], "3.0");
    EXPECT_EQ(AttTable[5], "10");
    EXPECT_EQ(AttTable[29], "200");
    EXPECT_EQ(RatioTable[0], "1:1");
    EXPECT_EQ(RatioTable[31], "32:1");
    EXPECT_EQ(MixLevelText[0], "-30dB");
    EXPECT_EQ(MixLevelText[29], "-1dB");
    EXPECT_EQ(MixLevelText[30], "0dB");
    EXPECT_EQ(IsoFreqTable[0], 20);
    EXPECT_EQ(IsoFreqTable[2], 31);
    EXPECT_EQ(IsoFreqTable[12], 315);
    EXPECT_EQ(IsoFreqTable[17], 1000);
    EXPECT_EQ(IsoFreqTable[30], 20000);
    EXPECT_EQ(AmTimeTable[2], 7);
    EXPECT_EQ(AmTimeTable[10], 15);
    EXPECT_EQ(AmTimeTable[40], 2000);
    EXPECT_EQ(DuckTimeTable[2], 3);
    EXPECT_EQ(DuckTimeTable[10], 11);
    EXPECT_EQ(DuckTimeTable[47], 2000);
    EXPECT_EQ(NgAttTable[0], "10");
    EXPECT_EQ(NgAttTable[12], "1000");
    EXPECT_EQ(NgRelTable[0], "1");
    EXPECT_EQ(NgRelTable[28], "1000");
    EXPECT_EQ(FilterTypeNames[1], "HiSHF Q");
    EXPECT_EQ(DelayUnitText[0], " ms");
    EXPECT_EQ(DelayUnitText[1], " m");
    EXPECT_EQ(BandOutput[4], 0);
    EXPECT_EQ(BandOutput[5], 1);
    EXPECT_EQ(BandOutput[39], 7);
    EXPECT_EQ(BitValue[7], 128);
}

TEST_F(TablesTest, BandwidthsAreCutAfterTheFifthDecimal)
{
    const std::pair<int, double> spots[] = {{0, 3.02271},  {1, 2.5431},   {2, 2.18852},  {6, 1.38848},
                                            {10, 1.00975}, {16, 0.71403}, {24, 0.51254}, {26, 0.47869},
                                            {94, 0.14714}, {95, 0.14566}, {96, 0.1442}};
    for (const auto& [q, bw] : spots)
        EXPECT_EQ(BwTable[q], bw) << "q " << q;
    // the walks over the table rely on it falling strictly
    for (int q = 1; q < 97; ++q)
        EXPECT_LT(BwTable[q], BwTable[q - 1]) << "q " << q;
}

TEST_F(TablesTest, ThresholdsShowTheirOneDecimalValueInTheUsersFormat)
{
    // Every entry is the nearest double of its decimal: whole entries show no
    // decimals, index 169 shows "0" (not a tiny remainder or "-0").
    for (int comma : {0, 1}) {
        DecimalComma = comma;
        for (int k = 0; k < 241; ++k) {
            const int tenths = 2 * k - 338;
            QString expected = QString::number(std::abs(tenths) / 10);
            if (tenths % 10 != 0)
                expected += DecimalSeparator() + QString::number(std::abs(tenths) % 10);
            if (tenths < 0)
                expected.prepend('-');
            EXPECT_EQ(NumberText(ThrTable[k]), expected) << "k " << k;
            EXPECT_EQ(ParseNumber(expected), ThrTable[k]) << "k " << k;
        }
    }
    DecimalComma = 1;
    EXPECT_EQ(NumberText(ThrTable[240]), "14,2");
    EXPECT_EQ(NumberText(ThrTable[4]), "-33");
    // text tables are captions and keep their point in every language
    EXPECT_EQ(RelTable[10], "1.1");
}

TEST_F(TablesTest, TextTablesSpellTheirNumericTwinsAndRise)
{
    auto check = [](const auto& texts, const auto& values, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_EQ(texts.size(), values.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(ParseNumber(texts[k]), static_cast<double>(values[k])) << "k " << k;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    };
    check(RelTable, RelTableValue, "RelTable");
    check(AttTable, AttTableValue, "AttTable");
    check(NgAttTable, NgAttTableValue, "NgAttTable");
    check(NgRelTable, NgRelTableValue, "NgRelTable");
    // the searched number tables rise strictly too
    EXPECT_TRUE(std::is_sorted(IsoFreqTable.begin(), IsoFreqTable.end()));
    EXPECT_EQ(std::adjacent_find(IsoFreqTable.begin(), IsoFreqTable.end()), IsoFreqTable.end());
    EXPECT_TRUE(std::is_sorted(AmTimeTable.begin(), AmTimeTable.end()));
    EXPECT_TRUE(std::is_sorted(DuckTimeTable.begin(), DuckTimeTable.end()));
}

// The graphs are laid out at 96 dpi whatever the display scale; Qt scales
// their pixels (the editor's graph tests show it at 120 dpi).
TEST_F(TablesTest, GraphScalesAreThoseOf96Dpi)
{
    EXPECT_EQ(GraphMidY, 1447.5);
    EXPECT_EQ(TwipsPerDecade, 2885.000000000001);
    EXPECT_EQ(MagScale, 3.183333333333333);
    EXPECT_EQ(GraphY0, 95.4);
    EXPECT_EQ(PointsPerDecade, 191.6666666666667);
    EXPECT_EQ(GraphWidth, 8655);
    EXPECT_EQ(GraphHeight, 2895);
    EXPECT_EQ(MarkerHalf, 60);
}

TEST_F(TablesTest, AnIndexOutsideATableReadsTheFallbackEntry)
{
    EXPECT_EQ(TableEntry(IsoFreqTable, 17), 1000);
    EXPECT_EQ(TableEntry(IsoFreqTable, 31), 20);
    EXPECT_EQ(TableEntry(IsoFreqTable, -1), 20);
    EXPECT_EQ(TableEntry(IsoFreqTable, 255, 17), 1000);
    EXPECT_EQ(TableEntry(RatioTable, 32), "1:1");
}

} // namespace
