// A processor as a transport sees it: the processor, its fault rules and its
// frame count behind one lock, so a transport thread can answer frames while
// a test reads or changes the processor.
#pragma once

#include "Faults.h"
#include "Processor.h"

#include <mutex>
#include <vector>

namespace sim {

class Station {
public:
    explicit Station(Processor processor = Processor{}) : processor_(std::move(processor)) {}

    // Counts the frame, lets the processor act on it and applies the fault
    // rules to its reply. Faults change only the reply: the processor still
    // acts on a frame it does not answer.
    Outcome exchange(const Frame& request);

    void addFault(const FaultRule& rule);
    void clearFaults();
    unsigned framesReceived() const;

    // Runs f(Processor&) under the lock and returns its result.
    template <class F> auto with(F&& f)
    {
        std::lock_guard lock(mutex_);
        return f(processor_);
    }

    std::vector<std::uint8_t> memory(int address, int count) const;
    std::array<std::uint8_t, addr::ProgramSize> workingProgram() const;

private:
    mutable std::mutex mutex_;
    Processor processor_;
    std::vector<FaultRule> faults_;
    unsigned frames_ = 0;
};

} // namespace sim
