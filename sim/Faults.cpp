// Fault rules: parsing and the decision per frame.
#include "Faults.h"

#include <cerrno>
#include <cstdlib>

namespace sim {
namespace {

// Uses base 0, so "12", "0x0C" and "014" are all accepted. It rejects empty text, trailing
// characters, range errors and values above max. It also rejects a leading sign, since strtoul
// would otherwise turn "-1" into a huge value.
bool parseNumber(const std::string& text, unsigned long max, unsigned long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || errno != 0 || v > max || text[0] == '-' || text[0] == '+')
        return false;
    out = v;
    return true;
}

// A rule with a command filter skips frames carrying any other command. Drop fires on its frame
// alone, so "drop@10" touches only frame 10. Every other kind fires from its frame on, so
// "silent@5" touches frames 5, 6 and so on.
bool applies(const FaultRule& r, unsigned n, std::uint8_t command)
{
    if (r.command && *r.command != command)
        return false;
    return r.kind == FaultKind::Drop ? n == r.fromFrame : n >= r.fromFrame;
}

} // namespace

// Suffixes are peeled off from the right: first ":command", then "@frame", then "=value". For
// "delay=300@2:0x0E" this gives command 0x0E and fromFrame 2, leaving "delay=300". Text written in
// another order fails, because the colon part would then swallow the '@' part.
std::optional<FaultRule> FaultRule::parse(const std::string& text)
{
    FaultRule rule;
    std::string rest = text;
    unsigned long v = 0;
    if (const auto colon = rest.find(':'); colon != std::string::npos) {
        if (!parseNumber(rest.substr(colon + 1), 255, v))
            return std::nullopt;
        rule.command = static_cast<std::uint8_t>(v);
        rest.resize(colon);
    }
    if (const auto at = rest.find('@'); at != std::string::npos) {
        // Frame 0 is refused because frames count from 1.
        if (!parseNumber(rest.substr(at + 1), 0xFFFFFFFFul, v) || v == 0)
            return std::nullopt;
        rule.fromFrame = static_cast<unsigned>(v);
        rest.resize(at);
    }
    std::string value;
    if (const auto eq = rest.find('='); eq != std::string::npos) {
        value = rest.substr(eq + 1);
        rest.resize(eq);
    }
    if (rest == "silent" && value.empty()) {
        rule.kind = FaultKind::Silent;
    } else if (rest == "drop" && value.empty()) {
        rule.kind = FaultKind::Drop;
    } else if (rest == "delay" && parseNumber(value, 600000, v)) {
        rule.kind = FaultKind::Delay;
        rule.delayMs = static_cast<unsigned>(v);
    } else if (rest == "garble" && (value == "short" || value == "content")) {
        rule.kind = value == "short" ? FaultKind::GarbleShort : FaultKind::GarbleContent;
    } else {
        return std::nullopt;
    }
    return rule;
}

// Matching rules act in list order on one copy of the reply, so their effects add up. Two matching
// "delay=300" and "delay=200" rules give 500 ms, and a garble after "silent" has no bytes left.
// With no reply the bytes stay empty, but delay and drop are still set.
Outcome applyFaults(const std::vector<FaultRule>& rules, unsigned n, std::uint8_t command,
                    const std::optional<Frame>& reply)
{
    Outcome out;
    if (reply)
        out.bytes.assign(reply->begin(), reply->end());
    for (const auto& r : rules) {
        if (!applies(r, n, command))
            continue;
        switch (r.kind) {
        case FaultKind::Silent:
            out.bytes.clear();
            break;
        case FaultKind::Drop:
            out.bytes.clear();
            out.drop = true;
            break;
        case FaultKind::Delay:
            out.delay += std::chrono::milliseconds(r.delayMs);
            break;
        case FaultKind::GarbleShort:
            // Keeps only the first 7 of a 13-byte reply.
            if (out.bytes.size() > 7)
                out.bytes.resize(7);
            break;
        case FaultKind::GarbleContent:
            // Every byte inverted: wrong start, letter, end and data alike.
            for (auto& b : out.bytes)
                b = static_cast<std::uint8_t>(~b);
            break;
        }
    }
    return out;
}

} // namespace sim
