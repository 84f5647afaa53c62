// The start-up globals and their reset.
#include "model/Globals.h"

#include "model/Reset.h"

namespace model {

const std::array<QString, ModelCount> ModelNames{QStringLiteral(" Velmora "), QStringLiteral(" Velmora ")};

const QString& ModelName(int modelIndex)
{
    // An index outside 0..1, such as a wire byte of 7 or -1, falls back to index 0.
    return ModelNames[modelIndex >= 0 && modelIndex < ModelCount ? modelIndex : 0];
}

NomAttTable StartNomAtt()
{
    NomAttTable table;
    // Every slot starts with the same eight-step row.
    table.fill(NomAttStart);
    return table;
}

GlobalState Globals;

namespace {
// Assigning a default-built struct restores every start value, NomAtt included.
const ResetHook hook([] { Globals = {}; });
} // namespace

} // namespace model
