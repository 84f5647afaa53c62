// Automixer bytes, texts and frames.
#include "params/AutoMixer.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/SliderIndex.h"
#include "seams/Seams.h"

#include <algorithm>
#include <stdexcept>

namespace params {

devlink::Request SetAutoMixerActive(model::DevImage& image, bool active)
{
    image.Mem[model::MemAmActive] = active ? 1 : 0;
    // The request is built from the image, so the byte has to be stored first.
    return devlink::AmActiveRequest(image);
}

devlink::Request StoreAutoMixerMode(model::DevImage& image, int mode)
{
    image.Mem[model::MemAmMode] = static_cast<uint8_t>(mode);
    return devlink::AmModeRequest(image);
}

SetStatus SetAutoMixerOption(int slot, model::DevImage& image, int mode)
{
    const SetStatus status = SendRequest(slot, StoreAutoMixerMode(image, mode));
    // The pause follows only a status that Succeeded accepts; otherwise the status returns at
    // once.
    if (Succeeded(status))
        ui::Pause(50); // the processor switches modes before it takes the next frame
    return status;
}

int AutoMixerModeOption(uint8_t mode)
{
    // Any byte other than 0, such as 2 or 255, shows as gain sharing.
    return mode == 0 ? 0 : 1;
}

devlink::Request SetGainSharingLevel(model::DevImage& image, int position)
{
    // The level is the third gain-sharing byte; the release and attack bytes before it stay as
    // they are.
    image.Mem[model::MemGainShare + 2] = static_cast<uint8_t>(IndexOf(position, GainShareMax));
    return devlink::AmGainShareRequest(image);
}

int GainSharingPosition(uint8_t level)
{
    return PositionOf(level, GainShareMax);
}

QString GainSharingLevelText(int position)
{
    // Index k reads k / 2 - 12 dBu: 24 gives 0, 23 gives -0.5, 0 gives -12.
    return model::NumberText(IndexOf(position, GainShareMax) / 2.0 - 12);
}

QString NomEntryText(int j)
{
    // Entry 15 reads -1.5; entry 0 gives -0, which NumberText shows as "0".
    return model::NumberText(-std::clamp(j, 0, NomEntryMax) / 10.0);
}

int NomEntryOf(uint8_t attenuation)
{
    return std::min<int>(attenuation, NomEntryMax);
}

int NomChoice(const NomTable& entries, int k, int chosen)
{
    if (k < 0 || k > 7)
        throw std::out_of_range("N.O.M entry out of range");
    int entry = chosen;
    // With neighbours 10 and 11 around box 1 and chosen 15, the upper neighbour lowers it to 10,
    // then the lower raises it to 11.
    if (k < 7 && entry >= entries[static_cast<size_t>(k + 1)])
        entry = entries[static_cast<size_t>(k + 1)] - 1;
    if (k > 0 && entry <= entries[static_cast<size_t>(k - 1)])
        entry = entries[static_cast<size_t>(k - 1)] + 1;
    // A table from a processor that is not increasing can push past the list.
    return std::clamp(entry, 0, NomEntryMax);
}

bool NomStorePending(const NomTable& edited, const NomTable& stored)
{
    return edited != stored;
}

devlink::Request StoreNomTable(NomTable& nomAtt, const NomTable& edited)
{
    nomAtt = edited;
    return devlink::NomTableRequest(nomAtt);
}

} // namespace params
