// The one registry of channel editor windows, per slot: the window, made on
// first open and kept for the whole run, and whether it is open (the flag
// model::EditorOpen, which the registry keeps). The device panel opens an
// editor only through the opener the application registers, so the link
// windows never include the editor.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace devlink {

// The slot's editor window, or null; a destroyed window reads as null.
QWidget* EditorWindowOf(int slot);
void SetEditorWindow(int slot, QWidget* editor);

// The slot's editor window as its own class (the channel editor's FrmCtrl),
// or null while the slot has none.
template <class Window> Window* DevWindow(int slot)
{
    return qobject_cast<Window*>(EditorWindowOf(slot));
}

// Whether the slot's editor window is open, and its change: the editor marks
// itself open when it shows and closed when it hides.
bool EditorIsOpen(int slot);
void SetEditorOpen(int slot, bool open);

// Where the channel editor registers how it opens a slot's window: it shows
// and loads the window and says whether the load succeeded. The application
// sets it once at start; an empty opener removes it.
using EditorOpener = std::function<bool(int slot)>;
void SetEditorOpener(EditorOpener opener);

// The device panel's Edit: refuses a second window with "The window is
// already open"; otherwise marks the slot's editor open, counts it, turns the
// panel's Edit label red and opens the window through the registered opener.
// A load that fails rolls all of that back and says so. Without an opener (a
// build without the channel editor) nothing is shown and no state changes.
void OpenDeviceEditor(int slot);

// The panel's Edit label: red while the slot's editor is open, else black.
void ShowEditLabelOpen(int slot, bool open);

} // namespace devlink
