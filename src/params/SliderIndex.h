// Vertical sliders have their maximum at the top: the stored index is the
// maximum minus the position, both ways bounded to the slider's range.
#pragma once

#include <algorithm>

namespace params {

// The position that shows a stored index. An index from a processor or a file
// beyond the slider's range shows at its end; the image keeps the byte.
constexpr int PositionOf(int index, int maximum)
{
    return maximum - std::clamp(index, 0, maximum);
}

// The index a position stores, the position bounded to 0..maximum first.
constexpr int IndexOf(int position, int maximum)
{
    return maximum - std::clamp(position, 0, maximum);
}

} // namespace params
