// The editor's link-group boxes and "Stereo Mode" boxes, and the program
// apply's link-group step.
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/gui/ChannelCopyGui.h"
#include "params/gui/InputStripGui.h"
#include "params/gui/LinksGui.h"
#include "params/gui/QuietWrite.h"
#include "seams/Seams.h"
#include "ui/BusyPointer.h"

#include <QCheckBox>

namespace editor {

namespace {

// A link box only changes the group it stands for: nothing is sent, and
// CommIdle stays as it is.
void Check13_Click(FrmCtrl& w, int n)
{
    HandleKeepingIdle(w, [&] {
        if (n < 8)
            params::SetInputLinkGroup(w, n);
        else
            params::SetOutputLinkGroup(w, n - 8);
    });
}

QString StereoQuestion(int slot, int k)
{
    return "In Stereo Mode the system will copy the setting from " + model::ChannelName[slot][2 * k] +
           " to " + model::ChannelName[slot][2 * k + 1] + ",\r\ndo you want to continue?";
}

// Pair k's "Stereo Mode" box. The busy flag keeps the poll out and CommIdle
// keeps the window open while the mask, the copy and the names go out.
void Check11_Click(FrmCtrl& w, int k)
{
    Handle(w, [&] {
        const int slot = w.slot();
        const bool ticked = w.Check11[k]->isChecked();
        if (ticked && ui::ShowMessage(StereoQuestion(slot, k), "Stereo mode", ui::MsgIcon::None,
                                      ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes) {
            params::Quietly(w.Check11[k], [](QCheckBox* b) { b->setChecked(false); });
            return;
        }
        const ui::BusyPointer pointer(&w);
        if (ticked) {
            // Both inputs of a stereo pair leave the input link group.
            for (int i = 2 * k; i <= 2 * k + 1; ++i) {
                model::InLinked[slot][i] = 0;
                params::Quietly(w.Check13[i], [](QCheckBox* b) { b->setChecked(false); });
            }
            params::SetInputLinkGroup(w, 2 * k);
            params::SetInputLinkGroup(w, 2 * k + 1);
        }
        params::SetStereoLinkIn(w, k, params::InputCopySteps);
    });
}

} // namespace

void WireLinkBoxes(FrmCtrl& w)
{
    for (int n = 0; n < 16; ++n)
        QObject::connect(w.Check13[n], &QCheckBox::clicked, &w, [&w, n] { Check13_Click(w, n); });
    for (int k = 0; k < 4; ++k)
        QObject::connect(w.Check11[k], &QCheckBox::clicked, &w, [&w, k] { Check11_Click(w, k); });
}

namespace apply {

// Applying a program dissolves both link groups.
bool LinkGroups(FrmCtrl& w, int)
{
    params::DissolveInputLinks(w);
    params::DissolveOutputLinks(w);
    return true;
}

} // namespace apply

} // namespace editor
