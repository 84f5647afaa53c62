// The processor's ten stored programs: where each lies in its memory, storing
// the editor's program into one under a name, reading one back and making it
// the working program, and the texts that name a slot in the editor.
#pragma once

#include "model/DevImage.h"
#include "programs/Sequence.h"

#include <QString>
#include <vector>

namespace programs {

// Six program slots (device programs 0..5) and four extra slots (6..9).
enum class SlotKind { Program, Extra };
struct SlotRef {
    SlotKind kind = SlotKind::Program;
    int slot = 0; // 0..5 for a program slot, 0..3 for an extra slot
};
inline constexpr int ProgramSlotCount = 6;
inline constexpr int ExtraSlotCount = 4;

// How many slots of the kind there are.
int SlotCountOf(SlotKind kind);
// Device program number 0..9 of a slot.
int ProgramNumber(SlotRef where);
// True when the slot number lies within its kind's range.
bool IsValidSlot(SlotRef where);

// Store: 228 program frames, 4 frames of the working program's name, and for a
// program slot the program number; the progress bar counts the first 232 of 238.
inline constexpr int StoreProgressMax = model::DevImage::ProgramSize / 4 + 10;
// Read: 114 reads, then the recall; the apply that follows owns 289 steps.
inline constexpr int ReadCount = model::DevImage::ProgramSize / 8;
inline constexpr int ApplyProgressMax = 289;
inline constexpr int ReadProgressMax = ReadCount + ApplyProgressMax;

// The titles of the store's and the read's messages: "Store Program" or
// "Store Program Extra", "Read program" or "Read program Extra".
QString StoreTitle(SlotKind kind);
QString ReadTitle(SlotKind kind);

// A program name as stored: exactly 16 characters, blank-padded on the right
// (a longer text is cut; the store dialog refuses one first).
QString PadProgramName(const QString& name);

// The store dialog's name check: removes the trailing blanks of `name`; when
// more than 16 characters remain, says so and returns false.
bool CheckProgramName(QString& name);

// The frames of a store of `image` under `name` into `where`, in the order
// they go out, built from a copy of the image that carries the padded name
// and the stored marker. `stored` receives that copy.
std::vector<devlink::Request> StoreFrames(const model::DevImage& image, SlotRef where, const QString& name,
                                          model::DevImage* stored = nullptr);

// Stores the working program of device `dev` under `name` into `where`.
// Refused on a device that would not receive the frames. Only after the last
// frame has succeeded do the image (name, marker) and the record (slot name,
// stored flag) change.
Outcome StoreProgram(int dev, SlotRef where, const QString& name, ProgressView* progress = nullptr);

// The read dialog's checks before its confirmation: an empty slot ("Program
// empty") or a device that would not receive the frames is refused with a
// message. True when a read may go ahead.
bool ReadAllowed(int dev, SlotRef where);

// Reads the slot into a scratch buffer with 114 reads and recalls it as the
// working program; only when all have succeeded is the program taken over:
// the switch preset follows a program slot when linked, both link masks are
// cleared and `apply` runs with NoPlot, TxInhibit and TransferFlag set (and
// put back on every way out), so it sends nothing. The progress bar runs to 403 and is hidden at
// the end. Redraws, the program label and the caption are the caller's.
Outcome ReadProgram(int dev, SlotRef where, ProgressView* progress, const ApplyProgram& apply);

// "P01: " .. "P10: " and the slot's name, for the editor's program label.
QString ProgramLabel(int dev, SlotRef where);
// The editor's caption after a store into or a read from the slot.
QString ProgramCaption(int dev, SlotRef where);
// The prefix of the editor's captions by connection type: "", "ID:nn" or
// "IP:address ", followed by the model name.
QString CaptionPrefix(int dev);

} // namespace programs
