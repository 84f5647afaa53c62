// The program apply on the real editor window: a program file loaded into
// velmora-sim resends the whole program between two bracket frames, group by
// group in the apply's order, followed by the settings the apply only shows,
// and a flood of random images applied offline leaves every control inside
// its range.
#include "EditorFixture.h"
#include "dynamics/windows/FrmDucker.h"
#include "editor/ProgramApply.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/MemoryMap.h"
#include "programs/ProgramFile.h"
#include "programs/windows/ProgramButtons.h"
#include "seams/Seams.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <random>

using namespace testing_support;

namespace {

// One group of frames of a complete resend: the commands of one element and
// how many elements.
struct Group {
    std::vector<uint8_t> cmds;
    int elements;
};

// The resend in the apply's order: 451 frames when every family is in.
const std::vector<Group> ResendGroups = {
    {{0x1F}, 8},                         // balanced masks
    {{0x4A}, 8},                         // input filters
    {{0x06}, 1},                         // feedback deviation
    {{0x15}, 8},                         // feedback on/off
    {{0x60}, 8},                         // noise gates
    {{0x61, 0x62, 0x64}, 1},             // automixer
    {{0x66, 0x67, 0x69}, 1},             // ducker
    {{0x1D, 0x15}, 8},                   // feedback or equaliser
    {{0x01, 0x01}, 16},                  // channel gain, then mute
    {{0x0D, 0x15, 0x34, 0x1D}, 8},       // Mic/Line applied
    {{0x16}, 2},                         // master levels
    {{0x18}, 64},                        // input-equaliser block
    {{0x05}, 24},                        // input-equaliser bands
    {{0x05}, 40},                        // output equaliser bands
    {{0x04}, 16},                        // crossovers
    {{0x02}, 8},                         // delays
    {{0x03, 0x03, 0x03, 0x03, 0x03}, 8}, // compressors
    {{0x07, 0x07, 0x07}, 8},             // limiters
    {{0x08}, 64},                        // crosspoints
    {{0x14}, 1},                         // phantom power
    {{0x18, 0x11, 0x11}, 16},            // channel names
    {{0x4B}, 1},                         // front-panel lock
};

std::vector<uint8_t> ExpectedCommands()
{
    std::vector<uint8_t> cmds;
    for (const Group& g : ResendGroups)
        for (int e = 0; e < g.elements; ++e)
            cmds.insert(cmds.end(), g.cmds.begin(), g.cmds.end());
    return cmds;
}

// What a file load sends after the apply, inside its brackets: the N.O.M
// times, the ducker times and the stereo-pair mask.
const std::vector<uint8_t> LoadOwnCommands = {0x63, 0x68, 0x11};

void SaveImage(const QString& path, const model::DevImage& image)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(model::EncodeImage(image));
}

class ProgramApplyTest : public EditorFixture {};

TEST_F(ProgramApplyTest, AFileLoadResendsTheWholeProgramInTheApplysOrder)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    // Inputs 0..3 in Line mode, 4..7 in Mic mode, so both equaliser sets go out.
    model::DevImage image = model::DevMem[0];
    image.Mem[model::MemMicLineMask] = 0x0F;
    image.Mem[model::MemMix[9]] = 12; // a live crosspoint at -18 dB
    const QString path = dataPath("preset/resend.VMX");
    QDir(dataDir()).mkpath("preset");
    SaveImage(path, image);
    model::OutLinkMask[0] = 0x03;
    w->Check13[8]->setChecked(true);

    dialogs->choose(path);
    const std::size_t mark = frameLog().size();
    programs::LoadProgramFile(*w, editor::ApplyTo(*w));
    const std::vector<sim::Frame> sent = framesSince(mark);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Hex(sent.front()), "F0 46 00 1E 00 00 00 00 00 00 00 00 F7");
    EXPECT_EQ(Hex(sent.back()), "F0 46 00 1E 01 00 00 00 00 00 00 00 F7");

    std::vector<uint8_t> cmds;
    for (std::size_t k = 1; k + 1 < sent.size(); ++k)
        cmds.push_back(sent[k][3]);
    std::vector<uint8_t> expected = ExpectedCommands();
    expected.insert(expected.end(), LoadOwnCommands.begin(), LoadOwnCommands.end());
    EXPECT_EQ(cmds, expected);
    EXPECT_EQ(sent.size(), 456u);
    EXPECT_EQ(w->ProgressBar1->maximum(), 289);
    EXPECT_EQ(w->ProgressBar1->value(), 275);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_FALSE(model::TransferFlag);
    EXPECT_TRUE(model::CommIdle);

    // The block carries addresses 544..796; the bands take each input's set.
    const auto block =
        std::find_if(sent.begin(), sent.end(), [](const sim::Frame& f) { return f[3] == 0x18; });
    ASSERT_NE(block, sent.end());
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(block[k][4] << 8 | block[k][5], 544 + 4 * k);
    const auto& mem = model::DevMem[0].Mem;
    for (int in = 0; in < 8; ++in) {
        const sim::Frame& band = block[64 + 3 * in];
        const int base = 480 + 32 * in + (in < 4 ? 0 : 16);
        EXPECT_EQ(band[6], mem[base + 15]) << in;
        EXPECT_EQ(band[7], mem[base]) << in;
        EXPECT_EQ(band[10], mem[base + 3]) << in;
    }
    EXPECT_EQ(sent[1][4], 0); // the balanced mask of input 0 first
    // Link groups cleared, boxes too; the caption names the file.
    EXPECT_EQ(model::OutLinkMask[0], 0);
    EXPECT_FALSE(w->Check13[8]->isChecked());
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.2  Velmora - Program loaded from PC resend.VMX");
    expectMemoryEqualsImage();
}

