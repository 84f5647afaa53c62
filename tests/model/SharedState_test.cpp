// One reset returns every piece of shared state to its start values.
#include "SystemFixture.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Reset.h"

using namespace model;

class SharedStateTest : public testing_support::SystemFixture {};

TEST_F(SharedStateTest, ResetRestoresTheStartValues)
{
    // Each assignment moves one piece of shared state away from its start value, so the single
    // reset below has to undo all of them.
    CommIdle = false;
    TxInhibit = AutoOffline = CommEnabled = Updating = NoPlot = true;
    DevOffline[3] = EditorOpen[3] = true;
    CtrlWindowCount = 2;
    CurIP = {127, 0, 0, 1};
    NomAtt[7][0] = 99;
    CurDev = 9;
    InitCfg.ComPort = 4;
    DevMem[2].Mem[0] = 1;
    DevMemStore[2].SysMem[16] = 1;
    DevRec[2].CurProgName = "x";
    LevelByp[2][15] = 1;
    ChannelName[2][0] = "Kick";
    StereoLinkIn[2][3] = true;

    // The checks after the reset also cover state this test never changed, such as CurRS485ID,
    // which must come back as 1.
    ResetAllState();

    EXPECT_TRUE(CommIdle);
    EXPECT_FALSE(TxInhibit || AutoOffline || CommEnabled || Updating || NoPlot);
    EXPECT_FALSE(DevOffline[3] || EditorOpen[3]);
    EXPECT_EQ(CtrlWindowCount, -1);
    EXPECT_EQ(CurRS485ID, 1);
    EXPECT_EQ(CurIP, (std::array<int16_t, 4>{192, 168, 0, 1}));
    // Row 7 of NomAtt returns to the same eight entries that the automixer tests take as
    // NomAttStart.
    EXPECT_EQ(NomAtt[7], (std::array<uint8_t, 8>{0, 30, 48, 60, 70, 78, 85, 90}));
    EXPECT_EQ(CurDev, 0);
    // These four checks compare whole values with default-constructed ones, so any field the reset
    // leaves behind makes them fail.
    EXPECT_EQ(InitCfg, InitConfig{});
    EXPECT_EQ(DevMem[2], DevImage{});
    EXPECT_EQ(DevMemStore[2], DevImage{});
    EXPECT_EQ(DevRec[2], DevRecord{});
    EXPECT_EQ(LevelByp[2][15], 0);
    EXPECT_TRUE(ChannelName[2][0].isEmpty());
    EXPECT_FALSE(StereoLinkIn[2][3]);
}

TEST_F(SharedStateTest, AFlagGuardRestoresTheFlagOnEveryWayOut)
{
    {
        // A guard sets its flag to the given value while it is alive and puts back the earlier
        // value when its scope ends.
        FlagGuard busy(CommIdle, false);
        FlagGuard updating(Updating, true);
        EXPECT_FALSE(CommIdle);
        EXPECT_TRUE(Updating);
    }
    EXPECT_TRUE(CommIdle);
    EXPECT_FALSE(Updating);
    // Here the scope is left by an exception, which shows that the earlier value is also put back
    // during stack unwinding.
    try {
        FlagGuard inhibit(TxInhibit, true);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(TxInhibit);
}
