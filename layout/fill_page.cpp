/*
 * Fill Page makes copies of the selected image until its page is full, in one of two ways. In free
 * layout, FreeCells lays a grid through the source, and FillFreeArea places one clone at each free
 * cell. In automatic layout, FillFlow inserts clones one at a time and lets Arrange place each
 * one. FillPage records the undo snapshot before either path runs and drops it when no copy was
 * made. Both paths number the copies from the same counter, which starts at the document's next
 * image number.
 */
#include "layout/fill_page.h"

#include <climits>
#include <vector>

#include "document/object_geometry.h"
#include "document/undo_store.h"

namespace tl {
namespace {

constexpr int32_t kFillPageName = 41433;  // "Fill Page"

ImageObject* NewCopy(const ImageObject& source, int16_t& number) {
  auto* copy = AsImage(ObjectClone(source));
  if (!copy) return nullptr;
  copy->Selected = 0;
  copy->NeedsRedraw = 1;
  copy->ImageNumber = number;
  // The counter stops at SHRT_MAX, so every copy made after that point gets SHRT_MAX as its
  // number.
  if (number < SHRT_MAX) ++number;
  return copy;
}

LRect Shifted(const LRect& r, int64_t dx, int64_t dy) {
  return {ClampCoordinate(r.left + dx), ClampCoordinate(r.top + dy), ClampCoordinate(r.right + dx),
          ClampCoordinate(r.bottom + dy)};
}

bool Inside(const LRect& r, const LRect& bounds) {
  return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom;
}

// The cells of a grid through the source, row by row, that lie on the
// page's printable area and clear of every object.
std::vector<LPoint> FreeCells(const LayoutDocument& d, const ImageObject& source) {
  const LRect area = ObjectArea(source);
  // Page index times page height gives the top of the source's page, so the printable rectangle is
  // shifted onto that page.
  const int64_t pageTop = int64_t(PageOfY(d, source.Origin.y)) * d.PageHeight;
  const LRect page = Shifted(d.PrintableRect, 0, pageTop);
  const int64_t pitchX = int64_t(area.Width()) + std::max(d.AlignHorizontalSpacing, 0);
  const int64_t pitchY = int64_t(area.Height()) + std::max(d.AlignVerticalSpacing, 0);
  std::vector<LPoint> cells;
  // Zero or negative pitches would make the division and the grid steps below meaningless, so no
  // cells are found.
  if (pitchX <= 0 || pitchY <= 0) return cells;
  std::vector<LRect> taken;
  // The source itself is in this list, so the grid cell at column 0, row 0 is always skipped.
  for (const LayoutObject* o : d.Objects)
    if (IsImageOrFree(o)) taken.push_back(ObjectArea(*o));
  // Division truncates toward zero, so this is the number of whole pitches that fit left of the
  // source, negated. Example: area.left 1000, page.left 100, pitch 400 gives 900/400 = 2, so
  // columns start at -2 (left edges 200, 600, 1000).
  const int64_t firstCol = -((int64_t(area.left) - page.left) / pitchX);
  const int64_t lastCol = (int64_t(page.right) - area.right) / pitchX;
  const int64_t firstRow = -((int64_t(area.top) - page.top) / pitchY);
  const int64_t lastRow = (int64_t(page.bottom) - area.bottom) / pitchY;
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    for (int64_t col = firstCol; col <= lastCol; ++col) {
      // The cap counts the cells found, so the number of copies made never exceeds kMaxFillCopies.
      if (int(cells.size()) >= kMaxFillCopies) return cells;
      const LRect cell = Shifted(area, col * pitchX, row * pitchY);
      if (!Inside(cell, page)) continue;
      bool clear = true;
      for (const LRect& t : taken) clear = clear && !AreasIntersect(cell, t);
      if (!clear) continue;
      // Each accepted cell is added to the taken list, so later cells must stay clear of earlier
      // copies as well.
      taken.push_back(cell);
      cells.push_back({cell.left, cell.top});
    }
  }
  return cells;
}

int FillFreeArea(LayoutDocument& d, ImageObject& source, int16_t& number) {
  LayoutObject* after = &source;
  int made = 0;
  for (const LPoint at : FreeCells(d, source)) {
    ImageObject* copy = NewCopy(source, number);
    if (!copy) break;
    MoveObjectTo(*copy, at);
    // Each copy is linked in right after the previous one, so the copies follow the source in the
    // object list in grid order.
    copy->Next = after->Next;
    after->Next = copy;
    after = copy;
    ++made;
  }
  return made;
}

// The last image the flow puts on `page`.
LayoutObject* LastImageOnPage(LayoutDocument& d, int32_t page) {
  LayoutObject* last = nullptr;
  for (LayoutObject* o : d.Objects)
    if (IsImage(o) && PageOfY(d, o->Origin.y) == page) last = o;
  return last;
}

// Adds copies behind the page's last image one by one and lets the flow
// say where each goes; the first that leaves the page is taken out again.
int FillFlow(LayoutDocument& d, ImageObject& source, int16_t& number, EditServices& services) {
  const int32_t page = PageOfY(d, source.Origin.y);
  LayoutObject* after = LastImageOnPage(d, page);
  // A page with no image gives no place in the flow to insert after.
  if (!after) return 0;
  int made = 0;
  while (made < kMaxFillCopies) {
    ImageObject* copy = NewCopy(source, number);
    if (!copy) break;
    copy->Next = after->Next;
    after->Next = copy;
    // The copy's position is only known after the whole layout has been arranged again.
    services.Arrange(d);
    if (PageOfY(d, copy->Origin.y) != page || !services.LayoutFits(d)) {
      // The copy that left the page, or that made the layout outgrow its pages, is freed and the
      // layout is arranged again, so the earlier copies return to their places.
      ObjectFree(copy, &d.Objects);
      services.Arrange(d);
      break;
    }
    after = copy;
    ++made;
  }
  return made;
}

}  // namespace

ImageObject* FillPageSource(LayoutDocument& d) {
  ImageObject* image = d.CurrentImage;
  // The image is accepted only while it is still in the object list.
  return image && image->Selected && ObjectInList(d.Objects, image) ? image : nullptr;
}

bool FillPage(LayoutDocument& d, EditServices& services, int* made) {
  if (made) *made = 0;
  ImageObject* source = FillPageSource(d);
  if (!source || d.PageHeight <= 0) return false;
  if (!UndoRecord(d, kUndoDuplicateNumber)) return false;
  UndoNameStep(d, kFillPageName);
  // Every copy made by this call takes its number from this one counter.
  int16_t number = NextImageNumber(d.Objects);
  const int copies = d.Free ? FillFreeArea(d, *source, number) : FillFlow(d, *source, number, services);
  if (copies == 0) {
    // With no copy made, the recorded step is abandoned, so no empty step stays in the history.
    UndoAbandon(d, services);
    return false;
  }
  services.RebuildLabels(d);
  services.Arrange(d);
  d.Modified = 1;
  if (made) *made = copies;
  return true;
}

}  // namespace tl
