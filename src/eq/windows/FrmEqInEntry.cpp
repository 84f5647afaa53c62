// The input equaliser window's typed values and band markers: the Enter of
// the gain, frequency, Q and bandwidth boxes, and the drag of a band's
// marker over the graph, which moves its gain and frequency together.
#include "eq/CurveStore.h"
#include "eq/EqHandOver.h"
#include "eq/windows/FrmEqIn.h"
#include "eq/windows/InputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Frequency.h"
#include "params/Quantisers.h"
#include "ui/Twips.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace eq {

using params::SetStatus;
using params::Succeeded;

namespace {

constexpr double TwipsPerDb = 60;

std::optional<double> Typed(ui::NumBox* box, const QString& text)
{
    const std::optional<double> value = model::ParseNumber(text);
    if (!value)
        box->Fail();
    return value;
}

// The text of a Q or bandwidth box as it is read: trimmed; in a comma locale
// with every point made a comma, in a point locale only its first characters.
QString LeadingText(const ui::NumBox* box, int length)
{
    QString s = box->text().trimmed();
    return model::DecimalComma == 1 ? s.replace('.', ',') : s.left(length);
}

} // namespace

void FrmEqIn::Text12_KeyEnter(int b)
{
    if (model::Updating)
        return;
    const std::optional<double> typed = Typed(Text12[b], Text12[b]->text());
    if (!typed)
        return;
    const double g = params::SnapHalfDb(std::clamp(*typed, -12.0, 12.0));
    Text12[b]->setTextSilently(model::NumberText(g));
    const int position = int(model::NearestInt(24 - 2 * g));
    // The fader's own change runs first; a band it refused or could not
    // send is not applied once more.
    if (position != Slider2[b]->position() && !Succeeded(MoveFader(b, position)))
        return;
    BandSequence(b, false);
}

SetStatus FrmEqIn::MoveFader(int b, int position)
{
    WriteSilently(Slider2[b], [position](ui::Slider* s) { s->setPosition(position); });
    return Slider2_Change(b);
}

void FrmEqIn::Text4_KeyEnter(int b)
{
    if (model::Updating)
        return;
    if (!Typed(Text4[b], Text4[b]->text()))
        return;
    Text4[b]->setTextSilently(params::ClampFrequencyText(Text4[b]->text()));
    BandSequence(b, false);
}

void FrmEqIn::MoveQ(int b, int q)
{
    // An index the Q step already shows sends nothing; the typed text stays
    // until the box loses the focus.
    if (q == UpDown3[b]->value())
        return;
    WriteSilently(UpDown3[b], [q](ui::UpDown* u) { u->setValue(q); });
    UpDown3_Change(b);
}

void FrmEqIn::Text5_KeyEnter(int b)
{
    if (model::Updating)
        return;
    if (const std::optional<double> typed = Typed(Text5[b], LeadingText(Text5[b], 4)))
        MoveQ(b, params::QToIndex(*typed));
}

void FrmEqIn::Text50_KeyEnter(int b)
{
    if (model::Updating)
        return;
    if (const std::optional<double> typed = Typed(Text50[b], LeadingText(Text50[b], 6))) {
        const double bw = params::SnapBandwidth(*typed);
        Text50[b]->setTextSilently(model::NumberText(bw));
        MoveQ(b, params::IndexBandwidth(bw));
    }
}

void FrmEqIn::Label5_MouseDown(int b)
{
    if (!Label5[b]->isEnabled())
        return;
    Dragging = true;
    dragBand_ = b;
}

void FrmEqIn::Label5_MouseMove(int b, double X, double Y)
{
    if (!Dragging || b != dragBand_)
        return;
    DragMoved = true;
    const float half = float(model::MarkerHalf);
    float left = float(markerAt_[b].x() + X - model::MarkerHalf);
    float top = float(markerAt_[b].y() + Y - model::MarkerHalf);
    left = std::clamp(left, -half, float(model::GraphWidth - model::MarkerHalf));
    top = std::clamp(top, -half, float(model::GraphHeight - model::MarkerHalf));
    double g = (model::GraphMidY - (top - model::MarkerHalf)) / TwipsPerDb - 0.1;
    g = std::clamp(g, -12.0, 12.0);
    top = float(model::GraphMidY - (g + 0.1) * TwipsPerDb + model::MarkerHalf);
    PlaceMarker(b, QPointF(left, top));

    const double g1 = std::floor(g * 10) / 10;
    Text12[b]->setTextSilently(model::NumberText(g1));
    Text12[b]->repaint();
    const int position = int(model::NearestInt(24 - 2 * g1));
    if (position != Slider2[b]->position()) {
        // The band goes out at the fader's half-dB step. A refusal has put
        // the band back as the image holds it and its message took the mouse:
        // the drag ends there, and the graph shows the stored band again.
        const SetStatus s = MoveFader(b, position);
        if (!Succeeded(s)) {
            Dragging = false;
            DragMoved = false;
            dragBand_ = -1;
            if (s == SetStatus::Refused)
                Plot(b);
            return;
        }
    }
    const double f = std::min(
        20 * std::pow(10.0, (markerAt_[b].x() + model::MarkerHalf) / model::TwipsPerDecade), 20000.0);
    Text4[b]->setTextSilently(model::NumberText(std::floor(f)));
    Text4[b]->repaint();
    model::DevRecord& rec = model::DevRec[slot_];
    rec.InBandGain[b] = g1;
    rec.InBandFreq[b] = std::floor(f);
    Plot(b);
}

void FrmEqIn::Label5_MouseUp(int b)
{
    const bool moved = DragMoved;
    Dragging = false;
    dragBand_ = -1;
    if (!moved)
        return;
    DragMoved = false;
    const model::FlagGuard idle(model::CommIdle, false);
    const SetStatus s = ApplyEqInBand(b);
    if (Succeeded(s)) {
        Plot(b);
        CopyToLinked(b);
    } else if (s == SetStatus::Refused) {
        // The graph showed the drag's preview; the working values are the image's again.
        Plot(b);
    }
}

void FrmEqIn::CallOffDrag()
{
    const int b = dragBand_;
    const bool moved = DragMoved;
    Dragging = false;
    DragMoved = false;
    dragBand_ = -1;
    if (b < 0 || !moved)
        return;
    ShowStored(b, params::RestoreEqInBand(model::DevMem[slot_], model::DevRec[slot_], EqInType, Shown(), b));
    Plot(b);
}

bool FrmEqIn::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(Label5.begin(), Label5.end(), watched);
    if (found == Label5.end())
        return QDialog::eventFilter(watched, event);
    const int b = int(found - Label5.begin());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Label5_MouseDown(b);
        return true;
    case QEvent::MouseMove: {
        if (!Dragging || dragBand_ != b)
            return false;
        const auto* m = static_cast<QMouseEvent*>(event);
        // The release went elsewhere (a message box took it): the drag ends
        // as a release would end it.
        if (m->buttons() == Qt::NoButton) {
            Label5_MouseUp(b);
            return true;
        }
        const QPointF at = Label5[b]->mapFromGlobal(m->globalPosition());
        Label5_MouseMove(b, at.x() * ui::TwipsPerPixel, at.y() * ui::TwipsPerPixel);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragBand_ == b)
            Label5_MouseUp(b);
        return true;
    case QEvent::FocusOut:
        CallOffDrag();
        return false;
    default:
        return false;
    }
}

} // namespace eq
