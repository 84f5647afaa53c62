// The frame every control handler of an editor window runs in, whichever
// family it belongs to: nothing while the controls are being filled
// (Updating), CtrlBusy for its length, the window's slot current, CommIdle
// held False while the exchange runs.
#pragma once

#include "editor/face/Editor.h"
#include "model/Flags.h"
#include "params/SetStatus.h"

#include <utility>

namespace editor {

// The frame without the CommIdle hold, for the handlers that leave CommIdle
// as it is: phantom power, the master boxes, the windows the button bar opens.
template <class Body> void HandleKeepingIdle(Editor& w, Body&& body)
{
    if (model::Updating)
        return;
    const model::FlagGuard busy(model::CtrlBusy, true);
    w.LoadCorrectWindow();
    std::forward<Body>(body)();
}

template <class Body> void Handle(Editor& w, Body&& body)
{
    HandleKeepingIdle(w, [&] {
        w.EnableOtherWindow(false);
        std::forward<Body>(body)();
        w.EnableOtherWindow(true);
    });
}

// The value form: `set` sends the change; only when it went out does
// `after` (a redraw, the link copy) follow.
template <class Set, class After> void HandleValue(Editor& w, Set&& set, After&& after)
{
    Handle(w, [&] {
        if (params::Succeeded(std::forward<Set>(set)()))
            std::forward<After>(after)();
    });
}

} // namespace editor
