// "COMn" maps to ports/COMn first, then /dev/ttyUSB, ttyACM, ttyS of n-1.
#include "CommTestSupport.h"
#include "comm/PortNames.h"

#include <QFile>

class PortNamesTest : public CommFixture {
protected:
    void touch(const QString& relative)
    {
        QFile file(dataPath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(PortNamesTest, OneRuleFromNameToPath)
{
    touch("dev/ttyUSB0");
    touch("dev/ttyACM0");
    touch("dev/ttyACM1");
    touch("dev/ttyS1");
    touch("dev/ttyS2");
    touch("dev/ttyS31");
    touch("dev/ttyUSB4");
    mapPort(5, dataPath("dev/ttyS2"));
    mapPort(7, dataPath("nowhere")); // a dangling link still wins

    const struct {
        const char* name;
        const char* path; // relative to the data folder; nullptr: unmapped
    } cases[] = {
        {"COM1", "dev/ttyUSB0"}, // USB before ACM
        {"COM2", "dev/ttyACM1"}, // ACM before S
        {"COM3", "dev/ttyS2"},   //
        {"COM4", nullptr},       // nothing at index 3
        {"COM5", "ports/COM5"},  // the ports/ link before /dev/ttyUSB4
        {"COM7", "ports/COM7"},  //
        {"COM32", "dev/ttyS31"}, // the highest port
        {"COM33", nullptr},      // beyond the highest
        {"COM0", nullptr},       //
        {"COM01", nullptr},      // no leading zero: the name is the number's text
        {"com1", nullptr},       //
        {"COM 1", nullptr},      //
        {"COM1/../x", nullptr},  // nothing but the number reaches the path
        {"LPT1", nullptr},       //
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = comm::ResolvePortName(c.name);
        if (c.path) {
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(*path, dataPath(c.path));
        } else {
            EXPECT_FALSE(path.has_value()) << path->toStdString();
        }
    }
}

TEST_F(PortNamesTest, TheDataFolderSettingMovesThePortsFolder)
{
    QDir(dataDir()).mkpath("other/ports");
    touch("other/ports/COM9");
    EXPECT_FALSE(comm::ResolvePortName("COM9").has_value());
    comm::CommSettings().dataFolder = dataPath("other");
    EXPECT_EQ(comm::ResolvePortName("COM9"), dataPath("other/ports/COM9"));
}
