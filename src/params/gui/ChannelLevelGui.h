// The channel level setters on the controls of an editor window: each reads
// its control, stores through the pure step, sends, and writes the caption,
// colour or tip back.
#pragma once

#include "params/SetStatus.h"

namespace editor {
class Editor;
}

namespace params {

SetStatus ToggleLevelBypass(editor::Editor& w, int ch);
void ShowLevelBypass(editor::Editor& w, int ch);
SetStatus SetChannelGain(editor::Editor& w, int ch);
SetStatus ApplyChannelGain(editor::Editor& w, int ch);
SetStatus SetPhase(editor::Editor& w, int ch);
SetStatus SetMute(editor::Editor& w, int ch);
SetStatus SetMasterVolume(editor::Editor& w, int k);

// Label8: the program the processor runs.
void ShowPresetLabel(editor::Editor& w);

} // namespace params
