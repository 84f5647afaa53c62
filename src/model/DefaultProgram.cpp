// The joined name of an empty program slot.
#include "model/DefaultProgram.h"

namespace model {

QString EmptyProgramText()
{
    QString name;
    for (char c : EmptyProgramName)
        name += QLatin1Char(c);
    return name;
}

} // namespace model
