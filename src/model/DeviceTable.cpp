// The device table, the frame addresses and the ID text.
#include "model/DeviceTable.h"

#include "model/Reset.h"

namespace model {

DeviceList DeviceTable;
std::array<int, SlotCount> DevId{};

namespace {
const ResetHook hook([] {
    DeviceTable = {};
    DevId = {};
});
} // namespace

QString FormatId(int n)
{
    const QString digits = QString::number(n);
    return n < 10 ? "0" + digits : digits;
}

} // namespace model
