// Sequences of frames against a processor that stops answering at frame n,
// over a pseudo-terminal (USB) or loopback TCP: one message, nothing sent
// after the failed frame, and an image that holds no change the processor did
// not take. One editor serves a whole table of cases: after each failure the
// processor answers again, the device is connected again and its editor
// reopened.
#pragma once

#include "EditorFixture.h"

#include <QCoreApplication>
#include <QTest>
#include <ostream>
#include <vector>

namespace testing_support {

enum class Wire { Usb, Tcp };

inline void PrintTo(Wire wire, std::ostream* os)
{
    *os << (wire == Wire::Usb ? "USB" : "TCP/IP");
}

class FailureFixture : public EditorFixture, public testing::WithParamInterface<Wire> {
protected:
    editor::FrmCtrl* openLink() { return serial() ? openUsb() : openTcp(); }
    bool serial() const { return GetParam() == Wire::Usb; }

    // The frame numbers of a table that go unanswered on this link: all of
    // them on TCP/IP, a few on the serial link, where each silent frame
    // takes the exchange's whole timeout.
    std::vector<unsigned> positions(std::vector<unsigned> tcp, std::vector<unsigned> usb) const
    {
        return serial() ? usb : tcp;
    }

    // The n-th frame from now goes unanswered and its one message is
    // announced; the image as it is now is kept for the checks. Returns the
    // mark of the frame log.
    std::size_t failAt(unsigned n)
    {
        sim().addFault(DropAt(sim().framesReceived() + n));
        if (serial())
            messages->expect(" The system will be close the communication with this device",
                             "Communication problem");
        else
            messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
        before = model::DevMem[0];
        messagesBefore = messages->messages().size();
        return frameLog().size();
    }

    // Exactly n frames since the mark, the failure's one message (after
    // `questions` the sequence asked first), and every image byte as it was
    // before or as the processor holds it.
    void expectStoppedAt(std::size_t mark, unsigned n, std::size_t questions = 0)
    {
        EXPECT_EQ(framesSince(mark).size(), n) << "frame " << n;
        EXPECT_EQ(messages->messages().size() - messagesBefore, questions + 1) << "frame " << n;
        const auto program = sim().with([](sim::Processor& p) { return p.workingProgram(); });
        const auto& mem = model::DevMem[0].Mem;
        for (std::size_t b = 0; b < program.size(); ++b)
            if (mem[b] != before.Mem[b] && mem[b] != program[b])
                ADD_FAILURE() << "frame " << n << ": Mem " << b << " holds " << int(mem[b])
                              << ", which the processor never took (it holds " << int(program[b])
                              << ", the image held " << int(before.Mem[b]) << ")";
    }

    // The editor the failure closed is closed; the processor answers again,
    // the device is connected again and its editor reopened.
    editor::FrmCtrl* reconnect()
    {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editor::DevWindow(0) && editor::DevWindow(0)->isOpen());
        sim().clearFaults();
        devlink::ConnectDevice(0);
        EXPECT_EQ(model::DeviceTable[0].State, 1);
        return open(0);
    }

    model::DevImage before{};
    std::size_t messagesBefore = 0;
};

inline std::string WireName(const testing::TestParamInfo<Wire>& info)
{
    return info.param == Wire::Usb ? "Usb" : "Tcp";
}

} // namespace testing_support
