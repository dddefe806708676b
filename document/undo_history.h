// The undo history of one document: the steps that can be taken back (the
// oldest first) and the steps that were taken back and can be brought back
// again. Each step holds one snapshot of the side of the change the
// document is not on: the state before it while it is done, the state after
// it once undone. Objects a step may bring back live in the history's kept
// list until no step names them any more. The store (undo_store.h) is the
// only user; these are its working parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "document/layout_document.h"
#include "document/undo_slots.h"

namespace tl {

struct UndoStep {
  int16_t Code = 0;
  uint64_t Serial = 0;  // names the document state right after the change

  UndoSlotArray Slots;
  // The document values of the code's row; null for codes without one.
  std::unique_ptr<LayoutDocument> Values;
  int16_t AutoRotation = 0;
  int32_t CurrentPage = 0;
  const LayoutObject* CurrentImage = nullptr;

  // Cut and Copy: the clipboard of the other side, and the clipboard
  // version the step left behind (it swaps back only while nobody else
  // replaced the clipboard since).
  ObjectList Clipboard;
  uint64_t ClipboardVersion = 0;

  // What the Edit menu calls it: a string id or a command id (0: by code).
  int32_t NameString = 0;
  int32_t NameCommand = 0;
  int32_t ImagesBefore = 0;  // images in the list before the change
  int32_t ImagesAfter = -1;  // known once a later step or an undo saw them

  size_t Bytes = 0;
  int64_t LastChangeMs = 0;  // of the last change a series merged in

  UndoStep() = default;
  UndoStep(UndoStep&&) noexcept;
  UndoStep& operator=(UndoStep&&) noexcept;
  ~UndoStep();
};

constexpr uint64_t kNoSavedPoint = ~uint64_t(0);

struct UndoHistory {
  std::deque<UndoStep> Done;     // the newest at the back
  std::vector<UndoStep> Undone;  // the next to redo at the back
  std::vector<LayoutObject*> Kept;
  UndoValueCache Values;

  uint64_t NextSerial = 1;
  uint64_t BaseSerial = 0;  // the state before the oldest done step
  uint64_t SavedSerial = kNoSavedPoint;
  size_t Bytes = 0;
  // The newest done step still takes in the changes of its series
  // (keyboard moves, replaced images, duplicates after a count, Get Image).
  bool SeriesOpen = false;
  // The latest UndoRecord made a step of its own (rather than merging).
  bool LatestIsNew = false;
  // Whether the series was open when that step was made: forgetting the
  // step leaves the series as the change found it.
  bool SeriesOpenBeforeLatest = false;

  UndoHistory() = default;
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;
  ~UndoHistory();

  uint64_t Position() const { return Done.empty() ? BaseSerial : Done.back().Serial; }
};

// Frees the kept objects that no step names any more.
void FreeUnusedKept(UndoHistory& h);

// Drops the redo steps (a new change went another way).
void DropUndone(UndoHistory& h);

// Drops the oldest steps while more than `maxSteps` are done or the history
// holds more than `maxBytes` (one step always stays).
void TrimHistory(UndoHistory& h, size_t maxSteps, size_t maxBytes);

// Removes the newest done step and frees what only it kept.
void DropNewest(UndoHistory& h);

// The memory of a step: slots, new value records, document values.
void Recount(UndoHistory& h, UndoStep& step, size_t newValueBytes);

}  // namespace tl
