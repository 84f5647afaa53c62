// The start-up globals and their start values.
#include "model/Globals.h"

#include "model/Reset.h"

namespace model {

const std::array<QString, ModelCount> ModelNames{QStringLiteral(" Velmora "), QStringLiteral(" Velmora ")};

const QString& ModelName(int modelIndex)
{
    return ModelNames[modelIndex >= 0 && modelIndex < ModelCount ? modelIndex : 0];
}

QString AppDir;
InitConfig InitCfg;
int16_t CurConnType;
std::array<std::array<uint8_t, NomAttCount>, SlotCount> NomAtt;
int16_t CurRS485ID;
std::array<int16_t, 4> CurIP;
int16_t CtrlWindowCount;
DeviceList ProjectTable;
std::array<int16_t, SlotCount> ModelIndex;
int16_t CurDev;
int16_t PanelDev;
int16_t NewPanelDev;
int16_t NickDev;
int16_t OpenDevIndex;
bool PortFound;
int16_t FoundPort;
QString PortName;

namespace {
void ResetGlobals()
{
    AppDir.clear();
    InitCfg = {};
    CurConnType = 0;
    NomAtt.fill(NomAttStart);
    CurRS485ID = 1;
    CurIP = {192, 168, 0, 1};
    CtrlWindowCount = -1;
    ProjectTable = {};
    ModelIndex = {};
    CurDev = PanelDev = NewPanelDev = NickDev = OpenDevIndex = 0;
    PortFound = false;
    FoundPort = 0;
    PortName.clear();
}

// Static-init order: the start values must hold before any test resets.
const ResetHook hook([] { ResetGlobals(); });
const bool started = (ResetGlobals(), true);
} // namespace

} // namespace model
