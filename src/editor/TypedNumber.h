// The Enter procedure of a number box, shared by the handlers of every family.
#pragma once

#include "model/Numbers.h"
#include "ui/controls/NumBox.h"

#include <optional>

namespace editor {

// The number `text` reads as, or nothing after the box's error path ran.
inline std::optional<double> TypedNumber(ui::NumBox* box, const QString& text)
{
    const std::optional<double> value = model::ParseNumber(text);
    if (!value)
        box->Fail();
    return value;
}

// The same for the box's own text.
inline std::optional<double> TypedNumber(ui::NumBox* box)
{
    return TypedNumber(box, box->text());
}

} // namespace editor
