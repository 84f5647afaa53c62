// Settings of the communication layer itself (not of the product's files):
// where the processor's TCP port is reached, where serial port names are
// looked up, and which local addresses the network scan starts from.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace comm {

// The TCP port every processor listens on.
inline constexpr int ProcessorTcpPort = 1001;

struct Settings {
    // The port that stands for the processor port 1001 in TcpConnect and
    // TcpScan. Tests point it at an ephemeral port of their simulator.
    int tcpPort = ProcessorTcpPort;
    // The data folder whose ports/ sub-folder maps "COMn" names; empty means
    // the current directory.
    QString dataFolder;
    // Where the system's serial devices live.
    QString deviceFolder = QStringLiteral("/dev");
    // Replaces the machine's own addresses in TcpLocalAddresses when set.
    std::function<QStringList()> localAddresses;
};

// The one settings record; reset to the defaults by model::ResetAllState().
Settings& CommSettings();

// Takes settings from the environment of the program, for trying the editor
// against simulated processors: VELMORA_LOCAL_ADDRESSES (addresses separated
// by commas) replaces the machine's local addresses. The product's files are
// never read for it.
void ApplyEnvironmentSettings();

// The port actually used when a caller asks for `port`.
int EffectiveTcpPort(int port);

} // namespace comm
