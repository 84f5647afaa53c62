// The program image of one processor (its working program, mirrors of its
// system bytes and the editor's display flags), its one codec, and the
// per-slot images.
#pragma once

#include "model/DeviceTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

namespace model {

struct DevImage {
    static constexpr int MemSize = 913; // bytes 0..911 are the working program
    static constexpr int ProgramSize = 912;
    static constexpr int SysMemSize = 769; // SysMem(a) mirrors device address a
    static constexpr int ViewFlagsSize = 81;
    static constexpr int Size = MemSize + SysMemSize + ViewFlagsSize; // 1763

    // Where each array lies in the stored form (program files, startBf.ini).
    static constexpr int MemOffset = 0;
    static constexpr int SysMemOffset = 913;
    static constexpr int ViewFlagsOffset = 1682;

    std::array<uint8_t, MemSize> Mem{};
    std::array<uint8_t, SysMemSize> SysMem{};
    std::array<uint8_t, ViewFlagsSize> ViewFlags{};

    bool operator==(const DevImage&) const = default;
};
static_assert(DevImage::Size == 1763);
static_assert(DevImage::ViewFlagsOffset + DevImage::ViewFlagsSize == DevImage::Size);

// The 1763 stored bytes of an image.
QByteArray EncodeImage(const DevImage& image);

// Writes the 1763 bytes of an image at out[0..1762].
void EncodeImageInto(const DevImage& image, uint8_t* out);

// An image from exactly 1763 bytes; any other size is refused.
std::optional<DevImage> DecodeImage(QByteArrayView bytes);

// Per slot: the image of the processor, and the image as kept in startBf.ini.
extern std::array<DevImage, SlotCount> DevMem;
extern std::array<DevImage, SlotCount> DevMemStore;

} // namespace model
