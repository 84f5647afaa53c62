// The image codec: the three arrays at their fixed offsets, nothing else.
#include "model/DevImage.h"

#include "model/Reset.h"

#include <algorithm>

namespace model {

// The reset hook below sets both back to all-zero images.
std::array<DevImage, SlotCount> DevMem;
std::array<DevImage, SlotCount> DevMemStore;

namespace {
const ResetHook hook([] {
    DevMem = {};
    DevMemStore = {};
});
} // namespace

// out must hold 1763 bytes: the three arrays fill 0..912, 913..1681 and 1682..1762 back to back,
// so every byte of the image is written.
void EncodeImageInto(const DevImage& image, uint8_t* out)
{
    std::copy(image.Mem.begin(), image.Mem.end(), out + DevImage::MemOffset);
    std::copy(image.SysMem.begin(), image.SysMem.end(), out + DevImage::SysMemOffset);
    std::copy(image.ViewFlags.begin(), image.ViewFlags.end(), out + DevImage::ViewFlagsOffset);
}

QByteArray EncodeImage(const DevImage& image)
{
    // The buffer is sized to the full image before the pointer write, so that write stays inside
    // it.
    QByteArray bytes(DevImage::Size, '\0');
    EncodeImageInto(image, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

std::optional<DevImage> DecodeImage(QByteArrayView bytes)
{
    // Only the exact size is read; a 1762- or 1764-byte input gives nullopt, never a partial
    // image.
    if (bytes.size() != DevImage::Size)
        return std::nullopt;
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    DevImage image;
    std::copy_n(in + DevImage::MemOffset, DevImage::MemSize, image.Mem.begin());
    std::copy_n(in + DevImage::SysMemOffset, DevImage::SysMemSize, image.SysMem.begin());
    std::copy_n(in + DevImage::ViewFlagsOffset, DevImage::ViewFlagsSize, image.ViewFlags.begin());
    return image;
}

} // namespace model
