// The number rules as one table: rounding, number texts and typed numbers,
// each row with the separator the user's language selects.
#include "SystemFixture.h"
#include "model/Numbers.h"
#include "model/Reset.h"

#include <cmath>
#include <limits>

using namespace model;
using testing_support::SystemFixture;

namespace {

enum class Rule { Nearest, Whole, Text, SingleText, Parse };
constexpr double Rejected = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    Rule rule;
    int comma;        // DecimalComma for the row
    double value;     // input of Nearest/Whole/Text, expected result of Parse (Rejected: refused)
    const char* text; // expected text of Text, input of Parse
    double result;    // expected result of Nearest/Whole
};

const NumberCase Cases[] = {
    // "nearest": halves go to the even neighbour
    {Rule::Nearest, 0, 22.5, "", 22},
    {Rule::Nearest, 0, 23.5, "", 24},
    {Rule::Nearest, 0, -2.5, "", -2},
    {Rule::Nearest, 0, 0.49999999999999994, "", 0},
    {Rule::Nearest, 0, 1302.6, "", 1303},
    // "whole part": floor, also below zero
    {Rule::Whole, 0, 2.7, "", 2},
    {Rule::Whole, 0, -2.5, "", -3},
    {Rule::Whole, 0, -0.1, "", -1},
    // number texts: 15 significant digits, no trailing zeros, no group separator
    {Rule::Text, 0, 0.4 + 0.1 * 3, "0.7", 0},
    {Rule::Text, 0, 1302.0 / 10 - 127, "3.2", 0},
    {Rule::Text, 0, 1270.0 / 10 - 127, "0", 0},
    {Rule::Text, 0, 1271.0 / 10 - 127, "0.1", 0},
    {Rule::Text, 0, 170.0 / 5 - 33.8, "0.2", 0},
    {Rule::Text, 0, 1.0 / 3, "0.333333333333333", 0},
    {Rule::Text, 0, 1.00000000001, "1.00000000001", 0},
    {Rule::Text, 0, 0.999999, "0.999999", 0},
    {Rule::Text, 0, -0.0, "0", 0},
    {Rule::Text, 0, -33.0, "-33", 0},
    {Rule::Text, 0, -32.8, "-32.8", 0},
    {Rule::Text, 1, -32.8, "-32,8", 0},
    {Rule::Text, 1, 14.2, "14,2", 0},
    {Rule::Text, 0, 1234567.25, "1234567.25", 0},
    {Rule::Text, 1, 1234567.25, "1234567,25", 0},
    {Rule::Text, 0, 2.0 / 3, "0.666666666666667", 0},
    {Rule::Text, 0, 123456789012345.0, "123456789012345", 0},
    {Rule::Text, 0, 1234567890123456.0, "1.23456789012346E+15", 0},
    {Rule::Text, 0, 0.00005, "0.00005", 0},
    {Rule::Text, 0, 380.998, "380.998", 0},
    {Rule::SingleText, 0, 0.1, "0.1", 0},
    {Rule::SingleText, 1, 2.8, "2,8", 0},
    {Rule::SingleText, 0, 10.499, "10.499", 0},
    // typed numbers: one strict grammar
    {Rule::Parse, 0, 6, "+6", 0},
    {Rule::Parse, 0, 3, "3.", 0},
    {Rule::Parse, 0, -0.5, "-0.5", 0},
    {Rule::Parse, 0, 0.5, ".5", 0},
    {Rule::Parse, 0, 12, " 12 ", 0},
    {Rule::Parse, 0, 3.2, "3.2", 0},
    {Rule::Parse, 1, 3.2, "3,2", 0},
    {Rule::Parse, 1, -0.5, "-,5", 0},
    {Rule::Parse, 0, Rejected, "5-3", 0},
    {Rule::Parse, 0, Rejected, "?", 0},
    {Rule::Parse, 0, Rejected, ".", 0},
    {Rule::Parse, 0, Rejected, "", 0},
    {Rule::Parse, 0, Rejected, "  ", 0},
    {Rule::Parse, 0, Rejected, "-", 0},
    {Rule::Parse, 0, Rejected, "+-1", 0},
    {Rule::Parse, 0, Rejected, "1e3", 0},
    {Rule::Parse, 0, Rejected, "1.2.3", 0},
    {Rule::Parse, 0, Rejected, "1 2", 0},
    {Rule::Parse, 0, Rejected, "3,2", 0}, // the other separator is not a group separator
    {Rule::Parse, 1, Rejected, "3.2", 0}, // ... in either language
    {Rule::Parse, 1, Rejected, "1,2,3", 0},
    {Rule::Parse, 0, Rejected, "\xd9\xa3", 0}, // a digit of another script
};

