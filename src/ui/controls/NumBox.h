// The numeric text box family: one key filter, one error path and one
// lost-focus restore, configured per box family by a NumBoxSpec. The Enter
// procedure belongs to the window (it knows bounds, grid and setter): the box
// reports Enter and the window calls Fail() when the text is not a number.
#pragma once

#include <QLineEdit>
#include <functional>

namespace ui {

// What stands in the box after the family's message.
enum class AfterMessage {
    Question,  // "?"
    Blank,     // " "
    KeyItself, // the pressed key (a printable one)
    Nothing,
};

struct NumBoxSpec {
    bool minus = false;     // "-" accepted
    bool plus = false;      // "+" accepted
    bool clipboard = false; // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z accepted
    bool decimals = false;  // "." and "," give the user's separator; else the error path
    QString message = QStringLiteral("  Incorrect value");
    AfterMessage after = AfterMessage::Question;
    bool blank = false;         // the blank is accepted (delay box)
    bool silentReplace = false; // any other key becomes a blank without a message (delay box)
};

// The key codes the filter works with: characters by their code, and
enum : int {
    KeyCtrlC = 3,
    KeyBackspace = 8,
    KeyEnter = 13,
    KeyCtrlV = 22,
    KeyCtrlX = 24,
    KeyCtrlZ = 26,
};

// What the filter does with one key.
struct KeyOutcome {
    enum Kind { Insert, Replace, Enter, Error } kind;
    QChar replacement; // Replace: the character typed instead
};
KeyOutcome FilterKey(const NumBoxSpec& spec, int key);

class NumBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumBox(const NumBoxSpec& spec, QWidget* parent = nullptr);

    const NumBoxSpec& spec() const { return spec_; }

    // The text the box shows again when the user moves the focus away
    // without Enter: the control's stored state as text.
    void setRestore(std::function<QString()> restore) { restore_ = std::move(restore); }

    // Writes by code: no handler runs.
    void setTextSilently(const QString& text);

    // The error path: the family's message (title "Warning"), then its
    // replacement character at the caret. `key` is the key that failed.
    void Fail(int key = KeyEnter);

    // One key as the user typed it (tests and the key event share this).
    void TypeKey(int key);

signals:
    // Enter was pressed; the window runs the Enter procedure.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void insertChar(QChar c);

    NumBoxSpec spec_;
    std::function<QString()> restore_;
};

} // namespace ui
