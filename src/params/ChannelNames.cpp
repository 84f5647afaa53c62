// Channel names into the image and the processor, and the pair names.
#include "params/ChannelNames.h"

#include "link/Commands.h"
#include "model/MemoryMap.h"
#include "model/Numbers.h"

#include <stdexcept>

namespace params {

using devlink::Request;
using model::ChannelNameSize;
using model::DevImage;

namespace {
constexpr int FirstFrameBytes = 4; // one four-byte write, then one write per remaining byte

void CheckChannel(int ch)
{
    if (ch < 0 || ch > 15)
        throw std::out_of_range("channel index out of range");
}

void CheckPair(int k)
{
    if (k < 0 || k > 3)
        throw std::out_of_range("pair index out of range");
}

// The offset counts bytes from the channel's name slot start, as given by MemNameSlot.
int NameAddress(int ch, int offset)
{
    return model::MemNameSlot[ch] + offset;
}

void PadName(QString& name)
{
    // The name is converted first, so the padding counts the characters of the single-byte form.
    // Longer names are not cut here; only the first ChannelNameSize bytes are ever written.
    name = SingleByteName(name);
    if (name.size() < ChannelNameSize)
        name += QString(ChannelNameSize - name.size(), QChar(' '));
}

void WriteNameBytes(DevImage& image, const QString& name, int ch, int from, int to)
{
    const QByteArray bytes = model::ToSingleByte(name);
    // bytes.at needs the name to hold at least `to` bytes, so every caller pads before writing.
    for (int j = from; j < to; ++j)
        image.Mem[NameAddress(ch, j)] = static_cast<uint8_t>(bytes.at(j));
}

// The three frames of one name; each writes into the image only the bytes it carries.
void AppendNameSteps(FramePlan& plan, DevImage& image, NameRow& names, int ch)
{
    CheckChannel(ch);
    // The lambdas hold image and names by reference and read them when the step runs, not when the
    // plan is built. The plan must not outlive either, and an earlier step's renaming is seen
    // here.
    plan.push_back({[&image, &names, ch] {
                        PadName(names[ch]);
                        WriteNameBytes(image, names[ch], ch, 0, FirstFrameBytes);
                    },
                    [&image, ch] {
                        // The four-byte frame reads the bytes back from the image as they stand
                        // when its request is built.
                        std::array<uint8_t, 4> bytes{};
                        for (int j = 0; j < FirstFrameBytes; ++j)
                            bytes[j] = image.Mem[NameAddress(ch, j)];
                        return devlink::WriteMem4Request(model::DevAddrProgram + NameAddress(ch, 0), bytes);
                    }});
    for (int j = FirstFrameBytes; j < ChannelNameSize; ++j) {
        // Only the name's last one-byte frame carries the tag NameSent(ch); every other frame
        // carries 0.
        const int tag = j == ChannelNameSize - 1 ? NameSent(ch) : 0;
        // These steps write without padding and rely on the first step of the same name having
        // padded names[ch].
        plan.push_back({[&image, &names, ch, j] { WriteNameBytes(image, names[ch], ch, j, j + 1); },
                        [&image, ch, j] {
                            const int at = NameAddress(ch, j);
                            return devlink::WriteMem1Request(model::DevAddrProgram + at, image.Mem[at]);
                        },
                        tag});
    }
}
} // namespace

QString SingleByteName(const QString& name)
{
    return model::FromSingleByte(model::ToSingleByte(name));
}

void StoreChannelName(DevImage& image, QString& name, int k)
{
    // The caller's string is padded in place, so it leaves holding exactly what the image holds.
    CheckChannel(k);
    PadName(name);
    WriteNameBytes(image, name, k, 0, ChannelNameSize);
}

QString NameFromImage(const DevImage& image, int k)
{
    CheckChannel(k);
    QByteArray bytes;
    for (int j = 0; j < ChannelNameSize; ++j)
        bytes.append(static_cast<char>(image.Mem[NameAddress(k, j)]));
    return model::FromSingleByte(bytes);
}

std::pair<QString, QString> PairNames(const QString& left)
{
    const QString name = SingleByteName(left);
    // An empty left name gives the bare endings "-L" and "-R".
    if (name.isEmpty())
        return {QStringLiteral("-L"), QStringLiteral("-R")};
    if (name.endsWith(QLatin1String("-L")))
        return {name, name.chopped(2) + QLatin1String("-R")};
    // Up to four characters take the endings as they are; longer names give
    // their last two characters way, so that the result keeps six characters.
    const QString base = name.size() < 5 ? name : name.chopped(2);
    // Example: "Vox" gives "Vox-L"; "Guitar" gives "Guit-L" and "Guit-R".
    return {base + QLatin1String("-L"), base + QLatin1String("-R")};
}

void SetLinkNames(NameRow& names, const PairRow& linked, int k)
{
    CheckPair(k);
    if (!linked[k])
        return;
    // The pair's left name sits at the even input 2k and its right name at 2k + 1.
    std::tie(names[2 * k], names[2 * k + 1]) = PairNames(names[2 * k]);
}

QString NameCaption(const QString& name)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    // Only space characters are trimmed. Example: "  Vox  " gives "Vox".
    while (first < last && name[first] == QChar(' '))
        ++first;
    while (last > first && name[last - 1] == QChar(' '))
        --last;
    return name.mid(first, last - first);
}

bool InputIsLine(const DevImage& image, int i)
{
    if (i < 0 || i > 7)
        throw std::out_of_range("input index out of range");
    // Bit i of the mic/line mask byte is input i; a set bit means Line.
    return (image.Mem[model::MemMicLineMask] >> i & 1) != 0;
}

FramePlan PairNamesPlan(DevImage& image, NameRow& names, const PairRow& linked, int k)
{
    CheckPair(k);
    FramePlan plan;
    // Deriving the linked names runs first, so the name steps that follow pad, store and send the
    // derived names.
    plan.push_back({[&names, &linked, k] { SetLinkNames(names, linked, k); }, {}});
    AppendNameSteps(plan, image, names, 2 * k);
    AppendNameSteps(plan, image, names, 2 * k + 1);
    return plan;
}

FramePlan ChannelNamesPlan(DevImage& image, NameRow& names, const PairRow& linked)
{
    FramePlan plan;
    plan.push_back({[&names, &linked] {
                        for (int k = 0; k < 4; ++k)
                            SetLinkNames(names, linked, k);
                    },
                    {}});
    // Output names 8..15 are sent too, after all four input pairs have been derived.
    for (int ch = 0; ch < 16; ++ch)
        AppendNameSteps(plan, image, names, ch);
    return plan;
}

} // namespace params
