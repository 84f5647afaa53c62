// The 13-byte frame a processor receives and answers, and the stream framer
// that cuts frames out of a byte stream (TCP or serial) and resynchronises on
// bytes that cannot start or end a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

constexpr std::size_t FrameSize = 13;
constexpr std::uint8_t FrameStart = 0xF0;
constexpr std::uint8_t FrameLetter = 0x46;
constexpr std::uint8_t FrameEnd = 0xF7;

using Frame = std::array<std::uint8_t, FrameSize>;

// A frame with the address, the command and the eight data bytes.
Frame makeFrame(std::uint8_t address, std::uint8_t command, const std::array<std::uint8_t, 8>& data = {});

inline std::uint8_t addressOf(const Frame& f)
{
    return f[2];
}
inline std::uint8_t commandOf(const Frame& f)
{
    return f[3];
}
inline std::uint8_t dataOf(const Frame& f, int k)
{
    return f[4 + k];
}

// "F0 46 00 39 ..." for logs and test messages.
std::string hexText(const std::uint8_t* bytes, std::size_t count);
inline std::string hexText(const Frame& f)
{
    return hexText(f.data(), f.size());
}
inline std::string hexText(const std::vector<std::uint8_t>& b)
{
    return hexText(b.data(), b.size());
}

// Collects bytes until they form a frame that starts with F0 46 and ends
// with F7. Bytes that cannot belong to such a frame are dropped one at a time,
// so a stray byte costs one frame at most and never shifts the later ones.
class FrameAssembler {
public:
    void feed(const std::uint8_t* bytes, std::size_t count);
    std::optional<Frame> next();
    std::size_t pending() const { return buffer_.size(); }
    std::size_t discarded() const { return discarded_; }

private:
    void dropFirst()
    {
        buffer_.erase(buffer_.begin());
        ++discarded_;
    }

    std::vector<std::uint8_t> buffer_;
    std::size_t discarded_ = 0;
};

} // namespace sim
