// The automixer: on/off, mode, the gain-sharing level and the N.O.M
// attenuation table. The N.O.M and gain-sharing times go out unchanged from
// the image (devlink::AmNomTimesRequest, devlink::AmGainShareRequest).
#pragma once

#include "link/CommandData.h"
#include "model/DevImage.h"
#include "params/SetStatus.h"

#include <QString>
#include <array>
#include <cstdint>

namespace params {

using NomTable = std::array<uint8_t, 8>; // attenuation index j (-j/10 dB) for N.O.M = 1..8

// The "Active" box: stores 1 (ticked) or 0 and returns the on/off frame.
devlink::Request SetAutoMixerActive(model::DevImage& image, bool active);

// Stores the mode byte (0 N.O.M, 1 gain sharing; program apply passes the stored
// byte as it is) and returns the mode frame.
devlink::Request StoreAutoMixerMode(model::DevImage& image, int mode);
// Stores and sends the mode; unless the exchange failed it then waits 50 ms,
// also when nothing was sent.
SetStatus SetAutoMixerOption(int slot, model::DevImage& image, int mode);
// The option a mode byte shows: 0 N.O.M for 0, 1 gain sharing for any other byte.
int AutoMixerModeOption(uint8_t mode);

// Gain-sharing level slider (0..24, 0 at the top): stores 24 - position and
// returns the gain-sharing frame (with the two unchanged time bytes).
inline constexpr int GainShareMax = 24;
devlink::Request SetGainSharingLevel(model::DevImage& image, int position);
// The slider position of a level byte; a byte beyond 24 (the factory program
// holds 49) shows at the top.
int GainSharingPosition(uint8_t level);
// The level a position shows in dBu: "0", "-0.5" .. "-12".
QString GainSharingLevelText(int position);

// N.O.M attenuation lists: entry j (0..200) reads -j/10 ("0", "-0.1" .. "-20").
inline constexpr int NomEntryMax = 200;
QString NomEntryText(int j);
// The list entry a stored attenuation shows; beyond 200 it shows 200.
int NomEntryOf(uint8_t attenuation);
// The entry box k keeps when `chosen` is picked in it: the table stays strictly
// increasing, so it goes one below box k + 1 or one above box k - 1 where it
// would meet them (the lower neighbour decides last); bounded to 0..200.
int NomChoice(const NomTable& entries, int k, int chosen);
// True while the edited table differs from the stored one ("Store" red).
bool NomStorePending(const NomTable& edited, const NomTable& stored);
// "Store": the edited table becomes the slot's NomAtt row; returns its frame.
devlink::Request StoreNomTable(NomTable& nomAtt, const NomTable& edited);

} // namespace params
