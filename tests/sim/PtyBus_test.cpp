// Simulated processors behind a pseudo-terminal: USB and RS-485 addressing,
// unanswered release frames, wire-speed pacing, the link path.
#include "LinkClient.h"
#include "PtyBus.h"
#include "link/Commands.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace sim;
using namespace devlink;

namespace {

class PtyBusTest : public ::testing::Test {
protected:
    std::string linkPath(const char* name = "COM3")
    {
        // create_directories does nothing when the directory already exists, so linkPath can be
        // called any number of times, and the same name always yields the same path.
        std::filesystem::create_directories(dir.filePath("ports").toStdString());
        return dir.filePath(QString("ports/") + name).toStdString();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PtyBusTest, AUsbProcessorAnswersAddressZeroOnly)
{
    // The bus is made before the client opens the path, because the path is the link the bus
    // creates (the last test checks that it is a symbolic link).
    auto bus = PtyBus::usb(std::make_shared<Station>(), linkPath());
    auto line = LinkClient::serial(linkPath());
    const auto reply = line.exchange(makeFrame(0, CmdProbe));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[4], 0x46);
    // An address-1 frame gets no reply within the bound given to exchange. The next two checks
    // show it was still seen: the station counts only one frame, but the bus log holds both.
    EXPECT_FALSE(line.exchange(makeFrame(1, CmdProbe), 100));
    EXPECT_EQ(bus->station().framesReceived(), 1u);
    EXPECT_EQ(bus->log().size(), 2u); // the unaddressed frame is logged too
}

TEST_F(PtyBusTest, OnAnRs485BusOnlyTheMatchingIdAnswers)
{
    auto bus = PtyBus::rs485({3, 17, 64}, linkPath());
    auto line = LinkClient::serial(linkPath());
    for (std::uint8_t id : {3, 17, 64}) {
        const auto reply = line.exchange(makeFrame(id, CmdReadNet));
        ASSERT_TRUE(reply) << "ID " << int(id);
        // Reply byte 2 carries the answering processor's address and data byte 8 its own stored
        // ID, so a reply from the wrong processor fails both checks.
        EXPECT_EQ((*reply)[2], id);
        EXPECT_EQ((*reply)[8], id); // each reports its own ID
    }
    // 0 is the address the USB processor answers, and 4 and 65 sit just beside listed IDs; none of
    // these is on this bus.
    for (std::uint8_t id : {0, 4, 65})
        EXPECT_FALSE(line.exchange(makeFrame(id, CmdReadNet), 100)) << "ID " << int(id);
    // A write reaches only the addressed processor.
    ASSERT_TRUE(line.exchange(makeFrame(17, CmdPhantom, {0, 0, 0, 0, 0, 0, 0, 1})));
    // The phantom frame's last data byte, 1, shows up at memory 64 + 430 only on the addressed
    // processor; processor 3 still reads 0 there.
    EXPECT_EQ(bus->stationAt(17)->memory(64 + 430, 1)[0], 1);
    EXPECT_EQ(bus->stationAt(3)->memory(64 + 430, 1)[0], 0);
}

TEST_F(PtyBusTest, AProcessorGivenANewIdAnswersAtItAfterTheSecondFrameOfThePair)
{
    auto bus = PtyBus::rs485({3, 4}, linkPath());
    auto line = LinkClient::serial(linkPath());
    // Both frames of the pair carry the new ID 9 in data byte 0, and they differ only in data byte
    // 6 (1, then 0); both are still answered under the old ID 3.
    EXPECT_TRUE(line.exchange(makeFrame(3, CmdSetNet, {9, 0, 0, 0, 0, 0, 1, 0})));
    EXPECT_TRUE(line.exchange(makeFrame(3, CmdSetNet, {9, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(line.exchange(makeFrame(3, CmdProbe), 100));
    const auto reply = line.exchange(makeFrame(9, CmdReadNet));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[8], 9);
    EXPECT_TRUE(line.exchange(makeFrame(4, CmdProbe))); // the other processor keeps its ID
}

TEST_F(PtyBusTest, ReleaseFramesGetNoReplyButTheNextFrameDoes)
{
    auto bus = PtyBus::usb(std::make_shared<Station>(), linkPath());
    auto line = LinkClient::serial(linkPath());
    for (std::uint8_t cmd : {CmdExitSerial, CmdExitSerialAlias}) {
        // send and receive are used instead of exchange so that the check can be for silence: no
        // 13-byte reply within 150 after each release frame.
        ASSERT_TRUE(line.send(makeFrame(0, cmd)));
        EXPECT_TRUE(line.receive(13, 150).empty()) << "command " << int(cmd);
    }
    EXPECT_TRUE(line.exchange(makeFrame(0, CmdProbe)));
    // The two unanswered release frames count just as the probe does.
    EXPECT_EQ(bus->station().framesReceived(), 3u);
}

TEST_F(PtyBusTest, APacedReplyArrivesWholeAndInOrder)
{
    auto bus = PtyBus::usb(std::make_shared<Station>(), linkPath(), true);
    auto line = LinkClient::serial(linkPath());
    for (int k = 0; k < 3; ++k) {
        // The reads are 8 bytes each at 64, 72 and 80; every address fits the low byte, so the
        // high byte stays 0.
        const auto reply = line.exchange(makeFrame(0, CmdReadMem8, {0, std::uint8_t(64 + 8 * k), 8}));
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)[3], CmdReadMem8);
        // Byte 12 is the last of the 13. Finding 0xF7 there, with byte 3 echoing the command,
        // shows the paced reply was neither cut short nor shifted.
        EXPECT_EQ((*reply)[12], 0xF7);
    }
    // 13 bytes at 10 bits each make 130 bits. 130 / 57600 s is about 2256.9 microseconds, and the
    // expected count 2256 keeps only the whole part.
    EXPECT_EQ(wireTime(13).count(), 2256); // 130 bits at 57600 baud
}

TEST_F(PtyBusTest, TheLinkSurvivesTheEditorClosingAndReopeningThePort)
{
    auto bus = PtyBus::usb(std::make_shared<Station>(), linkPath());
    for (int k = 0; k < 3; ++k) {
        // Each pass opens the port afresh and closes it when line goes out of scope, so the second
        // and third passes check that the bus answers after a close.
        auto line = LinkClient::serial(linkPath());
        EXPECT_TRUE(line.exchange(makeFrame(0, CmdProbe))) << "opening " << k;
    }
}

TEST_F(PtyBusTest, TheLinkIsRemovedOnStopAndARegularFileIsNeverReplaced)
{
    const auto path = linkPath();
    {
        auto bus = PtyBus::usb(std::make_shared<Station>(), path);
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        // A second simulator on the same path takes the link over.
        auto second = PtyBus::usb(std::make_shared<Station>(), path);
        // The link now points at the second bus's device, so the bus made last owns the path.
        EXPECT_EQ(std::filesystem::read_symlink(path).string(), second->devicePath());
    }
    // symlink_status does not follow the link, so even a dangling link left behind would fail this
    // check; both buses are destroyed by this point.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));

    // A regular file sits at the link path: creating a bus there must throw and must leave the
    // file a regular file.
    std::ofstream(linkPath("COM4")) << "not a terminal";
    EXPECT_THROW(PtyBus::usb(std::make_shared<Station>(), linkPath("COM4")), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_regular_file(linkPath("COM4")));
}
