/*
 * Moves undo steps and keeps a history's byte total and kept-object list in step with the steps it
 * still holds. DropUndone, TrimHistory and DropNewest each remove steps, take their Bytes off the
 * history total, then call FreeUnusedKept. That frees every kept object no remaining slot names,
 * together with its cached values record. Recount replaces one step's share of the total after its
 * snapshot changed.
 */
#include "document/undo_history.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tl {

// Members start default-constructed, so the ObjectListFree in the assignment sees an empty
// Clipboard.
UndoStep::UndoStep(UndoStep&& other) noexcept { *this = std::move(other); }

UndoStep& UndoStep::operator=(UndoStep&& other) noexcept {
  // A self-move returns untouched, so the step's own clipboard is not freed.
  if (this == &other) return *this;
  ObjectListFree(Clipboard);
  Code = other.Code;
  Serial = other.Serial;
  Slots = std::move(other.Slots);
  Values = std::move(other.Values);
  AutoRotation = other.AutoRotation;
  CurrentPage = other.CurrentPage;
  CurrentImage = other.CurrentImage;
  // The source is left with an empty list, so its destructor does not free the clipboard this step
  // now owns.
  Clipboard = std::exchange(other.Clipboard, ObjectList());
  ClipboardVersion = other.ClipboardVersion;
  NameString = other.NameString;
  NameCommand = other.NameCommand;
  ImagesBefore = other.ImagesBefore;
  ImagesAfter = other.ImagesAfter;
  Bytes = other.Bytes;
  LastChangeMs = other.LastChangeMs;
  return *this;
}

// A clipboard the step held is nobody else's: it goes with the step.
UndoStep::~UndoStep() { ObjectListFree(Clipboard); }

// Steps go first, releasing their clipboards and their shares of the value records; then every
// kept object is freed.
UndoHistory::~UndoHistory() {
  Done.clear();
  Undone.clear();
  for (LayoutObject* o : Kept) ObjectFree(o, nullptr);
}

namespace {

void NameUsed(const UndoStep& step, const std::unordered_set<const LayoutObject*>& kept,
              std::unordered_set<const LayoutObject*>& used) {
  // Only objects in the kept set count; slots naming objects in the document list are ignored.
  for (const UndoSlot& slot : step.Slots)
    if (kept.count(slot.Object)) used.insert(slot.Object);
}

}  // namespace

void FreeUnusedKept(UndoHistory& h) {
  if (h.Kept.empty()) return;
  const std::unordered_set<const LayoutObject*> kept(h.Kept.begin(), h.Kept.end());
  std::unordered_set<const LayoutObject*> used;
  for (const UndoStep& step : h.Done) NameUsed(step, kept, used);
  for (const UndoStep& step : h.Undone) NameUsed(step, kept, used);
  // Every kept object is still named by some step, so nothing is freed.
  if (used.size() == kept.size()) return;
  std::vector<LayoutObject*> stay;
  for (LayoutObject* o : h.Kept) {
    if (used.count(o)) {
      stay.push_back(o);
      continue;
    }
    // The cache is keyed by address, so the freed object's record is dropped with it.
    h.Values.erase(o);
    ObjectFree(o, nullptr);
  }
  h.Kept = std::move(stay);
}

void DropUndone(UndoHistory& h) {
  if (h.Undone.empty()) return;
  // std::min keeps the unsigned total from wrapping: a total of 100 and a step of 150 leave 0, not
  // a huge number.
  for (const UndoStep& step : h.Undone) h.Bytes -= std::min(h.Bytes, step.Bytes);
  h.Undone.clear();
  FreeUnusedKept(h);
}

void TrimHistory(UndoHistory& h, size_t maxSteps, size_t maxBytes) {
  bool dropped = false;
  // At least one done step stays even over the byte limit; with maxSteps 2 and four steps, the two
  // oldest go.
  while (h.Done.size() > 1 && (h.Done.size() > maxSteps || h.Bytes > maxBytes)) {
    h.Bytes -= std::min(h.Bytes, h.Done.front().Bytes);
    // The state after the dropped change is now the state before the oldest remaining step, which
    // Position reports once Done is empty.
    h.BaseSerial = h.Done.front().Serial;
    h.Done.pop_front();
    dropped = true;
  }
  if (dropped) FreeUnusedKept(h);
}

void DropNewest(UndoHistory& h) {
  if (h.Done.empty()) return;
  h.Bytes -= std::min(h.Bytes, h.Done.back().Bytes);
  h.Done.pop_back();
  h.SeriesOpen = false;
  h.LatestIsNew = false;
  FreeUnusedKept(h);
}

void Recount(UndoHistory& h, UndoStep& step, size_t newValueBytes) {
  h.Bytes -= std::min(h.Bytes, step.Bytes);
  // A step with three slots and document values counts sizeof(UndoStep) + 3 * sizeof(UndoSlot) +
  // newValueBytes + sizeof(LayoutDocument). Shared records are counted only by the snapshot that
  // made them.
  step.Bytes = sizeof(UndoStep) + step.Slots.Bytes() + newValueBytes + (step.Values ? sizeof(LayoutDocument) : 0);
  h.Bytes += step.Bytes;
}

}  // namespace tl
