// Dynamics texts and typed entries on the start-up tables and the quantisers.
#include "params/DynamicsValues.h"

#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Quantisers.h"

#include <algorithm>

namespace params {

namespace {
template <class Table> const auto& Bounded(const Table& table, int index)
{
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}
} // namespace

QString ThresholdText(int index)
{
    return model::NumberText(Bounded(model::ThrTable, index));
}
QString RatioText(int index)
{
    return Bounded(model::RatioTable, index);
}
QString KneeText(int index)
{
    return QString::number(std::clamp(index, 0, KneeMax));
}
QString ReleaseText(int index)
{
    return Bounded(model::RelTable, index);
}
QString AttackText(int index)
{
    return Bounded(model::AttTable, index);
}

std::optional<int> ThresholdEntry(const QString& typed)
{
    const auto t = model::ParseNumber(typed);
    if (!t)
        return std::nullopt;
    // The box shows the snapped value and the position is computed from what
    // the box then reads, so the slider lands exactly on the shown step.
    const QString shown = model::NumberText(SnapThreshold(std::clamp(*t, -33.8, 14.2)));
    const double readBack = model::ParseNumber(shown).value_or(0);
    return std::clamp(static_cast<int>(model::NearestInt(71 - 5 * readBack)), 0, ThresholdMax);
}

std::optional<int> RatioEntry(const QString& typed)
{
    const auto v = model::ParseNumber(typed.section(QLatin1Char(':'), 0, 0));
    if (!v)
        return std::nullopt;
    const int n = *v > 32 ? 32 : *v < 1 ? 1 : static_cast<int>(model::NearestInt(*v));
    return 32 - n;
}

std::optional<int> KneeEntry(const QString& typed)
{
    const auto v = model::ParseNumber(typed);
    if (!v)
        return std::nullopt;
    return KneeMax - static_cast<int>(model::NearestInt(std::clamp(*v, 0.0, 100.0)));
}

std::optional<int> ReleaseEntry(const QString& typed)
{
    const auto v = model::ParseNumber(typed);
    if (!v)
        return std::nullopt;
    return TimeMax - IndexRelease(*v);
}

std::optional<int> AttackEntry(const QString& typed)
{
    const auto v = model::ParseNumber(typed);
    if (!v)
        return std::nullopt;
    return TimeMax - IndexAttack(*v);
}

} // namespace params
