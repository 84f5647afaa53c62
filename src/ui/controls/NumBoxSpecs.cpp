// The box families, one line each.
#include "ui/controls/NumBoxSpecs.h"

namespace ui::boxes {
namespace {
// Each message starts with two blanks, as the spec's default message does.
const QString Value = QStringLiteral("  Incorrect value");
const QString Freq = QStringLiteral("  Incorrect frequency value");
const QString Q = QStringLiteral("  Incorrect Q value");
const QString F = QStringLiteral("  Incorrect f value");
using A = AfterMessage;
} // namespace

//                                 minus  plus   clip   decim  message after
const NumBoxSpec InFilterFreq{true, true, true, false, Value, A::Question};
// Each line lists the fields in declaration order. Fields left out keep their defaults, so blank
// and silentReplace stay false except in Delay.
const NumBoxSpec FbkDeviation{true, true, true, true, Value, A::Question};
const NumBoxSpec MasterPercent{true, false, true, false, Value, A::Question};
const NumBoxSpec MasterDb{true, false, true, true, Value, A::Question};
const NumBoxSpec ChannelGain{true, false, true, true, Value, A::Question};
const NumBoxSpec EqGain{true, true, true, true, Value, A::Question};
// With every key flag false, only digits, Backspace and Enter pass; any other key shows the
// message and types "?".
const NumBoxSpec EqFreq{false, false, false, false, Freq, A::Question};
const NumBoxSpec EqQ{false, false, false, true, Q, A::Blank};
const NumBoxSpec XoFreq{false, false, false, false, F, A::Question};
// Delay sets all eight fields. Because silentReplace is set, no key reaches the error path, so its
// message appears only when the window calls Fail().
const NumBoxSpec Delay{false, false, false, true, Value, A::Nothing, true, true};
const NumBoxSpec Dynamics{true, true, true, true, Value, A::Question};
const NumBoxSpec Knee{true, true, true, false, Value, A::Question};
// Without clipboard keys, Ctrl+C and the like show the message. With KeyItself, a rejected
// printable key is typed anyway after the message.
const NumBoxSpec Ratio{true, true, false, false, Value, A::KeyItself};
const NumBoxSpec MixLevel{true, true, false, false, Value, A::KeyItself};

} // namespace ui::boxes
