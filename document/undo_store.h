// The undo store: a history of many steps per document, with redo. Before
// an operation changes a document it records a snapshot tagged with a
// change code -- the editable values of every object of the list and the
// document values that kind of change touches. Undo puts them back into
// the same records, removes objects added since and re-links objects
// removed since; it first takes the same kind of snapshot of the state it
// leaves, which Redo puts back.
//
// Objects a change took out of a document stay alive while a step can
// bring them back and are freed when the last such step leaves the
// history. The store also holds the application's clipboard (what Cut and
// Copy took; never the system clipboard). Like the records, the store is
// touched only from the user interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/edit_services.h"
#include "document/layout_document.h"

namespace tl {

// Change codes: what kind of operation a snapshot was taken for. The code
// decides the document values saved besides the object slots, coalescing
// and the repair of the object list on restore.
enum UndoCode : int16_t {
  kUndoNone = 0,
  kUndoCut = 3,
  kUndoCopy = 4,  // takes no object slots
  kUndoAddObject = 5,  // paste, adding an image file, crop, single-object dialogs
  kUndoDuplicate = 6,
  kUndoDelete = 8,
  kUndoObjectProperties = 13,  // property dialogs, sorting
  kUndoDrawingOrder = 14,
  kUndoDuplicateNumber = 15,
  kUndoPage = 16,        // PageNumber and the view's current page
  kUndoLayoutMode = 17,  // Free only; no object slots
  kUndoAlignment = 18,
  kUndoCutLines = 19,
  kUndoImageStamp = 20,
  kUndoHeaderFooter = 21,
  kUndoBackground = 22,
  kUndoPageMargins = 23,
  kUndoReplaceImage = 26,
  kUndoImageColor = 29,
  kUndoToneTuning = 31,
  kUndoLabels = 33,
  kUndoCaption = 34,
  kUndoKeyboardMove = 35,
  kUndoGetImages = 36,  // a series of added images, undone at once
  kUndoImageGeometry = 159,
};

constexpr size_t kDefaultUndoSteps = 200;
constexpr size_t kDefaultUndoBytes = size_t(20) << 20;  // per document
// Keyboard moves closer together than this make one step.
constexpr int64_t kNudgePauseMs = 1500;

// Takes a snapshot of `document` for a change of kind `code` and makes it
// the newest step; steps that were undone are dropped. Replacing images,
// duplicates after a duplicate with a count, and keyboard moves without a
// pause merge into the newest step while its series is open (one undo
// reverts the whole series). False, with the error beep, when memory for
// the slots cannot be had: the caller must not go on, and the history
// keeps what it had.
bool UndoRecord(LayoutDocument& document, int16_t code);

// The Undo and Redo commands' enabled states.
bool UndoAvailable(const LayoutDocument& document);
bool RedoAvailable(const LayoutDocument& document);

// Takes back the newest step, or brings back the step undone last. False,
// with the error beep, when there is none (or, for the snapshot of the
// state it leaves, no memory). `services` arranges the layout, rebuilds
// labels, re-reads replaced images and scrolls the view. Modified follows
// the saved point.
bool UndoRestore(LayoutDocument& document, EditServices& services = NoEditServices());
bool RedoRestore(LayoutDocument& document, EditServices& services = NoEditServices());

// The change just recorded could not be completed: the document goes back
// to the step's snapshot and the step is forgotten (nothing to redo).
bool UndoAbandon(LayoutDocument& document, EditServices& services = NoEditServices());

// A dialog that took its snapshot when it opened was cancelled without
// changing anything: the step it recorded is forgotten.
void UndoDropLatest(const LayoutDocument& document);

// Forgets the document's whole history (before operations that cannot be
// undone). Its objects stay as they are; the clipboard stays.
void UndoClear(const LayoutDocument& document);

// The next change starts a step of its own even where it would merge (page
// moves, zoom, the end of Get Image or of a drop).
void UndoCloseSeries(const LayoutDocument& document);

// The document was saved: undoing or redoing back to this point clears
// Modified, anywhere else sets it.
void UndoMarkSaved(const LayoutDocument& document);

// The change code of the newest step while its series is open, 0
// otherwise.
int16_t UndoChangeCode(const LayoutDocument& document);

// The newest step's serial while its series is open and the state after
// it was not saved, else 0. A gesture that runs on (a run of wheel steps)
// changes on under the step it took while this stays the same.
uint64_t UndoOpenSerial(const LayoutDocument& document);

// Retags the newest step (a first added image becomes Get Images, so that
// the images added after it join it).
void UndoSetChangeCode(const LayoutDocument& document, int16_t code);

// Keeps an object that was taken out of a document (it must be unlinked
// already) while a step can bring it back.
void UndoKeepRemoved(const LayoutDocument& document, LayoutObject& object);

// Cut and Copy: the clipboard they replace goes into their step, and the
// clipboard is left empty for the new contents.
void UndoSetClipboardAside(const LayoutDocument& document);

// The document is going away: its history and kept objects are freed.
void UndoForgetDocument(const LayoutDocument& document);

// The application's clipboard list.
ObjectList& ClipboardObjects();

// Names the newest step for the Edit menu (a string id); a name given once
// stays.
void UndoNameStep(const LayoutDocument& document, int32_t nameString);
// The command running now (0 when none): the steps it records carry it, so
// that the menu can name them by it where the change code says little.
void UndoSetRunningCommand(int32_t commandId);

// What Undo and Redo would do, as the menu names it ("Move", "Get Image
// (48 images)"); empty when there is nothing.
std::string UndoTitle(const LayoutDocument& document);
std::string RedoTitle(const LayoutDocument& document);

// The Undo History list: the state before the oldest step kept, then every
// step in order; `current` is the row the document is at now.
std::vector<std::string> UndoHistoryRows(const LayoutDocument& document, size_t& current);
// Undoes or redoes until the document is at `row`; false when it was not
// reached.
bool UndoGoTo(LayoutDocument& document, size_t row, EditServices& services = NoEditServices());

// The number of steps kept and the memory per document (both at least 1);
// the open documents' histories drop their oldest steps over the limits.
void UndoSetLimits(size_t maxSteps, size_t maxBytes);
// The memory the document's history holds (snapshots and their records).
size_t UndoHistoryBytes(const LayoutDocument& document);
size_t UndoStepCount(const LayoutDocument& document);

// The objects the history keeps out of the document, for tests.
std::vector<const LayoutObject*> UndoKeptObjects(const LayoutDocument& document);

// Tests: the next snapshot that takes object slots fails as if memory were
// short; the clock (milliseconds) that tells a pause between keyboard
// moves; and the whole store (clipboard included) emptied.
void UndoFailNextSnapshot();
void UndoSetClock(int64_t (*nowMs)());
void ResetUndoStore();

}  // namespace tl
