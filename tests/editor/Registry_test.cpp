// Editors in the main window's device area, as a person meets them: closed
// through their own title bar, window menu and Ctrl+F4, what a close gives
// back to the toolbar and the panel, and where they open.
#include "EditorFixture.h"
#include "app/MDIFrmMain.h"
#include "link/windows/FrmDevice.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "ui/controls/Figures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

using namespace testing_support;
using app::MDIFrmMain;

namespace {

const QString AreYouSure = "            Are you sure ? ";

class HostedEditorTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        main = std::make_unique<MDIFrmMain>();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        EditorFixture::TearDown();
    }

    // The panel's Edit, clicked: the slot's editor, open.
    editor::FrmCtrl* edit(int slot)
    {
        devlink::FrmDevice* panel = devlink::DevPanel[slot];
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        QTest::mouseClick(panel->Label2, Qt::LeftButton);
        editor::FrmCtrl* w = editor::DevWindow(slot);
        EXPECT_TRUE(w && w->isOpen() && frameOf(w));
        return w;
    }

    // A device listed in `slot` on TCP/IP at 127.0.0.(2 + slot), not connected, with its panel.
    void listOffline(int slot)
    {
        model::CurConnType = model::ConnTcp;
        model::CurIP = {127, 0, 0, int16_t(2 + slot)};
        devlink::AddDeviceRecord(slot);
        devlink::ShowDevice(slot);
    }

    static QMdiSubWindow* frameOf(editor::FrmCtrl* w)
    {
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }

    // A button of the title bar as the style lays it out; empty when the bar has none.
    static QRect titleButton(QMdiSubWindow* sub, QStyle::SubControl button)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.titleBarFlags = sub->windowFlags();
        bar.titleBarState = sub->windowState();
        bar.subControls = QStyle::SC_All;
        bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
        return sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, button, sub);
    }

    // A person's click on a title bar button: the pointer comes to it first,
    // which is what lights the button up for the click.
    static void clickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button)
    {
        const QRect place = titleButton(sub, button);
        ASSERT_TRUE(place.isValid());
        QMouseEvent arrive(QEvent::MouseMove, place.center(), sub->mapToGlobal(place.center()), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sub, &arrive);
        QTest::mouseClick(sub, Qt::LeftButton, {}, place.center());
    }

    void expectClosed(editor::FrmCtrl* w, int slot)
    {
        EXPECT_FALSE(w->isOpen());
        EXPECT_FALSE(frameOf(w)->isVisible());
        EXPECT_FALSE(w->Timer1.isActive());
        EXPECT_FALSE(model::EditorOpen[slot]);
        EXPECT_EQ(model::CtrlWindowCount, -1);
        EXPECT_EQ(model::DevWindowHandle[slot], model::NoWindowHandle);
        EXPECT_FALSE(model::CtrlBusy);
        EXPECT_TRUE(model::CommIdle);
        EXPECT_EQ(devlink::DevPanel[slot]->Label2->palette().color(QPalette::WindowText),
                  devlink::PanelBlack);
        EXPECT_EQ(editor::DevWindow(slot), w); // kept for the run
        EXPECT_TRUE(messages->allConsumed());
    }

    // The window lies whole inside the part of the device area in view.
    static bool wholeInView(QMdiSubWindow* sub)
    {
        return QRect(QPoint(), sub->mdiArea()->viewport()->size()).contains(sub->geometry());
    }

    std::unique_ptr<MDIFrmMain> main;
};

} // namespace

TEST_F(HostedEditorTest, TheCloseButtonAsksRefusesWhileBusyAndClosesOnYes)
{
    connectProcessor(0, "127.0.0.2");
    devlink::ShowDevice(0);
    editor::FrmCtrl* w = edit(0);
    ASSERT_TRUE(w);
    QMdiSubWindow* sub = frameOf(w);
    EXPECT_TRUE(titleButton(sub, QStyle::SC_TitleBarMinButton).isValid());
    EXPECT_FALSE(titleButton(sub, QStyle::SC_TitleBarMaxButton).isValid());

    model::CommIdle = false; // an operation runs
    messages->expect("Please wait the last requested operation to be accomplished", "Close window");
    clickTitleButton(sub, QStyle::SC_TitleBarCloseButton);
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(model::CtrlBusy);
    model::CommIdle = true;

    model::CurDev = 7;
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::No);
    clickTitleButton(sub, QStyle::SC_TitleBarCloseButton);
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(model::CtrlWindowCount, 0);
    EXPECT_EQ(model::CurDev, 0);
    EXPECT_FALSE(model::CtrlBusy);

    const std::size_t mark = frameLog().size();
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::Yes);
    clickTitleButton(sub, QStyle::SC_TitleBarCloseButton);
    expectClosed(w, 0);
    EXPECT_TRUE(framesSince(mark).empty());
    EXPECT_EQ(model::DeviceTable[0].State, 1); // still connected

    // Opened again, it loads afresh.
    EXPECT_EQ(edit(0), w);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(model::CtrlWindowCount, 0);
}

