// Qt's raster engine hands any translucent fill of about a hundred spans or
// more (a span is one row of a rectangle, or one row of a line's edge) to its
// thread pool and waits for it. For a frame's edges or a kept copy of a box a
// few hundred rows tall, waking the pool costs far more than blending the
// pixels, and a page of such boxes wakes it dozens of times per paint. Drawn
// in bands of a few dozen rows, each blend stays below that size and is done
// in place, with the same pixels.
#pragma once

#include <QRect>
#include <algorithm>

namespace ui {

// Rows per band: even a band's two edges stay well below the threshold.
constexpr int BandRows = 32;

// Calls draw(band) for each band of `r`, top to bottom.
template <class Draw> void ForEachBand(const QRect& r, Draw draw)
{
    for (int top = r.top(); top <= r.bottom(); top += BandRows)
        draw(QRect(r.left(), top, r.width(), std::min(BandRows, r.bottom() + 1 - top)));
}

} // namespace ui
