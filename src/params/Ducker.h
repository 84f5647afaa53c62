// The ducker: up to four priority inputs, and the hold, release, attack,
// gating threshold and attenuation sliders of its window.
#pragma once

#include "link/CommandData.h"
#include "model/DevImage.h"
#include "params/SetStatus.h"

#include <QString>
#include <array>
#include <cstdint>

namespace params {

using PriorityBoxes = std::array<bool, 8>; // Check8: input i ticked

// Bit i for every ticked box.
uint8_t PriorityMask(const PriorityBoxes& ticked);

// Ticking box k is refused while four or more other boxes are ticked; the box
// is then unticked again and the message below is shown. Unticking never is.
inline constexpr int MaxPriorityInputs = 4;
bool PriorityTickRefused(const PriorityBoxes& ticked, int k);
inline const QString MaxPriorityText = QStringLiteral("Max input select is 4");
inline const QString MaxPriorityTitle = QStringLiteral("Priority Input Channel");

// "Confirm": stores the mask of the boxes and returns the priority frame, also
// when the mask has not changed.
devlink::Request SetDuckerPriority(model::DevImage& image, const PriorityBoxes& ticked);

// "Confirm" is red while the boxes differ from the stored mask, and after a
// Confirm whose exchange failed: the processor does not hold the mask then,
// although the image does.
bool ConfirmPending(const PriorityBoxes& ticked, const model::DevImage& image, SetStatus lastConfirm);

// Window sliders (position 0 at the top), each storing maximum - position and
// returning its frame: hold 0..99, release and attack 0..47 (which: 0 release,
// 1 attack), gating threshold 0..44, attenuation 0..80.
inline constexpr int DuckHoldMax = 99;
inline constexpr int DuckTimeMax = 47;
inline constexpr int DuckThresholdMax = 44;
inline constexpr int DuckAttenuationMax = 80;
devlink::Request SetDuckerHold(model::DevImage& image, int position);
devlink::Request SetDuckerTime(model::DevImage& image, int which, int position);
devlink::Request SetDuckerThreshold(model::DevImage& image, int position);
devlink::Request SetDuckerAttenuation(model::DevImage& image, int position);

// Texts of the slider positions: hold "10" .. "1000" ms, times from
// DuckTimeTable, threshold "-44" .. "0" and attenuation "-80" .. "0" dB.
QString DuckHoldText(int position);
QString DuckTimeText(int position);
QString DuckLevelText(int position, int maximum); // threshold or attenuation

} // namespace params
