// Link groups on the editor's "Input Linked" and "Output Linked" boxes, and
// the walkers that repeat a change of one channel on its stereo partner or its
// link group: each copies the source's controls of DevWindow(CurDev) onto the
// target's under Updating, then runs the target's own setter, so that image,
// editor and processor follow. A walk stops at the first failed exchange on
// either link, and never writes to a window that has closed.
#pragma once

#include "params/SetStatus.h"

namespace params {

// Input i's membership from its link box Check13(i); a stereo partner follows.
void SetInputLinkGroup(int i);
// Output o's membership from its link box Check13(8 + o).
void SetOutputLinkGroup(int o);
// Every input (output) leaves the group: flags, mask and boxes cleared.
void DissolveInputLinks();
void DissolveOutputLinks();

// Channel levels, ch 0..15.
SetStatus LinkGain(int ch);
SetStatus LinkGainBypass(int ch);
SetStatus LinkPhase(int ch);

// The input strip, input i.
SetStatus LinkInputFilter(int i);
SetStatus LinkBalanced(int i);
SetStatus LinkSelFbkEq(int i);
SetStatus LinkFeedback(int i);
SetStatus LinkMicLine(int i);
SetStatus LinkNoiseGate(int i);

// Output equaliser band j onto the other members of its output's group, each
// after a 30 ms pause.
SetStatus LinkEqBandFromCtl(int j);
// Band j onto the same band of output k (onto itself when k is j's output or
// out of range).
SetStatus LinkEqBand(int j, int k);
// Band j's controls, type and bypass onto band b, then b's setter and curve.
SetStatus CopyEqBand(int j, int b);

// Crossover filter f onto the same filter of the other members of its
// output's group, each after a 30 ms pause when `paused` (a new slope; a
// typed frequency goes on at once); their curves are recomputed without
// plotting.
SetStatus LinkCrossover(int f, bool paused);
// Filter f's frequency text and slope onto filter g, then g's setter and curve.
SetStatus CopyCrossover(int f, int g, bool plot);

// Output o's delay and delay bypass onto the other members of its group.
SetStatus LinkDelay(int o);

} // namespace params
