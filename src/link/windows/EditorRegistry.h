// The registry of the channel editor windows, one per slot. An editor window,
// once made, is kept for the whole run; a destroyed window reads as absent.
#pragma once

class QWidget;

namespace devlink {

// The slot's editor window, or null.
QWidget* EditorWindowOf(int slot);
void SetEditorWindow(int slot, QWidget* editor);

} // namespace devlink
