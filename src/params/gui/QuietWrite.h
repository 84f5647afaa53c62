// Writes by code to the editor's controls: under Updating and with the
// control's signals blocked, so no handler runs and no linked copy starts.
#pragma once

#include "model/Flags.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace params {

template <class W, class F> void Quietly(W* widget, F write)
{
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker block(widget);
    write(widget);
}

inline void SelectQuietly(QComboBox* list, int index)
{
    Quietly(list, [index](QComboBox* c) { c->setCurrentIndex(index); });
}

} // namespace params
