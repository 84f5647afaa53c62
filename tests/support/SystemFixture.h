// The base fixture of every test that touches shared state: all state back to
// its start values, a fresh temporary data folder as the current directory,
// and the three seams answered by recorders.
#pragma once

#include "Recorders.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

class SystemFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary data folder (also the current directory during the test).
    QString dataDir() const { return tempDir_->path(); }
    QString dataPath(const QString& relative) const { return QDir(dataDir()).filePath(relative); }

    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileDialogRecorder> dialogs;
    std::unique_ptr<PauseRecorder> pauses;

private:
    std::unique_ptr<QTemporaryDir> tempDir_;
    QString previousDir_;
};

} // namespace testing_support
