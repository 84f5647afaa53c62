// The data bytes of requests built from a known image, byte for byte.
#include "link/CommandData.h"

#include <gtest/gtest.h>

using namespace devlink;

namespace {
// Every Mem byte holds the low byte of its own index, so each data byte names its source.
model::DevImage KnownImage()
{
    model::DevImage image;
    // Index n gets n & 0xFF, so index 427 holds 171 and 424 holds 168, the values at Data[5] and
    // Data[6] of the "level input 3" case below.
    for (int n = 0; n < model::DevImage::MemSize; ++n)
        image.Mem[n] = static_cast<uint8_t>(n & 0xFF);
    return image;
}

// Each row pairs a label with a request built from the image and its expected command and data;
// the label is printed only when the two differ.
struct Case {
    const char* what;
    Request built;
    Request expected;
};
} // namespace

TEST(CommandData, RequestsCarryTheirImageBytesInPlace)
{
    const model::DevImage m = KnownImage();
    // Each expected value is written as the command byte, then the eight data bytes in the order
    // they are sent.
    const Case cases[] = {
        {"level input 3", ChannelLevelRequest(m, 3), {0x01, {3, 0, 0, 219, 192, 171, 168, 3}}},
        {"level output 2", ChannelLevelRequest(m, 10), {0x01, {10, 0, 0, 201, 193, 172, 173, 163}}},
        {"gain output 2", GainRequest(m, 10), {0x34, {10, 0, 0, 201, 0, 0, 0, 163}}},
        {"master output", MasterRequest(m, 1), {0x16, {8, 0, 0, 0, 0, 0, 210, 211}}},
        {"band 2 of output 3", EqBandRequest(m, 17), {0x05, {11, 2, 214, 185, 186, 187, 188, 189}}},
        {"input 7 band 2, Mic set",
         InEqBandRequest(m, 7, 2, true),
         {0x05, {7, 2, 223, 218, 219, 220, 221, 222}}},
        {"input 0 band 0, Line set",
         InEqBandRequest(m, 0, 0, false),
         {0x05, {0, 0, 239, 224, 225, 226, 227, 228}}},
        {"low-pass of output 2", CrossoverRequest(m, 5), {0x04, {10, 1, 0, 0, 0, 151, 152, 153}}},
        {"delay output 7", OutDelayRequest(m, 7), {0x02, {15, 0, 0, 0, 194, 124, 125, 126}}},
        {"compressor attack output 1",
         OutCompressorRequest(m, 1, 2),
         {0x03, {9, 2, 195, 102, 103, 104, 105, 106}}},
        {"limiter output 0", OutLimiterRequest(m, 0), {0x07, {8, 0, 0, 0, 196, 55, 56, 57}}},
        {"crosspoint in 1 out 1", MixPointRequest(m, 9), {0x08, {9, 0, 0, 0, 0, 0, 1, 61}}},
        {"FBK/EQ mask from input 2", FbkEqMaskRequest(m, 2), {0x1D, {2, 0, 0, 0, 0, 0, 0, 212}}},
        {"input filter 6", InputFilterRequest(m, 6), {0x4A, {6, 0, 0, 0, 0, 0, 0, 23}}},
        {"noise gate 5", NoiseGateRequest(m, 5), {0x60, {5, 0, 0, 0, 120, 111, 112, 113}}},
        {"ducker levels, 903 never sent", DuckLevelsRequest(m), {0x69, {0, 0, 0, 0, 0, 136, 134, 0}}},
        {"gain sharing", AmGainShareRequest(m), {0x64, {0, 0, 0, 0, 0, 127, 125, 126}}},
        {"N.O.M times", AmNomTimesRequest(m), {0x63, {0, 0, 0, 0, 0, 0, 123, 124}}},
        {"ducker times", DuckTimesRequest(m), {0x68, {0, 0, 0, 0, 0, 0, 132, 133}}},
        {"stereo-pair mask at 975", StereoMaskRequest(m), {0x11, {0x03, 0xCF, 0, 0, 143, 0, 0, 0}}},
        {"read 8 at the last program bytes", ReadMem8Request(968), {0x0E, {0x03, 0xC8, 8, 0, 0, 0, 0, 0}}},
        {"write 1", WriteMem1Request(18, 5), {0x11, {0, 18, 0, 0, 5, 0, 0, 0}}},
        {"write 4",
         WriteMem4Request(496, {'P', 'r', 'o', 'g'}),
         {0x18, {0x01, 0xF0, 80, 114, 111, 103, 0, 0}}},
        {"probe over TCP/IP", ProbeRequest(true), {0x00, {0, 1, 0, 0, 0, 0, 0, 0}}},
        {"probe over serial", ProbeRequest(false), {0x00, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"identify, COM search", IdentifyRequest(true), {0x39, {0, 0, 0, 0, 0, 0, 0, 1}}},
        {"IP item, first frame",
         SetNetIpRequest({192, 168, 0, 20}, true, true),
         {0x1C, {192, 168, 0, 20, 1, 0, 1, 1}}},
        {"ID item, second frame", SetNetIdRequest(7, false), {0x1C, {7, 0, 0, 0, 0, 0, 0, 0}}},
    };
    // EXPECT rather than ASSERT lets every row run, so one test reports each mismatched request by
    // its label.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.what;
}

TEST(CommandData, MasksTravelWhole)
{
    // The image starts default-built, with only the two mask bytes set below.
    model::DevImage m;
    // Alternating and single-bit patterns show whether the whole byte arrives rather than one bit
    // picked out of it.
    m.Mem[427] = 0b1010'0101; // input mutes
    m.Mem[424] = 0b0000'1000; // input polarity
    const Request r = ChannelLevelRequest(m, 3);
    // Mem[427] lands in Data[5] and Mem[424] in Data[6], the same places the known image's 171 and
    // 168 take.
    EXPECT_EQ(r.Data[5], 0b1010'0101);
    EXPECT_EQ(r.Data[6], 0b0000'1000);
}

TEST(CommandData, AnIndexOutsideItsRangeIsRefused)
{
    const model::DevImage m;
    // Index 10 is accepted above, so 16 is refused by range, not by the kind of request; likewise
    // band 2 is accepted and band 3 refused for an input.
    EXPECT_THROW(ChannelLevelRequest(m, 16), std::out_of_range);
    EXPECT_THROW(EqBandRequest(m, 40), std::out_of_range);
    EXPECT_THROW(InEqBandRequest(m, 0, 3, false), std::out_of_range);
    EXPECT_THROW(MixPointRequest(m, -1), std::out_of_range);
    // Addresses travel as a high then a low byte (968 is 0x03, 0xC8), so 0x10000 cannot be carried
    // and is refused.
    EXPECT_THROW(ReadMem8Request(0x10000), std::out_of_range);
}
