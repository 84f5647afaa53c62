// "Input Copy" and "Output Copy": every setting of one channel of the current
// device copied onto another channel of the same kind, after the refusals and
// the question; a stereo destination takes the copy on both of its inputs.
// The copied kind's link group is dissolved afterwards. The dialogs write
// into the editor that opened them only while it is open.
#pragma once

#include "editor/face/HeldEditor.h"

#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace programs {

class FrmCopyChannel : public QDialog {
    Q_OBJECT
public:
    std::array<QComboBox*, 2> Combo1{}; // source, destination
    std::array<QPushButton*, 2> Command1{};

    void Form_Load();
    void Command1_Click(int index);

protected:
    FrmCopyChannel(bool outputs, editor::Editor& editor);

private:
    // True when the copy may go ahead; otherwise the refusal was shown.
    bool Accepts(int src, int dst) const;
    void Copy(int src, int dst);

    bool outputs_;
    editor::HeldEditor editor_;
};

class FrmCopyInput : public FrmCopyChannel {
public:
    explicit FrmCopyInput(editor::Editor& editor) : FrmCopyChannel(false, editor) {}
};

class FrmCopyOut : public FrmCopyChannel {
public:
    explicit FrmCopyOut(editor::Editor& editor) : FrmCopyChannel(true, editor) {}
};

} // namespace programs
