// The compressor and limiter setters on the controls of the editor window
// they are given: each reads its slider of output o, stores the block byte
// through the pure core, writes the text, sends the section's one frame and,
// once sent, the block label's tool tip. One descriptor per parameter holds
// every fact of it, and serves the editor's page, the compressor and limiter
// window and the setters alike.
#pragma once

#include "editor/face/Editor.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "params/SetStatus.h"
#include "ui/controls/NumBoxSpecs.h"

#include <QString>
#include <array>
#include <optional>
#include <span>

namespace params {

SetStatus SetCompThreshold(editor::Editor& w, int o);
SetStatus SetCompRatio(editor::Editor& w, int o);
SetStatus SetCompKnee(editor::Editor& w, int o);
SetStatus SetCompRelease(editor::Editor& w, int o);
SetStatus SetCompAttack(editor::Editor& w, int o);
SetStatus ToggleCompBypass(editor::Editor& w, int o);
void ShowCompBypass(editor::Editor& w, int o);

SetStatus SetLimiterThreshold(editor::Editor& w, int o);
SetStatus SetLimiterRelease(editor::Editor& w, int o);
SetStatus SetLimiterAttack(editor::Editor& w, int o);
SetStatus ToggleLimiterBypass(editor::Editor& w, int o);
void ShowLimiterBypass(editor::Editor& w, int o);

// The section of output o copied onto the other members of the output link
// group, one frame each, every target's controls shown before its frame goes
// out. Stops at the first failed exchange.
SetStatus LinkCompressor(editor::Editor& w, int o);
SetStatus LinkPeakLimiter(editor::Editor& w, int o);

// Shows output o's section in the editor from the image: sliders (each byte
// bounded to its slider), texts, bypass colour and tool tip. Sends nothing.
void ShowCompressor(editor::Editor& w, int o);
void ShowLimiter(editor::Editor& w, int o);

enum class DynamicsSection { Limiter, Compressor };

// One parameter of a section: its byte, its slider with the text box above
// it, on the editor's page and in the window alike.
struct DynamicsParam {
    DynamicsSection section;
    int offset;                 // the byte's place in output o's block of the section
    int maximum;                // the slider's top; the stored index is maximum - position
    QString (*text)(int index); // the text of a stored index
    std::optional<int> (*entry)(const QString& typed); // the position a typed value gives
    devlink::Request (*store)(model::DevImage& image, int o, int position); // the pure core
    SetStatus (*set)(editor::Editor& w, int o);                             // the setter
    const char* sliderName; // "Slider400", the window's and the editor's name alike
    const char* boxName;    // "Text400"
    editor::Array<ui::Slider, 8> editor::Controls::*slider;
    editor::Array<ui::NumBox, 8> editor::Controls::*box;
    const ui::NumBoxSpec* spec; // the box family's keys and message
    const char* words;          // "limiter threshold"
    const char* pageCaption;    // under the page's slider
    const char* windowCaption;  // under the window's slider
    int pageAxis;               // the page column's centre, twips from the frame's left edge
    int ticks;                  // the window slider's tick interval
    bool tooltip;               // shown in the block label's tool tip
    bool pauses;                // the processor is given a moment after a move
};
// Limiter threshold, release, attack; compressor threshold, ratio, knee,
// release, attack: the table's order.
enum DynamicsIndex : int { LimThr, LimRel, LimAtt, CmpThr, CmpRatio, CmpKnee, CmpRel, CmpAtt };
const std::array<DynamicsParam, 8>& DynamicsParams();
// A parameter's place in the table.
int TableIndex(const DynamicsParam& p);
// The parameters of one section, in the table's order.
std::span<const DynamicsParam> SectionParams(DynamicsSection section);

// The text a slider position shows.
QString DynamicsText(const DynamicsParam& p, int position);

// The first byte of output o's block of the section in the image, and the
// block's length.
int BlockStart(DynamicsSection section, int o);
int BlockLength(DynamicsSection section);

// The section's link copy of output o.
SetStatus LinkSection(editor::Editor& w, DynamicsSection section, int o);

} // namespace params
