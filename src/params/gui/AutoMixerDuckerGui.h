// The automixer and ducker setters on the overview page of DevWindow(CurDev),
// the senders of the bytes their windows write, and the colour rule of the
// ducker's Confirm buttons. A slot without an editor window refuses.
#pragma once

#include "params/Ducker.h"
#include "params/SetStatus.h"

class QPushButton;

namespace editor {
class FrmCtrl;
}

namespace params {

// Mem(889) from the overview's "Active" box, and its frame.
SetStatus SetAutoMixerActive();
// The gain-sharing level and its two time bytes as the image holds them.
SetStatus SendGainSharing();
SetStatus SendDuckerHold();
SetStatus SendDuckerLevels();

// The overview's eight priority boxes.
PriorityBoxes EditorPriorityBoxes(const editor::FrmCtrl& w);

// "Confirm" of the editor or of the ducker window, and the program apply:
// stores Mem(898) from `boxes`, sends it and remembers whether the processor
// took it.
SetStatus ConfirmPriority(int slot, const PriorityBoxes& boxes);
// The colour rule of both Confirm buttons: red while `boxes` differ from the
// stored mask or the slot's last Confirm failed.
bool ConfirmRed(int slot, const PriorityBoxes& boxes);

// Red (255) or the button face colour.
void ShowRed(QPushButton* button, bool red);
bool ShowsRed(const QPushButton* button);

} // namespace params
