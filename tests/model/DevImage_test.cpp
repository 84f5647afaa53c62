// The program image codec: three arrays at fixed offsets, exactly 1763 bytes.
#include "model/DevImage.h"

#include <gtest/gtest.h>

using namespace model;

namespace {
// Each byte is (n * 7 + n / 256) & 0xFF, so neighbouring bytes differ and the pattern shifts in
// each 256-byte block; for example n = 300 gives 2100 + 1 = 2101, and 2101 & 0xFF = 53.
QByteArray Pattern()
{
    QByteArray bytes(DevImage::Size, '\0');
    for (int n = 0; n < bytes.size(); ++n)
        bytes[n] = static_cast<char>((n * 7 + n / 256) & 0xFF);
    return bytes;
}
} // namespace

TEST(DevImageCodec, StoredBytesRoundTripUnchanged)
{
    const QByteArray stored = Pattern();
    // Decoding accepts only input of exactly DevImage::Size bytes.
    const auto image = DecodeImage(stored);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(EncodeImage(*image), stored);
}

TEST(DevImageCodec, ArraysLieAtTheirOffsets)
{
    DevImage image;
    image.Mem[0] = 1;
    image.Mem[912] = 2;
    image.SysMem[0] = 3;
    image.SysMem[768] = 4;
    image.ViewFlags[0] = 5;
    image.ViewFlags[80] = 6;
    const QByteArray stored = EncodeImage(image);
    ASSERT_EQ(stored.size(), 1763);
    // Mem takes offsets 0..912 (913 bytes), SysMem 913..1681 (769 bytes) and ViewFlags 1682..1762
    // (81 bytes): 913 + 769 + 81 = 1763.
    const std::pair<int, int> at[] = {{0, 1}, {912, 2}, {913, 3}, {1681, 4}, {1682, 5}, {1762, 6}};
    for (const auto& [offset, value] : at)
        EXPECT_EQ(static_cast<uint8_t>(stored[offset]), value) << offset;
    // Every other byte stays zero, so only the six values that were set appear in the stored
    // bytes.
    EXPECT_EQ(stored.count('\0'), 1763 - 6);
}

TEST(DevImageCodec, AnyOtherSizeIsRefused)
{
    // The sizes cover empty input, one byte short, one byte long and twice the size.
    for (int size : {0, 912, 1762, 1764, 2 * 1763})
        EXPECT_FALSE(DecodeImage(QByteArray(size, '\x01')).has_value()) << size;
}
