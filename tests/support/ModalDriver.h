// Drives a modal dialog that the code under test opens with exec(): the
// action runs on the dialog once it is the active modal window, while the
// test's call into the code is still blocked in exec().
#pragma once

#include <QWidget>
#include <functional>

namespace testing_support {

// Runs act(dialog) on the next modal dialog that shows up; fails the test when
// none shows up within a few seconds.
void OnNextModal(std::function<void(QWidget* dialog)> act);

// The dialog's child of type T named name, or the only one when name is empty.
template <typename T> T* ChildOf(QWidget* dialog, const char* name = nullptr)
{
    return name ? dialog->findChild<T*>(name) : dialog->findChild<T*>();
}

} // namespace testing_support
