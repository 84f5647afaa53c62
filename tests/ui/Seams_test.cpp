// The seams answer from the test's script and log what the system showed.
#include "SystemFixture.h"
#include "seams/Seams.h"

#include <gtest/gtest-spi.h>

using namespace ui;
using testing_support::SystemFixture;

class SeamsTest : public SystemFixture {};

TEST_F(SeamsTest, MessagesAreAnsweredFromTheScriptAndLogged)
{
    // Expectations are used in order, each giving the answer ShowMessage returns; the second one's
    // empty title still matches the call titled Project.
    messages->expect("            Are you sure ? ", "Close window", MsgAnswer::No)
        .expect("Saved", "", MsgAnswer::Ok);
    EXPECT_EQ(
        ShowMessage("            Are you sure ? ", "Close window", MsgIcon::Question, MsgButtons::YesNo),
        MsgAnswer::No);
    EXPECT_EQ(ShowMessage("Saved", "Project", MsgIcon::Information), MsgAnswer::Ok);
    ASSERT_EQ(messages->messages().size(), 2u);
    EXPECT_EQ(messages->messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages->messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages->messages()[1].title, "Project");
}

TEST_F(SeamsTest, AnUnexpectedMessageFailsTheTest)
{
    // A message with no scripted expectation records a non-fatal failure whose text contains
    // "unexpected message", which the macro catches and checks.
    EXPECT_NONFATAL_FAILURE(ShowMessage("Surprise", "Oops"), "unexpected message");
}

TEST_F(SeamsTest, FileDialogsReturnTheScriptedPathOrCancel)
{
    // Scripted choices are used in call order: the save dialog receives the path, and the open
    // dialog receives the cancel, which comes back as an empty optional.
    dialogs->choose(dataPath("Project/a.vpj")).cancel();
    const auto chosen = SaveFileDialog("", "file project (*.vpj)|*.vpj", dataPath("Project"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dataPath("Project/a.vpj"));
    EXPECT_FALSE(OpenFileDialog("", "file project (*.vpj)|*.vpj", dataPath("Project")).has_value());
    ASSERT_EQ(dialogs->requests().size(), 2u);
    EXPECT_TRUE(dialogs->requests()[0].save);
    EXPECT_FALSE(dialogs->requests()[1].save);
    EXPECT_EQ(dialogs->requests()[1].filter, "file project (*.vpj)|*.vpj");
}

TEST_F(SeamsTest, PausesAreRecordedInsteadOfWaited)
{
    // Pause returns at once; each requested duration is logged in order and added to the total.
    Pause(3000);
    Pause(20);
    EXPECT_EQ(pauses->pauses(), (std::vector<int>{3000, 20}));
    EXPECT_EQ(pauses->total(), 3020);
}
