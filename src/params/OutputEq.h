// The output equaliser: band j = 5o + b (type, frequency, Q index, gain byte)
// and the band-bypass mask of output o in the image, the record values the
// response graph draws, the texts and marker position the band's controls
// show, and the one frame of a band. A peaking band above 12000 x Q Hz is
// refused: nothing is written or sent and the controls go back to the image.
#pragma once

#include "params/FramePlan.h"

#include <QString>
#include <array>
#include <optional>

namespace params {

using BandRow = std::array<int16_t, 40>; // a slot's OutEqType row

inline constexpr int EqGainPositions = 48; // slider: position 0 = +12 dB, 24 = 0 dB, 48 = -12 dB
inline constexpr int EqFlatPosition = 24;
inline constexpr int EqLastQIndex = 96;

// The message and title of a refused band.
extern const QString EqRefusedText;
extern const QString EqRefusedTitle;

// What the band's controls hold when it is applied.
struct EqBandControls {
    QString frequencyText; // Hz, as typed
    int gainPosition = EqFlatPosition;
    int qIndex = 0; // Q = 0.4 + 0.1 qIndex
};

// What the band's controls show.
struct EqBandView {
    QString frequencyText;
    QString gainText;
    QString qText;
    QString bandwidthText;
    int gainPosition = EqFlatPosition;
    int qIndex = 0;
    int type = 0;        // as stored: may lie outside the list
    QString typeCaption; // empty for a type outside the list
    float markerTop = 0; // twips in the graph
    float markerLeft = 0;
};

struct EqBandResult {
    // The band's frame; empty when the band was refused: show EqRefusedText,
    // rebuild the band's display from `view`, and neither redraw nor propagate.
    std::optional<devlink::Request> request;
    // Admitted: the texts the controls now show. Refused: the band as the
    // image holds it, the whole display to rebuild.
    EqBandView view;
    QString tip; // the output's "PEQ" block: "Flat" or "~~~~~~"
};

// Applies band j from its controls and OutEqType(j): frequency text (a text
// that is not a number reads the stored frequency; limited to 20..20000 and
// cut to whole hertz), gain slider position and Q index. A refusal puts the
// band back as the image holds it (RestoreEqBand).
EqBandResult SetEqBand(model::DevImage& image, model::DevRecord& record, BandRow& outEqType, int j,
                       const EqBandControls& controls);

// Band j's type, bypass flag and record values (gain, frequency, Q) as the
// image holds them, so that the curve and the tip show what the processor has.
void RestoreEqBand(const model::DevImage& image, model::DevRecord& record, BandRow& outEqType, int j);

// The tip of output o's "PEQ" block: "~~~~~~" while a band has gain, else "Flat".
QString EqOutputTip(const model::DevRecord& record, int o);

// True when a peaking band of f Hz at Q passes the processor's limit (f <= 12000 Q).
bool PeakingAdmitted(double f, double q);

// Band j as the image holds it, every byte bounded to its field.
EqBandView EqBandFromImage(const model::DevImage& image, int j);

// The band record at Mem(a) (type, frequency high, low, Q index, gain byte)
// as the image holds it, every byte but the type bounded to its field.
EqBandView EqBandViewAt(const model::DevImage& image, int a);

// Shared by the input equaliser's bands, which use the same record.
// The gain in dB of a slider position.
double EqGainDb(int position);
// Gain, Q and bandwidth texts of a slider position and a Q index.
void ShowEqValues(EqBandView& view, int position, int q);
// The marker's place for a gain and frequency; it follows the slider's gain
// even while the band is bypassed.
void PlaceEqMarker(EqBandView& view, double gainDb, double f);
// The type's caption; a type outside the list has none.
QString EqTypeCaption(int type);
// The frequency text reduced to whole hertz within 20..20000; a text that is
// not a number reads the frequency stored in the record at Mem(a) first.
double EqBandFrequency(const model::DevImage& image, int a, const QString& typed);

// A band's controls as the record at Mem(a) takes them: the view of its texts
// and marker, the whole frequency, the Q, and whether the peaking limit admits
// the band (bands of other types always pass).
struct EqBandEntry {
    EqBandView view;
    double frequency = 0;
    double q = 0;
    int position = EqFlatPosition;
    int qIndex = 0;
    bool admitted = true;
};
EqBandEntry ReadEqBand(const model::DevImage& image, int a, int type, const EqBandControls& controls);
// The admitted band's five bytes into the record at Mem(a): type, frequency
// high and low byte, Q index and gain byte.
void StoreEqBand(model::DevImage& image, int a, int type, const EqBandEntry& entry);
// Bit b of a band bypass mask set for each bypassed band among `count` flags.
uint8_t EqBypassMask(const double* bypassed, int count);

// The slider position of a typed gain (limited to -12..+12 dB, half-dB steps).
int EqGainPosition(double typedDb);

// Flips the bypass flag of band j (the next SetEqBand sends it); true when bypassed now.
bool ToggleEqBandBypass(model::DevRecord& record, int j);

// Whether the five band markers of output o are shown, kept in the image's view flags.
void SetEqCursorShown(model::DevImage& image, int o, bool shown);

struct FlatEqResult {
    SetStatus status = SetStatus::Sent; // Failed when an exchange failed; the later bands were not set
    std::array<std::optional<EqBandResult>, 5> bands; // empty: not reached after a failed exchange
};
// "Flat Eq": every band of output o at 0 dB, one frame per band, from the
// bands' other controls. A refused band is reported and the next one follows.
FlatEqResult FlatEq(int slot, model::DevImage& image, model::DevRecord& record, BandRow& outEqType, int o,
                    const std::array<EqBandControls, 5>& bands);

} // namespace params
