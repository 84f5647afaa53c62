// The globals the main window sets at start-up and the dialogs hand to each
// other: titles, the connection settings, the offered ID and IP, the slots the
// panels and dialogs work on, and the per-slot model index.
#pragma once

#include "model/DeviceTable.h"

#include <QString>
#include <array>
#include <cstdint>

namespace model {

// Product title with one blank on each side.
inline const QString TitleText = QStringLiteral(" Velmora ");
inline const QString ProgramVersion = QStringLiteral("V1.1.1");

// Model names by model index; both models carry the product title.
inline constexpr int ModelCount = 2;
extern const std::array<QString, ModelCount> ModelNames;

// The model name for a model index reported by a processor; an index outside
// the table (a byte from the wire) gives the first name.
const QString& ModelName(int modelIndex);

// The record kept in init.cfg.
struct InitConfig {
    int16_t ComPort = 0;  // serial port number 1..32, 0 none
    QString Reserved;     // never set by the system
    int16_t ConnType = 0; // mirrors CurConnType
    bool operator==(const InitConfig&) const = default;
};

// Automixer N.O.M attenuation table per slot, in 0.1 dB steps.
inline constexpr int NomAttCount = 8;
inline constexpr std::array<uint8_t, NomAttCount> NomAttStart{0, 30, 48, 60, 70, 78, 85, 90};
using NomAttTable = std::array<std::array<uint8_t, NomAttCount>, SlotCount>;
NomAttTable StartNomAtt();

// The globals live in one struct with their start values, so that a reset (and
// a global added later) can never miss one; each is reached by its own name.
struct GlobalState {
    // The data folder: the current directory at start.
    QString AppDir;
    InitConfig InitCfg;
    // Connection type of the open project: 0 USB, 1 RS485, any other TCP/IP.
    int16_t CurConnType = 0;
    NomAttTable NomAtt = StartNomAtt();

    // ID and IP offered for the next device added.
    int16_t CurRS485ID = 1;
    std::array<int16_t, 4> CurIP{192, 168, 0, 1};

    // -1 while no editor window is open; +1 per opened, -1 per closed window.
    int16_t CtrlWindowCount = -1;

    // The device records a project file was read into.
    DeviceList ProjectTable{};

    // Model index per slot, from the processor's identify answer.
    std::array<int16_t, SlotCount> ModelIndex{};

    // Slots handed between windows.
    int16_t CurDev = 0;       // the slot the setters work on
    int16_t PanelDev = 0;     // the panel loaded, activated or operated last
    int16_t NewPanelDev = 0;  // the slot a panel is about to be opened for
    int16_t NickDev = 0;      // the slot the nick-name dialog edits
    int16_t OpenDevIndex = 0; // the slot whose editor window is being opened

    // COM-port search result.
    bool PortFound = false;
    int16_t FoundPort = 0;
    // The serial port opened last, "COM" & n.
    QString PortName;
};
extern GlobalState Globals;

inline QString& AppDir = Globals.AppDir;
inline InitConfig& InitCfg = Globals.InitCfg;
inline int16_t& CurConnType = Globals.CurConnType;
inline NomAttTable& NomAtt = Globals.NomAtt;
inline int16_t& CurRS485ID = Globals.CurRS485ID;
inline std::array<int16_t, 4>& CurIP = Globals.CurIP;
inline int16_t& CtrlWindowCount = Globals.CtrlWindowCount;
inline DeviceList& ProjectTable = Globals.ProjectTable;
inline std::array<int16_t, SlotCount>& ModelIndex = Globals.ModelIndex;
inline int16_t& CurDev = Globals.CurDev;
inline int16_t& PanelDev = Globals.PanelDev;
inline int16_t& NewPanelDev = Globals.NewPanelDev;
inline int16_t& NickDev = Globals.NickDev;
inline int16_t& OpenDevIndex = Globals.OpenDevIndex;
inline bool& PortFound = Globals.PortFound;
inline int16_t& FoundPort = Globals.FoundPort;
inline QString& PortName = Globals.PortName;

// Whether the links of this run are serial: every link has the project's type.
inline bool SerialLinkInUse()
{
    return IsSerialType(CurConnType);
}

} // namespace model
