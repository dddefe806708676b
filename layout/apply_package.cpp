/*
 * Decides which picture packages fit the layout's page and lays the selected image out as one.
 * ArrangePackage yields each package's print rectangles relative to a single page.
 * ApplyPicturePackage first picks the page: the source's own page when nothing else covers it,
 * else a new last page. It then records one undo step and fits the source or clones of it into the
 * frames, in order. Finally it has labels rebuilt and the layout arranged. FitToPackageFrame turns
 * each print into a fixed, auto-cropped box.
 */
#include "layout/apply_package.h"

#include <climits>

#include "document/object_geometry.h"
#include "document/undo_store.h"
#include "document/view_link.h"
#include "layout/fill_page.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"

namespace tl {
namespace {

constexpr int32_t kPicturePackageName = 41434;  // "Picture Package"

LSize PageSize(const LayoutDocument& d) { return {d.PageWidth, d.PageHeight}; }

// True when an object other than `source` covers part of page `page`.
bool PageHoldsOthers(const LayoutDocument& d, const LayoutObject& source, int32_t page) {
  // 64-bit arithmetic keeps page × height from overflowing before the band is clamped. The band
  // spans the whole width of the page.
  const int64_t top = int64_t(page) * d.PageHeight;
  const LRect band = {INT32_MIN, ClampCoordinate(top), INT32_MAX, ClampCoordinate(top + d.PageHeight)};
  for (const LayoutObject* o : d.Objects)
    if (o != &source && IsImageOrFree(o) && AreasIntersect(ObjectArea(*o), band)) return true;
  return false;
}

bool Landscape(LSize s) { return s.cx > s.cy; }
bool Portrait(LSize s) { return s.cx < s.cy; }

}  // namespace

std::vector<PackageChoice> PackageChoices(const LayoutDocument& d) {
  std::vector<PackageChoice> choices;
  // Scratch space for ArrangePackage. Only its fit result is kept.
  std::vector<PackageFrame> frames;
  for (const PicturePackage& p : PicturePackages())
    choices.push_back({p.NameString, ArrangePackage(PageSize(d), d.PrintableRect, p, frames)});
  return choices;
}

size_t FirstFittingPackage(const std::vector<PackageChoice>& choices) {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].Fits) return i;
  // The list's size marks "none", which ApplyPicturePackage rejects as an index out of range.
  return choices.size();
}

void FitToPackageFrame(ImageObject& image, const LRect& rect, LayoutServices& services) {
  image.Origin = {rect.left, rect.top};
  image.Size = {rect.Width(), rect.Height()};
  // A fixed size method keeps the print at the frame's size.
  image.SizeMethod = kSizeFixed;
  image.SizeRatio = 0;
  image.SizeImageOption = kAutoCrop;
  UpdateEffectiveImageOption(image);
  image.FrameSetting = kFrameNone;
  image.FrameRect = {};
  image.LabelItems = 0;
  image.CaptionString.clear();
  const LSize picture = PictureExtent(image, false);
  // Square pictures and boxes are never turned, since they are neither landscape nor portrait. For
  // example, a 3000x2000 picture in a 400x600 box turns clockwise.
  if ((Landscape(picture) && Portrait(image.Size)) || (Portrait(picture) && Landscape(image.Size))) {
    const int16_t before = image.RotateFlip;
    const int16_t after = ApplyOrientationCommand(before, kTurnClockwise);
    // The preview is given both states before RotateFlip is changed.
    services.TurnPreview(image, before, after);
    image.RotateFlip = after;
  }
  services.ComposeLabel(image);
  image.NeedsRedraw = 1;
}

bool ApplyPicturePackage(LayoutDocument& d, size_t index, EditServices& edit, LayoutServices& layout) {
  ImageObject* source = FillPageSource(d);
  const std::vector<PicturePackage>& packages = PicturePackages();
  if (!source || !d.Free || index >= packages.size() || d.PageHeight <= 0) return false;
  std::vector<PackageFrame> frames;
  if (!ArrangePackage(PageSize(d), d.PrintableRect, packages[index], frames)) return false;
  int32_t page = PageOfY(d, source->Origin.y);
  const bool newPage = PageHoldsOthers(d, *source, page);
  // The page limit is checked before the undo snapshot, so a refusal changes nothing.
  if (newPage && d.PageNumber >= d.MaxPageCount) return false;
  if (!UndoRecord(d, kUndoPage)) return false;
  UndoNameStep(d, kPicturePackageName);
  // The new page's index is the old page count.
  if (newPage) page = d.PageNumber++;
  const int64_t top = int64_t(page) * d.PageHeight;
  // A copy is made of the picture as it was, before the first print takes
  // its place.
  const ImageObject original = *source;
  int16_t number = NextImageNumber(d.Objects);
  LayoutObject* after = source;
  for (size_t i = 0; i < frames.size(); ++i) {
    const LRect& r = frames[i].Rect;
    const LRect onPage = {r.left, ClampCoordinate(r.top + top), r.right, ClampCoordinate(r.bottom + top)};
    ImageObject* image = source;
    // On a new page the source stays where it was, and every frame gets a clone.
    if (i > 0 || newPage) {
      image = AsImage(ObjectClone(original));
      if (!image) break;
      image->Selected = 0;
      image->ImageNumber = number;
      // Numbering stops at SHRT_MAX, so any later clones share that number instead of overflowing.
      if (number < SHRT_MAX) ++number;
      // Clones are spliced into the list right after the source, in frame order.
      image->Next = after->Next;
      after->Next = image;
      after = image;
    }
    FitToPackageFrame(*image, onPage, layout);
  }
  edit.RebuildLabels(d);
  edit.Arrange(d);
  if (d.View) {
    if (newPage) d.View->PageCountChanged();
    d.View->SetCurrentPage(page);
    d.View->Invalidate();
  }
  d.Modified = 1;
  return true;
}

}  // namespace tl
