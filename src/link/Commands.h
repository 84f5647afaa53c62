// The command codes of the processor link: the byte a request frame carries
// after its address byte.
#pragma once

#include <cstdint>

// The link layer's namespace is devlink, not link: POSIX declares a function
// ::link in <unistd.h>, which every Qt header pulls in, and a namespace of the
// same name cannot live beside it.
namespace devlink {

// Serial links run at 57600 baud, 8N1.
inline constexpr int SerialBaud = 57600;

// Link and identity.
inline constexpr uint8_t CmdProbe = 0x00;
inline constexpr uint8_t CmdIdentify = 0x39;
inline constexpr uint8_t CmdReadNet = 0x19;
inline constexpr uint8_t CmdSetNet = 0x1C;
inline constexpr uint8_t CmdReadUid = 0xB1;
inline constexpr uint8_t CmdReadMac = 0xB2;
inline constexpr uint8_t CmdReadDevName = 0x28;
inline constexpr uint8_t CmdSetupMode = 0x3C;
inline constexpr uint8_t CmdDisconnect = 0x0F;
inline constexpr uint8_t CmdExitSerial = 0x8F;
inline constexpr uint8_t CmdExitTcp = 0x9F;
// Nothing sends it; on a serial link the frame sender treats it as CmdExitSerial.
inline constexpr uint8_t CmdExitSerialAlias = 0x80;

// Memory.
inline constexpr uint8_t CmdReadMem8 = 0x0E;
inline constexpr uint8_t CmdReadMem1 = 0x10;
inline constexpr uint8_t CmdWriteMem1 = 0x11;
inline constexpr uint8_t CmdWriteMem4 = 0x18;
inline constexpr uint8_t CmdRecallProgram = 0x1B;
inline constexpr uint8_t CmdNomTable = 0x6A;

// Status and meters.
inline constexpr uint8_t CmdStatus = 0x12;
inline constexpr uint8_t CmdInMeters = 0x55;
inline constexpr uint8_t CmdOutMeters = 0x56;
inline constexpr uint8_t CmdLimMeters = 0x37;
inline constexpr uint8_t CmdCompMeters = 0x38;
inline constexpr uint8_t CmdReadRunState = 0x2A;

// Channel parameters.
inline constexpr uint8_t CmdChannelLevel = 0x01;
inline constexpr uint8_t CmdGain = 0x34;
inline constexpr uint8_t CmdMaster = 0x16;
inline constexpr uint8_t CmdEqBand = 0x05;
inline constexpr uint8_t CmdCrossover = 0x04;
inline constexpr uint8_t CmdOutDelay = 0x02;
inline constexpr uint8_t CmdOutCompressor = 0x03;
inline constexpr uint8_t CmdOutLimiter = 0x07;
inline constexpr uint8_t CmdMixPoint = 0x08;
inline constexpr uint8_t CmdMicLineMask = 0x0D;
inline constexpr uint8_t CmdFbkOnMask = 0x15;
inline constexpr uint8_t CmdFbkEqMask = 0x1D;
inline constexpr uint8_t CmdBalancedMask = 0x1F;
inline constexpr uint8_t CmdInputFilter = 0x4A;
inline constexpr uint8_t CmdNoiseGate = 0x60;

// System parameters.
inline constexpr uint8_t CmdFbkDeviation = 0x06;
inline constexpr uint8_t CmdPhantom = 0x14;
inline constexpr uint8_t CmdPanelLock = 0x4B;
inline constexpr uint8_t CmdBulkBracket = 0x1E;
inline constexpr uint8_t CmdAmActive = 0x61;
inline constexpr uint8_t CmdAmMode = 0x62;
inline constexpr uint8_t CmdAmNomTimes = 0x63;
inline constexpr uint8_t CmdAmGainShare = 0x64;
inline constexpr uint8_t CmdDuckPriority = 0x66;
inline constexpr uint8_t CmdDuckHold = 0x67;
inline constexpr uint8_t CmdDuckTimes = 0x68;
inline constexpr uint8_t CmdDuckLevels = 0x69;
inline constexpr uint8_t CmdSwitchMask = 0x1A;
inline constexpr uint8_t CmdSwitchPreset = 0x3D;
inline constexpr uint8_t CmdSwitchLink = 0x3E;
inline constexpr uint8_t CmdExtPriority = 0x29;
inline constexpr uint8_t CmdExtMode = 0x2C;
inline constexpr uint8_t CmdExtSignalMask = 0x2D;

} // namespace devlink
