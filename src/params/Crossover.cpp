// Crossover filters into the image and the processor.
#include "params/Crossover.h"

#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "params/Frequency.h"
#include "params/Quantisers.h"

#include <stdexcept>

namespace params {

using model::DevImage;

// The index is the stored type byte, and "Bypass" carries leading blanks.
const std::array<QString, 9> CrossoverTypeText{
    QStringLiteral("   Bypass"),    QStringLiteral("Buttw -6dB"),   QStringLiteral("Buttw -12dB"),
    QStringLiteral("LRiley -12dB"), QStringLiteral("Bessel -12dB"), QStringLiteral("Buttw -18dB"),
    QStringLiteral("Buttw -24dB"),  QStringLiteral("LRiley -24dB"), QStringLiteral("Bessel -24dB")};

namespace {
bool IsType(int type)
{
    // Only 0..8 count as types.
    return type >= 0 && type < static_cast<int>(CrossoverTypeText.size());
}

QString TypeText(int type)
{
    // An out-of-list type gives an empty text, so the tooltip still builds.
    return IsType(type) ? CrossoverTypeText[type] : QString();
}

int FilterAddr(int f)
{
    // There are sixteen filters, two per output; the index is checked before MemXo is read.
    if (f < 0 || f > 15)
        throw std::out_of_range("crossover filter index out of range");
    return model::MemXo[f];
}
} // namespace

CrossoverResult SetCrossover(DevImage& image, model::DevRecord& record, int f, const QString& frequencyText,
                             int type)
{
    const int a = FilterAddr(f);
    CrossoverResult result;
    result.frequencyText = frequencyText;
    // A text without a number is replaced by the image's bounded frequency, and that text is what
    // the box shows.
    if (!model::ParseNumber(frequencyText))
        result.frequencyText = QString::number(BoundedFrequency(image, a));
    // LowestFrequency applies only if the replacement text does not parse either.
    record.XoFreq[f] = model::ParseNumber(result.frequencyText).value_or(LowestFrequency);
    // An out-of-list type keeps the type byte already in the image, so the record and image stay
    // in agreement.
    const int stored = IsType(type) ? type : image.Mem[a + 2];
    record.XoType[f] = stored;
    PutLong(record.XoFreq[f], 0);
    // Entries 2 and 3 of SplitBuf, filled by PutLong from the record's frequency, become the
    // filter's first two bytes; the type byte follows at a + 2.
    image.Mem[a] = SplitBuf[2];
    image.Mem[a + 1] = SplitBuf[3];
    image.Mem[a + 2] = static_cast<uint8_t>(stored);
    result.request = devlink::CrossoverRequest(image, f);
    return result;
}

QString CrossoverTip(const QString& highPassText, int highPassType, const QString& lowPassText,
                     int lowPassType)
{
    return "HP: " + highPassText + " Hz, " + TypeText(highPassType) + " -- LP: " + lowPassText + " Hz, " +
           TypeText(lowPassType);
}

CrossoverSetting CrossoverFromImage(const DevImage& image, int f)
{
    const int a = FilterAddr(f);
    const int type = image.Mem[a + 2];
    // A stored type byte outside 0..8 is reported as -1 rather than passed on.
    return {QString::number(BoundedFrequency(image, a)), IsType(type) ? type : -1};
}

} // namespace params
