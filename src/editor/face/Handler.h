// The frame every control handler of an editor window runs in, whichever
// family it belongs to, in three nested forms: CtrlBusy for its length and
// the window's slot current (HandleView); then nothing while the controls are
// being filled (HandleKeepingIdle); then CommIdle held False while the
// exchange runs (Handle); HandleValue adds the setter's result.
#pragma once

#include "editor/face/Editor.h"
#include "model/Flags.h"
#include "params/SetStatus.h"

#include <utility>

namespace editor {

// The frame of the handlers that send nothing themselves: graph views,
// markers, and the modal windows the editor opens (CtrlBusy holds the meter
// poll off until they close). They run whatever Updating says.
template <class Body> void HandleView(Editor& w, Body&& body)
{
    const model::FlagGuard busy(model::CtrlBusy, true);
    w.LoadCorrectWindow();
    std::forward<Body>(body)();
}

// The frame without the CommIdle hold, for the handlers that leave CommIdle
// as it is: phantom power, the master boxes, the windows the button bar opens.
template <class Body> void HandleKeepingIdle(Editor& w, Body&& body)
{
    if (model::Updating)
        return;
    HandleView(w, std::forward<Body>(body));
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
