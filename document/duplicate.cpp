#include "document/duplicate.h"

#include <climits>

#include "document/clipboard.h"
#include "document/message_box.h"
#include "document/object_geometry.h"
#include "document/view_link.h"
#include "document/undo_store.h"

namespace tl {
namespace {

bool Duplicable(const LayoutObject* o) { return o->Selected && IsImageOrFree(o); }

bool HasDuplicable(const LayoutDocument& d) {
  for (const LayoutObject* o : d.Objects)
    if (Duplicable(o)) return true;
  return false;
}

// How far copies that the user places move: the box of the selected ones
// comes to the middle of what the view shows.
LPoint CopyOffset(const LayoutDocument& d) {
  BoundingBox box;
  for (const LayoutObject* o : d.Objects)
    if (Duplicable(o) && PlacedFreely(d, *o)) box.Add(ObjectArea(*o));
  if (!box.any) return {};
  const LPoint target = VisibleCentre(d);
  const LPoint centre = AreaCentre(box.area);
  return {ClampCoordinate(int64_t(target.x) - centre.x), ClampCoordinate(int64_t(target.y) - centre.y)};
}

// One copy of every selected object, linked in as Duplicate links it; the
// last copy made, null when none could be made.
LayoutObject* CopySelectionOnce(LayoutDocument& d, LPoint offset, int16_t& number) {
  LayoutObject* lastCopy = nullptr;
  for (LayoutObject** link = &d.Objects.Head; LayoutObject* o = *link;) {
    if (!Duplicable(o)) {
      link = &o->Next;
      continue;
    }
    LayoutObject* copy = ObjectClone(*o);
    if (!copy) break;
    copy->Selected = 0;
    copy->NeedsRedraw = 1;
    if (ImageObject* image = AsImage(copy)) {
      image->ImageNumber = number;
      if (number < SHRT_MAX) ++number;
      // The information windows follow the newest copy.
      d.CurrentImage = image;
    }
    if (PlacedFreely(d, *o)) {
      MoveObjectBy(*copy, offset.x, offset.y);
      copy->Next = o->Next;
      o->Next = copy;
      link = &copy->Next;
    } else {
      copy->Next = o;
      *link = copy;
      link = &o->Next;
    }
    lastCopy = copy;
  }
  return lastCopy;
}

// After the copies: numbers and labels, the arrangement, the view.
void FinishCopies(LayoutDocument& d, const LayoutObject& lastCopy, const ImageObject* current,
                  EditServices& services) {
  services.RebuildLabels(d);
  services.Arrange(d);
  services.ScrollTo(d, lastCopy);
  if (d.CurrentImage != current) services.CurrentImageChanged(d);
  d.Modified = 1;
}

}  // namespace

bool DuplicateSelection(LayoutDocument& d, EditServices& services) {
  if (!HasDuplicable(d)) return false;
  if (!UndoRecord(d, kUndoDuplicate)) return false;
  const ImageObject* current = d.CurrentImage;
  int16_t number = NextImageNumber(d.Objects);
  const LayoutObject* lastCopy = CopySelectionOnce(d, CopyOffset(d), number);
  if (!lastCopy) return false;
  FinishCopies(d, *lastCopy, current, services);
  return true;
}

bool DuplicateSelectionTimes(LayoutDocument& d, int count, EditServices& services,
                             const DuplicateProgress& progress) {
  if (count < 1 || count > kMaxDuplicateCount || !HasDuplicable(d)) return false;
  if (!UndoRecord(d, kUndoDuplicateNumber)) return false;
  // Every pass copies the same selection to the same place; the layout is
  // arranged once at the end, and copies the pages cannot take are refused
  // as a paste that does not fit is.
  const ImageObject* current = d.CurrentImage;
  const LPoint offset = CopyOffset(d);
  int16_t number = NextImageNumber(d.Objects);
  const LayoutObject* lastCopy = nullptr;
  for (int made = 0; made < count;) {
    const LayoutObject* copy = CopySelectionOnce(d, offset, number);
    if (!copy) break;
    lastCopy = copy;
    ++made;
    if (!services.LayoutFits(d)) {
      ShowMessage(kPasteIllegalOperation, MessageIcon::Exclamation);
      UndoAbandon(d, services);
      if (d.View) d.View->Invalidate();
      return false;
    }
    if (progress && made < count && !progress(made, count)) break;
  }
  if (!lastCopy) return false;
  FinishCopies(d, *lastCopy, current, services);
  return true;
}

}  // namespace tl
