// The processor's answers and memory effects, frame by frame, without a transport.
#include "Processor.h"
#include "link/Commands.h"
#include "model/DefaultProgram.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>

using namespace sim;
using namespace devlink;

namespace {

// The frame goes to address 0 with eight data bytes, which default to zero.
Frame frame(std::uint8_t cmd, std::array<std::uint8_t, 8> d = {})
{
    return makeFrame(0, cmd, d);
}

// The data are bytes 4 to 11 of the 13-byte reply, after the start, letter, address and command
// bytes. With no reply the expectation fails and zeros come back, so the caller carries on.
std::array<std::uint8_t, 8> replyData(Processor& p, std::uint8_t cmd, std::array<std::uint8_t, 8> d = {})
{
    const auto reply = p.handle(frame(cmd, d));
    EXPECT_TRUE(reply.has_value()) << "no reply to command " << int(cmd);
    std::array<std::uint8_t, 8> out{};
    if (reply)
        std::copy(reply->begin() + 4, reply->begin() + 12, out.begin());
    return out;
}

std::uint8_t mem(const Processor& p, int i)
{
    // Index i of the working program, which starts at addr::Program.
    return p.at(addr::Program + i);
}

} // namespace

TEST(Processor, StartsWithTheDefaultProgramAndEmptySlots)
{
    Processor p;
    EXPECT_EQ(p.workingProgram(), model::DefaultProgram);
    // A fresh processor has no slot carrying the stored mark, and its N.O.M. table holds the eight
    // defaults below.
    for (int s = 0; s < addr::SlotCount; ++s)
        EXPECT_NE(p.at(addr::slot(s) + addr::MemStoredMark), addr::StoredMark) << "slot " << s;
    const std::uint8_t nom[8] = {0, 30, 48, 60, 70, 78, 85, 90};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(p.at(addr::NomTable + k), nom[k]);
}

TEST(Processor, AnswersIdentityQueriesInTheBytesTheEditorReads)
{
    Identity id;
    id.fwMajor = 12;
    id.fwMinor = 5;
    id.dsp = {3, 1, 4};
    id.modelIndex = 2;
    id.ip = {127, 0, 0, 9};
    id.rs485Id = 17;
    Processor p(id);

    const auto reply = p.handle(makeFrame(5, CmdIdentify));
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[0], 0xF0);
    EXPECT_EQ((*reply)[2], 5); // the address is echoed
    EXPECT_EQ((*reply)[3], CmdIdentify);
    EXPECT_EQ((*reply)[12], 0xF7);
    // Firmware major 12 comes out as the two bytes 1 and 2, followed by minor 5, the three DSP
    // numbers, 0x46 and the model index.
    EXPECT_EQ(replyData(p, CmdIdentify), (std::array<std::uint8_t, 8>{1, 2, 5, 3, 1, 4, 0x46, 2}));
    EXPECT_EQ(replyData(p, CmdProbe)[0], 0x46);
    // The network reply carries the IP in data 0 to 3 and the RS-485 ID in data 4.
    EXPECT_EQ(replyData(p, CmdReadNet), (std::array<std::uint8_t, 8>{127, 0, 0, 9, 17, 0, 0, 0}));
    EXPECT_EQ(replyData(p, CmdReadMac), (std::array<std::uint8_t, 8>{id.mac[0], id.mac[1], id.mac[2],
                                                                     id.mac[3], id.mac[4], id.mac[5], 0, 0}));
    // The twelve UID bytes come in two halves chosen by data 0, each half in data 1 to 6.
    const auto first = replyData(p, CmdReadUid, {0});
    const auto second = replyData(p, CmdReadUid, {1});
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(first[1 + k], id.uid[k]);
        EXPECT_EQ(second[1 + k], id.uid[6 + k]);
    }
}

