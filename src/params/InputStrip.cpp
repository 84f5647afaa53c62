// The input strip setters: image bytes, record fields and frames.
#include "params/InputStrip.h"

#include "model/ImageIndex.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"
#include "model/Tables.h"

#include <algorithm>
#include <stdexcept>

namespace params {

using devlink::Request;
using model::DevImage;
using model::DevRecord;

const std::array<QString, 3> InputFilterTypeText{QStringLiteral(" Bypass"), QStringLiteral("HighPass"),
                                                 QStringLiteral("LowPass")};

namespace {
constexpr int LastDeviation = 12;

double OneIf(int choice)
{
    return choice == 1 ? 1.0 : 0.0;
}

void CheckInput(int i)
{
    if (i < 0 || i > 7)
        throw std::out_of_range("input index out of range");
}

// A step that sends a fixed request.
PlanStep Send(Request request, int tag = 0)
{
    return {{}, [request] { return request; }, tag};
}

// A step that sets input i's flag in one group of eight to value() (read
// when the step runs), rebuilds the group's mask byte and sends it.
PlanStep FlagStep(DevImage& image, std::array<double, 8>& flags, int maskAddr, int i,
                  std::function<double()> value, Request (*build)(const DevImage&, int), int tag)
{
    return {[&image, &flags, maskAddr, i, value] {
                flags[i] = value();
                image.Mem[maskAddr] = MaskOf(flags);
            },
            [&image, build, i] { return build(image, i); }, tag};
}

PlanStep FbkOnStep(DevImage& image, DevRecord& record, int i, std::function<double()> value)
{
    return FlagStep(image, record.FbkOn, model::MemFbkOnMask, i, std::move(value), devlink::FbkOnMaskRequest,
                    FbkOnSent);
}

PlanStep FbkEqStep(DevImage& image, DevRecord& record, int i, std::function<double()> value)
{
    return FlagStep(image, record.FbkEqSel, model::MemFbkEqMask, i, std::move(value),
                    devlink::FbkEqMaskRequest, FbkEqSent);
}

// The steps between the two bracket frames that frame a change of several
// frames on the processor, or alone when the caller leaves the brackets out.
FramePlan Bracketed(FramePlan steps, bool brackets)
{
    if (!brackets)
        return steps;
    FramePlan plan;
    plan.push_back(Send(devlink::BulkBracketRequest(0)));
    Append(plan, std::move(steps));
    plan.push_back(Send(devlink::BulkBracketRequest(1)));
    return plan;
}
} // namespace

Request SetFrontPanelLock(DevRecord& record, bool locked)
{
    record.LockFP = locked ? 1.0 : 0.0;
    return devlink::PanelLockRequest(locked ? 1 : 0);
}

QString InputFilterFrequencyText(int frequencyIndex)
{
    return QString::number(model::TableEntry(model::IsoFreqTable, frequencyIndex));
}

InputFilterResult SetInputFilter(DevImage& image, InputRow& filtType, InputRow& filtFreq, int i, int type,
                                 int frequencyIndex)
{
    CheckInput(i);
    const int top = static_cast<int>(model::IsoFreqTable.size()) - 1;
    filtFreq[i] = static_cast<int16_t>(std::clamp(frequencyIndex, 0, top));
    filtType[i] = static_cast<int16_t>(std::clamp(type, 0, model::InFiltTypeCount - 1));
    image.Mem[model::MemInFilt[i]] = static_cast<uint8_t>(filtType[i] * model::InFiltTypeStep + filtFreq[i]);
    return {devlink::InputFilterRequest(image, i), InputFilterFrequencyText(filtFreq[i]), filtType[i] != 0};
}

InputFilterSetting InputFilterFromImage(const DevImage& image, int i)
{
    CheckInput(i);
    return {model::InFiltTypeIndex(image, i), model::InFiltFreqIndex(image, i)};
}

Request SetPhantom(DevImage& image, uint8_t& phantomFlag, bool on)
{
    image.Mem[model::MemPhantom] = on ? 1 : 0;
    phantomFlag = image.Mem[model::MemPhantom];
    return devlink::PhantomRequest(image);
}

DeviationResult SetFeedbackDeviation(DevImage& image, int position)
{
    const int v = std::clamp(position, 0, LastDeviation);
    image.Mem[model::MemFbkDev] = static_cast<uint8_t>(v);
    return {devlink::FbkDeviationRequest(image), model::NumberText(2.0 + 0.5 * v)};
}

FramePlan FeedbackOnOffPlan(DevImage& image, DevRecord& record, int i, int choice, bool brackets)
{
    CheckInput(i);
    return Bracketed({FbkOnStep(image, record, i, [choice] { return OneIf(choice); })}, brackets);
}

FramePlan FbkEqSelectPlan(DevImage& image, DevRecord& record, int i, int choice, int fbkOnChoice)
{
    CheckInput(i);
    return {FbkEqStep(image, record, i, [choice] { return OneIf(choice); }),
            FbkOnStep(image, record, i, [&record, i, fbkOnChoice] {
                return record.FbkEqSel[i] == 0 ? OneIf(fbkOnChoice) : 0.0;
            })};
}

FramePlan MicLinePlan(DevImage& image, DevRecord& record, int i, int mode, int fbkOnChoice, bool brackets)
{
    CheckInput(i);
    const bool line = mode == 1;
    FramePlan steps;
    steps.push_back(FlagStep(
        image, record.MicLine, model::MemMicLineMask, i, [line] { return line ? 1.0 : 0.0; },
        devlink::MicLineMaskRequest, MicLineSent));
    // Line forces the suppressor off; Mic gives it the list's state when the
    // input uses the suppressor rather than the equaliser.
    steps.push_back(FbkOnStep(image, record, i, [&record, i, line, fbkOnChoice] {
        return !line && record.FbkEqSel[i] == 0 ? OneIf(fbkOnChoice) : 0.0;
    }));
    // The input gain goes out again, as the image holds it.
    steps.push_back({{}, [&image, i] { return devlink::GainRequest(image, i); }, GainSent});
    // Line selects the equaliser; Mic keeps the input's choice (the equaliser
    // when it comes from Line), read as a 0/1 value.
    steps.push_back(FbkEqStep(image, record, i,
                              [&record, i, line] { return line || record.FbkEqSel[i] != 0 ? 1.0 : 0.0; }));
    return Bracketed(std::move(steps), brackets);
}

FramePlan BalancedPlan(DevImage& image, DevRecord& record, int i, bool balanced, bool levelFrame)
{
    CheckInput(i);
    FramePlan plan;
    plan.push_back(FlagStep(
        image, record.Balanced, model::MemBalancedMask, i, [balanced] { return balanced ? 1.0 : 0.0; },
        devlink::BalancedMaskRequest, BalancedSent));
    if (levelFrame)
        plan.push_back({{}, [&image, i] { return devlink::ChannelLevelRequest(image, i); }});
    return plan;
}

NoiseGateResult SetNoiseGateEnable(DevImage& image, DevRecord& record, int i, bool on)
{
    CheckInput(i);
    record.NgOn[i] = on ? 1 : 0;
    image.Mem[model::MemNgOn] = MaskOf(record.NgOn);
    return {devlink::NoiseGateRequest(image, i), on ? QStringLiteral("Enabled") : QStringLiteral("Disabled")};
}

} // namespace params
