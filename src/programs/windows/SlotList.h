// What the store and read dialogs share: their list of slots with names, and the writes they make into the
// editor window that opened them, which happen only while that window is open.
#pragma once

#include "programs/ProgramSlots.h"

namespace editor {
class Editor;
}
class QListWidget;
class QProgressBar;
class QString;

namespace programs {

// "01: name" .. for every slot of the kind, from the current device's record.
void FillSlotList(QListWidget* list, SlotKind kind);
// "Memory Program" or "Memory Program Extra".
QString MemoryCaption(SlotKind kind);

// A dialog's or the editor's bar at 0 of `maximum` and shown, or one step
// further; repainted at once, since the frames block the event loop.
void StartBar(QProgressBar* bar, int maximum);
void StepBar(QProgressBar* bar);

// The editor window `w` gets `caption` (and `label` as its program label when
// given), when it is open: a failed exchange may have taken the device
// offline and closed its window.
void NameProgramInEditor(editor::Editor& w, const QString& caption, const QString* label = nullptr);

} // namespace programs
