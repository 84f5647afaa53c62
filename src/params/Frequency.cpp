// Frequency limits and stored frequencies.
#include "params/Frequency.h"

#include "model/Numbers.h"

#include <algorithm>

namespace params {

QString ClampFrequencyText(const QString& text)
{
    const std::optional<double> f = model::ParseNumber(text);
    // Text that is no number, or a number within 20..20000 such as "440.5", is returned exactly as
    // typed.
    if (f && *f > HighestFrequency)
        return QString::number(HighestFrequency);
    if (f && *f < LowestFrequency)
        return QString::number(LowestFrequency);
    return text;
}

int StoredFrequency(const model::DevImage& image, int addr)
{
    // A high byte 0x03 and a low byte 0xE8 give 3 × 256 + 232 = 1000 Hz.
    return image.Mem.at(addr) * 256 + image.Mem.at(addr + 1);
}

int BoundedFrequency(const model::DevImage& image, int addr)
{
    // A stored 0 reads 20 and 65535 reads 20000.
    return std::clamp(StoredFrequency(image, addr), LowestFrequency, HighestFrequency);
}

} // namespace params
