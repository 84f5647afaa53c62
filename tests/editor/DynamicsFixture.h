// An editor fixture for the compressor and limiter tests of the page and of
// the window: a typed value confirmed with Enter, and the frames since a mark
// as texts.
#pragma once

#include "EditorFixture.h"
#include "ui/controls/NumBox.h"

#include <QTest>
#include <string>
#include <vector>

namespace testing_support {

class DynamicsFixture : public EditorFixture {
protected:
    void typeAndEnter(ui::NumBox* box, const QString& text)
    {
        box->setText(text);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace testing_support
