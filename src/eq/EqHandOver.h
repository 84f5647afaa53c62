// What the equaliser windows hand each other: the band the filter-type dialog
// edits and whose equaliser it belongs to, and the one marker drag of the
// program (output band markers and input equaliser markers alike).
#pragma once

#include <cstdint>

namespace eq {

extern int16_t SelBand;           // output band 0..39, or input band 0..2
extern int16_t SelFilterFromEqIn; // 1 while the dialog edits an input band
extern bool Dragging;             // a band marker is being dragged
extern bool DragMoved;            // the dragged marker has moved

} // namespace eq
