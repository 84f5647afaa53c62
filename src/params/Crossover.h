// Crossover filters: f = 2o is the high-pass and f = 2o + 1 the low-pass of
// output o, each a frequency and one of nine slope types. The filter's three
// image bytes, its record values, its frame and the tooltip of the output's
// crossover block.
#pragma once

#include "params/FramePlan.h"

#include <QString>
#include <array>

namespace params {

// The type list's texts; the index is the stored type byte.
extern const std::array<QString, 9> CrossoverTypeText;

struct CrossoverResult {
    devlink::Request request;
    QString frequencyText; // the box's text: the stored frequency when it held no number
};

// Applies filter f from its frequency text and type index. XoFreq keeps the
// number as typed (a fraction stays, for the graph); the image holds it to the
// nearest hertz, a half going to the even neighbour. A type outside the list
// keeps the stored type byte.
CrossoverResult SetCrossover(model::DevImage& image, model::DevRecord& record, int f,
                             const QString& frequencyText, int type);

// "HP: 20 Hz,    Bypass -- LP: 20000 Hz,    Bypass": both filters of an
// output as their boxes and lists show them; a type outside the list shows no text.
QString CrossoverTip(const QString& highPassText, int highPassType, const QString& lowPassText,
                     int lowPassType);

// Filter f as the image holds it: the frequency text within 20..20000 Hz and
// the type, -1 when the stored byte lies outside the list.
struct CrossoverSetting {
    QString frequencyText;
    int type;
};
CrossoverSetting CrossoverFromImage(const model::DevImage& image, int f);

} // namespace params
