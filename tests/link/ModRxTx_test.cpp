// The frame sender against the processor simulator over loopback TCP and a
// pseudo-terminal: guards, frames on the wire, waits by command and link, and
// the failure handling before and after the first editor window.
#include "PtyBus.h"
#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "link/Commands.h"
#include "link/DeviceViews.h"
#include "link/ModRxTx.h"
#include "link/windows/EditorRegistry.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <thread>

using namespace devlink;
using sim::Frame;
using Clock = std::chrono::steady_clock;

namespace {

// Collects each caption instead of showing it, so tests can check what the link told the panel and
// how many times.
struct RecordingPanel : PanelOfflineView {
    void ShowOffline(const QString& caption) override { captions << caption; }
    QStringList captions;
};

long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Back in the event loop: queued work runs, and the windows closed meanwhile
// (deleted on close) are deleted.
void SettleEvents()
{
    // Several passes let events posted during one pass run too, and DeferredDelete is sent
    // explicitly because processEvents alone does not delete the objects scheduled by deleteLater.
    for (int pass = 0; pass < 3; ++pass) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class ModRxTxTest : public testing_support::SystemFixture {
protected:
    // A connected TCP/IP device in `slot`: a simulated processor on 127.0.4.1.
    void useTcp(int slot)
    {
        tcp = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.4.1", 0);
        // The server's listening port is read back and stored in the settings, so the link dials
        // this server.
        comm::CommSettings().tcpPort = tcp->port();
        station = &tcp->station();
        log = &tcp->log();
        model::CurConnType = model::ConnTcp;
        model::DeviceTable[slot].IPText = "127.0.4.1";
        model::DeviceTable[slot].ConnType = model::ConnTcp;
        // A TCP/IP slot's frame address is its own slot number.
        connect(slot, slot);
        // The link is opened here, and asserted to return 0, so tests start from an established
        // connection.
        ASSERT_EQ(TcpLink().TcpConnect(slot, "127.0.4.1", 1001, 200), 0);
    }

    // A connected serial device in `slot` with frame address `id` (0: USB),
    // behind COM3, which the data folder's ports/ maps to a pseudo-terminal.
    void useSerial(int16_t connType, int slot, int id)
    {
        // COM3 is resolved to this file under the data folder, where the pseudo-terminal is
        // created; ComPort 3 below selects it.
        const std::string path = dataPath("ports/COM3").toStdString();
        QDir(dataDir()).mkpath("ports");
        // The bus has one member, which answers at address id.
        pty = std::make_unique<sim::PtyBus>(
            std::vector<sim::BusMember>{{static_cast<uint8_t>(id), std::make_shared<sim::Station>()}}, path);
        station = &pty->station();
        log = &pty->log();
        model::InitCfg.ComPort = 3;
        model::CurConnType = connType;
        model::DeviceTable[slot].ID = static_cast<int16_t>(id);
        model::DeviceTable[slot].ConnType = connType;
        connect(slot, id);
    }

    // Sets the conditions that the guard test turns off one at a time, a connected slot and
    // enabled communication, and registers the recording panel for the slot.
    void connect(int slot, int id)
    {
        model::DeviceTable[slot].Used = true;
        model::DeviceTable[slot].State = 1;
        model::DevId[slot] = id;
        model::CommEnabled = true;
        SetPanelOfflineView(slot, &panel);
    }

    // Starts over with nothing connected (for the tables of link cases).
    void restart()
    {
        // The simulators are destroyed before the state reset, so no server or terminal from the
        // previous case is still running.
        tcp.reset();
        pty.reset();
        model::ResetAllState();
        panel.captions.clear();
    }

    // Silent leaves frames unanswered, and Drop closes the connection instead of answering.
    void silent() { station->addFault(rule(sim::FaultKind::Silent)); }
    void hangUp() { station->addFault(rule(sim::FaultKind::Drop)); }
    static sim::FaultRule rule(sim::FaultKind kind)
    {
        sim::FaultRule r;
        r.kind = kind;
        return r;
    }

    bool waitForFrames(std::size_t n)
    {
        // Frames can reach the log after SendFrame returns, so this polls for up to 500 × 10 ms =
        // 5 s.
        for (int i = 0; i < 500 && log->size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return log->size() >= n;
    }

    bool rxBufHolds(const std::vector<uint8_t>& reply) const
    {
        // A reply is 13 bytes, and it must match the start of RxBuf byte for byte.
        return reply.size() == 13 && std::equal(reply.begin(), reply.end(), RxBuf.begin());
    }

    // An editor window for the slot, as the first editor's load leaves things.
    QPointer<QWidget> openEditor(int slot)
    {
        auto* editor = new QWidget;
        // Closing the window then deletes it, and the QPointer returned to the test turns null,
        // which is how tests see that the window closed.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        SetEditorWindow(slot, editor);
        // With an editor registered, a failure takes the device offline instead of only reporting
        // it.
        model::AutoOffline = true;
        model::EditorOpen[slot] = true;
        model::CommIdle = false; // a sequence of frames is running
        return editor;
    }

    std::unique_ptr<sim::TcpServer> tcp;
    std::unique_ptr<sim::PtyBus> pty;
    sim::Station* station = nullptr;
    sim::FrameLog* log = nullptr;
    RecordingPanel panel;
};

TEST_F(ModRxTxTest, WaitsAndLibraryArgumentsByCommandAndLink)
{
    // Serial links wait 10000 ms for memory reads, disconnect and program recall, 500 ms without
    // waiting for a reply for both exit commands, and 400 ms for the probe; TCP/IP uses 3000 ms
    // except 10000 for disconnect and recall.
    const struct {
        uint8_t cmd;
        ExchangeArgs serial;
        ExchangeArgs tcp;
    } cases[] = {
        {CmdReadMem8, {10000, false, 0}, {3000, false, 0}},
        {CmdDisconnect, {10000, false, 0}, {10000, false, 0}},
        {CmdRecallProgram, {10000, false, 0}, {10000, false, 0}},
        {CmdExitSerial, {500, true, 0}, {3000, false, 0}},
        {CmdExitSerialAlias, {500, true, 0}, {3000, false, 0}},
        {CmdProbe, {400, false, 5}, {3000, false, 0}},
        {CmdExitTcp, {3000, false, 0}, {3000, false, 0}},
        {CmdGain, {3000, false, 0}, {3000, false, 0}},
        {CmdStatus, {3000, false, 0}, {3000, false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        EXPECT_EQ(ExchangeArgsFor(c.cmd, true), c.serial);
        EXPECT_EQ(ExchangeArgsFor(c.cmd, false), c.tcp);
    }
}

// On both links each guard makes the call return 0, clears CommFail and CommError, leaves TxDone
// and RxBuf as they were, and sends or opens nothing.
TEST_F(ModRxTxTest, GuardsSendNothingAndReportSuccess)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
    } guards[] = {
        {"slot not connected", [] { model::DeviceTable[4].State = 0; }},
        {"sending inhibited", [] { model::TxInhibit = true; }},
        {"no link opened yet", [] { model::CommEnabled = false; }},
    };
    for (const auto& guard : guards) {
        for (bool overTcp : {true, false}) {
            SCOPED_TRACE(std::string(guard.name) + (overTcp ? " on TCP/IP" : " on serial"));
            // Starts each combination from scratch so a guard or a connection from the previous
            // run cannot leak into the next.
            restart();
            if (overTcp)
                useTcp(4);
            else
                useSerial(model::ConnRs485, 4, 9);
            guard.arrange();
            // Values seeded so that any write, or any clearing of the flags, shows in the checks
            // below.
            RxBuf.fill(0x5A);
            model::TxDone = true;
            model::CommFail = model::CommError = true;

            EXPECT_EQ(SendFrame(4, CmdGain, 1, 2, 3, 4, 5, 6, 7, 8), 0);
            EXPECT_FALSE(model::CommFail);
            EXPECT_FALSE(model::CommError);
            EXPECT_TRUE(model::TxDone);
            EXPECT_EQ(RxBuf[4], 0x5A);
            EXPECT_FALSE(SendCheckFrame(4, CmdProbe, 0, 0, 0, 0, 0, 0));
            EXPECT_FALSE(SerialLink().SerialIsOpen()); // not even the port was opened
            EXPECT_EQ(log->size(), 0u);
        }
    }
}

// The three links differ only in frame address: 0 for USB, the bus ID for RS-485 and the slot
// number for TCP/IP.
TEST_F(ModRxTxTest, AFrameGoesOutAsBuiltAndTheProcessorsReplyLandsInRxBuf)
{
    const struct {
        const char* name;
        int16_t connType;
        int slot;
        int id;
    } links[] = {
        {"USB", model::ConnUsb, 0, 0},
        {"RS485", model::ConnRs485, 6, 17},
        {"TCP/IP", model::ConnTcp, 12, 12},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        restart();
        if (link.connType == model::ConnTcp)
            useTcp(link.slot);
        else
            useSerial(link.connType, link.slot, link.id);

        const auto id = static_cast<uint8_t>(link.id);
        // The first frame gives data bytes directly, and the second passes a prebuilt Request;
        // both must appear on the wire as built.
        EXPECT_EQ(SendFrame(link.slot, CmdGain, 3, 0x05, 0x6E, 0, 0, 0, 0, 0x80), 0);
        const Request identify = IdentifyRequest(false);
        EXPECT_EQ(SendFrame(link.slot, identify), 0);
        const auto entries = log->entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].received, sim::makeFrame(id, CmdGain, {3, 0x05, 0x6E, 0, 0, 0, 0, 0x80}));
        EXPECT_EQ(entries[1].received, sim::makeFrame(id, identify.Cmd, identify.Data));
        // FrameBuf keeps the last frame sent.
        EXPECT_EQ(FrameBuf, entries[1].received);
        EXPECT_TRUE(rxBufHolds(entries[1].reply));
        EXPECT_EQ(RxBuf[10], 0x46); // the identify answer's letter
        EXPECT_TRUE(model::TxDone);
        EXPECT_FALSE(LastCallFailed());
    }
}

// A TCP/IP failure with no editor shows one information box, sets both failure flags, sets State
// to 0 and marks the panel offline, but does not set DevOffline.
TEST_F(ModRxTxTest, TcpFailureBeforeAnyEditorReportsAndDisconnects)
{
    useTcp(2);
    RxBuf.fill(0x11);
    hangUp();
    messages->expect("Device @ IP:127.0.4.1 will be disconnected", "Communication problem");

    EXPECT_EQ(SendFrame(2, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Information);
    EXPECT_TRUE(model::CommError);
    EXPECT_TRUE(model::CommFail);
    EXPECT_TRUE(LastCallFailed());
    EXPECT_TRUE(model::TxDone);
    EXPECT_EQ(model::DeviceTable[2].State, 0);
    // The reply buffer keeps its old bytes, since nothing was received.
    EXPECT_EQ(RxBuf[4], 0x11);
    EXPECT_EQ(panel.captions, QStringList{" IP:127.0.4.1 - Offline"}); // the panel follows State
    EXPECT_FALSE(model::DevOffline[2]);

    // The slot is now not connected: the next call sends nothing and succeeds.
    EXPECT_EQ(SendFrame(2, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    // Only the failed frame reached the processor; the second call stopped at the guard.
    EXPECT_EQ(log->size(), 1u);
}

// With an editor open, the same failure also sets DevOffline and CommIdle, and the editor is
// closed only after the call has returned.
TEST_F(ModRxTxTest, TcpFailureWithAnEditorTakesTheDeviceOfflineAndClosesTheEditorLater)
{
    useTcp(5);
    const QPointer<QWidget> editor = openEditor(5);
    hangUp();
    messages->expect("Device @ IP:127.0.4.1 will be disconnected", "Communication problem");

    EXPECT_EQ(SendFrame(5, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(messages->messages().size(), 1u); // one message, not two
    EXPECT_TRUE(model::CommError);
    EXPECT_EQ(model::DeviceTable[5].State, 0);
    EXPECT_EQ(panel.captions, QStringList{" IP:127.0.4.1 - Offline"});
    EXPECT_TRUE(model::DevOffline[5]);
    EXPECT_TRUE(model::CommIdle);

    // The handler that made the call still has its window...
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    // ...which closes once control is back in the event loop.
    SettleEvents();
    EXPECT_FALSE(editor);
}

// On serial with no editor, a failure waits out the timeout and sets only CommFail: State stays 1,
// CommError stays false, no caption is sent and no message box is expected.
TEST_F(ModRxTxTest, SerialFailureBeforeAnyEditorOnlySetsCommFail)
{
    useSerial(model::ConnUsb, 0, 0);
    silent();
    RxBuf.fill(0x22);
    const auto start = Clock::now();
    EXPECT_EQ(SendFrame(0, CmdProbe, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_GE(MsSince(start), 400); // the serial probe's wait
    EXPECT_TRUE(model::CommFail);
    EXPECT_TRUE(LastCallFailed());
    EXPECT_FALSE(model::CommError);
    EXPECT_TRUE(model::TxDone); // the exchange has ended
    EXPECT_EQ(model::DeviceTable[0].State, 1);
    EXPECT_EQ(RxBuf[4], 0x22);
    EXPECT_TRUE(panel.captions.isEmpty());

    // The next successful call clears the failure.
    station->clearFaults();
    // Once the faults are cleared, one successful call resets LastCallFailed.
    EXPECT_EQ(SendFrame(0, CmdStatus, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_FALSE(LastCallFailed());
}

// On serial with an editor, the failure shows an exclamation box, takes the slot offline with a
// caption built from its link type, and closes the editor once events run.
TEST_F(ModRxTxTest, SerialFailureWithAnEditorTakesTheDeviceOffline)
{
    const struct {
        const char* name;
        int16_t connType;
        int slot;
        int id;
        const char* caption;
    } links[] = {
        {"USB", model::ConnUsb, 0, 0, " USB - Velmora  - Offline"},
        {"RS485", model::ConnRs485, 3, 7, " RS485 - ID:07 - Offline"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        restart();
        useSerial(link.connType, link.slot, link.id);
        silent();
        const QPointer<QWidget> editor = openEditor(link.slot);
        messages->expect(" The system will be close the communication with this device",
                         "Communication problem");

        EXPECT_EQ(SendFrame(link.slot, CmdProbe, 0, 0, 0, 0, 0, 0, 0, 0), -1);
        EXPECT_EQ(messages->messages().back().icon, ui::MsgIcon::Exclamation);
        EXPECT_TRUE(LastCallFailed());
        EXPECT_FALSE(model::CommError); // kept for TCP/IP only
        EXPECT_TRUE(model::TxDone);
        EXPECT_EQ(model::DeviceTable[link.slot].State, 0);
        EXPECT_EQ(panel.captions, QStringList{link.caption});
        EXPECT_TRUE(model::DevOffline[link.slot]);
        EXPECT_TRUE(model::CommIdle);
        EXPECT_TRUE(editor);
        SettleEvents();
        EXPECT_FALSE(editor);

        const auto sent = log->size();
        // The slot is offline, so the call is stopped before sending, and the log does not grow.
        EXPECT_EQ(SendFrame(link.slot, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), 0);
        EXPECT_EQ(log->size(), sent);
    }
}

TEST_F(ModRxTxTest, AnUnopenablePortIsASerialFailure)
{
    useSerial(model::ConnUsb, 0, 0);
    // ComPort 9 maps to no file under ports/, so the port fails to open and nothing reaches the
    // bus.
    model::InitCfg.ComPort = 9; // maps to nothing
    EXPECT_EQ(SendFrame(0, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_TRUE(LastCallFailed());
    EXPECT_FALSE(model::CommError);
    EXPECT_EQ(log->size(), 0u);
}

// On serial both exit commands return as soon as they are written, leave RxBuf alone and count as
// success; the frames arrive later, hence the wait.
TEST_F(ModRxTxTest, ReleaseOnSerialNeedsNoReply)
{
    useSerial(model::ConnUsb, 0, 0);
    RxBuf.fill(0x33);
    for (uint8_t cmd : {CmdExitSerial, CmdExitSerialAlias}) {
        EXPECT_EQ(SendFrame(0, cmd, 0, 0, 0, 0, 0, 0, 0, 0), 0);
        EXPECT_TRUE(model::TxDone);
        EXPECT_FALSE(LastCallFailed());
        EXPECT_EQ(RxBuf[4], 0x33);
    }
    EXPECT_TRUE(waitForFrames(2));
}

// On TCP/IP the exit command waits its full 3000 ms for a reply, like any other command.
TEST_F(ModRxTxTest, ReleaseOnTcpWaitsForItsReplyLikeAnyCommand)
{
    useTcp(1);
    silent();
    messages->expect("Device @ IP:127.0.4.1 will be disconnected", "Communication problem");
    const auto start = Clock::now();
    EXPECT_EQ(SendFrame(1, CmdExitSerial, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_GE(MsSince(start), 3000);
    EXPECT_TRUE(model::CommError);
}

TEST_F(ModRxTxTest, OutOfRangeSlotOrAddressFails)
{
    // 65 and -1 lie outside slots 0 to 64, so the call fails before any link is touched.
    EXPECT_EQ(SendFrame(65, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(SendFrame(-1, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_TRUE(LastCallFailed());

    useTcp(3);
    // 300 does not fit a byte, so the frame cannot be built and nothing is sent.
    model::DevId[3] = 300; // does not fit the address byte
    EXPECT_EQ(SendFrame(3, CmdGain, 0, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_TRUE(model::CommFail);
    EXPECT_TRUE(model::TxDone);
    EXPECT_EQ(model::DeviceTable[3].State, 1); // before any editor: reported only
    EXPECT_TRUE(panel.captions.isEmpty());
    EXPECT_FALSE(SendCheckFrame(3, CmdProbe, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(log->size(), 0u);
}

// A check frame succeeds only when reply byte 4 is 0x46; the probe's reply carries it.
TEST_F(ModRxTxTest, CheckFrameWantsTheLetterFInReplyByte4)
{
    useSerial(model::ConnUsb, 0, 0);
    ASSERT_TRUE(OpenSerialPort("COM3"));
    EXPECT_TRUE(SendCheckFrame(0, CmdProbe, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(log->received().back(), sim::makeFrame(0, CmdProbe));

    // Only reply byte 4 decides; the simulator answers a gain frame with its
    // own data bytes, so Data0 chooses it.
    EXPECT_FALSE(SendCheckFrame(0, CmdGain, 0x45, 0, 0, 0, 0, 0));
    EXPECT_TRUE(rxBufHolds(log->entries().back().reply)); // copied all the same
    EXPECT_EQ(RxBuf[4], 0x45);
    EXPECT_TRUE(SendCheckFrame(0, CmdGain, 0x46, 0, 0, 0, 0, 0));
}

// On TCP/IP a failed check frame shows the message and ends the exchange, but leaves both CommFail
// and State as they were.
TEST_F(ModRxTxTest, CheckFrameOnTcpReportsAFailureButLeavesTheState)
{
    useTcp(8);
    hangUp();
    messages->expect("Device @ IP:127.0.4.1 will be disconnected", "Communication problem");
    model::TxDone = false;
    EXPECT_FALSE(SendCheckFrame(8, CmdProbe, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(model::TxDone);
    EXPECT_EQ(model::DeviceTable[8].State, 1);
    EXPECT_FALSE(model::CommFail);
}

TEST_F(ModRxTxTest, OpenSerialPortTakesAnyOpenPort)
{
    useSerial(model::ConnUsb, 0, 0);
    EXPECT_FALSE(OpenSerialPort("COM4")); // unmapped
    EXPECT_TRUE(OpenSerialPort("COM3"));
    // An already open port is accepted for any name, so COM4 is never opened; the open path stays
    // COM3.
    EXPECT_TRUE(OpenSerialPort("COM4")); // a port is open: good enough
    EXPECT_EQ(SerialLink().openPath(), dataPath("ports/COM3"));
}

// Bytes 4 to 11 are zeroed only for a slot whose State is 0; slot 2 was left unconnected by the
// fixture.
TEST_F(ModRxTxTest, ClearRxDataZeroesMetersOfAnOfflineSlotOnly)
{
    model::DeviceTable[1].State = 1;
    RxBuf.fill(0x77);
    ClearRxData(1);
    EXPECT_EQ(RxBuf[4], 0x77);
    ClearRxData(2);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(RxBuf[static_cast<std::size_t>(i)], (i >= 4 && i <= 11) ? 0 : 0x77) << i;
    ClearRxData(99); // no such slot: nothing
}

// Initialisation succeeds without any message box, and leaves the TCP/IP link unconnected and the
// serial port unopened.
TEST_F(ModRxTxTest, InitCommLinksReadiesBothObjects)
{
    EXPECT_TRUE(InitCommLinks());
    EXPECT_TRUE(messages->messages().empty());
    EXPECT_FALSE(TcpLink().TcpIsConnected(0));
    EXPECT_FALSE(SerialLink().SerialIsOpen());
}

// The failure happens inside a handler that then runs a nested event loop; the editor must survive
// that loop and close only after the handler returns.
TEST_F(ModRxTxTest, TheEditorStaysOpenWhileItsHandlerShowsAModalBoxAfterTheFailure)
{
    useSerial(model::ConnUsb, 0, 0);
    silent();
    const QPointer<QWidget> editor = openEditor(0);
    messages->expect(" The system will be close the communication with this device", "Communication problem");

    bool openThroughoutHandler = false;
    QEventLoop outer;
    QTimer::singleShot(0, [&] { // the editor's handler, run by the event loop
        EXPECT_EQ(SendFrame(0, CmdProbe, 0, 0, 0, 0, 0, 0, 0, 0), -1);
        // The handler's own message box runs a nested event loop.
        QEventLoop modal;
        QTimer::singleShot(30, &modal, &QEventLoop::quit);
        modal.exec();
        openThroughoutHandler = editor && editor->isVisible();
    });
    // 300 ms bounds the outer loop, long enough for the handler and its 30 ms nested loop to
    // finish.
    QTimer::singleShot(300, &outer, &QEventLoop::quit);
    outer.exec();
    SettleEvents();

    EXPECT_TRUE(openThroughoutHandler);
    EXPECT_FALSE(editor);
}
