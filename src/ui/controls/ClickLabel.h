// A label that reports clicks: the system's commands on small panels are
// labels the user clicks or double-clicks. A keyboard reaches each by Tab and
// presses it with Space or Enter; assistive technology presses it through
// its press action.
#pragma once

#include <QLabel>

namespace ui {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    // What a key or the press action runs: a click, or for a label whose
    // command is a double click (a keyboard has none), the double click.
    enum class Press { Click, DoubleClick };

    explicit ClickLabel(QWidget* parent = nullptr);
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    void setPress(Press press) { press_ = press; }
    // Runs the label's command as a mouse click (or double click) would.
    void press();

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Press press_ = Press::Click;
};

} // namespace ui
