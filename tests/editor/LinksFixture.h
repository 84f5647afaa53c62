// An editor fixture for the links and copy tests: frames as their leading
// bytes, a list chosen as a person does, and a serial line that fails.
#pragma once

#include "EditorFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

namespace testing_support {

class LinksFixture : public EditorFixture {
protected:
    // The command and the first `data` data bytes of a frame: "05 0C" for 1.
    static std::string Head(const sim::Frame& f, int data = 1) { return Hex(f).substr(9, 3 * data + 2); }
    std::vector<std::string> headsSince(std::size_t mark, int data = 1)
    {
        std::vector<std::string> out;
        for (const sim::Frame& f : framesSince(mark))
            out.push_back(Head(f, data));
        return out;
    }
    // The serial line stays silent from the frame `n` frames from now.
    void failFrame(unsigned n)
    {
        sim().addFault(DropAt(sim().framesReceived() + n));
        messages->expect(" The system will be close the communication with this device",
                         "Communication problem");
    }
    // The window closes once the failed handler has returned.
    void expectClosedLater()
    {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w->isOpen());
    }

    editor::FrmCtrl* w = nullptr;
};

} // namespace testing_support
