#include "document/undo_store.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/message_box.h"
#include "document/selection.h"
#include "document/undo_history.h"
#include "document/undo_names.h"
#include "document/view_link.h"

namespace tl {
namespace {

using ObjectSet = std::unordered_set<const LayoutObject*>;

int64_t SteadyNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Store {
  std::unordered_map<const LayoutDocument*, std::unique_ptr<UndoHistory>> histories;
  ObjectList clipboard;
  uint64_t clipboardVersion = 1;
  bool failNextSnapshot = false;
  size_t maxSteps = kDefaultUndoSteps;
  size_t maxBytes = kDefaultUndoBytes;
  int64_t (*now)() = SteadyNowMs;
  int32_t command = 0;  // the command running now, which names its steps

  ~Store();
};

// Set when the application's store has been destroyed at exit, so that a
// document freed later does not reach into it.
bool storeGone = false;

Store& TheStore() {
  static Store store;
  return store;
}

Store::~Store() {
  histories.clear();
  ObjectListFree(clipboard);
  storeGone = true;
}

UndoHistory* Find(const LayoutDocument& d) {
  if (storeGone) return nullptr;
  auto& histories = TheStore().histories;
  const auto it = histories.find(&d);
  return it == histories.end() ? nullptr : it->second.get();
}

UndoHistory& Get(const LayoutDocument& d) {
  std::unique_ptr<UndoHistory>& h = TheStore().histories[&d];
  if (!h) h = std::make_unique<UndoHistory>();
  return *h;
}

bool TakesSlots(int16_t code) { return code != kUndoLayoutMode && code != kUndoCopy; }
bool HoldsClipboard(int16_t code) { return code == kUndoCut || code == kUndoCopy; }
bool HasDocumentRow(int16_t code) { return code >= kUndoPage && code <= kUndoPageMargins; }

// The document values each code saves besides AutoRotation, f(to, from)
// per field.
template <typename To, typename From, typename F>
void DocumentFields(int16_t code, To& to, From& from, F&& f) {
  switch (code) {
    case kUndoPage:
      f(to.PageNumber, from.PageNumber);
      break;
    case kUndoLayoutMode:
      f(to.Free, from.Free);
      break;
    case kUndoAlignment:
      f(to.AlignHorizontal, from.AlignHorizontal);
      f(to.AlignLine, from.AlignLine);
      f(to.AlignVertical, from.AlignVertical);
      f(to.AlignHorizontalSpacing, from.AlignHorizontalSpacing);
      f(to.AlignVerticalSpacing, from.AlignVerticalSpacing);
      break;
    case kUndoCutLines:
      f(to.CutLineMode, from.CutLineMode);
      f(to.CutLineOthersType, from.CutLineOthersType);
      f(to.CutLineCornerLength, from.CutLineCornerLength);
      f(to.CutLineColor, from.CutLineColor);
      break;
    case kUndoImageStamp:
      f(to.ImageStampInUse, from.ImageStampInUse);
      f(to.ImageStampSettings, from.ImageStampSettings);
      f(to.ImageStampFileName, from.ImageStampFileName);
      f(to.ImageStampPosition, from.ImageStampPosition);
      f(to.ImageStampSize, from.ImageStampSize);
      f(to.ImageStampConstrainPropotion, from.ImageStampConstrainPropotion);
      break;
    case kUndoHeaderFooter:
      f(to.Header, from.Header);
      f(to.Footer, from.Footer);
      f(to.HeaderFooterStyle, from.HeaderFooterStyle);
      break;
    case kUndoBackground:
      f(to.PaperColor, from.PaperColor);
      break;
    case kUndoPageMargins:
      f(to.LayoutMarginMode, from.LayoutMarginMode);
      f(to.LayoutMargin, from.LayoutMargin);
      f(to.PrintableRect, from.PrintableRect);  // follows the margins set by hand
      break;
    default:
      break;
  }
}

constexpr auto kAssign = [](auto& to, const auto& from) { to = from; };

int32_t ImageCount(const LayoutDocument& d) {
  int32_t count = 0;
  for (const LayoutObject* o : d.Objects) count += IsImage(o) ? 1 : 0;
  return count;
}

// Fills `step` (its Code set) with a snapshot of `d`; false when memory
// cannot be had. `newBytes` gets the memory of the value records made.
bool TakeSnapshot(Store& s, UndoHistory& h, const LayoutDocument& d, UndoStep& step, size_t& newBytes) {
  if (TakesSlots(step.Code)) {
    UndoSlotArray slots;
    const bool failing = std::exchange(s.failNextSnapshot, false);
    if (failing || !slots.Take(d.Objects, h.Values, newBytes)) return false;
    step.Slots = std::move(slots);
  } else {
    step.Slots.Clear();
  }
  step.Values.reset();
  if (HasDocumentRow(step.Code)) {
    step.Values.reset(new (std::nothrow) LayoutDocument());
    if (!step.Values) return false;
    DocumentFields(step.Code, *step.Values, d, kAssign);
  }
  step.AutoRotation = d.AutoRotation;
  step.CurrentPage = d.View ? d.View->CurrentPage() : 0;
  step.CurrentImage = d.CurrentImage;
  return true;
}

// The step takes over the snapshot of `from`.
void TakeOverSnapshot(UndoStep& step, UndoStep& from) {
  step.Slots = std::move(from.Slots);
  step.Values = std::move(from.Values);
  step.AutoRotation = from.AutoRotation;
  step.CurrentPage = from.CurrentPage;
  step.CurrentImage = from.CurrentImage;
}

// Modified tells whether the document differs from its file: at the saved
// point it does not. A new change starting from an unmodified document
// starts from the saved state; a change made without a step while the
// document was at the saved point leaves that state out of reach.
void NoticeSavedState(UndoHistory& h, const LayoutDocument& d, bool recording) {
  if (!d.Modified) {
    if (recording) h.SavedSerial = h.Position();
  } else if (h.Position() == h.SavedSerial) {
    h.SavedSerial = kNoSavedPoint;
  }
}

void FollowSavedPoint(const UndoHistory& h, LayoutDocument& d, int16_t code) {
  // Copy leaves the document as it was.
  if (code != kUndoCopy) d.Modified = h.Position() == h.SavedSerial ? 0 : 1;
}

// The clipboard of the other side comes back, unless somebody replaced the
// clipboard since this step last touched it.
void SwapClipboard(Store& s, UndoStep& step) {
  if (!HoldsClipboard(step.Code) || step.ClipboardVersion != s.clipboardVersion) return;
  std::swap(step.Clipboard, s.clipboard);
  step.ClipboardVersion = ++s.clipboardVersion;
}

void MoveInto(std::vector<LayoutObject*>& pool, ObjectList& from) {
  for (LayoutObject* o = from.Head; o;) {
    LayoutObject* next = o->Next;
    o->Next = nullptr;
    pool.push_back(o);
    o = next;
  }
  from.Head = nullptr;
}

// An image whose file is no longer the one its slot names.
bool FileChanged(const UndoSlot& slot) {
  const ImageObject* image = AsImage(slot.Object);
  const ImageObject* saved = AsImage(slot.Values.get());
  return image && saved && image->ImagePath != saved->ImagePath;
}

// The object list becomes the slots' objects in slot order, with their
// saved values. Objects come from the list itself and the kept list; the
// ones the slots do not name are kept for the other side of the step.
// Returns the images whose file changed under a replace-image step.
std::vector<ImageObject*> RebuildList(UndoHistory& h, LayoutDocument& d, const UndoStep& step) {
  std::vector<LayoutObject*> pool;
  MoveInto(pool, d.Objects);
  pool.insert(pool.end(), h.Kept.begin(), h.Kept.end());
  h.Kept.clear();
  const ObjectSet live(pool.begin(), pool.end());
  ObjectSet placed;
  std::vector<ImageObject*> changedFiles;
  LayoutObject** tail = &d.Objects.Head;
  for (const UndoSlot& slot : step.Slots) {
    LayoutObject* o = slot.Object;
    if (!o || !live.count(o) || !placed.insert(o).second) continue;
    if (step.Code == kUndoReplaceImage && FileChanged(slot)) changedFiles.push_back(AsImage(o));
    UndoSlotArray::Restore(slot);
    o->Owner = &d;
    *tail = o;
    tail = &o->Next;
  }
  *tail = nullptr;
  for (LayoutObject* o : pool)
    if (!placed.count(o)) h.Kept.push_back(o);
  return changedFiles;
}

ImageObject* RestoredCurrentImage(const UndoStep& step, LayoutDocument& d) {
  for (LayoutObject* o : d.Objects)
    if (o == step.CurrentImage) return AsImage(o);
  return nullptr;
}

void RestoreDocumentValues(const UndoStep& step, LayoutDocument& d) {
  if (step.Values) DocumentFields(step.Code, d, *step.Values, kAssign);
  if (step.Code == kUndoPage && d.View) d.View->SetCurrentPage(step.CurrentPage);
}

// Puts the step's snapshot into the document.
void PutBack(UndoHistory& h, LayoutDocument& d, const UndoStep& step, EditServices& services) {
  if (!TakesSlots(step.Code)) {
    // Neither took slots nor moved objects: nothing is arranged again.
    RestoreDocumentValues(step, d);
    d.AutoRotation = step.AutoRotation;
    if (d.View) d.View->Invalidate();
    return;
  }
  const std::vector<ImageObject*> changedFiles = RebuildList(h, d, step);
  for (ImageObject* image : changedFiles) services.RereadImage(*image);

  RestoreDocumentValues(step, d);
  if (step.Code == kUndoAlignment && d.Objects.Head) d.Objects.Head->NeedsRedraw = 1;
  RecountSelection(d);
  d.CurrentImage = RestoredCurrentImage(step, d);
  services.RebuildLabels(d);
  if (d.Objects.Head) d.Objects.Head->NeedsRedraw = 1;
  services.Arrange(d);
  if (d.CurrentImage) services.ScrollTo(d, *d.CurrentImage);
  if (d.View) d.View->Invalidate();
  // Arranging may have touched it; it is what it was.
  d.AutoRotation = step.AutoRotation;
}

// Moves the step from one side of the document to the other: the state it
// leaves becomes the step's snapshot.
bool Cross(Store& s, UndoHistory& h, LayoutDocument& d, UndoStep& step, EditServices& services) {
  UndoStep leaving;
  leaving.Code = step.Code;
  size_t newBytes = 0;
  if (!TakeSnapshot(s, h, d, leaving, newBytes)) return false;
  SwapClipboard(s, step);
  PutBack(h, d, step, services);
  TakeOverSnapshot(step, leaving);
  Recount(h, step, newBytes);
  return true;
}

bool Merges(const UndoHistory& h, int16_t code, int64_t now) {
  if (!h.SeriesOpen || h.Done.empty()) return false;
  const UndoStep& top = h.Done.back();
  // The state after the newest step was saved: it must stay reachable.
  if (h.SavedSerial == top.Serial) return false;
  switch (code) {
    case kUndoReplaceImage: return top.Code == kUndoReplaceImage;
    case kUndoDuplicate: return top.Code == kUndoDuplicateNumber;
    case kUndoKeyboardMove: return top.Code == kUndoKeyboardMove && now - top.LastChangeMs < kNudgePauseMs;
    default: return false;
  }
}

// The newest step is forgotten as if its change had never been made: the
// step before it is again the newest, its series open if it was open then.
// A step that merged into a series takes the whole series with it.
void ForgetNewest(UndoHistory& h) {
  const bool reopen = h.LatestIsNew && h.SeriesOpenBeforeLatest;
  DropNewest(h);
  h.SeriesOpen = reopen && !h.Done.empty();
}

int32_t ImagesAfter(const UndoStep& step, const LayoutDocument& d) {
  return step.ImagesAfter >= 0 ? step.ImagesAfter : ImageCount(d);
}

}  // namespace

bool UndoRecord(LayoutDocument& d, int16_t code) {
  Store& s = TheStore();
  UndoHistory& h = Get(d);
  NoticeSavedState(h, d, true);
  const int64_t now = s.now();
  if (Merges(h, code, now)) {
    h.Done.back().LastChangeMs = now;
    h.LatestIsNew = false;
    return true;
  }

  UndoStep step;
  step.Code = code;
  step.LastChangeMs = now;
  step.NameCommand = s.command;
  step.ImagesBefore = ImageCount(d);
  size_t newBytes = 0;
  if (!TakeSnapshot(s, h, d, step, newBytes)) {
    ErrorBeep();
    return false;
  }
  DropUndone(h);
  if (!h.Done.empty()) h.Done.back().ImagesAfter = step.ImagesBefore;
  step.Serial = h.NextSerial++;
  Recount(h, step, newBytes);
  h.Done.push_back(std::move(step));
  h.SeriesOpenBeforeLatest = h.SeriesOpen;
  h.SeriesOpen = true;
  h.LatestIsNew = true;
  TrimHistory(h, s.maxSteps, s.maxBytes);
  return true;
}

bool UndoAvailable(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  return h && !h->Done.empty();
}

bool RedoAvailable(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  return h && !h->Undone.empty();
}

namespace {

// Crosses the newest step of `from` back or forth and moves it onto `to`:
// undo walks Done to Undone, redo walks it back.
template <class From, class To>
bool CrossNewest(LayoutDocument& d, UndoHistory& h, From& from, To& to, bool undoing, EditServices& services) {
  if (from.empty()) {
    ErrorBeep();
    return false;
  }
  NoticeSavedState(h, d, false);
  UndoStep& step = from.back();
  if (undoing) step.ImagesAfter = ImageCount(d);
  if (!Cross(TheStore(), h, d, step, services)) {
    ErrorBeep();
    return false;
  }
  const int16_t code = step.Code;
  to.push_back(std::move(step));
  from.pop_back();
  h.SeriesOpen = false;
  h.LatestIsNew = false;
  FollowSavedPoint(h, d, code);
  return true;
}

}  // namespace

bool UndoRestore(LayoutDocument& d, EditServices& services) {
  UndoHistory* h = Find(d);
  if (!h) {
    ErrorBeep();
    return false;
  }
  return CrossNewest(d, *h, h->Done, h->Undone, true, services);
}

bool RedoRestore(LayoutDocument& d, EditServices& services) {
  UndoHistory* h = Find(d);
  if (!h) {
    ErrorBeep();
    return false;
  }
  return CrossNewest(d, *h, h->Undone, h->Done, false, services);
}

bool UndoAbandon(LayoutDocument& d, EditServices& services) {
  UndoHistory* h = Find(d);
  if (!h || h->Done.empty()) return false;
  UndoStep& step = h->Done.back();
  const int16_t code = step.Code;
  SwapClipboard(TheStore(), step);
  PutBack(*h, d, step, services);
  // What the abandoned change added is kept by no step and goes now.
  ForgetNewest(*h);
  FollowSavedPoint(*h, d, code);
  return true;
}

void UndoDropLatest(const LayoutDocument& d) {
  UndoHistory* h = Find(d);
  if (h && h->LatestIsNew) ForgetNewest(*h);
}

void UndoClear(const LayoutDocument& d) {
  if (!storeGone) TheStore().histories.erase(&d);
}

void UndoCloseSeries(const LayoutDocument& d) {
  if (UndoHistory* h = Find(d)) h->SeriesOpen = false;
}

void UndoMarkSaved(const LayoutDocument& d) {
  UndoHistory* h = Find(d);
  if (!h) return;
  h->SeriesOpen = false;
  if (!d.Modified) h->SavedSerial = h->Position();
}

int16_t UndoChangeCode(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  return h && h->SeriesOpen && !h->Done.empty() ? h->Done.back().Code : int16_t(kUndoNone);
}

uint64_t UndoOpenSerial(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  if (!h || !h->SeriesOpen || h->Done.empty() || h->SavedSerial == h->Done.back().Serial) return 0;
  return h->Done.back().Serial;
}

void UndoSetChangeCode(const LayoutDocument& d, int16_t code) {
  UndoHistory* h = Find(d);
  if (!h || h->Done.empty() || code == kUndoNone) return;
  UndoStep& top = h->Done.back();
  // Only codes of the same shape: both take slots and no document row.
  if (TakesSlots(top.Code) && TakesSlots(code) && !HasDocumentRow(top.Code) && !HasDocumentRow(code)) top.Code = code;
}

void UndoKeepRemoved(const LayoutDocument& d, LayoutObject& object) {
  object.Next = nullptr;
  Get(d).Kept.push_back(&object);
}

void UndoSetClipboardAside(const LayoutDocument& d) {
  Store& s = TheStore();
  UndoHistory* h = Find(d);
  if (h && !h->Done.empty() && HoldsClipboard(h->Done.back().Code)) {
    UndoStep& top = h->Done.back();
    ObjectListFree(top.Clipboard);
    top.Clipboard = std::exchange(s.clipboard, ObjectList());
    top.ClipboardVersion = ++s.clipboardVersion;
    return;
  }
  ObjectListFree(s.clipboard);
  ++s.clipboardVersion;
}

void UndoForgetDocument(const LayoutDocument& d) { UndoClear(d); }

ObjectList& ClipboardObjects() { return TheStore().clipboard; }

void UndoNameStep(const LayoutDocument& d, int32_t nameString) {
  UndoHistory* h = Find(d);
  if (!h || h->Done.empty()) return;
  UndoStep& top = h->Done.back();
  if (!top.NameString) top.NameString = nameString;
}

void UndoSetRunningCommand(int32_t commandId) { TheStore().command = commandId; }

std::string UndoTitle(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  if (!h || h->Done.empty()) return {};
  return UndoStepTitle(h->Done.back(), ImagesAfter(h->Done.back(), d));
}

std::string RedoTitle(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  if (!h || h->Undone.empty()) return {};
  return UndoStepTitle(h->Undone.back(), ImagesAfter(h->Undone.back(), d));
}

std::vector<std::string> UndoHistoryRows(const LayoutDocument& d, size_t& current) {
  std::vector<std::string> rows = {UndoStartTitle()};
  current = 0;
  const UndoHistory* h = Find(d);
  if (!h) return rows;
  for (const UndoStep& step : h->Done) rows.push_back(UndoStepTitle(step, ImagesAfter(step, d)));
  current = h->Done.size();
  for (auto it = h->Undone.rbegin(); it != h->Undone.rend(); ++it) rows.push_back(UndoStepTitle(*it, ImagesAfter(*it, d)));
  return rows;
}

bool UndoGoTo(LayoutDocument& d, size_t row, EditServices& services) {
  UndoHistory* h = Find(d);
  if (!h) return row == 0;
  while (h->Done.size() > row)
    if (!UndoRestore(d, services)) return false;
  while (h->Done.size() < row)
    if (!RedoRestore(d, services)) return false;
  return true;
}

void UndoSetLimits(size_t maxSteps, size_t maxBytes) {
  Store& s = TheStore();
  s.maxSteps = std::max<size_t>(maxSteps, 1);
  s.maxBytes = std::max<size_t>(maxBytes, 1);
  // Open documents keep no more than the new limits from now on.
  for (auto& entry : s.histories) TrimHistory(*entry.second, s.maxSteps, s.maxBytes);
}

size_t UndoHistoryBytes(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  return h ? h->Bytes : 0;
}

size_t UndoStepCount(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  return h ? h->Done.size() : 0;
}

std::vector<const LayoutObject*> UndoKeptObjects(const LayoutDocument& d) {
  const UndoHistory* h = Find(d);
  if (!h) return {};
  return {h->Kept.begin(), h->Kept.end()};
}

void UndoFailNextSnapshot() { TheStore().failNextSnapshot = true; }

void UndoSetClock(int64_t (*nowMs)()) { TheStore().now = nowMs ? nowMs : SteadyNowMs; }

void ResetUndoStore() {
  Store& s = TheStore();
  s.histories.clear();
  ObjectListFree(s.clipboard);
  ++s.clipboardVersion;
  s.failNextSnapshot = false;
  s.maxSteps = kDefaultUndoSteps;
  s.maxBytes = kDefaultUndoBytes;
  s.now = SteadyNowMs;
  s.command = 0;
}

}  // namespace tl
