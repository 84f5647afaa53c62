// Frame building, hex text and the stream framer.
#include "Frame.h"

#include <algorithm>
#include <cstdio>

namespace sim {

Frame makeFrame(std::uint8_t address, std::uint8_t command, const std::array<std::uint8_t, 8>& data)
{
    Frame f{};
    f[0] = FrameStart;
    f[1] = FrameLetter;
    f[2] = address;
    f[3] = command;
    for (int k = 0; k < 8; ++k)
        f[4 + k] = data[k];
    f[12] = FrameEnd;
    return f;
}

// Prints each byte as two upper-case hex digits, with a space before all but the first; cell holds
// the space, the two digits and the terminator. A count of 0 gives an empty string.
std::string hexText(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    char cell[4];
    for (std::size_t k = 0; k < count; ++k) {
        std::snprintf(cell, sizeof cell, k ? " %02X" : "%02X", bytes[k]);
        text += cell;
    }
    return text;
}

void FrameAssembler::feed(const std::uint8_t* bytes, std::size_t count)
{
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

// Skips to the first F0 and counts the skipped bytes as discarded. A wrong second byte, or a
// missing F7 at byte 12, drops only that F0 and rescans, so a real frame starting inside the
// rejected span is still found. A partial frame stays buffered, and one feed may hold several
// frames, so call this until it returns empty.
std::optional<Frame> FrameAssembler::next()
{
    for (;;) {
        std::size_t skip = 0;
        while (skip < buffer_.size() && buffer_[skip] != FrameStart)
            ++skip;
        if (skip) {
            discarded_ += skip;
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(skip));
        }
        if (buffer_.size() >= 2 && buffer_[1] != FrameLetter) {
            dropFirst();
            continue;
        }
        if (buffer_.size() < FrameSize)
            return std::nullopt;
        if (buffer_[FrameSize - 1] != FrameEnd) {
            dropFirst();
            continue;
        }
        Frame f;
        std::copy(buffer_.begin(), buffer_.begin() + FrameSize, f.begin());
        buffer_.erase(buffer_.begin(), buffer_.begin() + FrameSize);
        return f;
    }
}

} // namespace sim
