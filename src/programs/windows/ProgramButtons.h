// What the editor's program buttons open, for the editor window of `slot`:
// each makes that window's device current, keeps the meter poll paused
// (CtrlBusy) while it runs, and does nothing when the window is not open.
#pragma once

namespace programs {

// "Store program" (program slots 1..6) and "Store Program Extra" (extra slots 1..4).
void ShowStoreWindow(int slot);
void ShowStoreExtraWindow(int slot);
// "Read Program" and "Read Program Extra".
void ShowReadWindow(int slot);
void ShowReadExtraWindow(int slot);
// The program-file buttons: load a .VMX file into the processor, save the
// device's image into one. Other windows start no operation meanwhile.
void LoadProgramFile(int slot);
void SaveProgramFile(int slot);

} // namespace programs
