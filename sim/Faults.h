// Fault injection: rules that make a processor go silent, answer late,
// garble its reply or drop its TCP connection, and the pure decision of what
// happens to the reply of the n-th frame it receives.
#pragma once

#include "Frame.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class FaultKind {
    Silent,        // no reply
    Delay,         // reply after `delayMs`
    GarbleShort,   // only the first few bytes of the reply
    GarbleContent, // a reply of the right length whose bytes are wrong
    Drop,          // close the TCP connection instead of answering (serial: no reply)
};

struct FaultRule {
    FaultKind kind = FaultKind::Silent;
    // Applies from the frame with this number on (frames count from 1 per
    // processor, over all its connections); Drop applies to that frame only.
    unsigned fromFrame = 1;
    std::optional<std::uint8_t> command; // only frames with this command
    unsigned delayMs = 0;

    // "silent", "silent@5", "silent:0x12", "delay=300", "delay=300@2:0x0E",
    // "garble=short", "garble=content@4", "drop@10". Empty on a bad text.
    static std::optional<FaultRule> parse(const std::string& text);
};

// What a transport does with one frame's reply.
struct Outcome {
    std::vector<std::uint8_t> bytes; // empty: nothing is sent
    std::chrono::milliseconds delay{0};
    bool drop = false;
};

// Applies the rules to the reply (if any) of frame number `n`.
Outcome applyFaults(const std::vector<FaultRule>& rules, unsigned n, std::uint8_t command,
                    const std::optional<Frame>& reply);

} // namespace sim
