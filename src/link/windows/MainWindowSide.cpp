// The main window as the device windows reach it.
#include "link/windows/MainWindowSide.h"

namespace devlink {
namespace {
MainWindowSide* mainSide = nullptr;
} // namespace

void SetMainWindowSide(MainWindowSide* side)
{
    mainSide = side;
}
MainWindowSide* MainSide()
{
    return mainSide;
}

} // namespace devlink
