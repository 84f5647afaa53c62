// A connected simulated processor in slot 0 for the setter tests: over
// loopback TCP, a pseudo-terminal as a USB port, or an RS-485 bus behind one.
// The frames it received, its working program, and failures from frame n on.
#pragma once

#include "PtyBus.h"
#include "SystemFixture.h"
#include "TcpServer.h"
#include "link/CommandData.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

enum class Link { Tcp, Usb, Rs485 };
// "Tcp", "Usb" or "Rs485", for test names.
std::string LinkName(Link link);

class SetterFixture : public SystemFixture {
protected:
    void SetUp() override;

    // Starts the processor on the link, connects slot 0 and forgets the connect's frames.
    void connect(Link link, uint8_t rs485Id = 7);

    sim::Station& station() { return bus ? bus->station(0) : tcp->station(); }
    // The frames received since the last call, as "F0 46 ..." texts.
    std::vector<std::string> takeFrames();
    // The working program of the processor equals bytes 0..911 of the slot's
    // image, but for the bytes of a failed frame, which the processor may
    // have taken before its reply was lost: the image holds `before` there.
    void expectProcessorHoldsImage(const std::vector<int>& failedBytes = {},
                                   const model::DevImage& before = {});
    // The n-th frame from now fails: a dropped connection on TCP/IP, no reply on a
    // serial link. On TCP/IP the one message of the failure is announced.
    void failFrame(unsigned n);

    Link link = Link::Tcp;
    std::unique_ptr<sim::TcpServer> tcp;
    std::unique_ptr<sim::PtyBus> bus;
};

// The setters without a processor: an image holding the factory program and a record.
class ImageFixture : public SystemFixture {
protected:
    void SetUp() override;
    model::DevImage image;
    model::DevRecord record;
};

// The name of a failure case with a `link` and a frame number `n`: "TcpAt3".
template <class Case> std::string FailureCaseName(const testing::TestParamInfo<Case>& info)
{
    return LinkName(info.param.link) + "At" + std::to_string(info.param.n);
}

// The 13 bytes a request becomes for the given address.
std::string FrameText(uint8_t address, const devlink::Request& request);

} // namespace testing_support