TEST(Processor, ReadsMemoryWithTheByteInTheRightPlace)
{
    Processor p;
    p.at(300) = 0xAB;
    // The address goes big-endian in data 0 and 1, and the single byte read comes back in data 4.
    EXPECT_EQ(replyData(p, CmdReadMem1, {300 >> 8, 300 & 255})[4], 0xAB);
    // The last eight program bytes, lowest address first.
    const auto last = replyData(p, CmdReadMem8, {968 >> 8, 968 & 255, 8});
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(last[k], model::DefaultProgram[904 + k]);
    // Reads and writes at the top of the address space wrap instead of overrunning.
    p.handle(frame(CmdWriteMem4, {0xFF, 0xFE, 1, 2, 3, 4}));
    EXPECT_EQ(p.at(0xFFFF), 2);
    EXPECT_EQ(p.at(0), 3);
}

TEST(Processor, WritesThenReadsReturnTheWrittenBytes)
{
    Processor p;
    // WriteMem4 takes four bytes in data 2 to 5 and WriteMem1 takes one byte in data 4, so "Stag"
    // and "e" meet at addresses 32 to 36.
    p.handle(frame(CmdWriteMem4, {0, 32, 'S', 't', 'a', 'g'}));
    p.handle(frame(CmdWriteMem1, {0, 36, 0, 0, 'e'}));
    const auto d = replyData(p, CmdReadMem8, {0, 32, 8});
    EXPECT_EQ(std::string(d.begin(), d.begin() + 5), "Stage");
}

// Each parameter command writes its data bytes where the editor's image keeps
// them: (command, data bytes) -> {Mem index, value} pairs.
struct ParamCase {
    const char* what;
    std::uint8_t cmd;
    std::array<std::uint8_t, 8> data;
    // The program indexes the command writes, with their expected values. Every other byte must
    // keep its default.
    std::vector<std::pair<int, std::uint8_t>> mem;
};

// Lets gtest print a case by its description rather than as a dump of its fields.
void PrintTo(const ParamCase& c, std::ostream* os)
{
    *os << c.what;
}

// gtest test names may hold only letters, digits and underscores, so everything else is dropped:
// "N.O.M times" becomes "NOMtimes" and "mic/line" becomes "micline".
std::string caseName(const ::testing::TestParamInfo<ParamCase>& info)
{
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class ParameterCommand : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParameterCommand, WritesTheEditorsImageBytes)
{
    const auto& c = GetParam();
    Processor p;
    const auto before = p.workingProgram();
    ASSERT_TRUE(p.handle(frame(c.cmd, c.data)));
    auto expected = before;
    // Every program byte is compared, so a write that lands anywhere unexpected is reported by its
    // Mem index.
    for (const auto& [i, v] : c.mem)
        expected[i] = v;
    const auto after = p.workingProgram();
    for (int i = 0; i < addr::ProgramSize; ++i)
        EXPECT_EQ(after[i], expected[i]) << c.what << ": Mem " << i;
}

