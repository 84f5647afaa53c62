// The Enter procedure of a number box, shared by the handlers of every family.
#pragma once

#include "model/Numbers.h"
#include "ui/controls/NumBox.h"

#include <optional>

namespace editor {

// The box's number, or nothing after the error path ran.
inline std::optional<double> TypedNumber(ui::NumBox* box)
{
    const std::optional<double> value = model::ParseNumber(box->text());
    if (!value)
        box->Fail();
    return value;
}

} // namespace editor
