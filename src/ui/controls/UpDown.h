// The up-down family: two arrow buttons that step a whole value within its
// range and store it unchanged. Writes by code are silent; `changed` reports
// a step the user made.
#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Write by code: bounded to the range, no signal.
    void setValue(int value);

    // One step as a click on an arrow does (up: +1).
    void StepBy(int steps);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ui
