// What the editor's program buttons open, for the editor window `w`: each
// makes that window's device current, keeps the meter poll paused (CtrlBusy)
// while it runs, and does nothing when the window is not open. `fill` is the
// editor's program apply on `w`.
#pragma once

#include "programs/windows/FrmRead.h"

namespace editor {
class Editor;
}

namespace programs {

// "Store program" (program slots 1..6) and "Store Program Extra" (extra slots 1..4).
void ShowStoreWindow(editor::Editor& w);
void ShowStoreExtraWindow(editor::Editor& w);
// "Read Program" and "Read Program Extra".
void ShowReadWindow(editor::Editor& w, FillEditor fill);
void ShowReadExtraWindow(editor::Editor& w, FillEditor fill);
// The program-file buttons: load a .VMX file into the processor, save the
// device's image into one. Other windows start no operation meanwhile.
void LoadProgramFile(editor::Editor& w, FillEditor fill);
void SaveProgramFile(editor::Editor& w);

} // namespace programs
