// Link groups: which inputs and outputs are tied together, and to which
// channels a change of one of them is copied. Editor-only state: nothing here
// is stored in the image or sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace params {

using MemberFlags = std::array<uint8_t, 8>; // one slot's InLinked or OutLinked
using StereoPairs = std::array<bool, 4>;    // one slot's StereoLinkIn
using MicLineModes = std::array<double, 8>; // DevRecord.MicLine: 0 Mic, 1 Line

// Output o joins (ticked) or leaves the output group; the mask follows the flags.
void SetOutputLinkGroup(MemberFlags& outLinked, uint8_t& outLinkMask, int o, bool ticked);

// Input i joins or leaves the input group. When its pair is in Stereo Mode the
// partner follows; the partner is returned so that its box can be ticked the
// same way (under Updating). The mask follows the flags.
std::optional<int> SetInputLinkGroup(MemberFlags& inLinked, uint8_t& inLinkMask, const StereoPairs& stereo,
                                     int i, bool ticked);

// The targets of a change of one channel, in ascending order, never the source.
// Output rule: the other members, when the source is a member.
std::vector<int> OutputTargets(const MemberFlags& outLinked, int o);
// Input rule: a member reaches the other members of its Mic/Line mode; a
// non-member reaches its stereo partner when its pair is in Stereo Mode.
std::vector<int> InputTargets(const MemberFlags& inLinked, const StereoPairs& stereo,
                              const MicLineModes& micLine, int i);
// The Mic/Line setting itself: as the input rule, but a member reaches every
// other member, whatever its mode, except members whose own pair is stereo.
std::vector<int> MicLineTargets(const MemberFlags& inLinked, const StereoPairs& stereo, int i);
// The balanced setting: the stereo partner only, whatever the membership.
std::vector<int> PairTargets(const StereoPairs& stereo, int i);

} // namespace params
