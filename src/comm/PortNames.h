// Maps a serial port name "COMn" (n = 1..32) to a device path, by one rule:
//   1. <data folder>/ports/COMn, when it exists (a link to any tty, or a
//      pseudo-terminal that a test or the simulator set up), wins;
//   2. otherwise the first existing of /dev/ttyUSB{n-1}, /dev/ttyACM{n-1},
//      /dev/ttyS{n-1}.
// Anything else ("COM0", "COM33", "LPT1", "COM1/..") maps to nothing.
#pragma once

#include <QString>
#include <optional>

namespace comm {

inline constexpr int HighestComPort = 32;

// The name of serial port n: "COM" & n.
QString ComPortName(int n);

// The port number of a name "COMn" with n in 1..highest, else nothing.
std::optional<int> ComPortNumber(const QString& name, int highest = HighestComPort);

// The device path the name maps to, or nothing when it maps to no existing path.
std::optional<QString> ResolvePortName(const QString& name, int highest = HighestComPort);

} // namespace comm
