// A label that reports clicks: the system's commands on small panels are
// labels the user clicks or double-clicks.
#pragma once

#include <QLabel>

namespace ui {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace ui
