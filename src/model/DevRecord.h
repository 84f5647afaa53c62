// The editor record of one processor: the values as the editor shows them
// (dB, Hz, flags, names), one record per device slot.
#pragma once

#include "model/DeviceTable.h"

#include <QString>
#include <array>
#include <cstdint>

namespace model {

struct DevRecord {
    // Output equaliser, band j = 5o + b.
    std::array<double, 40> BandGain{};
    std::array<double, 40> BandFreq{};
    std::array<double, 40> BandQ{};
    std::array<double, 40> BandByp{};
    // Bands 0..2 of the input shown in the input-equaliser window.
    std::array<double, 3> InBandGain{};
    std::array<double, 3> InBandFreq{};
    std::array<double, 3> InBandQ{};
    std::array<double, 3> InBandByp{};
    double DelayUnit = 0; // 0 time, 1 distance
    std::array<double, 8> DelayCoarse{};
    std::array<double, 8> DelayFine{};
    std::array<double, 16> XoFreq{}; // filter 2o high-pass, 2o + 1 low-pass
    std::array<double, 16> XoType{};
    double ProgramNo = 0;
    std::array<double, 8> FbkEqSel{};
    std::array<double, 8> FbkOn{};
    std::array<double, 8> MicLine{}; // 0 Mic, 1 Line
    std::array<double, 16> Gain{};   // dB, 0..7 inputs, 8..15 outputs
    std::array<double, 16> Mute{};
    std::array<double, 16> Phase{};
    std::array<double, 8> Balanced{};
    std::array<double, 2> Master{}; // input gain in percent, output volume in dB
    double LockFP = 0;
    std::array<double, 6> SlotStored{}; // 85 when the program slot holds a program
    std::array<double, 4> ExtraStored{};
    std::array<QString, 6> ProgName;
    std::array<QString, 4> ExtraName;
    QString CurProgName;
    double ExtProgram = 0;
    std::array<double, 4> SwitchBit{};
    std::array<double, 10> SwitchMask{};
    double SwitchPreset = 0;
    double SwitchLink = 0;
    double ExtPriority = 0;
    double ExtMode = 0;
    double ExtSignalMask = 0;
    double WallPanelMode = 0; // 0 Manual, 1 Automatic
    std::array<int16_t, 8> NgOn{};

    bool operator==(const DevRecord&) const = default;
};

// Per slot, the record of that processor.
extern std::array<DevRecord, SlotCount> DevRec;

} // namespace model
