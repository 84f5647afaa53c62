// The channel copy on the controls of an editor window: every processing
// setting of one input (output) copied onto another of the same kind, by
// writing the source's values into the destination's controls under Updating
// and running the destination's own setters, so the processor receives for
// the destination the frames that editing it by hand would send. Nothing of
// another channel is touched: no link group or stereo partner follows.
#pragma once

#include "params/FramePlan.h"
#include "params/SetStatus.h"

namespace editor {
class Editor;
}

namespace params {

// Input src onto input dst (0..7). Ends at the first failed exchange on
// either link and reports it.
SetStatus CopyInputChannel(editor::Editor& w, int src, int dst);
// The same copy as steps of a plan, for a pairing that runs it among its own
// frames.
FramePlan InputCopySteps(editor::Editor& w, int src, int dst);

// Output src onto output dst (0..7): 22 frames; ends at the first failed one.
SetStatus CopyOutputChannel(editor::Editor& w, int src, int dst);

} // namespace params
