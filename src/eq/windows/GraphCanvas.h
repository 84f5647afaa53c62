// One response graph: the picture on which a magnitude or phase curve is
// drawn over its grid (an output page's graph, the input equaliser's graph).
#pragma once

#include <QWidget>

namespace eq {

class GraphCanvas : public QWidget {
public:
    // 8655 x 2895 twips.
    explicit GraphCanvas(QWidget* parent = nullptr);
};

} // namespace eq
