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

// The data folder: the current directory at start.
extern QString AppDir;

// The record kept in init.cfg.
struct InitConfig {
    int16_t ComPort = 0;  // serial port number 1..32, 0 none
    QString Reserved;     // never set by the system
    int16_t ConnType = 0; // mirrors CurConnType
    bool operator==(const InitConfig&) const = default;
};
extern InitConfig InitCfg;

// Connection type of the open project: 0 USB, 1 RS485, any other TCP/IP.
extern int16_t CurConnType;

// Whether the links of this run are serial: every link has the project's type.
inline bool SerialLinkInUse()
{
    return IsSerialType(CurConnType);
}

// Automixer N.O.M attenuation table per slot, in 0.1 dB steps.
inline constexpr int NomAttCount = 8;
inline constexpr std::array<uint8_t, NomAttCount> NomAttStart{0, 30, 48, 60, 70, 78, 85, 90};
extern std::array<std::array<uint8_t, NomAttCount>, SlotCount> NomAtt;

// ID and IP offered for the next device added.
extern int16_t CurRS485ID;
extern std::array<int16_t, 4> CurIP;

// -1 while no editor window is open; +1 per opened, -1 per closed window.
extern int16_t CtrlWindowCount;

// The device records a project file was read into.
extern DeviceList ProjectTable;

// Model index per slot, from the processor's identify answer.
extern std::array<int16_t, SlotCount> ModelIndex;

// Slots handed between windows.
extern int16_t CurDev;       // the slot the setters work on
extern int16_t PanelDev;     // the panel loaded, activated or operated last
extern int16_t NewPanelDev;  // the slot a panel is about to be opened for
extern int16_t NickDev;      // the slot the nick-name dialog edits
extern int16_t OpenDevIndex; // the slot whose editor window is being opened

// COM-port search result.
extern bool PortFound;
extern int16_t FoundPort;
// The serial port opened last, "COM" & n.
extern QString PortName;

} // namespace model
