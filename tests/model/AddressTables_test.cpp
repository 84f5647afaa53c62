// Every parameter byte of the working program is found through exactly one
// address table entry or constant, and the bytes without a parameter by none.
#include "model/AddressTables.h"

#include <gtest/gtest.h>
#include <set>

using namespace model;

namespace {
// Bytes of the memory map that carry no parameter.
std::set<int> NoParameterBytes()
{
    std::set<int> bytes{453, 454, 469, 470, 896, 897, 903, 905, 906, 907, 908, 909, 910};
    for (int k = 0; k < 16; ++k)
        bytes.insert(742 + 8 * k); // byte 6 of every name slot
    for (int k = 8; k < 16; ++k)
        bytes.insert(743 + 8 * k); // byte 7 of the output name slots
    return bytes;
}

// How often each Mem byte is reached; width = bytes from the entry on.
struct Coverage {
    std::array<int, 912> hits{};
    template <class Table> void add(const Table& table, int width, int extraOffset = -1)
    {
        for (int addr : table) {
            mark(addr, width);
            if (extraOffset >= 0)
                mark(addr + extraOffset, width);
        }
    }
    void mark(int addr, int width)
    {
        for (int n = 0; n < width; ++n)
            ++hits.at(addr + n);
    }
};
} // namespace

TEST(AddressTables, EveryParameterByteIsReachedExactlyOnce)
{
    Coverage c;
    c.add(GainHiAddr, 1);
    c.add(GainLoAddr, 1);
    c.add(MasterAddr, 2);
    c.add(PhaseMaskAddr, 1);
    c.add(MuteMaskAddr, 1);
    c.add(InFiltAddr, 1);
    c.add(DelayAddr, 3);
    c.add(EqBandAddr, 5);
    c.add(MixAddr, 1);
    c.add(XoAddr, 3);
    c.add(CmpAddr, 5);
    c.add(LimAddr, 3);
    c.add(EqBypMaskAddr, 1);
    c.add(NameSlotAddr, ChannelNameSize);
    c.add(EqInBandAddr, 5, MicSetOffset);
    c.add(EqInMaskAddr, 1, MicSetOffset);
    c.add(NgAddr, 3);
    for (int addr : {MicLineMaskAddr, FbkOnMaskAddr, PhantomAddr, FbkDevAddr, InBypMaskAddr, OutBypMaskAddr,
                     DelayBypMaskAddr, CmpBypMaskAddr, LimBypMaskAddr, FbkEqMaskAddr, BalancedMaskAddr,
                     NgOnAddr, AmActiveAddr, AmModeAddr, DuckPrioAddr, DuckHoldAddr, StereoMaskAddr})
        c.mark(addr, 1);
    c.mark(StoredMarkAddr, 1);
    c.mark(NomTimeAddr, 2);
    c.mark(GainShareAddr, 3);
    c.mark(DuckTimeAddr, 2);
    c.mark(DuckThrAddr, 1);
    c.mark(DuckAttenAddr, 1);
    c.mark(ProgramNameAddr, ProgramNameSize);

    const std::set<int> spare = NoParameterBytes();
    for (int n = 0; n < 912; ++n)
        EXPECT_EQ(c.hits[n], spare.count(n) ? 0 : 1) << "Mem " << n;
}

TEST(AddressTables, EntriesFollowTheirRules)
{
    EXPECT_EQ(EqBandAddr[17], 185);
    EXPECT_EQ(MixAddr[9], 61);
    EXPECT_EQ(XoAddr[5], 151);
    EXPECT_EQ(EqInBandAddr[23], 714);
    EXPECT_EQ(GainHiAddr[8 + 3], 215);
    EXPECT_EQ(GainLoAddr[8 + 3], 458);
    EXPECT_EQ(SwitchMaskAddr[0], 54);
    EXPECT_EQ(SwitchMaskAddr[9], 63); // system addresses, all below the program at 64
    EXPECT_EQ(DuckAttenAddr, DuckThrAddr + 2);
}
