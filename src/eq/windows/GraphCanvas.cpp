#include "eq/windows/GraphCanvas.h"

#include "ui/Twips.h"

namespace eq {

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent)
{
    setFixedSize(ui::TwipsToPx(8655), ui::TwipsToPx(2895));
}

} // namespace eq
