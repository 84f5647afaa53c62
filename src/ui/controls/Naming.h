// How every control of the editor is named: the objectName a test or a
// screen reader finds it by ("Text1_2"), the same string as its accessible
// description, and the words a person reads ("Input 3 gain").
#pragma once

#include <QString>

class QWidget;

namespace ui {

// name for a single control, name_index for a member of a control array.
QString ControlName(const char* family, int index = -1);

void NameControl(QWidget* control, const QString& objectName, const QString& words);
inline void NameControl(QWidget* control, const char* family, int index, const QString& words)
{
    NameControl(control, ControlName(family, index), words);
}

// "Input 3" for channel 2, "Output 1" for channel 8.
QString ChannelWords(int ch);

} // namespace ui
