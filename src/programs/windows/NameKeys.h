// What the name boxes (program, switch and channel names, and the nick name)
// take: a key is judged by its Windows virtual-key code, the code the
// processor's names were always typed under, and only codes 0..127 pass. Text
// that arrives without a key (pasted, dropped, composed) is not judged.
#pragma once

#include <Qt>

class QLineEdit;
class QString;

namespace programs {

// The Windows virtual-key code of a key as Qt reports it. Keypad keys have
// their own low codes; the punctuation keys of the main block and the
// national letter keys have codes of 0xBA and above, whatever Shift makes of
// them; a digit key keeps its code under Shift ('!' is the key of '1'). Keys
// are judged as they lie on a US keyboard. A key Qt cannot name and that
// types nothing has code 0.
int VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// True when a name box takes the key: its code lies in 0..127.
bool IsNameKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// Holds the keys of `box` to the rule: a refused key shows "Symbol not
// admited" and leaves the box's text as it was.
void GuardNameBox(QLineEdit* box);

} // namespace programs
