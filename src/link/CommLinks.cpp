// The run's TCP and serial objects; a reset closes every connection and port.
#include "link/CommLinks.h"

#include "model/Reset.h"
#include "seams/Seams.h"

#include <memory>

namespace devlink {
namespace {

// Connection numbers 0..64, 13-byte frames, a whole /24 scanned at once.
constexpr int TcpConnections = 65;
constexpr int FrameLength = 13;
constexpr int ScanWidth = 320;
// Ports COM1..COM32.
constexpr int HighestPort = 32;

std::unique_ptr<comm::TCPLib> tcp;
std::unique_ptr<comm::SerialLib> serial;

int InitTcp()
{
    return tcp->TcpInit(TcpConnections, FrameLength, ScanWidth);
}
int InitSerial()
{
    return serial->SerialInit(FrameLength, HighestPort);
}

const model::ResetHook hook([] {
    tcp.reset();
    serial.reset();
});

} // namespace

comm::TCPLib& TcpLink()
{
    if (!tcp) {
        tcp = std::make_unique<comm::TCPLib>();
        InitTcp();
    }
    return *tcp;
}

comm::SerialLib& SerialLink()
{
    if (!serial) {
        serial = std::make_unique<comm::SerialLib>();
        InitSerial();
    }
    return *serial;
}

bool InitCommLinks()
{
    TcpLink();
    if (InitTcp() != 0) {
        ui::ShowMessage("Wrong TCP initialization!", "TCPLibDemo", ui::MsgIcon::Critical);
        return false;
    }
    SerialLink();
    if (InitSerial() != 0) {
        ui::ShowMessage("Wrong SerialLib initialization!", "SerialLibDemo", ui::MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace devlink
