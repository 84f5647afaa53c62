// One call that returns every piece of shared run-time state to its start
// values. Each owner of shared state registers its own reset next to the state.
#pragma once

#include <functional>

namespace model {

// Runs every registered reset. Test fixtures call it before each test.
void ResetAllState();

// Registers a reset at static-initialisation time:
//   static const model::ResetHook hook([] { Flags = {}; });
struct ResetHook {
    explicit ResetHook(std::function<void()> reset);
};

} // namespace model
