// The nick-name dialog: edits the name of the device of slot NickDev in the
// device table and its panel, and writes it into a connected processor.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace devlink {

// The longest nick name; the processor keeps it at device addresses 32..47.
inline constexpr int NickNameLength = 16;

class FrmNickName : public QDialog {
    Q_OBJECT
public:
    explicit FrmNickName(QWidget* parent = nullptr);

    QLineEdit* Text1;
    QLabel* Label10;
    std::array<QPushButton*, 2> Command1; // 0 OK, 1 Cancel

    void Form_Load();
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pads the name in place with blanks to 16 characters and fills the byte
    // array with its first 16 characters.
    void PadNickName(QString& name);
    // Typed keys, judged by their key code as the name boxes judge them: a
    // code outside 0..127 is refused with a message and, unlike in the name
    // boxes, takes the last character of the box with it. Returns true when
    // refused, and the key is dropped.
    bool Text1_KeyDown(const QKeyEvent& key);
    // Pasted or otherwise entered text keeps only characters that have a
    // single byte; any other becomes "?".
    void Text1_Change();

    std::array<uint8_t, NickNameLength> nameBytes_{};
};

} // namespace devlink
