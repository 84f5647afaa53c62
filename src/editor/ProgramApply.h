// The program apply: fills every control of the current slot's editor window
// from its program image and calls each control's setter, as an ordered list
// of per-family fill steps. Whether frames leave is the caller's TxInhibit.
//
// Each parameter family registers its steps here with the order number of
// its place in the sequence (step n of the apply has order 10 n): 20 balanced,
// 30 input filters, 40 feedback deviation, 50 feedback, 60 Mic/Line lists,
// 70 noise gates, 80 automixer, 90 ducker, 100 feedback/EQ select, 150 Mic/Line
// applied, 170 input-equaliser block, 180 input-equaliser bands, 190..210
// output equaliser, 220 crossovers, 230..260 delay, 270..290 dynamics,
// 300..310 routing, 320 phantom, 330 link groups, 350 channel names,
// 360 equaliser cursors, 370 panel lock, 380 stereo pairs.
#pragma once

#include <QString>
#include <functional>

namespace editor {

class FrmCtrl;

// One fill step. It writes its controls under Updating, then calls its
// setters. False ends the apply (a failed direct frame, or a setter whose
// exchange failed: the window is on its way to close).
using FillStep = std::function<bool(FrmCtrl& window, int slot)>;

// Registers a step; steps of one order run in the order they were added.
// Returns an id for RemoveFillStep.
int AddFillStep(int order, const QString& name, FillStep step);
void RemoveFillStep(int id);

// The names of the registered steps in the order they run.
QStringList FillStepNames();

// Applies DevMem(CurDev) to DevWindow(CurDev). False when a step ended it.
bool LoadProgramInWindow();

// One progress step of the transfer bar while TransferFlag is set.
void StepProgress();

} // namespace editor