// The file's N.O.M and ducker times and its stereo pairs reach the processor
// as well, so that the processor runs what the windows show, and the next
// connect reads the file's values back.
TEST_F(ProgramApplyTest, AFileLoadSendsTheTimesAndPairsTheApplyOnlyShows)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::DevImage image = model::DevMem[0];
    image.Mem[model::MemNomTime] = 20; // N.O.M release and attack
    image.Mem[model::MemNomTime + 1] = 7;
    image.Mem[model::MemDuckTime] = 30; // ducker release and attack
    image.Mem[model::MemDuckTime + 1] = 5;
    image.Mem[model::MemStereoMask] = 0x05; // pairs 0 and 2
    const QString path = dataPath("preset/times.VMX");
    QDir(dataDir()).mkpath("preset");
    SaveImage(path, image);

    dialogs->choose(path);
    const std::size_t mark = frameLog().size();
    programs::LoadProgramFile(*w, editor::ApplyTo(*w));
    const std::vector<sim::Frame> sent = framesSince(mark);
    ASSERT_EQ(sent.size(), 456u);
    EXPECT_EQ(Hex(sent[452]), "F0 46 00 63 00 00 00 00 00 00 14 07 F7");
    EXPECT_EQ(Hex(sent[453]), "F0 46 00 68 00 00 00 00 00 00 1E 05 F7");
    EXPECT_EQ(Hex(sent[454]), "F0 46 00 11 03 CF 00 00 05 00 00 00 F7");
    EXPECT_EQ(Hex(sent[455]), "F0 46 00 1E 01 00 00 00 00 00 00 00 F7");
    const auto program = sim().with([](sim::Processor& p) { return p.workingProgram(); });
    const int bytes[] = {model::MemNomTime, model::MemNomTime + 1, model::MemDuckTime, model::MemDuckTime + 1,
                         model::MemStereoMask};
    for (int a : bytes)
        EXPECT_EQ(program[size_t(a)], image.Mem[size_t(a)]) << a;
    expectMemoryEqualsImage();

    // The windows show the file's values.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w->Check11[k]->isChecked(), k == 0 || k == 2) << k;
    dynamics::FrmDucker ducker(*w);
    EXPECT_EQ(ducker.Text1[1]->text(), "45");
    EXPECT_EQ(ducker.Text1[2]->text(), "6");
}

// Every control of the window inside its range; a list always shows an entry.
void ExpectControlsInRange(editor::FrmCtrl* w, unsigned seed)
{
    for (const QAbstractSlider* s : w->findChildren<QAbstractSlider*>())
        ASSERT_TRUE(s->value() >= s->minimum() && s->value() <= s->maximum())
            << s->objectName().toStdString() << " seed " << seed;
    for (const QSpinBox* s : w->findChildren<QSpinBox*>())
        ASSERT_TRUE(s->value() >= s->minimum() && s->value() <= s->maximum())
            << s->objectName().toStdString() << " seed " << seed;
    for (const QComboBox* c : w->findChildren<QComboBox*>()) {
        // A crossover slope byte beyond the list selects no entry and keeps its byte.
        if (c->count() > 0 && !(c->objectName().startsWith("Combo2_") && c->currentIndex() == -1)) {
            ASSERT_TRUE(c->currentIndex() >= 0 && c->currentIndex() < c->count())
                << c->objectName().toStdString() << " seed " << seed;
        }
    }
}

TEST_F(ProgramApplyTest, RandomImagesAppliedOfflineKeepEveryControlInRange)
{
    editor::FrmCtrl* w = openOffline();
    ASSERT_TRUE(w);
    std::mt19937 random(18);
    std::uniform_int_distribution<int> byte(0, 255);
    // VELMORA_RANDOM_IMAGES sets another number of images for a longer soak.
    // A stored band that its Q and frequency do not admit says so and is skipped.
    int refusedBands = 0;
    ui::SetMessageHandler([&](const ui::Message& m) {
        EXPECT_EQ(m.text, "Error: Parameter Q non admited. Please change Q or Frequency");
        ++refusedBands;
        return ui::MsgAnswer::Ok;
    });
    const unsigned Images = qEnvironmentVariableIntValue("VELMORA_RANDOM_IMAGES") > 0
                                ? unsigned(qEnvironmentVariableIntValue("VELMORA_RANDOM_IMAGES"))
                                : 2000;
    for (unsigned n = 0; n < Images; ++n) {
        QByteArray bytes(model::DevImage::Size, '\0');
        for (char& b : bytes)
            b = char(byte(random));
        const std::optional<model::DevImage> loaded = model::DecodeImage(bytes);
        ASSERT_TRUE(loaded);
        programs::TakeOverProgram(model::DevMem[0], *loaded);
        {
            const model::FlagGuard noPlot(model::NoPlot, true);
            const model::FlagGuard inhibit(model::TxInhibit, true);
            ASSERT_TRUE(editor::LoadProgramInWindow(*w)) << n;
        }
        ExpectControlsInRange(w, n);
        // Bytes no setter rewrites stay as the file had them.
        EXPECT_TRUE(std::equal(model::DevMem[0].Mem.begin() + model::MemProgramName,
                               model::DevMem[0].Mem.begin() + model::MemProgramName + 16,
                               loaded->Mem.begin() + model::MemProgramName));
    }
    std::cout << "[ note ] " << refusedBands << " stored bands refused\n";
}

} // namespace
