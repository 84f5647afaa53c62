// "Edit Names": the sixteen channel names of the editor's device in one
// dialog. A linked stereo pair is named through its left input; OK stores
// the names and sends them through the editor window of the device.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace editor {
class Editor;
}

namespace programs {

class FrmEditLabel : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditLabel(editor::Editor& editor);

    std::array<QLineEdit*, 16> Text1{};
    std::array<QPushButton*, 2> Command1{};

    void Form_Load();
    void Command1_Click(int index);

private:
    // The typing limit: a longer text already in the box stays until edited.
    void Text1_Edited(int k, const QString& text);

    editor::Editor& editor_;
    std::array<int, 16> limit_{};
    std::array<QString, 16> accepted_{};
};

} // namespace programs
