// Output equaliser setters on the editor's controls.
#include "params/gui/OutputEqGui.h"

#include "editor/face/Editor.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "params/OutputEq.h"
#include "seams/Seams.h"
#include "ui/Twips.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>

namespace params {

namespace {

// Each marker label keeps its position in twips under this property name, so EqMarkerTwips can
// return the exact value PlaceEqMarker was given instead of one rounded through pixels.
const char* const MarkerTwipsProperty = "markerTwips";

bool ValidBand(int j)
{
    // Bands run 0..39, five per output (5 * o + b, o 0..7, b 0..4); band 23, for example, is band
    // 3 of output 4.
    return j >= 0 && j < 40;
}

EqBandControls ControlsOf(const editor::Editor& w, int j)
{
    // These are the three controls the core reads for a band: frequency text, gain fader position
    // and Q index.
    return {w.Text4[j]->text(), w.Slider2[j]->position(), w.UpDown3[j]->value()};
}

void ShowText(ui::NumBox* box, const QString& text)
{
    box->setTextSilently(text);
    // The box is drawn at once, so the new text shows even while a frame is being sent before the
    // event loop runs again.
    box->repaint();
}

// The four boxes and the marker of an applied or restored band.
void ShowTexts(editor::Editor& w, int j, const EqBandView& v)
{
    ShowText(w.Text4[j], v.frequencyText);
    ShowText(w.Text12[j], v.gainText);
    ShowText(w.Text5[j], v.qText);
    ShowText(w.Text50[j], v.bandwidthText);
    PlaceEqMarker(w, j, QPointF(v.markerLeft, v.markerTop));
}

void ShowTip(editor::Editor& w, int o, const QString& tip)
{
    // Output o's tip goes on the label at index 200 + o.
    w.Label100[200 + o]->setToolTip(tip);
}

// The "Byp" colour and which of the band's controls take input.
void Decorate(editor::Editor& w, int j)
{
    const bool bypassed = model::DevRec[w.slot()].BandByp[j] != 0;
    const int type = model::OutEqType[w.slot()][j];
    // Fader, Q, bandwidth and Q up-down take input only for types 0 to 2. The type button, gain
    // box, marker and frequency box need only an unbypassed band.
    const bool listed = type >= 0 && type <= 2;
    ShowEqBandBypass(w, j);
    for (QWidget* c : {static_cast<QWidget*>(w.Command3[j]), static_cast<QWidget*>(w.Text12[j]),
                       static_cast<QWidget*>(w.Label5[j]), static_cast<QWidget*>(w.Text4[j])})
        c->setEnabled(!bypassed);
    for (QWidget* c : {static_cast<QWidget*>(w.Slider2[j]), static_cast<QWidget*>(w.Text5[j]),
                       static_cast<QWidget*>(w.Text50[j]), static_cast<QWidget*>(w.UpDown3[j])})
        c->setEnabled(!bypassed && listed);
}

// The whole display of band j from a view of the image.
void ShowStored(editor::Editor& w, int j, const EqBandView& v, const QString& tip)
{
    {
        // With Updating set and signals blocked, restoring the fader and Q does not run their
        // handlers, which would otherwise apply and send the values being restored. The scope ends
        // before the texts, which are written silently anyway.
        const model::FlagGuard updating(model::Updating, true);
        const QSignalBlocker slider(w.Slider2[j]);
        const QSignalBlocker upDown(w.UpDown3[j]);
        w.Slider2[j]->setPosition(v.gainPosition);
        w.UpDown3[j]->setValue(v.qIndex);
        w.Command3[j]->setText(v.typeCaption);
    }
    ShowTexts(w, j, v);
    // j / 5 is the band's output.
    ShowTip(w, j / 5, tip);
    Decorate(w, j);
}

void ShowRefusal(editor::Editor& w, int j, const EqBandResult& r)
{
    ui::ShowMessage(EqRefusedText, EqRefusedTitle, ui::MsgIcon::Exclamation, ui::MsgButtons::Ok);
    // r.view holds the image's values, so the band's display returns to what was stored before the
    // refused attempt.
    ShowStored(w, j, r.view, r.tip);
}

// What an applied band shows before its frame leaves.
void ShowApplied(editor::Editor& w, int j, const EqBandResult& r)
{
    // Only texts, marker and tip change before the send. Colours and enabling wait until the send
    // has succeeded.
    ShowTexts(w, j, r.view);
    ShowTip(w, j / 5, r.tip);
}

} // namespace

QPointF EqMarkerTwips(editor::Editor& w, int j)
{
    if (!ValidBand(j))
        return {};
    const QVariant kept = w.Label5[j]->property(MarkerTwipsProperty);
    // A marker never placed through PlaceEqMarker has no property, so its pixel position is
    // converted instead.
    if (kept.isValid())
        return kept.toPointF();
    const QPoint px = w.Label5[j]->pos();
    return {ui::PxToTwips(px.x()), ui::PxToTwips(px.y())};
}

void PlaceEqMarker(editor::Editor& w, int j, QPointF twips)
{
    if (!ValidBand(j))
        return;
    // The twips are kept beside the pixels: a drag moves the marker by
    // fractions of a pixel and reads its gain back from them.
    w.Label5[j]->setProperty(MarkerTwipsProperty, twips);
    // The pixel move is rounded from the twips, while the property keeps the unrounded value.
    w.Label5[j]->move(ui::TwipsToPx(twips.x()), ui::TwipsToPx(twips.y()));
}

SetStatus SetEqBand(editor::Editor& w, int j)
{
    if (!ValidBand(j))
        return SetStatus::Refused;
    const int slot = w.slot();
    const EqBandResult r =
        SetEqBand(model::DevMem[slot], model::DevRec[slot], model::OutEqType[slot], j, ControlsOf(w, j));
    // The core gives no request when it refuses the band's values, and then nothing is sent.
    if (!r.request) {
        ShowRefusal(w, j, r);
        return SetStatus::Refused;
    }
    ShowApplied(w, j, r);
    const SetStatus s = SendRequest(slot, *r.request);
    // After a failed send the applied texts stay, but the colour and enabling are not redone.
    if (Succeeded(s))
        Decorate(w, j);
    return s;
}

void ToggleEqBandBypass(editor::Editor& w, int j)
{
    if (!ValidBand(j))
        return;
    // Only the record's flag flips here; nothing is sent.
    ToggleEqBandBypass(model::DevRec[w.slot()], j);
    ShowEqBandBypass(w, j);
}

void ShowEqBandBypass(editor::Editor& w, int j)
{
    if (!ValidBand(j))
        return;
    w.Command6[j]->ShowBypassed(model::DevRec[w.slot()].BandByp[j] != 0);
    w.Command6[j]->repaint();
}

SetStatus FlatEq(editor::Editor& w, int o)
{
    if (o < 0 || o > 7)
        return SetStatus::Refused;
    const int slot = w.slot();
    std::array<EqBandControls, 5> bands;
    {
        // Under Updating: the gain faders' own handlers must not apply (and
        // copy onto linked outputs) what the flat equaliser sends itself.
        const model::FlagGuard updating(model::Updating, true);
        for (int b = 0; b < 5; ++b) {
            const QSignalBlocker blocker(w.Slider2[5 * o + b]);
            w.Slider2[5 * o + b]->setPosition(EqFlatPosition);
            // Each band's controls are read after its fader has been moved, so the core receives
            // the flat position.
            bands[b] = ControlsOf(w, 5 * o + b);
        }
    }
    for (int b = 0; b < 5; ++b)
        ShowEqBandBypass(w, 5 * o + b);
    const FlatEqResult r =
        FlatEq(slot, model::DevMem[slot], model::DevRec[slot], model::OutEqType[slot], o, bands);
    int reached = 0;
    // reached counts the leading bands that have a result; any after the first empty entry are
    // ignored.
    while (reached < 5 && r.bands[reached])
        ++reached;
    for (int b = 0; b < reached; ++b) {
        const int j = 5 * o + b;
        const EqBandResult& band = *r.bands[b];
        if (!band.request) {
            ShowRefusal(w, j, band);
            continue;
        }
        ShowApplied(w, j, band);
        // When the status is Failed, the last band reached is treated as the failed exchange. Its
        // texts show, but its colours and curve are left as they were, and the loop ends.
        const bool failedHere = r.status == SetStatus::Failed && b == reached - 1;
        if (failedHere)
            break;
        Decorate(w, j);
        // Each applied band's curve is redrawn as soon as it has been handled, not once at the
        // end.
        eq::GraphBandEqOut(w, j);
    }
    return r.status;
}

void ShowEqCursor(editor::Editor& w, int o)
{
    if (o < 0 || o > 7)
        return;
    const bool shown = w.Check3[o]->isChecked();
    // Band 1's marker ends on top.
    for (int j = 5 * o + 4; j >= 5 * o; --j) {
        w.Label5[j]->setVisible(shown);
        if (shown)
            w.Label5[j]->raise();
    }
    // The shown state is stored in the image as well as on the labels.
    SetEqCursorShown(model::DevMem[w.slot()], o, shown);
}

void RedrawEqCurve(editor::Editor& w, int o)
{
    // The curve is recomputed through the output's first band, 5 * o.
    eq::GraphBandEqOut(w, 5 * o);
}

void ShowEqBandFromImage(editor::Editor& w, int j)
{
    if (!ValidBand(j))
        return;
    const int slot = w.slot();
    // The record values and type are restored from the image before the view is read, so the
    // controls and Decorate see the same state.
    RestoreEqBand(model::DevMem[slot], model::DevRec[slot], model::OutEqType[slot], j);
    const EqBandView v = EqBandFromImage(model::DevMem[slot], j);
    ShowStored(w, j, v, EqOutputTip(model::DevRec[slot], j / 5));
}

} // namespace params
