// The output equaliser setters on the controls of an editor window, for its
// slot: each reads the band's controls, stores through the pure core, sends,
// and writes texts, marker, colours and enabling back. A refused band shows
// its message and the band's whole display is rebuilt from the image.
#pragma once

#include "params/SetStatus.h"

#include <QPointF>

namespace editor {
class Editor;
}

namespace params {

// Band j (0..39) from its controls and OutEqType(slot, j).
SetStatus SetEqBand(editor::Editor& w, int j);
// Flips band j's bypass flag and shows it; the next SetEqBand sends it.
void ToggleEqBandBypass(editor::Editor& w, int j);
// The colour of band j's "Byp" button from its bypass flag.
void ShowEqBandBypass(editor::Editor& w, int j);
// "Flat Eq" on output o: the five gains at 0 dB, one frame each, each band's
// curve redrawn once it went out; stops at the first failed exchange.
SetStatus FlatEq(editor::Editor& w, int o);
// Shows or hides the band markers of output o as its "Show cursor" box says.
void ShowEqCursor(editor::Editor& w, int o);
// Output o's response recomputed through its first band (delay, polarity).
void RedrawEqCurve(editor::Editor& w, int o);

// Band j's controls, record values, marker, colour and enabling as the
// image holds them (a refusal, a drag that was called off).
void ShowEqBandFromImage(editor::Editor& w, int j);

// The marker of band j, in twips inside the graph's marker area.
QPointF EqMarkerTwips(editor::Editor& w, int j);
void PlaceEqMarker(editor::Editor& w, int j, QPointF twips);

} // namespace params
