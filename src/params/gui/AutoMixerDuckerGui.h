// The automixer and ducker setters on the overview page of the editor window
// they are given, the senders of the bytes their windows write, and the
// colour rule of the ducker's Confirm buttons.
#pragma once

#include "editor/face/Editor.h"
#include "params/Ducker.h"
#include "params/SetStatus.h"

class QPushButton;

namespace params {

// Mem(889) from the overview's "Active" box, and its frame.
SetStatus SetAutoMixerActive(editor::Editor& w);
// The gain-sharing level and its two time bytes as the image holds them.
SetStatus SendGainSharing(editor::Editor& w);
SetStatus SendDuckerHold(editor::Editor& w);
SetStatus SendDuckerLevels(editor::Editor& w);

// The overview's eight priority boxes.
PriorityBoxes EditorPriorityBoxes(const editor::Editor& w);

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
