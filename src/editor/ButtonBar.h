// The editor's button bar: program files, program slots, channel copies and
// the external-signal configuration; "Version" and "Setup" open the device
// link's windows. Each button opens its window through the
// opener kept under its name (ButtonBar.cpp lists them); a test may replace
// one, and a button whose opener is removed does nothing.
//
// Names: "LoadProgramFromPC" (button 0), "SaveProgramToPC" (1), "FrmStore"
// (2), "FrmRead" (3), "FrmCopyInput" (8), "FrmCopyOut" (9), "FrmReadExtra"
// (10), "FrmStoreExtra" (11), "FrmConfigure" (12).
#pragma once

#include <QString>
#include <functional>

namespace editor {

class FrmCtrl;

// Opens the window over editor window `w` (its slot current already), modal.
using ButtonBarOpener = std::function<void(FrmCtrl& w)>;

// Registers (or, with an empty opener, removes) the opener of a button.
void SetButtonBarOpener(const QString& name, ButtonBarOpener opener);

// Tests: every opener back as the button bar lists it.
void RestoreButtonBarOpeners();

// The name of button n's window, or an empty text for an index with no button.
QString ButtonBarName(int n);

} // namespace editor
