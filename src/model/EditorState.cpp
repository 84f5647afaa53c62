// Editor window state per slot.
#include "model/EditorState.h"

#include "model/Reset.h"

namespace model {

std::array<int64_t, SlotCount> DevWindowHandle;
std::array<std::array<double, 16>, SlotCount> MeterLevel;
std::array<uint8_t, SlotCount> StatInputOn;
std::array<uint8_t, SlotCount> StatLimit;
std::array<uint8_t, SlotCount> StatSignal;
std::array<uint8_t, SlotCount> StatClip;

namespace {
// One function serves both the reset and the start, so the start values (255 for no window and no
// meter reading) cannot drift from the reset values.
void ResetEditorState()
{
    DevWindowHandle.fill(NoWindowHandle);
    for (auto& levels : MeterLevel)
        levels.fill(255);
    StatInputOn.fill(0);
    StatLimit.fill(0);
    StatSignal.fill(0);
    StatClip.fill(0);
}
const ResetHook hook(ResetEditorState);
// Runs once when this file's statics are set up, because the arrays would otherwise start at 0,
// not 255.
const bool started = (ResetEditorState(), true);
} // namespace

} // namespace model
