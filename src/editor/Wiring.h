// What each family of the channel editor connects to its controls: the
// handlers, the lost-focus restores, the marker drags and page jumps. The
// window calls each once, right after it has built its pages.
#pragma once

namespace editor {

class FrmCtrl;

// Every page's channel levels: gain faders and boxes, "0 dB", level bypass,
// phase and mute; the always-visible master levels.
void WireLevels(FrmCtrl& w);
// Inputs page: each strip's filter, balanced, feedback, Mic/Line, noise gate,
// plus the feedback deviation, the front-panel lock and the names on the tab strip.
void WireInputStrips(FrmCtrl& w);
// Inputs page: each strip's equaliser "Edit" button.
void WireInputEqButtons(FrmCtrl& w);
// Output pages: the equaliser bands, "Flat", the cursors and the marker drags.
void WireOutputEq(FrmCtrl& w);
// Output pages and overview: crossovers, delays and the delay unit.
void WireCrossoversAndDelays(FrmCtrl& w);
// Output pages: compressor and limiter sliders, boxes, bypasses and windows.
void WireDynamics(FrmCtrl& w);
// Routing page.
void WireRouting(FrmCtrl& w);
// Overview page: automixer and ducker.
void WireAutoMixerDucker(FrmCtrl& w);
// Output pages: the graph view's step, offset and "Mag"/"Phase"; the page tabs.
void WireGraphView(FrmCtrl& w);
// Always visible: the link-group boxes; Inputs page: the "Stereo Mode" boxes.
void WireLinkBoxes(FrmCtrl& w);
// Always visible: the button bar with "Version" and "Setup"; overview: the
// block diagram's page jumps.
void WireButtonBar(FrmCtrl& w);

} // namespace editor