TEST_F(HostedEditorTest, TheWindowMenuAndCtrlF4CloseThroughTheSameQuestion)
{
    listOffline(1);
    editor::FrmCtrl* w = edit(1);
    ASSERT_TRUE(w);
    QMdiSubWindow* sub = frameOf(w);

    // The menu behind the title bar's icon, and its Close.
    clickTitleButton(sub, QStyle::SC_TitleBarSysMenu);
    QMenu* menu = sub->systemMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    QAction* close = nullptr;
    for (QAction* action : menu->actions())
        if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
            close = action;
    ASSERT_TRUE(close && close->isVisible() && close->isEnabled());
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::No);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(messages->allConsumed());

    clickTitleButton(sub, QStyle::SC_TitleBarSysMenu);
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::Yes);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    expectClosed(w, 1);

    // Ctrl+F4 in the editor's own window.
    ASSERT_EQ(edit(1), w);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->DeviceArea()->setActiveSubWindow(sub);
    w->SSTab1->setFocus();
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::Yes);
    QTest::keyClick(w->SSTab1, Qt::Key_F4, Qt::ControlModifier);
    expectClosed(w, 1);
}

TEST_F(HostedEditorTest, AnOfflineProcessorsEditorClosesWithoutAQuestion)
{
    connectProcessor(0, "127.0.0.2");
    devlink::ShowDevice(0);
    editor::FrmCtrl* w = edit(0);
    ASSERT_TRUE(w);

    // The processor stops answering: the frame sender takes it offline and
    // closes its editor once the click's handler has returned.
    sim().addFault(DropAt(sim().framesReceived() + 1));
    messages->expect("Device @ IP:127.0.0.2 will be disconnected", "Communication problem");
    QTest::mouseClick(w->Check1[0], Qt::LeftButton);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(model::DevOffline[0]);
    expectClosed(w, 0);

    // Opened again on the offline processor, its close button asks nothing either.
    ASSERT_EQ(edit(0), w);
    clickTitleButton(frameOf(w), QStyle::SC_TitleBarCloseButton);
    expectClosed(w, 0);
}

TEST_F(HostedEditorTest, EditBeforeConnectThenCloseFreesTheToolbarAndThePanel)
{
    // A processor listed from the last run and not connected yet.
    server = std::make_unique<sim::TcpServer>(std::make_shared<sim::Station>(), "127.0.0.2", 0);
    comm::CommSettings().tcpPort = server->port();
    listOffline(0);
    devlink::FrmDevice& panel = *devlink::DevPanel[0];
    editor::FrmCtrl* w = edit(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label19->text(), "Status: Offline");
    const auto enabled = [this](int button) { return main->Command1[button]->isEnabled(); };

    main->Timer7_Timer();
    for (int button : {MDIFrmMain::LoadProjectCmd, MDIFrmMain::RemoveDeviceCmd, MDIFrmMain::ConnectAllCmd,
                       MDIFrmMain::ConnectionCmd})
        EXPECT_FALSE(enabled(button)) << button;
    QTest::mouseClick(panel.Label1, Qt::LeftButton); // Connect, refused without a word
    EXPECT_EQ(model::DeviceTable[0].State, 0);
    EXPECT_TRUE(server->log().received().empty());

    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::Yes);
    clickTitleButton(frameOf(w), QStyle::SC_TitleBarCloseButton);
    expectClosed(w, 0);
    main->Timer7_Timer();
    for (int button : {MDIFrmMain::LoadProjectCmd, MDIFrmMain::RemoveDeviceCmd, MDIFrmMain::ConnectAllCmd})
        EXPECT_TRUE(enabled(button)) << button;
    EXPECT_FALSE(enabled(MDIFrmMain::ConnectionCmd)); // a device is listed

    QTest::mouseClick(panel.Label1, Qt::LeftButton); // Connect
    EXPECT_EQ(model::DeviceTable[0].State, 1);
    EXPECT_EQ(panel.Label1->text(), "Disconnect");

    // Remove Device empties the list, and the connection type can be chosen again.
    messages->expect("              Are you sure?", "Remove device(s)", ui::MsgAnswer::Yes);
    QTest::mouseClick(main->Command1[MDIFrmMain::RemoveDeviceCmd], Qt::LeftButton);
    main->Timer7_Timer();
    EXPECT_TRUE(enabled(MDIFrmMain::ConnectionCmd));
    EXPECT_FALSE(model::DeviceTable[0].Used);
}

