// A page tab control whose frame is painted in short bands.
//
// The style outlines the pane with a translucent line. Qt's raster engine
// hands any translucent fill of more than about a hundred rows to its thread
// pool and waits for it; for one-pixel edges waking the pool costs far more
// than blending them, and a tall pane's edges wake it dozens of times per
// paint. Painted band by band, each band's edges stay below that size and are
// blended in place, with the same pixels.
#pragma once

#include <QTabWidget>

namespace ui {

class TabWidget : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

    // Rows per band: the two edges of a band are at most twice this many
    // spans, well below the raster engine's threading threshold.
    static constexpr int BandRows = 32;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
