// Channel names: the six name bytes of each channel in the image, the frames
// that carry them, the names of a linked stereo pair derived from its left
// name, and the texts the editor shows. Names are single bytes (Latin-1).
#pragma once

#include "params/FramePlan.h"

#include <QString>
#include <array>
#include <utility>

namespace params {

using NameRow = std::array<QString, 16>; // a slot's ChannelName row, 0..7 inputs, 8..15 outputs
using PairRow = std::array<bool, 4>;     // a slot's StereoLinkIn row

// The name as the image can hold it: a character without a single byte becomes "?".
QString SingleByteName(const QString& name);

// Pads `name` (changed in place, after SingleByteName) with blanks to six
// characters and writes its first six bytes into name slot k of the image.
void StoreChannelName(model::DevImage& image, QString& name, int k);

// The six characters of name slot k as the image holds them.
QString NameFromImage(const model::DevImage& image, int k);

// The left and right names of a stereo pair whose left input is named `left`.
std::pair<QString, QString> PairNames(const QString& left);

// When pair k is linked, names inputs 2k and 2k + 1 from the left name.
void SetLinkNames(NameRow& names, const PairRow& linked, int k);

// What a caption shows of a name: without its leading and trailing blanks.
QString NameCaption(const QString& name);

// An input's link box is green in Line mode, yellow in Mic mode.
bool InputIsLine(const model::DevImage& image, int i);

// The step tag of the last frame of channel ch's name: once it has completed,
// the name's captions follow.
constexpr int NameSent(int ch)
{
    return 100 + ch;
}

// The names of pair k (derived when linked), stored and sent, left then right.
FramePlan PairNamesPlan(model::DevImage& image, NameRow& names, const PairRow& linked, int k);

// All four pairs' names derived, then all sixteen names stored and sent.
FramePlan ChannelNamesPlan(model::DevImage& image, NameRow& names, const PairRow& linked);

} // namespace params
