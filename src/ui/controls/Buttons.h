// Push buttons, check boxes and radio buttons that draw each look once. The
// editor shows a few hundred of them, most alike ("Byp", "0 dB", "Enable"),
// and paints them all again whenever a window is shown: each look the style
// draws is kept, shared by every button that looks the same, and copied
// after that.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // How many looks are kept at the most, for all buttons together.
    static constexpr int KeptLooks = 512;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
