// The button bar's openers and handlers, and the page jumps of the overview's
// block-diagram labels.
#include "editor/ButtonBar.h"

#include "editor/FrmCtrl.h"
#include "editor/GraphView.h"
#include "editor/ProgramApply.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "link/windows/FrmVersion.h"
#include "link/windows/FrmWallPanel.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "programs/windows/FrmConfigure.h"
#include "programs/windows/FrmCopyChannel.h"
#include "programs/windows/FrmSwitch.h"
#include "programs/windows/ProgramButtons.h"
#include "ui/controls/ClickLabel.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>

namespace editor {

namespace {

// Builds the dialog on the editor window itself, runs it modally with exec, and destroys it when
// the call returns.
template <class Dialog> void ShowDialog(FrmCtrl& w)
{
    Dialog dialog(w);
    dialog.exec();
}

// Holds the default opener for each listed button. The read, read-extra and load openers wrap
// their calls so that ApplyTo(w) is built from the same editor window that opens them.
QMap<QString, ButtonBarOpener> ListedOpeners()
{
    return {
        {"LoadProgramFromPC", [](FrmCtrl& w) { programs::LoadProgramFile(w, ApplyTo(w)); }},
        {"SaveProgramToPC", programs::SaveProgramFile},
        {"FrmStore", programs::ShowStoreWindow},
        {"FrmRead", [](FrmCtrl& w) { programs::ShowReadWindow(w, ApplyTo(w)); }},
        {"FrmCopyInput", ShowDialog<programs::FrmCopyInput>},
        {"FrmCopyOut", ShowDialog<programs::FrmCopyOut>},
        {"FrmReadExtra", [](FrmCtrl& w) { programs::ShowReadExtraWindow(w, ApplyTo(w)); }},
        {"FrmStoreExtra", programs::ShowStoreExtraWindow},
        {"FrmConfigure", programs::ShowConfigWindow},
    };
}

// Built once, on the first call, from ListedOpeners. SetButtonBarOpener and
// RestoreButtonBarOpeners change this same map afterwards.
QMap<QString, ButtonBarOpener>& Openers()
{
    static QMap<QString, ButtonBarOpener> openers = ListedOpeners();
    return openers;
}

void Command2_Click(FrmCtrl& w, int n)
{
    // A name with no entry gives an empty function. For example, n = 5 maps to an empty name that
    // ListedOpeners does not list, so the click still runs through HandleKeepingIdle but opens
    // nothing.
    const ButtonBarOpener opener = Openers().value(ButtonBarName(n));
    const auto open = [&] {
        // Guards against an opener a test has removed, so the click then does nothing.
        if (opener)
            opener(w);
    };
    // Loading and saving a program file hold the other editors' requests off.
    if (n <= 1 && opener)
        Handle(w, open);
    else
        HandleKeepingIdle(w, open);
}

// "Version" and "Setup": the device link's windows over this editor.
template <class Dialog> void Launch(FrmCtrl& w)
{
    // Unlike ShowDialog, this passes the window's address as the dialog's parent.
    HandleKeepingIdle(w, [&w] {
        Dialog dialog(&w);
        dialog.exec();
    });
}

// A click on a block-diagram label shows the page it stands for, as a tab
// click would (an output page redraws its graph).
class PageJumps : public QObject {
public:
    // The editor window is this object's parent, so the jumps are deleted together with the
    // window.
    PageJumps(FrmCtrl& w) : QObject(&w), w_(w) {}

    void add(QLabel* label, int page)
    {
        // A label that is not a ClickLabel, or a null one, is skipped.
        if (auto* jump = qobject_cast<ui::ClickLabel*>(label))
            connect(jump, &ui::ClickLabel::clicked, this, [this, page] { Jump(page); });
    }

private:
    void Jump(int page)
    {
        HandleView(w_, [&] { w_.SetTab(page); });
        SSTab1_Click(w_);
    }

    FrmCtrl& w_;
};

} // namespace

void WireButtonBar(FrmCtrl& w)
{
    // A null button is skipped. Each connection captures its own index n.
    for (int n = 0; n < int(w.Command2.size()); ++n)
        if (w.Command2[n])
            QObject::connect(w.Command2[n], &QPushButton::clicked, &w, [&w, n] { Command2_Click(w, n); });
    if (w.Command9)
        QObject::connect(w.Command9, &QPushButton::clicked, &w, [&w] { programs::ShowSwitchWindow(w); });
    QObject::connect(w.Command17, &QPushButton::clicked, &w, [&w] { Launch<devlink::FrmVersion>(w); });
    QObject::connect(w.Command11, &QPushButton::clicked, &w, [&w] { Launch<devlink::FrmWallPanel>(w); });
    auto* jumps = new PageJumps(w);
    // Label100 slots 0 to 7 and 10 to 17 lead to page 0.
    for (int i = 0; i < 8; ++i) {
        // Input "Gain" and "Feedback" labels: the Inputs page. "NG" goes nowhere.
        jumps->add(w.Label100[i], 0);
        jumps->add(w.Label100[10 + i], 0);
    }
    for (int o = 0; o < 8; ++o) {
        // Each output o owns seven labels, spaced ten apart. For example, s = 2 and o = 3 gives
        // Label100[223], which leads to page 4.
        for (int s = 0; s < 7; ++s)
            jumps->add(w.Label100[200 + 10 * s + o], o + 1);
        jumps->add(w.Label200[o], o + 1);
    }
    // Only labels 16 to 23 lead to output pages. For example, n = 20 gives page 5, and every other
    // label gives page 0.
    for (int n = 0; n < 32; ++n)
        jumps->add(w.Label300[n], n >= 16 && n <= 23 ? n - 15 : 0);
}

void SetButtonBarOpener(const QString& name, ButtonBarOpener opener)
{
    // Inserting under a name that is already present replaces its opener.
    if (opener)
        Openers().insert(name, std::move(opener));
    else
        Openers().remove(name);
}

void RestoreButtonBarOpeners()
{
    // Assigning the whole map drops any names added since and restores any that were removed.
    Openers() = ListedOpeners();
}

QString ButtonBarName(int n)
{
    static const char* const names[13] = {"LoadProgramFromPC",
                                          "SaveProgramToPC",
                                          "FrmStore",
                                          "FrmRead",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "FrmCopyInput",
                                          "FrmCopyOut",
                                          "FrmReadExtra",
                                          "FrmStoreExtra",
                                          "FrmConfigure"};
    return n >= 0 && n < 13 ? QString::fromLatin1(names[n]) : QString();
}

} // namespace editor
