// External-signal configuration: three frames, then the record.
#include "programs/ExtSignals.h"

#include "link/OfflineGuard.h"
#include "model/DevRecord.h"
#include "model/Flags.h"
#include "seams/Seams.h"

#include <stdexcept>

namespace programs {

namespace {

const QString Title = QStringLiteral("Configure");

model::DevRecord& Record(int dev)
{
    // An index that is not a device slot throws instead of reaching the arrays.
    if (!model::IsSlot(dev))
        throw std::out_of_range("device slot");
    return model::DevRec[dev];
}

std::optional<int> WithinList(double value, int count)
{
    // Only a whole number within 0..count-1 counts. With count 8, 3.0 gives 3, while 2.5, -1 or 8
    // give nothing.
    if (value >= 0 && value < count && value == int(value))
        return int(value);
    return std::nullopt;
}

bool WithinList(std::optional<int> value, int count)
{
    return value && *value >= 0 && *value < count;
}

} // namespace

std::optional<int> RecordedExtMode(int dev)
{
    return WithinList(Record(dev).ExtMode, ExtModeCount);
}

std::optional<int> RecordedExtPriority(int dev)
{
    return WithinList(Record(dev).ExtPriority, ExtPriorityCount);
}

std::array<devlink::Request, 3> ExtSignalFrames(uint8_t mask, int mode, int priority)
{
    return {devlink::ExtModeRequest(uint8_t(mode)), devlink::ExtPriorityRequest(uint8_t(priority)),
            devlink::ExtSignalMaskRequest(mask)};
}

bool RefuseExtSignals(int dev, std::optional<int> mode, std::optional<int> priority)
{
    // The selection check comes first, so an unchosen mode or priority is reported even on an
    // offline device.
    if (!WithinList(mode, ExtModeCount) || !WithinList(priority, ExtPriorityCount)) {
        ui::ShowMessage(QStringLiteral("Choose the active mode and the priority first"), Title,
                        ui::MsgIcon::Exclamation);
        return true;
    }
    return devlink::RefuseWhenOffline(dev, Title);
}

Outcome ConfigureExtSignals(int dev, uint8_t mask, std::optional<int> mode, std::optional<int> priority)
{
    model::DevRecord& rec = Record(dev);
    if (RefuseExtSignals(dev, mode, priority))
        return Outcome::Refused;
    // CommIdle stays false while the three frames go out, and the guard resets it on every return.
    const model::FlagGuard busy(model::CommIdle, false);
    // RefuseExtSignals has already required both values to be present and in range before they are
    // read here.
    if (!SendAll(dev, ExtSignalFrames(mask, *mode, *priority)))
        return Outcome::Failed;
    // The record changes only after all three frames have succeeded; a failure leaves the previous
    // settings.
    rec.ExtMode = *mode;
    rec.ExtPriority = *priority;
    rec.ExtSignalMask = mask;
    return Outcome::Done;
}

} // namespace programs
