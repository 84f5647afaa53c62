// Shared set-up of the communication layer tests: a temp data folder whose
// ports/ maps COM names, and an empty device folder so that nothing of the
// machine's own serial ports is ever reached.
#pragma once

#include "SystemFixture.h"
#include "comm/Settings.h"

#include <QDir>
#include <QFile>

class CommFixture : public testing_support::SystemFixture {
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        QDir(dataDir()).mkpath("ports");
        QDir(dataDir()).mkpath("dev");
        comm::CommSettings().deviceFolder = dataPath("dev");
    }

    // ports/COMn -> target
    void mapPort(int n, const QString& target)
    {
        ASSERT_TRUE(QFile::link(target, dataPath(QStringLiteral("ports/COM%1").arg(n))));
    }
};
