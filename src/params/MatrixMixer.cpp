// Crosspoint bytes and frames of the mixing matrix, and the routing Reset.
#include "params/MatrixMixer.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace params {

namespace {
constexpr uint8_t OffBit = 128;
constexpr uint8_t LevelBits = 127;

size_t CrosspointByte(int k)
{
    return static_cast<size_t>(model::MemMix.at(static_cast<size_t>(k)));
}

int CrosspointIndex(int i, int o)
{
    if (i < 0 || i > 7 || o < 0 || o > 7)
        throw std::out_of_range("crosspoint out of range");
    return 8 * o + i;
}
} // namespace

devlink::Request SetMixLevel(model::DevImage& image, int i, int o, int position, bool boxTicked)
{
    const int k = CrosspointIndex(i, o);
    const int level = MixLevelMax - std::clamp(position, 0, MixLevelMax);
    image.Mem[CrosspointByte(k)] = static_cast<uint8_t>(level + (boxTicked ? 0 : OffBit));
    return devlink::MixPointRequest(image, k);
}

devlink::Request SetMixOn(model::DevImage& image, int k, bool ticked)
{
    uint8_t& byte = image.Mem[CrosspointByte(k)];
    byte = static_cast<uint8_t>((byte & LevelBits) | (ticked ? 0 : OffBit));
    return devlink::MixPointRequest(image, k);
}

int SelectedOutput(const std::array<bool, 8>& selected)
{
    const auto first = std::find(selected.begin(), selected.end(), true);
    return first == selected.end() ? 0 : static_cast<int>(first - selected.begin());
}

int MixPosition(uint8_t crosspoint)
{
    return MixLevelMax - std::min<int>(crosspoint & LevelBits, MixLevelMax);
}

std::array<int, 8> MixPositionsOfOutput(const model::DevImage& image, int o)
{
    std::array<int, 8> positions{};
    for (int i = 0; i < 8; ++i)
        positions[static_cast<size_t>(i)] = MixPosition(image.Mem[CrosspointByte(CrosspointIndex(i, o))]);
    return positions;
}

QString MixLevelTextOf(int position)
{
    return model::MixLevelText[static_cast<size_t>(MixLevelMax - std::clamp(position, 0, MixLevelMax))];
}

std::optional<int> MixLevelEntry(const QString& typed)
{
    QString text = typed;
    text.remove(QLatin1Char('d')).remove(QLatin1Char('B'));
    const auto x = model::ParseNumber(text);
    if (!x)
        return std::nullopt;
    return static_cast<int>(model::NearestInt(-std::clamp(*x, -30.0, 0.0)));
}

SetStatus ResetRouting(int slot, model::DevImage& image, const std::function<void(int k)>& shown)
{
    // Step 2k switches crosspoint k off with its old level; step 2k + 1 sets it
    // off at 0 dB. Both take the crosspoint as off whatever its box showed, so
    // no frame ever carries a live crosspoint at a level it did not have.
    return SendSteps(slot, 128, [&](int step) {
        const int k = step / 2;
        const devlink::Request request =
            step % 2 == 0 ? SetMixOn(image, k, false) : SetMixLevel(image, k % 8, k / 8, 0, false);
        if (shown)
            shown(k);
        return request;
    });
}

} // namespace params
