// Frequency texts shared by the equaliser bands and the crossover filters:
// the limits a typed frequency is held to and the frequency an image holds.
#pragma once

#include "model/DevImage.h"

#include <QString>

namespace params {

inline constexpr int LowestFrequency = 20;
inline constexpr int HighestFrequency = 20000;

// A typed frequency above 20000 Hz becomes "20000", one below 20 Hz "20";
// any other text stays as typed.
QString ClampFrequencyText(const QString& text);

// The 16-bit frequency stored high byte first at Mem(addr), Mem(addr + 1), as
// it is: an image from a file or a processor may hold any value.
int StoredFrequency(const model::DevImage& image, int addr);

// The stored frequency held to 20..20000 Hz, where it becomes a text or a graph position.
int BoundedFrequency(const model::DevImage& image, int addr);

} // namespace params
