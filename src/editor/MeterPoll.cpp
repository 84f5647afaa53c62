// What a meter byte reads as on the editor's meters.
#include "editor/MeterPoll.h"

#include "model/Numbers.h"

namespace editor {

namespace {
const QColor Green(0, 192, 0);
const QColor Red(255, 0, 0);
} // namespace

MeterReading ReadMeter(double m)
{
    const double v = m / 2 - 60 + 14.2;
    if (v < -30)
        return {0, QStringLiteral("<-30"), QColor()};
    if (v < 14.2)
        return {float(v + 34), model::NumberText(model::Nearest(v * 10) / 10), Green};
    return {49, model::NumberText(v), Red};
}

} // namespace editor
