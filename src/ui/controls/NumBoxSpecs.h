// The numeric box families of the editor window: which keys each accepts,
// whether it takes decimals, its message and what it types after it.
#pragma once

#include "ui/controls/NumBox.h"

namespace ui::boxes {

extern const NumBoxSpec InFilterFreq;  // Text14
extern const NumBoxSpec FbkDeviation;  // Text6
extern const NumBoxSpec MasterPercent; // Text100(0)
extern const NumBoxSpec MasterDb;      // Text100(1)
extern const NumBoxSpec ChannelGain;   // Text1
extern const NumBoxSpec EqGain;        // Text12
extern const NumBoxSpec EqFreq;        // Text4
extern const NumBoxSpec EqQ;           // Text5, Text50
extern const NumBoxSpec XoFreq;        // Text8
extern const NumBoxSpec Delay;         // Text2
extern const NumBoxSpec Dynamics;      // Text400, Text403, Text404, Text9, Text10, Text11
extern const NumBoxSpec Knee;          // Text402
extern const NumBoxSpec Ratio;         // Text401
extern const NumBoxSpec MixLevel;      // Text3

} // namespace ui::boxes
