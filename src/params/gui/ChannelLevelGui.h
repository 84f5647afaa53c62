// The channel level setters on the controls of DevWindow(CurDev): each reads
// its control, stores through the pure step, sends, and writes the caption,
// colour or tip back. A slot without an editor window refuses.
#pragma once

#include "params/SetStatus.h"

namespace params {

SetStatus ToggleLevelBypass(int ch);
void ShowLevelBypass(int ch);
SetStatus SetChannelGain(int ch);
SetStatus ApplyChannelGain(int ch);
SetStatus SetPhase(int ch);
SetStatus SetMute(int ch);
SetStatus SetMasterVolume(int k);

// Label8: the program the processor runs.
void ShowPresetLabel();

} // namespace params