// Channels 0 to 7 are inputs and 8 to 15 are outputs. Output blocks lie 52 bytes apart (output 2
// adds 104, output 7 adds 364). An input's equaliser set lies 32 bytes after the previous input's,
// with five bytes per band. A crosspoint adds the input number to its output's block. The bracket
// case must be answered while changing nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterCommand,
    ::testing::Values(
        ParamCase{"level input 3",
                  CmdChannelLevel,
                  {3, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x05},
                  {{475, 0x11}, {448, 0x22}, {427, 0x33}, {424, 0x44}, {3, 0x05}}},
        ParamCase{"level output 2",
                  CmdChannelLevel,
                  {10, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x05},
                  {{457, 0x11}, {449, 0x22}, {428, 0x33}, {429, 0x44}, {59 + 104, 0x05}}},
        ParamCase{"gain output 7", CmdGain, {15, 0, 0, 0x66, 0, 0, 0, 0x02}, {{462, 0x66}, {59 + 364, 0x02}}},
        ParamCase{"master output", CmdMaster, {8, 0, 0, 0, 0, 0, 3, 200}, {{466, 3}, {467, 200}}},
        ParamCase{"master input", CmdMaster, {0, 0, 0, 0, 0, 0, 0, 50}, {{464, 0}, {465, 50}}},
        ParamCase{"eq output 1 band 4",
                  CmdEqBand,
                  {9, 4, 0x10, 1, 0x13, 0x88, 40, 30},
                  {{19 + 52 + 20, 1},
                   {20 + 52 + 20, 0x13},
                   {21 + 52 + 20, 0x88},
                   {22 + 52 + 20, 40},
                   {23 + 52 + 20, 30},
                   {58 + 52, 0x10}}},
        ParamCase{"eq input 2 band 1, Line set",
                  CmdEqBand,
                  {2, 1, 2, 2, 0, 100, 10, 0},
                  {{480 + 64 + 5, 2},
                   {481 + 64 + 5, 0},
                   {482 + 64 + 5, 100},
                   {483 + 64 + 5, 10},
                   {484 + 64 + 5, 0},
                   {495 + 64, 2}}},
        ParamCase{"crossover low-pass output 2",
                  CmdCrossover,
                  {10, 1, 0, 0, 0, 0x27, 0x10, 6},
                  {{47 + 104, 0x27}, {48 + 104, 0x10}, {49 + 104, 6}}},
        ParamCase{
            "delay output 0", CmdOutDelay, {8, 0, 0, 0, 1, 0, 20, 7}, {{450, 1}, {16, 0}, {17, 20}, {18, 7}}},
        ParamCase{"compressor output 3",
                  CmdOutCompressor,
                  {11, 1, 8, 100, 3, 50, 12, 9},
                  {{451, 8}, {50 + 156, 100}, {51 + 156, 3}, {52 + 156, 50}, {53 + 156, 12}, {54 + 156, 9}}},
        ParamCase{"limiter output 4",
                  CmdOutLimiter,
                  {12, 0, 0, 0, 16, 7, 20, 200},
                  {{452, 16}, {55 + 208, 7}, {56 + 208, 20}, {57 + 208, 200}}},
        ParamCase{"crosspoint in 5 out 6", CmdMixPoint, {14, 0, 0, 0, 0, 0, 5, 12}, {{8 + 312 + 5, 12}}},
        ParamCase{"mic/line", CmdMicLineMask, {1, 0, 0, 0, 0, 0, 0, 0x7F}, {{425, 0x7F}}},
        ParamCase{"feedback on", CmdFbkOnMask, {1, 0, 0, 0, 0, 0, 0, 3}, {{426, 3}}},
        ParamCase{"fbk/eq", CmdFbkEqMask, {1, 0, 0, 0, 0, 0, 0, 0xF0}, {{468, 0xF0}}},
        ParamCase{"balanced", CmdBalancedMask, {1, 0, 0, 0, 0, 0, 0, 0x0F}, {{471, 0x0F}}},
        ParamCase{"input filter 6", CmdInputFilter, {6, 0, 0, 0, 0, 0, 0, 0x45}, {{743 + 48, 0x45}}},
        ParamCase{"noise gate input 7",
                  CmdNoiseGate,
                  {7, 0, 0, 0, 0x80, 30, 4, 9},
                  {{888, 0x80}, {864 + 21, 30}, {865 + 21, 4}, {866 + 21, 9}}},
        ParamCase{"feedback deviation", CmdFbkDeviation, {0, 0, 0, 0, 0, 0, 0, 9}, {{431, 9}}},
        ParamCase{"phantom", CmdPhantom, {0, 0, 0, 0, 0, 0, 0, 1}, {{430, 1}}},
        ParamCase{"automixer", CmdAmActive, {0, 0, 0, 0, 0, 0, 0, 1}, {{889, 1}}},
        ParamCase{"automixer mode", CmdAmMode, {0, 0, 0, 0, 0, 0, 0, 1}, {{890, 1}}},
        ParamCase{"N.O.M times", CmdAmNomTimes, {0, 0, 0, 0, 0, 0, 20, 3}, {{891, 20}, {892, 3}}},
        ParamCase{
            "gain sharing", CmdAmGainShare, {0, 0, 0, 0, 0, 24, 11, 4}, {{895, 24}, {893, 11}, {894, 4}}},
        ParamCase{"ducker priority", CmdDuckPriority, {0, 0, 0, 0, 0, 0, 0, 0x81}, {{898, 0x81}}},
        ParamCase{"ducker hold", CmdDuckHold, {0, 0, 0, 0, 0, 0, 0, 7}, {{899, 7}}},
        ParamCase{"ducker times", CmdDuckTimes, {0, 0, 0, 0, 0, 0, 30, 5}, {{900, 30}, {901, 5}}},
        // Data7 of the levels frame is always 0 and never lands on the wake-up byte 903.
        ParamCase{"ducker levels", CmdDuckLevels, {0, 0, 0, 0, 0, 70, 14, 0}, {{904, 70}, {902, 14}}},
        ParamCase{"bracket", CmdBulkBracket, {0}, {}}),
    caseName);

