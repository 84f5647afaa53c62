// Link groups: membership flags and masks, the stereo partner following, and
// the target rules of a linked change.
#include "SystemFixture.h"
#include "params/LinkGroups.h"

using namespace params;

namespace {

class LinkGroupsTest : public testing_support::SystemFixture {};

TEST_F(LinkGroupsTest, OutputMembershipAndMask)
{
    MemberFlags flags{};
    uint8_t mask = 0;
    SetOutputLinkGroup(flags, mask, 0, true);
    SetOutputLinkGroup(flags, mask, 4, true);
    EXPECT_EQ(mask, 0x11);
    SetOutputLinkGroup(flags, mask, 0, false);
    EXPECT_EQ(mask, 0x10);
    EXPECT_EQ(flags, (MemberFlags{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(LinkGroupsTest, StereoPartnerFollowsTheInput)
{
    MemberFlags flags{};
    uint8_t mask = 0;
    const StereoPairs stereo{false, true, false, false};
    EXPECT_EQ(SetInputLinkGroup(flags, mask, stereo, 2, true), 3);
    EXPECT_EQ(mask, 0x0C);
    EXPECT_EQ(SetInputLinkGroup(flags, mask, stereo, 3, false), 2);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(SetInputLinkGroup(flags, mask, stereo, 5, true), std::nullopt);
    EXPECT_EQ(mask, 0x20);
}

TEST_F(LinkGroupsTest, TargetRules)
{
    using V = std::vector<int>;
    const MicLineModes modes{1, 1, 0, 1, 1, 1, 0, 1};
    const StereoPairs pairs{true, false, true, false};
    // inputs 2, 4 (Line) and 6 (Mic) linked; outputs 1, 3 and 6
    const MemberFlags in{0, 0, 1, 0, 1, 0, 1, 0};
    const MemberFlags out{0, 1, 0, 1, 0, 0, 1, 0};
    EXPECT_EQ(OutputTargets(out, 3), (V{1, 6}));
    EXPECT_EQ(OutputTargets(out, 2), V{});
    EXPECT_EQ(OutputTargets(MemberFlags{0, 1, 0, 0, 0, 0, 0, 0}, 1), V{});
    // only members of the source's Mic/Line mode
    EXPECT_EQ(InputTargets(in, pairs, modes, 2), V{6});
    EXPECT_EQ(InputTargets(in, pairs, modes, 4), V{});
    const MicLineModes allLine{1, 1, 1, 1, 1, 1, 1, 1};
    // input 4's stereo partner 5 is no member and does not follow
    EXPECT_EQ(InputTargets(in, pairs, allLine, 4), (V{2, 6}));
    EXPECT_EQ(InputTargets(in, pairs, allLine, 6), (V{2, 4}));
    // pair case: a non-member reaches its stereo partner only
    EXPECT_EQ(InputTargets(in, pairs, allLine, 1), V{0});
    EXPECT_EQ(InputTargets(in, pairs, allLine, 3), V{});
    // Mic/Line itself: members of any mode, but not those in stereo pairs
    EXPECT_EQ(MicLineTargets(in, pairs, 2), V{6});
    EXPECT_EQ(MicLineTargets(in, pairs, 4), (V{2, 6}));
    EXPECT_EQ(MicLineTargets(MemberFlags{0, 0, 1, 1, 1, 0, 0, 0}, pairs, 3), (V{2}));
    // balanced: the partner whatever the membership
    EXPECT_EQ(PairTargets(pairs, 4), V{5});
    EXPECT_EQ(PairTargets(pairs, 2), V{});
}

} // namespace
