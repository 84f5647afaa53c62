// The splash start: language id and decimal comma, display scale, screen
// size, data folder and the hand-over to the main window.
#include "SystemFixture.h"
#include "app/MDIFrmMain.h"
#include "app/ModCountry.h"
#include "app/frmSplash.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "model/Tables.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace testing_support;

TEST(ModCountry, LanguageIdsDecideTheDecimalComma)
{
    struct Case {
        const char* id;
        int comma;
    };
    const Case cases[] = {{"0407", 1}, {"0409", 0}, {"041c", 1}, {"041C", 0}, {"040c", 0},
                          {"0416", 0}, {"0816", 1}, {"042a", 1}, {"", 0}};
    // The lookup matches text exactly: "041c" has a decimal comma but "041C" does not. An empty id
    // gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(app::DecimalCommaFor(c.id), c.comma) << c.id;
    // The list holds 83 entries but only 81 distinct ones, so two entries are repeated; size()
    // counts them twice.
    EXPECT_EQ(app::CommaLocales().size(), 83);
    EXPECT_EQ(QSet<QString>(app::CommaLocales().begin(), app::CommaLocales().end()).size(), 81);
}

TEST(ModCountry, QtLocalesGiveThePlatformLanguageIds)
{
    struct Case {
        const char* locale;
        const char* id;
    };
    const Case cases[] = {
        {"de_DE", "0407"},      {"en_US", "0409"}, {"en_GB", "0809"},
        {"fr_FR", "040c"},      {"fr_BE", "080c"}, {"pt_BR", "0416"},
        {"pt_PT", "0816"},      {"de_AT", "0c07"}, {"sr_Latn_RS", "081a"},
        {"sr_Cyrl_RS", "0c1a"}, {"es_AR", "2c0a"}, {"de_BE", "0407"}, // no entry: the language's first
        {"sw_KE", ""},                                                // unknown language
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::LanguageIdOf(QLocale(c.locale)), c.id) << c.locale;
    EXPECT_EQ(app::GetLocaleString(0, 2), "");
}

TEST(Splash, SmallScreenWarning)
{
    struct Case {
        int width, height;
        bool warn;
    };
    const Case cases[] = {{640, 480, true},   {800, 600, false}, {1024, 768, false},
                          {1024, 480, false}, {700, 768, false}, {799, 599, true}};
    // A warning needs both dimensions short: 1024x480 and 700x768 pass, while 799x599 warns.
    for (const Case& c : cases)
        EXPECT_EQ(app::ScreenTooSmall(c.width, c.height), c.warn) << c.width << "x" << c.height;
}

class SplashTest : public SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // The guard's lock lives in the runtime folder: a private one per test.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    // Each test gets its own runtime folder, so the single-instance lock of one test cannot block
    // the next.
    QTemporaryDir runtime;
};

TEST_F(SplashTest, LoadSetsTheStartValuesAndTheTimerHandsOverToTheMainWindow)
{
    app::SingleInstance guard;
    app::frmSplash splash(guard);
    // Form_Load fills in the data folder and version and starts the 2-second timer. Firing
    // Timer1_Timer by hand stops that timer, hides the splash and shows the main window.
    ASSERT_TRUE(splash.Form_Load());
    EXPECT_EQ(model::AppDir, dataDir());
    EXPECT_EQ(model::ProgramVersion, "V1.1.1");
    EXPECT_TRUE(splash.Timer1.isActive());
    EXPECT_EQ(splash.Timer1.interval(), 2000);
    splash.show();

    splash.Timer1_Timer();
    EXPECT_FALSE(splash.Timer1.isActive());
    EXPECT_FALSE(splash.isVisible());
    ASSERT_TRUE(splash.mainWindow);
    EXPECT_TRUE(splash.mainWindow->isVisible());
    EXPECT_EQ(splash.mainWindow->windowTitle(), "Velmora");
    // The splash only holds a guarded pointer to the main window, so the test deletes the window
    // itself.
    delete splash.mainWindow.data();
}

TEST_F(SplashTest, ASecondGuardInTheSameProcessSeesTheFirst)
{
    app::SingleInstance first;
    app::SingleInstance second;
    // The first guard takes the lock. The second, in the same process, then reports that another
    // instance runs.
    EXPECT_FALSE(first.AnotherRuns());
    EXPECT_TRUE(second.AnotherRuns());
}