TEST(Processor, InputEqualiserBandsGoToTheSetOfTheInputsMode)
{
    Processor p;
    p.handle(frame(CmdMicLineMask, {0, 0, 0, 0, 0, 0, 0, 0xFE})); // input 0 Mic, the rest Line
    p.handle(frame(CmdEqBand, {0, 2, 4, 1, 0, 200, 5, 30}));
    // With input 0 set to Mic, the band lands in the second 16-byte set, at 480 + 16. Band 2
    // starts 10 bytes in and its last byte is at 14, while data 2 goes to the set's byte 15 (495 +
    // 16).
    EXPECT_EQ(mem(p, 480 + 16 + 10), 1);
    EXPECT_EQ(mem(p, 480 + 16 + 14), 30);
    EXPECT_EQ(mem(p, 495 + 16), 4);
    EXPECT_EQ(mem(p, 480 + 10), 0); // the Line set keeps its bytes
    EXPECT_EQ(mem(p, 495), 0);
}

TEST(Processor, ChannelIndexesOutOfRangeChangeNothing)
{
    Processor p;
    const auto before = p.workingProgram();
    // Each frame names something that does not exist: channel 16, output band 5, input band 3,
    // crosspoint input 8, a delay on an input, a noise gate on an output, and crossover filter 2.
    // Each one is still answered.
    for (const auto& f :
         {frame(CmdChannelLevel, {16, 0, 0, 1, 2, 3, 4, 5}), frame(CmdEqBand, {8, 5, 1, 1, 1, 1, 1, 1}),
          frame(CmdEqBand, {1, 3, 1, 1, 1, 1, 1, 1}), frame(CmdMixPoint, {15, 0, 0, 0, 0, 0, 8, 1}),
          frame(CmdOutDelay, {3, 0, 0, 0, 1, 1, 1, 1}), frame(CmdNoiseGate, {8, 0, 0, 0, 1, 1, 1, 1}),
          frame(CmdCrossover, {9, 2, 0, 0, 0, 1, 1, 1})})
        EXPECT_TRUE(p.handle(f)) << hexText(f);
    EXPECT_EQ(p.workingProgram(), before);
}

