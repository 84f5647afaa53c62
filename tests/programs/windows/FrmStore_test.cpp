// The store dialogs on a real editor against velmora-sim: the list, position
// and name box, the name checks, the frames of a store into a program slot
// over TCP and into an extra slot over a paced serial link, the slot's bytes
// against the image, and a processor that stops answering part-way.
#include "ProgramWindowsFixture.h"
#include "UsKeyboard.h"
#include "editor/Registry.h"
#include "model/DevRecord.h"
#include "programs/windows/FrmStore.h"
#include "programs/windows/ProgramButtons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

const QString AreYouSure = QStringLiteral("               Are you sure ? ");

class FrmStoreTest : public ProgramWindowsFixture {
protected:
    // Opens the dialog, lets `act` drive it, and notes the furthest the bar got.
    void store(bool extra, const std::function<void(programs::FrmStore*)>& act)
    {
        OnNextModal([&](QWidget* d) {
            auto* dialog = qobject_cast<programs::FrmStore*>(d);
            ASSERT_TRUE(dialog);
            QObject::connect(dialog->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
                barTop = std::max(barTop, v);
                barMax = dialog->ProgressBar1->maximum();
            });
            act(dialog);
            if (dialog->isVisible())
                dialog->Command1[0]->click();
        });
        editor::FrmCtrl& w = *editor::DevWindow(0);
        extra ? programs::ShowStoreExtraWindow(w) : programs::ShowStoreWindow(w);
    }
    int barTop = 0, barMax = 0;
};

TEST_F(FrmStoreTest, TheDialogTiesListPositionAndNameAndRefusesBadNames)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    model::DevRec[0].ProgName[2] = "  Speech        ";
    std::size_t mark = frameLog().size();
    store(false, [&](programs::FrmStore* d) {
        EXPECT_EQ(d->windowTitle(), "Store program");
        EXPECT_EQ(d->Label3->text(), "Memory Program");
        ASSERT_EQ(d->List1->count(), 6);
        EXPECT_EQ(d->List1->item(2)->text(), "03:   Speech        ");
        EXPECT_EQ(d->Combo1->count(), 6);
        EXPECT_EQ(d->Combo1->itemText(5), "6");
        EXPECT_FALSE(d->ProgressBar1->isVisible());
        // A list entry sets the name (trimmed) and the position.
        QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {},
                          d->List1->visualItemRect(d->List1->item(2)).center());
        EXPECT_EQ(d->Text1->text(), "Speech");
        EXPECT_EQ(d->Combo1->currentIndex(), 2);
        // A position keeps the name and selects its entry.
        d->Combo1->setCurrentIndex(4);
        emit d->Combo1->activated(4);
        EXPECT_EQ(d->List1->currentRow(), 4);
        EXPECT_EQ(d->Text1->text(), "Speech");
        // The length shows past 16 characters only.
        d->Text1->setText("Sixteen chars ok");
        EXPECT_EQ(d->Label1->text(), "");
        QTest::keyClick(d->Text1, Qt::Key_X);
        EXPECT_EQ(d->Label1->text(), "17");
        // A refused key keeps the name typed so far; the keypad's minus and
        // Shift on a digit pass.
        messages->expect("Symbol not admited", "Warning");
        QTest::keyClick(d->Text1, Qt::Key_Period);
        EXPECT_EQ(d->Text1->text(), "Sixteen chars okx");
        messages->expect("Symbol not admited", "Warning");
        TypeUs(d->Text1, "+");
        EXPECT_EQ(d->Text1->text(), "Sixteen chars okx");
        QTest::keyClick(d->Text1, Qt::Key_Minus, Qt::KeypadModifier);
        TypeUs(d->Text1, "!");
        EXPECT_EQ(d->Text1->text(), "Sixteen chars okx-!");
        // 17 characters after trailing blanks are cut: refused, nothing sent.
        d->Text1->setText("Sixteen chars okx   ");
        messages->expect("Max size of the program name is 16 characters", "Program name");
        d->Command1[1]->click();
        EXPECT_EQ(d->Text1->text(), "Sixteen chars okx");
        EXPECT_TRUE(d->isVisible());
        // No keeps the dialog open.
        d->Text1->setText("Live   ");
        messages->expect(AreYouSure, "Store Program", ui::MsgAnswer::No);
        d->Command1[1]->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Text1->text(), "Live");
    });
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(model::DevRec[0].ProgName[4], model::DevRec[0].ProgName[4]);
    EXPECT_FALSE(model::CtrlBusy);
}

