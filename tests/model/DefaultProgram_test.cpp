// The factory program against the byte map, written here independently row by row.
#include "model/DefaultProgram.h"

#include <gtest/gtest.h>
#include <vector>

using namespace model;

namespace {
// The byte map's Default column, rebuilt from its own rows in address order.
std::vector<int> ExpectedDefault()
{
    std::vector<int> m;
    auto put = [&m](std::initializer_list<int> bytes) { m.insert(m.end(), bytes); };
    auto text = [&m](const char* s) {
        for (; *s; ++s)
            m.push_back(static_cast<unsigned char>(*s));
    };
    auto repeat = [&m](int value, int count) { m.insert(m.end(), count, value); };
    repeat(4, 8); // input gains, high
    for (int o = 0; o < 8; ++o) {
        for (int i = 0; i < 8; ++i)
            m.push_back(i == o ? 30 : 158); // crosspoints
        put({0, 0, 0});                     // delay
        for (int b = 0; b < 5; ++b)
            put({0, 3, 232, 24, 24});        // bands
        put({0, 20, 0, 78, 32, 0});          // crossovers
        put({240, 0, 0, 10, 5, 5, 29, 240}); // compressor, limiter
        put({0, 4});                         // band mask, gain high
    }
    put({0, 255, 0, 0, 0, 0, 0, 5});            // 424..431
    text("Program default ");                   // 432..447
    repeat(0, 7);                               // 448..454
    repeat(246, 8);                             // 455..462
    put({85, 100, 100, 4, 246, 15, 0, 0, 255}); // 463..471
    repeat(246, 8);                             // 472..479
    for (int i = 0; i < 8; ++i)
        for (int set = 0; set < 2; ++set) {
            for (int b = 0; b < 3; ++b)
                put({0, 3, 232, 24, 24});
            put({0});
        }
    for (int k = 0; k < 16; ++k) {
        text(k < 8 ? "Inp" : "Out");
        m.push_back('1' + k % 8);
        put({32, 32, 32, k < 8 ? 17 : 32});
    }
    for (int i = 0; i < 8; ++i)
        put({4, 0, 0});                                           // noise gates
    put({0, 0, 0, 10, 2, 10, 2, 49, 4, 0, 0, 2, 10, 2, 4, 0, 6}); // 888..904
    repeat(0, 7);                                                 // 905..911
    return m;
}
} // namespace

TEST(DefaultProgram, EqualsTheDefaultColumnOfTheByteMap)
{
    const std::vector<int> expected = ExpectedDefault();
    ASSERT_EQ(expected.size(), 912u);
    ASSERT_EQ(DefaultProgram.size(), 912u);
    for (int n = 0; n < 912; ++n)
        EXPECT_EQ(DefaultProgram[n], expected[n]) << "Mem " << n;
}

TEST(DefaultProgram, SpotValuesThatAreEasyToGetWrong)
{
    EXPECT_EQ(DefaultProgram[215], 4);   // output 3 gain high
    EXPECT_EQ(DefaultProgram[458], 246); // output 3 gain low
    EXPECT_EQ(DefaultProgram[464], 100); // master input is 100, 100 - not 0, 100
    EXPECT_EQ(DefaultProgram[465], 100);
    EXPECT_EQ(DefaultProgram[895], 49); // outside the automixer window's range
    EXPECT_EQ(DefaultProgram[896], 4);  // carries no parameter
    EXPECT_EQ(DefaultProgram[463], 85);
}

TEST(EmptyProgramName, JoinsToSixteenCharacters)
{
    EXPECT_EQ(EmptyProgramText(), " Program Empty  ");
}
