// The equaliser hand-over values and the drag state, reset with the rest.
#include "eq/EqHandOver.h"

#include "model/Reset.h"

namespace eq {

int16_t SelBand = 0;
int16_t SelFilterFromEqIn = 0;
bool Dragging = false;
bool DragMoved = false;

namespace {
const model::ResetHook hook([] {
    SelBand = 0;
    SelFilterFromEqIn = 0;
    Dragging = false;
    DragMoved = false;
});
} // namespace

} // namespace eq
