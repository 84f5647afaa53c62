// What assistive technology reads where Qt's own reading does not fit: a
// meter's level through the accessible value interface, an LED's state as
// its value text, a group box's title as its name, a click label as a button
// with a press action.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// Makes Qt's accessibility find these interfaces; every named control and
// every drawn one calls it, and all calls after the first do nothing.
void InstallAccess();

// "On" or "Off".
QString LedStateText(bool on);

// Tells assistive technology, when one listens, that `figure` shows `value`.
void FigureValueChanged(QWidget* figure, const QVariant& value);

} // namespace ui
