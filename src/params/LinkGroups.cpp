// Membership changes and the target rules of the link groups.
#include "params/LinkGroups.h"

#include "params/FlagMask.h"

namespace params {

namespace {
// Only a flag of exactly 1 counts as membership, and at() throws for k outside 0..7.
bool Member(const MemberFlags& flags, int k)
{
    return flags.at(static_cast<size_t>(k)) == 1;
}

// Every j != source in 0..7 that `takes`, in ascending order.
template <class Takes> std::vector<int> Others(int source, Takes takes)
{
    std::vector<int> targets;
    for (int j = 0; j < 8; ++j) {
        if (j != source && takes(j))
            targets.push_back(j);
    }
    return targets;
}
} // namespace

// at() throws for o outside 0..7 before the mask is touched.
void SetOutputLinkGroup(MemberFlags& outLinked, uint8_t& outLinkMask, int o, bool ticked)
{
    outLinked.at(static_cast<size_t>(o)) = ticked ? 1 : 0;
    outLinkMask = MaskOf(outLinked);
}

std::optional<int> SetInputLinkGroup(MemberFlags& inLinked, uint8_t& inLinkMask, const StereoPairs& stereo,
                                     int i, bool ticked)
{
    inLinked.at(static_cast<size_t>(i)) = ticked ? 1 : 0;
    std::optional<int> partner;
    // The pairs are (0,1), (2,3), (4,5) and (6,7): input 5 lies in pair 2, and its partner is 5 ^
    // 1 = 4.
    if (stereo.at(static_cast<size_t>(i) / 2)) {
        partner = i ^ 1;
        // The partner copies i's flag, so after this call the pair's two flags agree.
        inLinked[static_cast<size_t>(*partner)] = inLinked[static_cast<size_t>(i)];
    }
    inLinkMask = MaskOf(inLinked);
    return partner;
}

std::vector<int> OutputTargets(const MemberFlags& outLinked, int o)
{
    if (!Member(outLinked, o))
        return {};
    return Others(o, [&](int j) { return Member(outLinked, j); });
}

// Mic/Line modes are compared as stored doubles: a member in mode 1 reaches only other members in
// mode 1.
std::vector<int> InputTargets(const MemberFlags& inLinked, const StereoPairs& stereo,
                              const MicLineModes& micLine, int i)
{
    if (!Member(inLinked, i))
        return PairTargets(stereo, i);
    return Others(i, [&](int j) { return Member(inLinked, j) && micLine[j] == micLine[i]; });
}

std::vector<int> MicLineTargets(const MemberFlags& inLinked, const StereoPairs& stereo, int i)
{
    if (!Member(inLinked, i))
        return PairTargets(stereo, i);
    // The stereo test uses j's own pair. With members 0, 2, 3 and 5 and pair 1 stereo, input 0
    // reaches only 5.
    return Others(i, [&](int j) { return Member(inLinked, j) && !stereo[static_cast<size_t>(j / 2)]; });
}

std::vector<int> PairTargets(const StereoPairs& stereo, int i)
{
    // Input 6 with pair 3 stereo gives {7}; with a mono pair it gives no target.
    if (!stereo.at(static_cast<size_t>(i) / 2))
        return {};
    return {i ^ 1};
}

} // namespace params
