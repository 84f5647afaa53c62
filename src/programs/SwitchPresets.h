// The four switches and ten switch presets of the current device: selecting
// a preset, switching S1..S4 of the selected one, linking presets to
// programs, storing a preset's mask in the processor, and switch preset files
// (*.swc: one byte, the mask). Every change reaches the record only after its
// frame has succeeded.
#pragma once

#include "params/SetStatus.h"
#include "programs/Sequence.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace programs {

inline constexpr int SwitchPresetCount = 10;
inline constexpr int SwitchCount = 4;
inline const QString SwitchPresetFilter = QStringLiteral("file preset (*.swc)|*.swc");
inline const QString SwitchPresetExtension = QStringLiteral(".swc");

// The selected preset 0..9; nothing when the processor reported another
// value: then no preset is selected, and the switch boxes and the preset's
// buttons wait until one is chosen.
std::optional<int> SelectedSwitchPreset(int dev);

// Bits 0..3 of a mask: the states 0/1 of S1..S4.
std::array<int, SwitchCount> SwitchBitsOf(int mask);

// The switch window opens: SwitchBit shows the selected preset's mask. With
// no preset selected the record is left as it is.
void LoadSwitchBits(int dev);

// Preset button p (0..9): selects the preset in the processor; after success
// SwitchPreset, its image mirror and SwitchBit follow.
params::SetStatus SelectSwitchPreset(int dev, int p);

// Switch box i (0..3) of the selected preset turned on or off: sends the
// preset's new mask; after success SwitchBit(i) and the preset's mask follow.
// Refused, with nothing sent, while no preset is selected.
params::SetStatus SetSwitch(int dev, int i, bool on);

// The link box: the switch preset follows the audio program (or not).
params::SetStatus SetSwitchLink(int dev, bool link);

// "Store to device": writes the selected preset's mask into the processor's
// preset memory, then says "Preset Switch n Stored". Refused on a device that
// would not receive the frame, and while no preset is selected.
Outcome StoreSwitchPreset(int dev);

// The byte of a switch preset file, opened read-only: the first byte of a
// longer file. A missing, unreadable or empty file gives a message and nothing.
std::optional<uint8_t> ReadSwitchPresetFile(const QString& path);

// Writes exactly the one byte as the whole file, atomically; a failure is
// reported and gives false.
bool WriteSwitchPresetFile(const QString& path, uint8_t mask);

// "Save to PC": the selected preset's mask into a file the user picks.
Outcome SaveSwitchPresetToPC(int dev);

// "Load from PC": a file's byte becomes the selected preset's mask (taken
// whole, 0..255) once the switch-mask frame carrying it has succeeded. It
// selects no preset and stores nothing in the processor's preset memory.
Outcome LoadSwitchPresetFromPC(int dev);

} // namespace programs
