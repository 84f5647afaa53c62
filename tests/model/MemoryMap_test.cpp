// Every parameter byte of the working program is found through exactly one
// address table entry or constant, and the bytes without a parameter by none.
#include "model/MemoryMap.h"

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
    c.add(MemGainHi, 1);
    c.add(MemGainLo, 1);
    c.add(MemMaster, 2);
    c.add(MemPhaseMask, 1);
    c.add(MemMuteMask, 1);
    c.add(MemInFilt, 1);
    c.add(MemDelay, 3);
    c.add(MemEqBand, 5);
    c.add(MemMix, 1);
    c.add(MemXo, 3);
    c.add(MemCmp, 5);
    c.add(MemLim, 3);
    c.add(MemEqBypMask, 1);
    c.add(MemNameSlot, ChannelNameSize);
    c.add(MemEqInBand, 5, MemMicSetOffset);
    c.add(MemEqInMask, 1, MemMicSetOffset);
    c.add(MemNg, 3);
    for (int addr : {MemMicLineMask, MemFbkOnMask, MemPhantom, MemFbkDev, MemInBypMask, MemOutBypMask,
                     MemDelayBypMask, MemCmpBypMask, MemLimBypMask, MemFbkEqMask, MemBalancedMask, MemNgOn,
                     MemAmActive, MemAmMode, MemDuckPrio, MemDuckHold, MemStereoMask})
        c.mark(addr, 1);
    c.mark(MemStoredMark, 1);
    c.mark(MemNomTime, 2);
    c.mark(MemGainShare, 3);
    c.mark(MemDuckTime, 2);
    c.mark(MemDuckThr, 1);
    c.mark(MemDuckAtten, 1);
    c.mark(MemProgramName, ProgramNameSize);

    const std::set<int> spare = NoParameterBytes();
    for (int n = 0; n < 912; ++n)
        EXPECT_EQ(c.hits[n], spare.count(n) ? 0 : 1) << "Mem " << n;
}

TEST(AddressTables, EntriesFollowTheirRules)
{
    EXPECT_EQ(MemEqBand[17], 185);
    EXPECT_EQ(MemMix[9], 61);
    EXPECT_EQ(MemXo[5], 151);
    EXPECT_EQ(MemEqInBand[23], 714);
    EXPECT_EQ(MemGainHi[8 + 3], 215);
    EXPECT_EQ(MemGainLo[8 + 3], 458);
    EXPECT_EQ(DevAddrSwitchMask[0], 54);
    EXPECT_EQ(DevAddrSwitchMask[9], 63); // system addresses, all below the program at 64
    EXPECT_EQ(MemDuckAtten, MemDuckThr + 2);
}
