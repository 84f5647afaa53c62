// The level column shared by the input strips and the output pages.
#include "editor/Pages.h"

#include "ui/controls/BypassButton.h"
#include "ui/controls/Figures.h"
#include "ui/controls/NumBoxSpecs.h"
#include "ui/controls/Slider.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace editor {

using build::Place;
using build::Rect;

// Builds the level column of channel ch inside the given frame. ch < 8 is an input, anything
// higher an output. Every height follows the frame: the fader is frame.height - 810 high, which is
// 1920 for an input strip's 2730 and 1590 for an output page's 2400.
void BuildLevelStrip(Controls& c, QWidget* parent, const Rect& frame, int ch)
{
    const bool input = ch < 8;
    const QString who = ui::ChannelWords(ch);
    QGroupBox* f = build::Frame(parent, frame, input ? "Gain [dB]" : "Lev [dB]", "Frame1", ch);
    c.Frame1[ch] = f;
    const int fader = frame.height - 810;
    // Inputs and outputs get different slider ranges, 1390 and 1450, and different tick spacings,
    // 40 and 25.
    auto* slider = new ui::Slider(Qt::Vertical, input ? 1390 : 1450, f);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setTickInterval(input ? 40 : 25);
    c.Slider1[ch] = Place(slider, {90, 240, 450, fader}, "Slider1", ch, who + " gain fader");
    c.ProgressBar3[ch] =
        Place(new ui::MeterBar(f), {600, 240, 210, fader}, "ProgressBar3", ch, who + " meter");
    // The poll labels take the frame's width less 900, which is 540 for an input strip's 1440.
    c.Label14[ch] = build::PollLabel(f, {870, 240, frame.width - 900, 240}, {}, "Label14", ch);
    c.Label15[ch] =
        build::PollLabel(f, {870, 510, frame.width - 900, 240}, input ? "dBu" : "Lev [dBu ]", "Label15", ch);
    auto* zero = new QPushButton("0 dB", f);
    zero->setToolTip("Set gain to 0 dB");
    // Both buttons are placed from the fader's length, so they stay beside its lower part whatever
    // the frame's height.
    c.Command12[ch] = Place(zero, {870, fader - 500, 560, 300}, "Command12", ch);
    auto* bypass = new ui::BypassButton("Byp", f);
    bypass->setToolTip(input ? "Bypass Gain" : " Bypass Level");
    c.Command90[ch] = Place(bypass, {870, fader - 140, 560, 300}, "Command90", ch);
    // The gain box sits 480 above the frame's bottom, just under the fader, which ends at height -
    // 570.
    c.Text1[ch] = Place(new ui::NumBox(ui::boxes::ChannelGain, f), {90, frame.height - 480, 1260, 300},
                        "Text1", ch, who + " gain");
}

} // namespace editor
