// A per-channel flag goes to the processor as the whole mask of its group of
// eight, rebuilt from the eight flags; no bit is ever flipped on its own.
#pragma once

#include <array>
#include <cstdint>

namespace params {

// Bit k set for every non-zero flag k.
template <class Flag> uint8_t MaskOf(const std::array<Flag, 8>& flags)
{
    unsigned mask = 0;
    for (unsigned k = 0; k < 8; ++k) {
        if (flags[k] != 0)
            mask |= 1u << k;
    }
    return static_cast<uint8_t>(mask);
}

// Flips flag k (non-zero becomes 0, zero becomes 1) and rebuilds the mask.
template <class Flag> void FlipFlag(std::array<Flag, 8>& flags, int k, uint8_t& mask)
{
    Flag& flag = flags.at(static_cast<size_t>(k));
    flag = flag != 0 ? 0 : 1;
    mask = MaskOf(flags);
}

// Gives flag `to` the state of flag `from` as a bypass is always reached:
// pre-set to the opposite, then flipped.
template <class Flag> void FollowFlag(std::array<Flag, 8>& flags, int from, int to, uint8_t& mask)
{
    flags.at(static_cast<size_t>(to)) = flags.at(static_cast<size_t>(from)) != 0 ? 0 : 1;
    FlipFlag(flags, to, mask);
}

} // namespace params
