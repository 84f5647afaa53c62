// Fresh state, data folder and recorders for each test.
#include "SystemFixture.h"

#include "model/Reset.h"

namespace testing_support {

void SystemFixture::SetUp()
{
    tempDir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(tempDir_->isValid());
    QDir(dataDir()).mkpath("preset");
    QDir(dataDir()).mkpath("Project");
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dataDir());
    model::ResetAllState();
    messages = std::make_unique<MessageRecorder>();
    dialogs = std::make_unique<FileDialogRecorder>();
    pauses = std::make_unique<PauseRecorder>();
}

void SystemFixture::TearDown()
{
    // Destroying the recorders reports what was announced but never came.
    messages.reset();
    dialogs.reset();
    pauses.reset();
    model::ResetAllState();
    QDir::setCurrent(previousDir_);
    tempDir_.reset();
}

} // namespace testing_support
