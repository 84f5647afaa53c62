// What the switch and configuration windows share: how the editor opens one
// of them over its device, and the buttons they are built with.
#pragma once

#include "editor/face/Editor.h"
#include "editor/face/Handler.h"
#include "model/Globals.h"

#include <QString>
#include <array>
#include <functional>
#include <utility>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace programs {

// A modal window over the editor window `w`, on its device, built from
// `args`: that device is current while it is open, and CtrlBusy makes the
// editor's meter poll skip its ticks until it closes.
template <class Dialog, class... Args> void ShowOverEditor(editor::Editor& w, Args&&... args)
{
    model::CurDev = int16_t(w.slot());
    editor::HandleView(w, [&] {
        Dialog dialog(std::forward<Args>(args)...);
        dialog.exec();
    });
}

// A push button named as the form names it, read by its caption.
QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* family, int index);

// Command1(0) and Command1(1) of a dialog (such as "Confirm" and "Cancel"),
// each click calling `click` with its index, in a row at the foot of `layout`.
std::array<QPushButton*, 2> FootButtons(QWidget* dialog, QBoxLayout* layout, const QString& first,
                                        const QString& second, const std::function<void(int)>& click);

} // namespace programs