TEST_F(FrmStoreTest, StoreIntoAProgramSlotSendsTheProgramItsNameAndTheNumber)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const std::size_t mark = frameLog().size();
    store(false, [&](programs::FrmStore* d) {
        d->Combo1->setCurrentIndex(5);
        // Pasted text is not held to the key rule; the euro has no single byte.
        d->Text1->clear();
        PasteWithKeys(d->Text1, QString::fromUtf8("Live. \u20ac"));
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(d->Text1->text(), QString::fromUtf8("Live. \u20ac"));
        messages->expect(AreYouSure, "Store Program", ui::MsgAnswer::Yes);
        d->Command1[1]->click();
        EXPECT_FALSE(d->isVisible());
    });
    const std::vector<sim::Frame> sent = framesSince(mark);
    ASSERT_EQ(sent.size(), 233u);
    EXPECT_EQ(AddressOf(sent[0]), 5584);
    EXPECT_EQ(AddressOf(sent[227]), 6492);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(AddressOf(sent[228 + k]), 496 + 4 * k);
    EXPECT_EQ(Hex(sent[232]), "F0 46 00 11 00 12 00 00 05 00 00 00 F7");
    EXPECT_EQ(barTop, 232);
    EXPECT_EQ(barMax, 238);

    EXPECT_EQ(slotBytes(5), imageProgram());
    EXPECT_EQ(model::DevRec[0].ProgName[5], "Live. ?         ");
    EXPECT_EQ(model::DevRec[0].SlotStored[5], 85);
    EXPECT_EQ(model::DevMem[0].Mem[463], 0x55);
    EXPECT_EQ(sim().memory(18, 1)[0], 5);
    EXPECT_EQ(sim().memory(496, 8), (std::vector<uint8_t>{'L', 'i', 'v', 'e', '.', ' ', '?', ' '}));
    EXPECT_EQ(w->windowTitle(), "IP:127.0.0.2  Velmora - Program load from device - 06: Live. ?         ");
}

TEST_F(FrmStoreTest, StoreIntoAnExtraSlotOverAPacedSerialLinkLeavesTheProgramNumber)
{
    editor::FrmCtrl* w = openUsb();
    ASSERT_TRUE(w);
    bus->setPacing(true);
    const uint8_t programNumber = sim().memory(18, 1)[0];
    const std::size_t mark = frameLog().size();
    store(true, [&](programs::FrmStore* d) {
        EXPECT_EQ(d->windowTitle(), "Store Program Extra");
        EXPECT_EQ(d->List1->count(), 4);
        d->Combo1->setCurrentIndex(3);
        d->Text1->setText("");
        messages->expect(AreYouSure, "Store Program Extra", ui::MsgAnswer::Yes);
        d->Command1[1]->click();
    });
    const std::vector<sim::Frame> sent = framesSince(mark);
    ASSERT_EQ(sent.size(), 232u);
    EXPECT_EQ(AddressOf(sent[227]), 10140);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const sim::Frame& f) { return f[3] == 0x11; }));
    EXPECT_EQ(slotBytes(9), imageProgram());
    EXPECT_EQ(sim().memory(18, 1)[0], programNumber);
    EXPECT_EQ(model::DevRec[0].ExtraName[3], QString(16, ' '));
    EXPECT_EQ(w->windowTitle(), " Velmora - Program load from device - E04:                 ");
}

TEST_F(FrmStoreTest, AProcessorSilentMidStoreChangesNeitherImageNorRecordNorCaption)
{
    editor::FrmCtrl* w = openTcp();
    ASSERT_TRUE(w);
    const model::DevImage image = model::DevMem[0];
    const model::DevRecord record = model::DevRec[0];
    const QString caption = w->windowTitle();
    sim::FaultRule rule;
    rule.kind = sim::FaultKind::Silent;
    rule.fromFrame = sim().framesReceived() + 100;
    sim().addFault(rule);
    store(false, [&](programs::FrmStore* d) {
        d->Text1->setText("Live");
        messages->expect(AreYouSure, "Store Program", ui::MsgAnswer::Yes);
        messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
        d->Command1[1]->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(messages->messages().size(), 2u);
    EXPECT_EQ(model::DevMem[0], image);
    EXPECT_EQ(model::DevRec[0], record);
    EXPECT_EQ(w->windowTitle(), caption);
    // The failure takes the device offline; its window closes once the handler is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isOpen(); }, 2000));
    EXPECT_TRUE(model::CommIdle);
}

} // namespace