TEST(Processor, SystemCommandsSetTheirSystemBytes)
{
    Processor p;
    // The preset is set before its mask, because CmdSwitchMask writes into the mask of the preset
    // selected at that moment.
    p.handle(frame(CmdSwitchPreset, {0, 0, 0, 0, 0, 0, 0, 3}));
    p.handle(frame(CmdSwitchMask, {0, 0, 0, 0, 0, 0, 0, 5}));
    p.handle(frame(CmdSwitchLink, {0, 0, 0, 0, 0, 0, 0, 0}));
    p.handle(frame(CmdExtMode, {0, 0, 0, 0, 0, 0, 0, 1}));
    p.handle(frame(CmdExtPriority, {0, 0, 0, 0, 0, 0, 0, 6}));
    p.handle(frame(CmdExtSignalMask, {0, 0, 0, 0, 0, 0, 0, 5}));
    p.handle(frame(CmdPanelLock, {0, 0, 0, 0, 0, 0, 0, 1}));
    p.handle(frame(CmdSetupMode, {1}));
    p.handle(frame(CmdNomTable, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(p.at(addr::SwitchPreset), 3);
    EXPECT_EQ(p.at(addr::SwitchMasks + 3), 5); // the mask of the preset selected now
    EXPECT_EQ(p.at(addr::SwitchLink), 0);
    EXPECT_EQ(p.at(addr::ExtMode), 1);
    EXPECT_EQ(p.at(addr::ExtPriority), 6);
    EXPECT_EQ(p.at(addr::ExtSignalMask), 5);
    EXPECT_EQ(p.at(addr::PanelLock), 1);
    EXPECT_EQ(p.at(addr::SetupMode), 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(p.at(addr::NomTable + k), k + 1);
}

TEST(Processor, NetworkSettingsTakeEffectWithTheSecondFrameOfEachPair)
{
    Processor p;
    // Each setting comes as two frames that differ in data 6, which is 1 on the first frame and 0
    // on the second. Only the second frame applies the setting. Data 0 of the first pair is the
    // RS-485 ID 42.
    p.handle(frame(CmdSetNet, {42, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(replyData(p, CmdReadNet)[4], 1); // still the old ID after the first frame
    p.handle(frame(CmdSetNet, {42, 0, 0, 0, 0, 0, 0, 0}));
    p.handle(frame(CmdSetNet, {127, 0, 0, 7, 1, 0, 1, 1}));
    p.handle(frame(CmdSetNet, {127, 0, 0, 7, 1, 0, 0, 1}));
    EXPECT_EQ(replyData(p, CmdReadNet), (std::array<std::uint8_t, 8>{127, 0, 0, 7, 42, 0, 0, 0}));
    EXPECT_EQ(replyData(p, CmdReadMem1, {0, addr::Dhcp})[4], 1);
}

TEST(Processor, StoreThenRecallMovesTheProgram)
{
    Processor p;
    // Store the way the editor does: a changed program, frame by frame, into slot 2.
    p.handle(frame(CmdGain, {0, 0, 0, 0x10, 0, 0, 0, 0x03}));
    const auto stored = p.workingProgram();
    // Four bytes go in each WriteMem4 frame, at slot 2's address, the way the editor stores a
    // program.
    for (int i = 0; i < addr::ProgramSize; i += 4) {
        const int a = addr::slot(2) + i;
        p.handle(frame(CmdWriteMem4, {std::uint8_t(a >> 8), std::uint8_t(a), stored[i], stored[i + 1],
                                      stored[i + 2], stored[i + 3]}));
    }
    p.handle(frame(CmdGain, {0, 0, 0, 0xF6, 0, 0, 0, 0x04})); // working program changes again
    EXPECT_NE(p.workingProgram(), stored);

    // Recall copies the slot into the working program, sets the program number and, here, also the
    // switch preset.
    p.handle(frame(CmdRecallProgram, {2}));
    EXPECT_EQ(p.workingProgram(), stored);
    EXPECT_EQ(p.at(addr::ProgramNo), 2);
    EXPECT_EQ(p.at(addr::SwitchPreset), 2); // the switch preset follows while linked

    // Slot 8 is filled directly, and its name is padded with spaces to 16 bytes.
    p.storeProgram(8, "Extra three");
    p.handle(frame(CmdRecallProgram, {8}));
    EXPECT_EQ(p.at(addr::ProgramNo), 2); // extra programs leave the program number alone
    const auto name = p.slotProgram(8);
    EXPECT_EQ(std::string(name.begin() + addr::MemProgramName, name.begin() + addr::MemProgramName + 16),
              "Extra three     ");
    p.handle(frame(CmdRecallProgram, {10})); // no such slot
    // Slot 10 is refused, so the working program's name still starts with the 'E' of the slot 8
    // program.
    EXPECT_EQ(p.workingProgram()[addr::MemProgramName], 'E');
}

TEST(Processor, MetersAndStatusMasksMove)
{
    Processor p;
    for (const auto cmd : {CmdInMeters, CmdOutMeters, CmdLimMeters, CmdCompMeters, CmdStatus}) {
        std::set<std::array<std::uint8_t, 8>> seen;
        // Twenty reads must give more than five distinct replies, so the meters and status change
        // between reads.
        for (int k = 0; k < 20; ++k) {
            const auto d = replyData(p, cmd);
            seen.insert(d);
            if (cmd == CmdLimMeters || cmd == CmdCompMeters) {
                for (auto m : d)
                    EXPECT_LE(m, 120) << "a gain-reduction byte above 120 has no meaning";
            }
        }
        EXPECT_GT(seen.size(), 5u) << "command " << int(cmd);
    }
}

TEST(Processor, IgnoresUnknownCommands)
{
    Processor p;
    // An unknown command gets no reply at all.
    EXPECT_FALSE(p.handle(frame(0x77)));
}
