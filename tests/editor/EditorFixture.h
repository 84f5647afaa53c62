// A channel editor opened from its panel's Edit on a slot, with a simulated
// processor behind it over loopback TCP or a pseudo-terminal (USB), or with
// no processor at all. The editor windows live for the whole test program,
// as they live for a run, so each test reopens the slot's window.
#pragma once

#include "../link/DialogFixture.h"
#include "PtyBus.h"
#include "editor/FrmCtrl.h"
#include "editor/Registry.h"
#include "link/Connect.h"
#include "link/DeviceSlots.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/EditorRegistry.h"
#include "model/DevImage.h"
#include "model/EditorState.h"

#include "ui/controls/NumBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace testing_support {

class EditorFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        // A close that an earlier test's failure left pending runs now, not
        // inside one of this test's exchanges or dialogs.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialogFixture::SetUp();
        devlink::SetEditorOpener(editor::OpenEditor);
    }
    void TearDown() override
    {
        devlink::SetEditorOpener({});
        DialogFixture::TearDown();
        bus.reset();
        server.reset();
    }

    // A TCP/IP processor at `address`, connected in `slot`, and its editor open.
    editor::FrmCtrl* openTcp(int slot = 0, const std::string& address = "127.0.0.2")
    {
        connectProcessor(slot, address);
        return open(slot);
    }

    // One USB processor behind ports/COM3, connected in slot 0, and its editor open.
    editor::FrmCtrl* openUsb()
    {
        QDir(dataDir()).mkpath("ports");
        bus = sim::PtyBus::usb(std::make_shared<sim::Station>(), dataPath("ports/COM3").toStdString());
        model::CurConnType = model::ConnUsb;
        model::InitCfg.ComPort = 3;
        devlink::AddDeviceRecord(0);
        devlink::ConnectDevice(0);
        EXPECT_EQ(model::DeviceTable[0].State, 1);
        framesAtConnect = bus->log().size();
        return open(0);
    }

    // A TCP/IP device never connected, in `slot`, and its editor open.
    editor::FrmCtrl* openOffline(int slot = 0)
    {
        model::CurConnType = model::ConnTcp;
        model::CurIP = {127, 0, 0, int16_t(2 + slot)};
        devlink::AddDeviceRecord(slot);
        return open(slot);
    }

    editor::FrmCtrl* open(int slot)
    {
        devlink::OpenDeviceEditor(slot);
        editor::FrmCtrl* w = editor::DevWindow(slot);
        EXPECT_TRUE(w && w->isOpen());
        return w;
    }

    sim::FrameLog& frameLog() { return bus ? bus->log() : server->log(); }
    sim::Station& sim() { return bus ? bus->station() : server->station(); }

    // A person's hand on the controls.
    // Types `text` into an emptied box and presses Enter.
    void typeAndEnter(ui::NumBox* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // An entry picked from the list, as a person's pick reports it.
    void pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The entry reached with the arrow keys, one step at a time.
    void pickWithKeys(QComboBox* list, int index)
    {
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }
    // One mouse event on a marker, at a point in its own pixels.
    void mouse(QLabel* marker, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, marker->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(marker, &event);
    }

    // Frames the processor received since `mark` (a size of the log).
    std::vector<sim::Frame> framesSince(std::size_t mark)
    {
        const std::vector<sim::Frame> all = frameLog().received();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
    }

    // The same frames as "F0 46 .." texts.
    std::vector<std::string> hexSince(std::size_t mark)
    {
        std::vector<std::string> texts;
        for (const sim::Frame& f : framesSince(mark))
            texts.push_back(sim::hexText(f));
        return texts;
    }

    // The processor's working program equals the editor's image byte for byte.
    // The load rewrites Mem(464), the unused high byte of the master input
    // gain, from its slider while sending nothing; the processor keeps its own
    // until that master level is next sent. Likewise the load selects the
    // equaliser of every Line input in Mem(468) without sending the mask.
    void expectMemoryEqualsImage(int slot = 0)
    {
        auto program = sim().with([](sim::Processor& p) { return p.workingProgram(); });
        const auto& mem = model::DevMem[slot].Mem;
        program[464] = mem[464];
        program[468] = mem[468];
        EXPECT_TRUE(std::equal(program.begin(), program.end(), mem.begin()))
            << "first difference at Mem " << [&] {
                   const auto at =
                       std::mismatch(program.begin(), program.end(), mem.begin()).first - program.begin();
                   return std::to_string(at) + ": processor " + std::to_string(program[at]) + ", image " +
                          std::to_string(mem[at]);
               }();
    }

    template <class W> W* find(editor::FrmCtrl* w, const char* name) { return w->findChild<W*>(name); }

    std::unique_ptr<sim::PtyBus> bus;
};

// The 13 bytes of a frame as "F0 46 ..".
inline std::string Hex(const sim::Frame& f)
{
    return sim::hexText(f);
}

} // namespace testing_support
