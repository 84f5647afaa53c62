// The bypass button family: a push button that is red while its stage is
// bypassed and has the button face colour otherwise.
#pragma once

#include <QPushButton>

namespace ui {

class BypassButton : public QPushButton {
    Q_OBJECT
public:
    explicit BypassButton(const QString& caption, QWidget* parent = nullptr);

    void ShowBypassed(bool bypassed);
    bool showsBypassed() const { return bypassed_; }

private:
    bool bypassed_ = false;
};

} // namespace ui
