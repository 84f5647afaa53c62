// The compressor and limiter setters on the controls of DevWindow(CurDev):
// each reads its slider of output o, stores the block byte through the pure
// core, writes the text, sends the section's one frame and, once sent, the
// block label's tool tip. A slot without an editor window refuses. The table
// of the eight parameters serves the editor's page and the compressor and
// limiter window alike.
#pragma once

#include "editor/face/Controls.h"
#include "params/SetStatus.h"
#include "ui/controls/NumBoxSpecs.h"

#include <QString>
#include <array>
#include <optional>

namespace editor {
class FrmCtrl;
}

namespace params {

SetStatus SetCompThreshold(int o);
SetStatus SetCompRatio(int o);
SetStatus SetCompKnee(int o);
SetStatus SetCompRelease(int o);
SetStatus SetCompAttack(int o);
SetStatus ToggleCompBypass(int o);
void ShowCompBypass(int o);

SetStatus SetLimiterThreshold(int o);
SetStatus SetLimiterRelease(int o);
SetStatus SetLimiterAttack(int o);
SetStatus ToggleLimiterBypass(int o);
void ShowLimiterBypass(int o);

// The section of output o copied onto the other members of the output link
// group, one frame each, every target's controls shown before its frame goes
// out. Stops at the first failed exchange.
SetStatus LinkCompressor(int o);
SetStatus LinkPeakLimiter(int o);

// Shows output o's section in the editor from the image: sliders (each byte
// bounded to its slider), texts, bypass colour and tool tip. Sends nothing.
void ShowCompressor(editor::FrmCtrl& w, int o);
void ShowLimiter(editor::FrmCtrl& w, int o);

enum class DynamicsSection { Limiter, Compressor };

// One slider with its text box, of the editor's page or of the window.
struct DynamicsParam {
    const char* sliderName; // "Slider400", the window's and the editor's name alike
    const char* boxName;    // "Text400"
    editor::Array<ui::Slider, 8> editor::Controls::*slider;
    editor::Array<ui::NumBox, 8> editor::Controls::*box;
    int maximum;
    QString (*text)(int index);                        // the text of a stored index
    std::optional<int> (*entry)(const QString& typed); // the position a typed value gives
    SetStatus (*set)(int o);
    const ui::NumBoxSpec* spec; // the box family's keys and message
    DynamicsSection section;
    const char* words; // "limiter threshold"
};
// Limiter threshold, release, attack; compressor threshold, ratio, knee,
// release, attack.
const std::array<DynamicsParam, 8>& DynamicsParams();

// The text a slider position shows.
QString DynamicsText(const DynamicsParam& p, int position);

// The section's link copy of output o.
SetStatus LinkSection(DynamicsSection section, int o);

} // namespace params
