// Starting the real program while it already runs: the second start shows
// its message and ends, the first stays.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath("../velmora");
}

// Offscreen, in the given data folder and runtime folder, with every message
// answered and logged by the program's test switch.
void prepare(QProcess& process, const QString& dataDir, const QString& runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    env.insert("VELMORA_TEST_ANSWER_MESSAGES", "1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dataDir);
    process.setProgram(programPath());
}

} // namespace

TEST(SecondLaunch, TheSecondStartShowsItsMessageAndEndsWhileTheFirstStays)
{
    ASSERT_TRUE(QFileInfo::exists(programPath())) << qPrintable(programPath());
    QTemporaryDir data;
    QTemporaryDir runtime;
    QProcess first;
    prepare(first, data.path(), runtime.path());
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    // The first start listens once its guard holds the lock.
    const QString socket = QDir(runtime.path()).filePath("velmora-editor.socket");
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(socket); }, 20000));

    QProcess second;
    prepare(second, data.path(), runtime.path());
    second.start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("message: Error|... duplicate instance."));

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}
