// The image block of an output's compressor or limiter: where each byte of
// output o lies, and slider positions stored into it and read back from it.
#pragma once

#include "model/DevImage.h"
#include "params/SliderIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace params {

template <std::size_t N> struct DynamicsBlock {
    const std::array<int32_t, 8>& start; // first byte of output o
    std::array<int, N> maximum;          // slider maximum of each byte

    std::size_t at(int o, int byte) const
    {
        return static_cast<std::size_t>(start.at(static_cast<std::size_t>(o)) + byte);
    }
    void store(model::DevImage& image, int o, int byte, int position) const
    {
        image.Mem[at(o, byte)] =
            static_cast<uint8_t>(IndexOf(position, maximum[static_cast<std::size_t>(byte)]));
    }
    int position(const model::DevImage& image, int o, int byte) const
    {
        return PositionOf(image.Mem[at(o, byte)], maximum[static_cast<std::size_t>(byte)]);
    }
};

} // namespace params
