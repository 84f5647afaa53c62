// The program apply: fills every control of an editor window from its slot's
// program image and calls each control's setter, as one ordered
// list of fill steps (ProgramApply.cpp). Whether frames leave is the
// caller's TxInhibit.
#pragma once

#include <QString>
#include <functional>

namespace editor {

class FrmCtrl;

// One fill step. It writes its controls under Updating, then calls its
// setters. False ends the apply (a failed direct frame, or a setter whose
// exchange failed: the window is on its way to close).
using FillStep = std::function<bool(FrmCtrl& window, int slot)>;

// The names of the steps in the order they run.
QStringList FillStepNames();

// Tests: runs `standIn` in place of the step called `name`; an empty one
// puts the step back.
void StandInForFillStep(const QString& name, FillStep standIn);

// Applies its slot's image to window w. False when a step ended it.
bool LoadProgramInWindow(FrmCtrl& w);
// The apply on w as the program windows run it once a program is in: the
// button bar hands it to them.
std::function<bool()> ApplyTo(FrmCtrl& w);

// One progress step of the transfer bar while TransferFlag is set.
void StepProgress(FrmCtrl& w);

} // namespace editor