TEST_F(HostedEditorTest, OnAScreenSmallerThanAnEditorTheMainWindowIsMaximisedAndTheAreaScrolls)
{
    const QSize screen = main->screen()->availableGeometry().size();
    const QSize editorSize = editor::HostedEditorSize();
    ASSERT_TRUE(screen.width() < editorSize.width() || screen.height() < editorSize.height())
        << "this test needs a screen smaller than an editor";
    EXPECT_TRUE(main->isMaximized());

    listOffline(0);
    editor::FrmCtrl* w = edit(0);
    ASSERT_TRUE(w);
    QMdiSubWindow* sub = frameOf(w);
    EXPECT_EQ(sub->size(), editorSize);
    EXPECT_GE(sub->x(), 0);
    EXPECT_GE(sub->y(), 0);
    QMdiArea* area = main->DeviceArea();
    QScrollBar* across = area->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([across] { return across->isVisible(); }));
    EXPECT_EQ(sub->x(), 0); // wider than the area: at its left edge
    across->setValue(across->maximum());
    EXPECT_LE(sub->geometry().right(), area->viewport()->width() - 1); // the right edge comes into view
    across->setValue(0);
    EXPECT_EQ(sub->x(), 0);
}

// Run on a screen of their own that holds an editor (see tests/CMakeLists.txt).
TEST_F(HostedEditorTest, OnAWideScreenTheDefaultMainWindowHoldsEveryEditorWhole)
{
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_TRUE(screen.width() >= 1280 && screen.height() >= 900) << "this test needs a wide screen";
    EXPECT_FALSE(main->isMaximized());
    EXPECT_LE(main->width(), screen.width());
    EXPECT_LE(main->height(), screen.height());

    listOffline(0);
    listOffline(1);
    devlink::ArrangeDeviceWindows();
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        editor::FrmCtrl* w = edit(slot);
        ASSERT_TRUE(w);
        EXPECT_EQ(frameOf(w)->size(), editor::HostedEditorSize());
        EXPECT_TRUE(wholeInView(frameOf(w)))
            << frameOf(w)->geometry().x() << "," << frameOf(w)->geometry().y();
    }
    QMdiArea* area = main->DeviceArea();
    QCoreApplication::processEvents(); // the area lays out its scroll bars
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    // Dragged partly out of the area, the window reopens whole inside it.
    QMdiSubWindow* sub = frameOf(editor::DevWindow(0));
    sub->move(-300, 200);
    messages->expect(AreYouSure, "Close window", ui::MsgAnswer::Yes);
    clickTitleButton(sub, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(edit(0));
    EXPECT_TRUE(wholeInView(sub)) << sub->x() << "," << sub->y();
}

// A picture of a connected editor in a main window of the default size, for
// a person to look at, when VELMORA_SHOTS names a folder.
TEST_F(HostedEditorTest, WideScreenPicture)
{
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP();
    connectProcessor(0, "127.0.0.2");
    devlink::ShowDevice(0);
    editor::FrmCtrl* w = edit(0);
    ASSERT_TRUE(w);
    w->SetTab(0);
    for (int n = 0; n < 5; ++n) // meters and LEDs with readings
        w->Timer1_Timer(0);
    QDir().mkpath(folder);
    QCoreApplication::processEvents(); // the area lays out its scroll bars
    EXPECT_TRUE(main->grab().save(folder + "/editor-in-main-window.png"));
}
