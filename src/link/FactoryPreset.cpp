// The factory preset of a slot.
#include "link/FactoryPreset.h"

#include "model/DefaultProgram.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"

#include <algorithm>

namespace devlink {

void LoadFactoryPreset(int slot)
{
    if (!model::IsSlot(slot))
        return;
    model::DevImage& image = model::DevMem[slot];
    model::DevRecord& rec = model::DevRec[slot];

    // Mem(912) and the view flags are not part of the program and keep their values.
    std::copy(model::DefaultProgram.begin(), model::DefaultProgram.end(), image.Mem.begin());

    auto& sys = image.SysMem;
    sys[22] = 0; // external-signal mode
    sys[23] = 0; // external-signal priority
    sys[16] = 0; // switch preset
    sys[17] = 1; // delay shown as distance
    sys[21] = 0; // external-signal mask
    rec.ExtSignalMask = sys[21];
    rec.ExtMode = sys[22];
    rec.ExtPriority = sys[23];
    rec.SwitchPreset = sys[16];
    rec.DelayUnit = sys[17];
    std::fill(sys.begin() + 24, sys.begin() + 30, uint8_t{1});
    // The lock shown and sent must be the one the image holds: take it after
    // the system bytes are set, not whatever the slot held before.
    rec.LockFP = sys[29];

    rec.SwitchMask.fill(0);
    rec.SwitchLink = 1;
    rec.SlotStored.fill(0);
    rec.ProgName.fill(model::EmptyProgramText());
    rec.CurProgName = QStringLiteral("Factory Preset");
}

} // namespace devlink
