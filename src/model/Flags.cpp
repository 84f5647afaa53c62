// The shared run-time flags and their start values.
#include "model/Flags.h"

#include "model/Reset.h"

namespace model {

bool CommEnabled;
bool TxInhibit;
bool CommFail;
bool CommError;
bool TxDone;
bool AutoOffline;

bool CommIdle = true;
bool CtrlBusy;
bool Updating;
bool ToolbarBusy;
bool TransferFlag;
bool NoPlot;
bool SkipBracket;
bool SkipLevelFrame;
bool RemovingDevices;

std::array<bool, SlotCount> DevOffline{};
std::array<bool, SlotCount> EditorOpen{};
std::array<bool, SlotCount> ScanFound{};
std::array<bool, SlotCount> NotFound{};

namespace {
const ResetHook hook([] {
    CommEnabled = TxInhibit = CommFail = CommError = TxDone = AutoOffline = false;
    CommIdle = true;
    CtrlBusy = Updating = ToolbarBusy = TransferFlag = NoPlot = false;
    SkipBracket = SkipLevelFrame = RemovingDevices = false;
    DevOffline = {};
    EditorOpen = {};
    ScanFound = {};
    NotFound = {};
});
} // namespace

} // namespace model