class NumbersTest : public SystemFixture {};

TEST_F(NumbersTest, RulesTable)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "row: text \"" << c.text << "\" value " << c.value << " comma " << c.comma);
        DecimalComma = c.comma;
        switch (c.rule) {
        case Rule::Nearest:
            EXPECT_EQ(Nearest(c.value), c.result);
            EXPECT_EQ(NearestInt(c.value), static_cast<int64_t>(c.result));
            break;
        case Rule::Whole:
            EXPECT_EQ(WholePart(c.value), c.result);
            break;
        case Rule::Text:
            EXPECT_EQ(NumberText(c.value), QString::fromUtf8(c.text));
            break;
        case Rule::SingleText:
            EXPECT_EQ(NumberText(static_cast<float>(c.value)), QString::fromUtf8(c.text));
            break;
        case Rule::Parse: {
            const auto parsed = ParseNumber(QString::fromUtf8(c.text));
            if (std::isnan(c.value)) {
                EXPECT_FALSE(parsed.has_value());
            } else {
                ASSERT_TRUE(parsed.has_value());
                EXPECT_EQ(*parsed, c.value);
            }
            break;
        }
        }
    }
}

TEST_F(NumbersTest, EveryGainStepShowsItsDecimalAndReadsBack)
{
    // code / 10 - 127 for every gain code: the text is the decimal of the code
    // (no floating noise), and reading it back gives the code again.
    for (int comma : {0, 1}) {
        DecimalComma = comma;
        for (int code = 0; code <= 1450; ++code) {
            const int tenths = code - 1270;
            QString expected = QString::number(std::abs(tenths) / 10);
            if (tenths % 10 != 0)
                expected += DecimalSeparator() + QString::number(std::abs(tenths) % 10);
            if (tenths < 0)
                expected.prepend('-');
            const QString text = NumberText(code / 10.0 - 127);
            ASSERT_EQ(text, expected) << "code " << code;
            const auto back = ParseNumber(text);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(NearestInt((*back + 127) * 10), code);
        }
    }
}

TEST_F(NumbersTest, NearestIntNeverOverflows)
{
    EXPECT_EQ(NearestInt(std::nan("")), 0);
    EXPECT_EQ(NearestInt(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(NearestInt(-1e300), std::numeric_limits<int64_t>::min());
}

TEST_F(NumbersTest, Log10IsNaturalLogOverNaturalLogOfTen)
{
    EXPECT_EQ(Log10(20000) - Log10(20), 2.999999999999999);
    EXPECT_EQ(8655 / (Log10(20000) - Log10(20)), 2885.000000000001);
}

TEST_F(NumbersTest, SingleByteTextsKeepOneBytePerCharacter)
{
    const QString name = QString::fromUtf8("Bühne 1 € \xF0\x9F\x8E\xB5 end");
    const QByteArray bytes = ToSingleByte(name);
    // ü and the blank survive, the euro sign and the (two-unit) note become one "?" each
    EXPECT_EQ(bytes, QByteArray("B\xFChne 1 ? ? end"));
    EXPECT_EQ(FromSingleByte(bytes), QString::fromUtf8("Bühne 1 ? ? end"));
    EXPECT_EQ(FromSingleByte(QByteArray("\xA9\xFF", 2)), QString::fromUtf8("©ÿ"));
}

TEST_F(NumbersTest, TrueIsStoredAsMinusOneAndAnyNonZeroReadsTrue)
{
    EXPECT_EQ(ToStoredBool(true), -1);
    EXPECT_EQ(static_cast<uint16_t>(ToStoredBool(true)), 0xFFFF);
    EXPECT_EQ(ToStoredBool(false), 0);
    EXPECT_TRUE(FromStoredBool(0xFFFF));
    EXPECT_TRUE(FromStoredBool(1));
    EXPECT_FALSE(FromStoredBool(0));
}

TEST_F(NumbersTest, DecimalCommaIsResetToThePoint)
{
    DecimalComma = 1;
    ResetAllState();
    EXPECT_EQ(DecimalSeparator(), QChar('.'));
}

} // namespace
