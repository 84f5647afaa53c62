// Simulated processors behind connected device slots for the program and
// preset tests: TCP processors on 127.0.0.x, or one USB processor behind a
// pseudo-terminal (paced at wire speed when asked), with an editor window
// opened in the run (so a failed exchange takes the device offline), a
// recording progress bar and fault injection by frame number.
#pragma once

#include "PtyBus.h"
#include "SystemFixture.h"
#include "TcpServer.h"
#include "comm/Settings.h"
#include "link/CommLinks.h"
#include "model/DeviceTable.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"
#include "programs/Sequence.h"

#include <QFile>
#include <algorithm>

namespace testing_support {

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The whole file; empty when there is none.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct RecordingProgress : programs::ProgressView {
    void StartProgress(int max) override
    {
        maximum = max;
        value = 0;
        ++starts;
        visible = true;
    }
    void AdvanceProgress() override { value = std::min(value + 1, maximum); }
    void HideProgress() override { visible = false; }
    int maximum = 0, value = 0, starts = 0;
    bool visible = false;
};

class ProgramsFixture : public SystemFixture {
protected:
    // `count` processors on 127.0.0.2.. in slots 0.. over TCP/IP.
    void useTcp(int count = 1)
    {
        tcp = sim::startTcpProcessors(count, 2);
        comm::CommSettings().tcpPort = tcp[0]->port();
        model::CurConnType = model::ConnTcp;
        for (int slot = 0; slot < count; ++slot) {
            const QString ip = QStringLiteral("127.0.0.%1").arg(2 + slot);
            model::DeviceTable[slot].IPText = ip;
            connectSlot(slot, slot);
            ASSERT_EQ(devlink::TcpLink().TcpConnect(slot, ip, comm::ProcessorTcpPort, 500), 0);
        }
    }

    // One USB processor behind COM3 in slot 0.
    void useUsb(bool pace)
    {
        QDir(dataDir()).mkpath("ports");
        pty = sim::PtyBus::usb(std::make_shared<sim::Station>(), dataPath("ports/COM3").toStdString(), pace);
        comm::CommSettings().dataFolder = dataDir();
        model::InitCfg.ComPort = 3;
        model::CurConnType = model::ConnUsb;
        connectSlot(0, 0);
    }

    void connectSlot(int slot, int id)
    {
        model::DeviceTable[slot].Used = true;
        model::DeviceTable[slot].State = 1;
        model::DevId[slot] = id;
        model::CommEnabled = true;
        model::AutoOffline = true; // an editor window has been opened in this run
    }

    // Starts a case of a table afresh: no processor, nothing connected, no message.
    void restartState()
    {
        tcp.clear();
        pty.reset();
        model::ResetAllState();
        progress = {};
        messages.reset();
        messages = std::make_unique<MessageRecorder>();
    }

    sim::Station& station(int k = 0) { return pty ? pty->station() : tcp.at(k)->station(); }
    sim::FrameLog& log(int k = 0) { return pty ? pty->log() : tcp.at(k)->log(); }
    std::vector<sim::Frame> frames(int k = 0) { return log(k).received(); }

    // The processor stops answering from its n-th next frame on.
    void silentFrom(unsigned n, int k = 0)
    {
        sim::FaultRule rule;
        rule.kind = sim::FaultKind::Silent;
        rule.fromFrame = station(k).framesReceived() + n;
        station(k).addFault(rule);
    }

    // The bytes of device memory from `address` on.
    std::vector<uint8_t> memory(int address, int count, int k = 0)
    {
        return station(k).memory(address, count);
    }

    std::vector<std::unique_ptr<sim::TcpServer>> tcp;
    std::unique_ptr<sim::PtyBus> pty;
    RecordingProgress progress;
};

} // namespace testing_support
