// How every control of the editor is named: the objectName a test finds it
// by ("Text1_2"), the same string as its accessible description, and what a
// screen reader reads. A control or window that shows a text of its own (a
// label, a caption, a group box title, a window title) is read by that
// text, and Qt follows it as it changes; only a control that shows none (a
// slider, a text box, an up-down, a meter, an LED, a switch box without a
// name) is read by its words ("Input 3 gain", "Switch S3").
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace ui {

// name for a single control, name_index for a member of a control array.
QString ControlName(const char* family, int index = -1);

// `words` are read only while the control shows no text: a window, a label
// or a button with a text and a group box with a title are read by what they
// show. Pass words only to a control that shows no text, now or later (a
// slider, a bar, a switch box whose name may be empty); a label that shows a
// value is named without words, so that it reads as the value it shows.
void NameControl(QWidget* control, const QString& objectName, const QString& words = {});
inline void NameControl(QWidget* control, const char* family, int index, const QString& words = {})
{
    NameControl(control, ControlName(family, index), words);
}

// Changes what a button shows; one named with words is read by them while
// it shows no text, and by its text again once it shows one.
void SetShownText(QAbstractButton* control, const QString& text);

// "Input 3" for channel 2, "Output 1" for channel 8.
QString ChannelWords(int ch);

} // namespace ui
