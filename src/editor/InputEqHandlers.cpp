// The Inputs page's equaliser "Edit" buttons: each opens the input
// equaliser window on its input, with the editor's meter poll held off.
#include "editor/FrmCtrl.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "eq/windows/FrmEqIn.h"
#include "model/Flags.h"

#include <QPushButton>

namespace editor {

namespace {

// The window is modal and keeps CommIdle as it finds it: its own close
// refuses while an exchange runs.
void Command10_Click(FrmCtrl& w, int i)
{
    HandleView(w, [&] {
        eq::FrmEqIn window(i, w, &w);
        window.exec();
    });
}

} // namespace

void WireInputEqButtons(FrmCtrl& w)
{
    for (int i = 0; i < 8; ++i)
        QObject::connect(w.Command10[i], &QPushButton::clicked, &w, [&w, i] { Command10_Click(w, i); });
}

} // namespace editor
