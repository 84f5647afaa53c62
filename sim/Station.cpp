// A processor with its faults, shared between a transport and the tests.
#include "Station.h"

namespace sim {

Outcome Station::exchange(const Frame& request)
{
    std::lock_guard lock(mutex_);
    // The count goes up before the processor sees the frame, so the fault rules get this frame's
    // own number, starting at 1.
    ++frames_;
    const auto reply = processor_.handle(request);
    return applyFaults(faults_, frames_, commandOf(request), reply);
}

void Station::addFault(const FaultRule& rule)
{
    std::lock_guard lock(mutex_);
    faults_.push_back(rule);
}

void Station::clearFaults()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
}

unsigned Station::framesReceived() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::uint8_t> Station::memory(int address, int count) const
{
    std::lock_guard lock(mutex_);
    // The bytes are read under one lock, so they form a single snapshot that no answered frame can
    // change halfway. A count of zero or less gives an empty vector.
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < count; ++k)
        bytes.push_back(processor_.at(address + k));
    return bytes;
}

std::array<std::uint8_t, addr::ProgramSize> Station::workingProgram() const
{
    std::lock_guard lock(mutex_);
    return processor_.workingProgram();
}

} // namespace sim
