// Registry of the resets of shared state.
#include "model/Reset.h"

#include <vector>

namespace model {
namespace {
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

ResetHook::ResetHook(std::function<void()> reset)
{
    Resets().push_back(std::move(reset));
}

void ResetAllState()
{
    for (const auto& reset : Resets())
        reset();
}

} // namespace model
