// The output equaliser controls of the output pages: gain faders and boxes,
// frequency, Q and bandwidth boxes, the Q step, band bypass, the type button
// and its dialog, "Flat Eq", "Show cursor" and the band markers dragged on
// the response graph; and the program apply's equaliser steps. A band that
// was refused or whose exchange failed is neither redrawn nor copied onto
// the output link group.
#include "editor/ApplySteps.h"
#include "editor/FrmCtrl.h"
#include "editor/ProgramApply.h"
#include "editor/TypedNumber.h"
#include "editor/Wiring.h"
#include "editor/face/Handler.h"
#include "eq/EqHandOver.h"
#include "eq/windows/FrmSelFilter.h"
#include "eq/windows/OutputPlot.h"
#include "model/DevImage.h"
#include "model/DevRecord.h"
#include "model/DeviceArrays.h"
#include "model/Flags.h"
#include "model/Globals.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"
#include "params/Frequency.h"
#include "params/OutputEq.h"
#include "params/Quantisers.h"
#include "params/gui/LinksGui.h"
#include "params/gui/OutputEqGui.h"
#include "seams/Seams.h"
#include "ui/Twips.h"
#include "ui/controls/BypassButton.h"
#include "ui/controls/NumBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/UpDown.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace editor {

namespace {

using params::SetStatus;
using params::Succeeded;

constexpr double TwipsPerDb = 60;

// After band j went out: its output's curve, then the output link group.
void AfterBand(FrmCtrl& w, int j)
{
    eq::GraphBandEqOut(w, j);
    params::LinkEqBandFromCtl(w, j);
}

// Band j onto every other member of its output's link group, in rising
// order, with no pause; ends at the first failed exchange.
void LinkToGroup(FrmCtrl& w, int j)
{
    const int slot = w.slot();
    const int o = j / 5;
    if (model::OutLinked[slot][o] != 1)
        return;
    for (int k = 0; k < 8; ++k)
        if (k != o && model::OutLinked[slot][k] == 1 && params::LinkEqBand(w, j, k) == SetStatus::Failed)
            return;
}

void ApplyBand(FrmCtrl& w, int j)
{
    if (Succeeded(params::SetEqBand(w, j)))
        AfterBand(w, j);
}

// The Q step's path: the processor gets a moment after the frame, sent or not.
void ApplyQ(FrmCtrl& w, int j)
{
    const SetStatus s = params::SetEqBand(w, j);
    ui::Pause(20);
    if (Succeeded(s))
        AfterBand(w, j);
}

void SetSilently(ui::Slider* slider, int position)
{
    const model::FlagGuard updating(model::Updating, true);
    const QSignalBlocker blocker(slider);
    slider->setPosition(position);
}

void GainEnter(FrmCtrl& w, int j)
{
    Handle(w, [&] {
        if (const auto typed = TypedNumber(w.Text12[j])) {
            const int position = params::EqGainPosition(*typed);
            w.Text12[j]->setTextSilently(model::NumberText((params::EqGainPositions - position) / 2.0 - 12));
            SetSilently(w.Slider2[j], position);
            ApplyBand(w, j);
        }
    });
}

void FrequencyEnter(FrmCtrl& w, int j)
{
    Handle(w, [&] {
        if (const auto typed = TypedNumber(w.Text4[j])) {
            w.Text4[j]->setTextSilently(params::ClampFrequencyText(w.Text4[j]->text()));
            ApplyBand(w, j);
        }
    });
}

// Q and bandwidth entries: q from the typed text; a q the step already
// shows sends nothing and leaves the typed text until the box loses the focus.
void QEnter(FrmCtrl& w, int j, bool bandwidth)
{
    Handle(w, [&] {
        ui::NumBox* box = bandwidth ? w.Text50[j] : w.Text5[j];
        const QString t = box->text().trimmed().left(bandwidth ? 6 : 4);
        const auto typed = TypedNumber(box, t);
        if (!typed)
            return;
        int q = 0;
        if (bandwidth) {
            const double bw = params::SnapBandwidth(*typed);
            box->setTextSilently(model::NumberText(bw));
            q = params::IndexBandwidth(bw);
        } else {
            q = params::QToIndex(*typed);
        }
        if (q == w.UpDown3[j]->value())
            return;
        {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker blocker(w.UpDown3[j]);
            w.UpDown3[j]->setValue(q);
        }
        ApplyQ(w, j);
    });
}

void BypassClick(FrmCtrl& w, int j)
{
    Handle(w, [&] {
        params::ToggleEqBandBypass(w, j);
        ApplyBand(w, j);
    });
}

// OK in the filter-type dialog for output band j: the type, its caption, the
// band sent, redrawn and copied onto the output link group.
void ApplyChosenType(FrmCtrl& w, int j, int type)
{
    if (!w.isOpen() || j < 0 || j >= 40 || type < 0 || type > 2)
        return;
    Handle(w, [&] {
        model::OutEqType[w.slot()][j] = int16_t(type);
        {
            const model::FlagGuard updating(model::Updating, true);
            w.Command3[j]->setText(model::FilterTypeNames[type]);
        }
        if (Succeeded(params::SetEqBand(w, j))) {
            eq::GraphBandEqOut(w, j);
            LinkToGroup(w, j);
        }
    });
}

// The filter-type dialog on band j; its OK applies the chosen type here. The
// dialog is modal and sends nothing itself: CommIdle stays as it is while it
// is open.
void TypeClick(FrmCtrl& w, int j)
{
    HandleView(w, [&] {
        eq::SelBand = int16_t(j);
        eq::FrmSelFilter dialog([&w](int band, int type) { ApplyChosenType(w, band, type); }, &w);
        dialog.exec();
    });
}

void FlatClick(FrmCtrl& w, int o)
{
    if (ui::ShowMessage("               Are you sure ? ", "Flat Eq", ui::MsgIcon::None,
                        ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    Handle(w, [&] {
        w.setCursor(Qt::WaitCursor);
        const int slot = w.slot();
        bool ok = params::FlatEq(w, o) != SetStatus::Failed;
        if (model::OutLinked[slot][o] == 1)
            for (int k = 0; k < 8 && ok; ++k)
                if (k != o && model::OutLinked[slot][k] == 1)
                    ok = params::FlatEq(w, k) != SetStatus::Failed;
        w.unsetCursor();
    });
}

// Showing the markers sends nothing: CommIdle stays as it is.
void CursorClick(FrmCtrl& w, int o)
{
    HandleView(w, [&] { params::ShowEqCursor(w, o); });
}

// The band markers of one window: press, move and release drag a marker;
// a move with no button held ends a drag whose release went elsewhere (a
// message box took it), and losing the focus calls the drag off.
class MarkerDrag : public QObject {
public:
    explicit MarkerDrag(FrmCtrl& w) : QObject(&w), w_(w) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int j = watched->property("band").toInt();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            MouseDown(j);
            return true;
        case QEvent::MouseMove: {
            if (!eq::Dragging || band_ < 0)
                return false;
            const auto* m = static_cast<QMouseEvent*>(event);
            if (m->buttons() == Qt::NoButton)
                MouseUp();
            else
                MouseMove(w_.Label5[band_]->mapFromGlobal(m->globalPosition()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            MouseUp();
            return true;
        case QEvent::FocusOut:
            CallOff();
            return false;
        default:
            return false;
        }
    }

private:
    void MouseDown(int j)
    {
        HandleView(w_, [] { eq::Dragging = true; });
        band_ = j;
    }

    // The marker's centre follows the pointer, held in the marker area and
    // within +-12 dB; the band shows the values it would get, unsent.
    void MouseMove(QPointF pointer)
    {
        const int j = band_;
        eq::DragMoved = true;
        const QPointF at = params::EqMarkerTwips(w_, j);
        const double x = pointer.x() * ui::TwipsPerPixel;
        const double y = pointer.y() * ui::TwipsPerPixel;
        double left = at.x() + x - model::MarkerHalf;
        double top = at.y() + y - model::MarkerHalf;
        left = std::clamp(left, -model::MarkerHalf, model::GraphWidth - model::MarkerHalf);
        top = std::clamp(top, -model::MarkerHalf, model::GraphHeight - model::MarkerHalf);
        double g = (model::GraphMidY - top + model::MarkerHalf) / TwipsPerDb - 0.1;
        g = std::clamp(g, -12.0, 12.0);
        top = model::GraphMidY - (g + 0.1) * TwipsPerDb + model::MarkerHalf;
        params::PlaceEqMarker(w_, j, QPointF(float(left), float(top)));

        const double g1 = std::floor(10 * g) / 10;
        w_.Text12[j]->setTextSilently(model::NumberText(g1));
        w_.Text12[j]->repaint();
        SetSilently(w_.Slider2[j], int(model::NearestInt(24 - 2 * g1)));
        const double f =
            std::min(20 * std::pow(10.0, (left + model::MarkerHalf) / model::TwipsPerDecade), 20000.0);
        w_.Text4[j]->setTextSilently(model::NumberText(std::floor(f)));
        w_.Text4[j]->repaint();

        model::DevRecord& rec = model::DevRec[w_.slot()];
        rec.BandGain[j] = g1;
        rec.BandFreq[j] = std::floor(f);
        eq::GraphBandEqOut(w_, j);
    }

    void MouseUp()
    {
        const int j = band_;
        band_ = -1;
        eq::Dragging = false;
        if (j < 0 || !eq::DragMoved)
            return;
        eq::DragMoved = false;
        Handle(w_, [&] {
            const SetStatus s = params::SetEqBand(w_, j);
            if (Succeeded(s)) {
                eq::GraphBandEqOut(w_, j);
                LinkToGroup(w_, j);
            } else if (s == SetStatus::Refused) {
                // The curve showed the drag's preview; the record holds the image's band again.
                eq::GraphBandEqOut(w_, j);
            }
        });
    }

    // Nothing was sent while dragging: the band shows the image again.
    void CallOff()
    {
        const int j = band_;
        band_ = -1;
        eq::Dragging = false;
        if (j < 0 || !eq::DragMoved)
            return;
        eq::DragMoved = false;
        params::ShowEqBandFromImage(w_, j);
        eq::GraphBandEqOut(w_, j);
    }

    FrmCtrl& w_;
    int band_ = -1; // the band whose marker is being dragged
};

// Each band's marker has its own colour: outputs 1 to 4 alternate two sets
// of five, outputs 5 to 8 run four colours over their bands in turn.
QColor MarkerColour(int j)
{
    static const QColor evenOutputs[5] = {
        {255, 224, 192}, {255, 255, 192}, {192, 255, 192}, {192, 255, 255}, {192, 192, 255}};
    static const QColor oddOutputs[5] = {
        {255, 192, 255}, {255, 128, 255}, {0, 255, 0}, {0, 255, 255}, {192, 192, 0}};
    const int o = j / 5;
    if (o >= 4)
        return evenOutputs[(j - 20) % 4];
    return o % 2 == 0 ? evenOutputs[j % 5] : oddOutputs[j % 5];
}

} // namespace

void WireOutputEq(FrmCtrl& w)
{
    auto* drag = new MarkerDrag(w);
    for (int j = 0; j < 40; ++j) {
        FrmCtrl* p = &w;
        QObject::connect(w.Slider2[j], &ui::Slider::changed, &w, [p, j] {
            HandleValue(
                *p, [p, j] { return params::SetEqBand(*p, j); }, [p, j] { AfterBand(*p, j); });
        });
        QObject::connect(w.UpDown3[j], &ui::UpDown::changed, &w,
                         [p, j] { Handle(*p, [p, j] { ApplyQ(*p, j); }); });
        QObject::connect(w.Command6[j], &QPushButton::clicked, &w, [p, j] { BypassClick(*p, j); });
        QObject::connect(w.Command3[j], &QPushButton::clicked, &w, [p, j] { TypeClick(*p, j); });
        QObject::connect(w.Text12[j], &ui::NumBox::enterPressed, &w, [p, j] { GainEnter(*p, j); });
        QObject::connect(w.Text4[j], &ui::NumBox::enterPressed, &w, [p, j] { FrequencyEnter(*p, j); });
        QObject::connect(w.Text5[j], &ui::NumBox::enterPressed, &w, [p, j] { QEnter(*p, j, false); });
        QObject::connect(w.Text50[j], &ui::NumBox::enterPressed, &w, [p, j] { QEnter(*p, j, true); });
        w.Text12[j]->setRestore([p, j] {
            return model::NumberText((params::EqGainPositions - p->Slider2[j]->position()) / 2.0 - 12);
        });
        w.Text4[j]->setRestore([p, j] {
            const int a = model::MemEqBand[j];
            return QString::number(params::BoundedFrequency(model::DevMem[p->slot()], a + 1));
        });
        w.Text5[j]->setRestore([p, j] { return model::NumberText(p->UpDown3[j]->value() * 0.1 + 0.4); });
        w.Text50[j]->setRestore([p, j] { return model::NumberText(model::BwTable[p->UpDown3[j]->value()]); });
        QLabel* marker = w.Label5[j];
        marker->setProperty("band", j);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, MarkerColour(j));
        marker->setPalette(palette);
        marker->setAutoFillBackground(true);
        marker->setMouseTracking(true);
        marker->setFocusPolicy(Qt::ClickFocus);
        marker->installEventFilter(drag);
    }
    for (int o = 0; o < 8; ++o) {
        FrmCtrl* p = &w;
        QObject::connect(w.Command1[o], &QPushButton::clicked, &w, [p, o] { FlatClick(*p, o); });
        QObject::connect(w.Check3[o], &QCheckBox::clicked, &w, [p, o] { CursorClick(*p, o); });
    }
}

namespace apply {

// Apply step 19: the bypass flags of the bands from their outputs' masks.
bool DeriveBandBypass(FrmCtrl&, int slot)
{
    const auto& mem = model::DevMem[slot].Mem;
    for (int j = 0; j < 40; ++j)
        model::DevRec[slot].BandByp[j] = (mem[model::MemEqBypMask[j / 5]] >> (j % 5)) & 1 ? 1.0 : 0.0;
    return true;
}

// Apply step 20: every band's controls from the image, then the band
// applied and its own curve computed. A stored type outside the list has no
// caption and stays in the image. The outputs are summed and drawn once their
// bands are all in (the next step); when a band fails, the outputs reached so
// far are summed here so that they show what they got.
bool Bands(FrmCtrl& w, int slot)
{
    for (int j = 0; j < 40; ++j) {
        const params::EqBandView v = params::EqBandFromImage(model::DevMem[slot], j);
        {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker slider(w.Slider2[j]);
            const QSignalBlocker upDown(w.UpDown3[j]);
            w.Slider2[j]->setPosition(v.gainPosition);
            w.Text4[j]->setTextSilently(v.frequencyText);
            w.UpDown3[j]->setValue(v.qIndex);
            model::OutEqType[slot][j] = int16_t(v.type);
            w.Command3[j]->setText(v.typeCaption);
            params::ShowEqBandBypass(w, j);
        }
        if (params::SetEqBand(w, j) == SetStatus::Failed) {
            const model::FlagGuard noPlot(model::NoPlot, true);
            for (int o = 0; o < (j + 4) / 5; ++o)
                eq::GraphOutTotals(w, o);
            return false;
        }
        eq::ComputeBandEqOut(w, j);
        StepProgress(w);
    }
    return true;
}

// Apply step 21: each output summed from the band curves the step before
// stored, and its graph drawn.
bool RedrawCurves(FrmCtrl& w, int)
{
    for (int o = 0; o < 8; ++o)
        eq::GraphOutTotals(w, o);
    return true;
}

// Apply step 36: the band markers shown as the view flags say.
bool Cursors(FrmCtrl& w, int slot)
{
    for (int o = 0; o < 8; ++o) {
        {
            const model::FlagGuard updating(model::Updating, true);
            const QSignalBlocker blocker(w.Check3[o]);
            w.Check3[o]->setChecked(model::DevMem[slot].ViewFlags[30 + o] != 0);
        }
        params::ShowEqCursor(w, o);
    }
    return true;
}

} // namespace apply

} // namespace editor
