// The program dialogs opened from a real editor window, with velmora-sim
// behind it over loopback TCP or a pseudo-terminal: the editor fixture plus
// a few helpers the store, read and file tests share.
#pragma once

#include "../../editor/EditorFixture.h"
#include "ModalDriver.h"
#include "model/DevImage.h"
#include "model/Flags.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTest>

namespace testing_support {

class ProgramWindowsFixture : public EditorFixture {
protected:
    // The 912 bytes of device program n (slots 0..5, extra slots 6..9).
    std::vector<uint8_t> slotBytes(int n) { return sim().memory(1024 + 912 * n, 912); }
    std::vector<uint8_t> imageProgram(int slot = 0) const
    {
        const auto& mem = model::DevMem[slot].Mem;
        return {mem.begin(), mem.begin() + model::DevImage::ProgramSize};
    }
    // A program in device program n of the processor, unlike the editor's.
    void storeInProcessor(int n, const std::string& name, int seed)
    {
        sim().with([&](sim::Processor& p) {
            const auto working = p.workingProgram();
            // Gains and crosspoint levels vary; everything else stays valid.
            for (int ch = 0; ch < 8; ++ch)
                p.at(64 + 472 + ch) = uint8_t(200 + (seed + ch) % 40);
            p.storeProgram(n, name);
            for (int i = 0; i < int(working.size()); ++i)
                p.at(64 + i) = working[i];
            return 0;
        });
    }
    // The image holds `program`, but for the two bytes the apply rebuilds
    // from its controls without sending (see expectMemoryEqualsImage).
    void expectImageIs(std::vector<uint8_t> program, int slot = 0)
    {
        std::vector<uint8_t> image = imageProgram(slot);
        for (int i : {464, 468})
            program[i] = image[i];
        EXPECT_EQ(image, program);
    }
};

inline int AddressOf(const sim::Frame& f)
{
    return f[4] << 8 | f[5];
}

} // namespace testing_support
