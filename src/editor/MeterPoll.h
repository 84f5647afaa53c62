// What a meter shows for a meter byte: the bar, the text and its colour.
#pragma once

#include <QColor>
#include <QString>

namespace editor {

struct MeterReading {
    float bar;     // 0..50
    QString text;  // "<-30", tenths in green, the value itself in red
    QColor colour; // invalid: the system button-text colour
};
MeterReading ReadMeter(double meterByte);

} // namespace editor
