// Link groups on the editor's "Input Linked" and "Output Linked" boxes, and
// the walkers that repeat a change of one channel on its stereo partner or its
// link group: each copies the source's controls of the editor window onto the
// target's under Updating, then runs the target's own setter, so that image,
// editor and processor follow. A walk stops at the first failed exchange on
// either link, and never writes to a window that has closed.
#pragma once

#include "params/SetStatus.h"

namespace editor {
class Editor;
}

namespace params {

// Input i's membership from its link box Check13(i); a stereo partner follows.
void SetInputLinkGroup(editor::Editor& w, int i);
// Output o's membership from its link box Check13(8 + o).
void SetOutputLinkGroup(editor::Editor& w, int o);
// Every input (output) leaves the group: flags, mask and boxes cleared.
void DissolveInputLinks(editor::Editor& w);
void DissolveOutputLinks(editor::Editor& w);

// Channel levels, ch 0..15.
SetStatus LinkGain(editor::Editor& w, int ch);
SetStatus LinkGainBypass(editor::Editor& w, int ch);
SetStatus LinkPhase(editor::Editor& w, int ch);

// The input strip, input i.
SetStatus LinkInputFilter(editor::Editor& w, int i);
SetStatus LinkBalanced(editor::Editor& w, int i);
SetStatus LinkSelFbkEq(editor::Editor& w, int i);
SetStatus LinkFeedback(editor::Editor& w, int i);
SetStatus LinkMicLine(editor::Editor& w, int i);
SetStatus LinkNoiseGate(editor::Editor& w, int i);

// Output equaliser band j onto the other members of its output's group, each
// after a 30 ms pause.
SetStatus LinkEqBandFromCtl(editor::Editor& w, int j);
// Band j onto the same band of output k (onto itself when k is j's output or
// out of range).
SetStatus LinkEqBand(editor::Editor& w, int j, int k);
// Band j's controls, type and bypass onto band b, then b's setter and curve.
SetStatus CopyEqBand(editor::Editor& w, int j, int b);

// Crossover filter f onto the same filter of the other members of its
// output's group, each after a 30 ms pause when `paused` (a new slope; a
// typed frequency goes on at once); their curves are recomputed without
// plotting.
SetStatus LinkCrossover(editor::Editor& w, int f, bool paused);
// Filter f's frequency text and slope onto filter g, then g's setter and curve.
SetStatus CopyCrossover(editor::Editor& w, int f, int g, bool plot);

// Output o's delay and delay bypass onto the other members of its group.
SetStatus LinkDelay(editor::Editor& w, int o);

} // namespace params
