// Simulated processors for the main window's tests: processors on TCP at
// 127.0.0.2, .3, ... and processors behind a pseudo-terminal mapped as a COM
// port of the data folder.
#pragma once

#include "PtyBus.h"
#include "TcpServer.h"
#include "comm/Settings.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace testing_support {

struct SimBench {
    // count processors on TCP; the comm layer is pointed at their port.
    void StartTcp(int count)
    {
        tcp = sim::startTcpProcessors(count);
        comm::CommSettings().tcpPort = tcp.front()->port();
    }
    // A USB processor or an RS-485 bus on COM<port> of the data folder.
    void StartUsb(const QString& dataDir, int port)
    {
        QDir(dataDir).mkpath("ports");
        pty = sim::PtyBus::usb(std::make_shared<sim::Station>(), linkPath(dataDir, port));
    }
    void StartRs485(const QString& dataDir, int port, const std::vector<uint8_t>& ids)
    {
        QDir(dataDir).mkpath("ports");
        pty = sim::PtyBus::rs485(ids, linkPath(dataDir, port));
    }
    static std::string linkPath(const QString& dataDir, int port)
    {
        return QDir(dataDir).filePath(QStringLiteral("ports/COM%1").arg(port)).toStdString();
    }

    // The frames with the given command that a log received.
    static std::vector<sim::Frame> Frames(const sim::FrameLog& log, uint8_t command)
    {
        std::vector<sim::Frame> out;
        for (const sim::Frame& frame : log.received())
            if (sim::commandOf(frame) == command)
                out.push_back(frame);
        return out;
    }

    // A frame that expects no reply may still be on its way to the simulator
    // when the editor moves on: waits until the log holds at least `count`.
    static bool WaitForFrames(const sim::FrameLog& log, std::size_t count, int ms = 3000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (log.size() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::vector<std::unique_ptr<sim::TcpServer>> tcp;
    std::unique_ptr<sim::PtyBus> pty;
};

} // namespace testing_support
