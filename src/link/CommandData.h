// The one place that knows which image bytes each command carries: every
// request's command code and eight data bytes, built from a program image and
// an index. No I/O here; the frame sender puts the result on the wire.
#pragma once

#include "link/Commands.h"
#include "model/DevImage.h"

#include <array>
#include <cstdint>

namespace devlink {

using FrameData = std::array<uint8_t, 8>;

struct Request {
    uint8_t Cmd = 0;
    FrameData Data{};
    bool operator==(const Request&) const = default;
};

// Indexes: ch channel 0..15, i input 0..7, o output 0..7, j output band
// 5o + b, f crossover filter 2o (+1 for the low-pass), k crosspoint 8o + i.
// An index outside its range is a programming error and throws std::out_of_range.

// Channel parameters.
Request ChannelLevelRequest(const model::DevImage& image, int ch);
Request GainRequest(const model::DevImage& image, int ch);
Request MasterRequest(const model::DevImage& image, int k);
Request EqBandRequest(const model::DevImage& image, int j);
// Band b (0..2) of input i, from the Mic set when mic is true, else the Line set.
Request InEqBandRequest(const model::DevImage& image, int i, int b, bool mic);
Request CrossoverRequest(const model::DevImage& image, int f);
Request OutDelayRequest(const model::DevImage& image, int o);
// part: 0 threshold, ratio, knee or bypass; 1 release; 2 attack.
Request OutCompressorRequest(const model::DevImage& image, int o, int part);
Request OutLimiterRequest(const model::DevImage& image, int o);
Request MixPointRequest(const model::DevImage& image, int k);
Request MicLineMaskRequest(const model::DevImage& image, int i);
Request FbkOnMaskRequest(const model::DevImage& image, int i);
Request FbkEqMaskRequest(const model::DevImage& image, int i);
Request BalancedMaskRequest(const model::DevImage& image, int i);
Request InputFilterRequest(const model::DevImage& image, int i);
Request NoiseGateRequest(const model::DevImage& image, int i);

// System parameters from the image.
Request FbkDeviationRequest(const model::DevImage& image);
Request PhantomRequest(const model::DevImage& image);
Request AmActiveRequest(const model::DevImage& image);
Request AmModeRequest(const model::DevImage& image);
Request AmNomTimesRequest(const model::DevImage& image);
Request AmGainShareRequest(const model::DevImage& image);
Request DuckPriorityRequest(const model::DevImage& image);
Request DuckHoldRequest(const model::DevImage& image);
Request DuckTimesRequest(const model::DevImage& image);
Request DuckLevelsRequest(const model::DevImage& image);
// The stereo-pair mask, written into the processor's working program.
Request StereoMaskRequest(const model::DevImage& image);

// System parameters that travel as one value in Data7.
Request PanelLockRequest(uint8_t lock);
Request SwitchMaskRequest(uint8_t mask);
Request SwitchPresetRequest(uint8_t preset);
Request SwitchLinkRequest(uint8_t link);
Request ExtPriorityRequest(uint8_t priority);
Request ExtModeRequest(uint8_t mode);
Request ExtSignalMaskRequest(uint8_t mask);
// phase 0 before and 1 after a change of several frames.
Request BulkBracketRequest(uint8_t phase);

// Memory; addresses are device addresses (Mem n lies at 64 + n).
Request ReadMem8Request(int address);
Request ReadMem1Request(int address);
Request WriteMem1Request(int address, uint8_t value);
Request WriteMem4Request(int address, const std::array<uint8_t, 4>& bytes);
Request RecallProgramRequest(uint8_t program);
Request NomTableRequest(const std::array<uint8_t, 8>& attenuation);

// Link and identity.
Request ProbeRequest(bool tcp);
Request IdentifyRequest(bool comSearch);
Request ReadNetRequest();
// One of the two frames of an item: first is the first frame.
Request SetNetIdRequest(uint8_t id, bool first);
Request SetNetIpRequest(const std::array<uint8_t, 4>& ip, bool dhcp, bool first);
Request ReadUidRequest(uint8_t half);
Request ReadMacRequest();
Request ReadDevNameRequest(uint8_t offset);
Request SetupModeRequest(uint8_t automatic);
Request PlainRequest(uint8_t cmd); // every data byte 0: status, meters, disconnect, exit

} // namespace devlink
