/*
 * Creates, copies and frees layout documents and derives their page geometry. Paper sides in
 * tenths of millimetres become page sides in layout units, the page and its margins give the
 * printable rectangle and the page limit, and the lowest object sets the page count. DocumentNew
 * runs these derivations in order, because PrintableRectFor and MaxPageCountFor read the page size
 * that DerivePageFromPaper sets.
 */
#include "document/layout_document.h"

#include <algorithm>
#include <climits>
#include <new>

#include "document/undo_store.h"
#include "document/view_link.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kUnitNameStringBase = 10100;

// Kinds with either bit do not count for the page count (no kind has them
// today; the rule is kept for the records' sake).
constexpr int16_t kKindMaskNotCounted = 0x4 | 0x8;

void DerivePageFromPaper(LayoutDocument& d) {
  // A paper side of 0 cannot give a page, so the paper falls back to A4 portrait as a whole.
  if (d.PaperLength == 0 || d.PaperWidth == 0) {
    d.Orientation = kPortrait;
    d.PaperLength = kA4PaperLength;
    d.PaperWidth = kA4PaperWidth;
  }
  const int32_t across = TenthMillimetresToLayout(d.PaperWidth);
  const int32_t along = TenthMillimetresToLayout(d.PaperLength);
  const bool portrait = d.Orientation == kPortrait;
  d.PageWidth = portrait ? across : along;
  d.PageHeight = portrait ? along : across;
}

void ClearRunTimeLinks(LayoutDocument& d) {
  d.View = nullptr;
  d.Objects.Head = nullptr;
  d.CurrentImage = nullptr;
  d.DefaultImageSettings = nullptr;
  d.SelectedImageCount = 0;
  d.SelectedOtherCount = 0;
}

}  // namespace

int32_t TenthMillimetresToLayout(int32_t tenths) {
  // The millimetre text "x.y" read as ten-thousandths: tenths x 1000.
  const int64_t magnitude = tenths < 0 ? -int64_t(tenths) : int64_t(tenths);
  const int64_t v = magnitude * 1000;
  // Adding 127000, half of the 254000 divisor, rounds the magnitude half up; the sign is put back
  // afterwards, so negative sides round half away from zero just as positive ones do.
  const auto units = static_cast<int32_t>((v * kLayoutUnitsPerInch + 127000) / 254000);
  return tenths < 0 ? -units : units;
}

int16_t MaxPageCountFor(int32_t pageHeight, bool banner) {
  if (banner || pageHeight <= 0 || pageHeight > kMaxLayoutLength) return 1;
  // With A4's height of 4209, the 1 km total of about 14,173,228 units gives 3367 pages.
  const auto pages = static_cast<int64_t>(kMaxLayoutTotalLength / pageHeight);
  return static_cast<int16_t>(std::clamp<int64_t>(pages, 1, SHRT_MAX));
}

LRect PrintableRectFor(const LayoutDocument& d) {
  // Layout margins set by hand narrow the area the layout flows into; the
  // page is drawn on screen and on paper inside the same area.
  LRect m = d.PrinterMargins;
  if (d.LayoutMarginMode != 0) {
    m.left = std::max(m.left, d.LayoutMargin.left);
    m.top = std::max(m.top, d.LayoutMargin.top);
    m.right = std::max(m.right, d.LayoutMargin.right);
    m.bottom = std::max(m.bottom, d.LayoutMargin.bottom);
  }
  // With the default printer margins {45, 45, 45, 200} on an A4 page of 2976 x 4209, this gives
  // {45, 45, 2931, 4009}.
  return {m.left, m.top, d.PageWidth - m.right, d.PageHeight - m.bottom};
}

int32_t PageOfY(const LayoutDocument& d, int32_t y) {
  if (d.PageHeight <= 0 || y < 0) return 0;
  return y / d.PageHeight;
}

LayoutDocument* DocumentNew(const LayoutDocument* source, DocumentList* list) {
  LayoutDocument* d = source ? new (std::nothrow) LayoutDocument(*source) : new (std::nothrow) LayoutDocument();
  if (!d) return nullptr;
  // The member-wise copy carries the source's view, object list head, current image and default
  // settings pointers; clearing them keeps the new document from freeing or drawing through the
  // source's objects.
  ClearRunTimeLinks(*d);
  if (!source) {
    d->DisplayUnitName = StringText(kUnitNameStringBase + d->DisplayUnit);
    d->HeaderFooterStyle.FontName = d->DocumentTextStyle.FontName;
    d->HeaderFooterStyle.FontColor = d->DocumentTextStyle.FontColor;
    d->HeaderFooterStyle.FontSize = kDefaultFontSize;
    d->HeaderFooterStyle.LineHeight = kDefaultLineHeight;
    d->HeaderFooterStyle.Justify = kJustifyCenter;
  }

  d->PaperSizeID = kA4PaperId;
  if (d->UserDefinedPageInUse && !d->Banner) DerivePageFromPaper(*d);
  d->PrintableRect = PrintableRectFor(*d);
  d->MaxPageCount = MaxPageCountFor(d->PageHeight, d->Banner);

  const ImageObject* defaults = source ? source->DefaultImageSettings : nullptr;
  d->DefaultImageSettings = ImageObjectNew(defaults, nullptr);
  // The document is not in `list` yet, so a failed allocation only needs the document itself
  // deleted.
  if (!d->DefaultImageSettings) {
    delete d;
    return nullptr;
  }
  d->DefaultImageSettings->Owner = d;
  d->DefaultImageSettings->ObjectRole = kRoleDefaultSettings;

  if (list) list->push_back(d);
  return d;
}

void DocumentFree(LayoutDocument* document, DocumentList* list) {
  if (!document) return;
  // A snapshot must never outlive the objects it names.
  UndoForgetDocument(*document);
  if (list) list->erase(std::remove(list->begin(), list->end(), document), list->end());
  ObjectListFree(document->Objects);
  delete document->DefaultImageSettings;
  delete document;
}

void DocumentDeleter::operator()(LayoutDocument* document) const { DocumentFree(document, nullptr); }

bool CountsForPages(const LayoutObject& o) { return !(o.ObjectKind & kKindMaskNotCounted); }

void UpdatePageCount(LayoutDocument& d) {
  int64_t bottom = 0;
  // The bottom edge is summed in 64 bits, so an object near the top of the 32-bit range cannot
  // overflow.
  for (const LayoutObject* o : d.Objects)
    if (CountsForPages(*o)) bottom = std::max<int64_t>(bottom, int64_t(o->Origin.y) + o->Size.cy);
  UpdatePageCountFor(d, bottom);
}

void UpdatePageCountFor(LayoutDocument& d, int64_t bottom) {
  if (d.RecordState != kRecordLive || d.PageHeight <= 0) return;

  // Ceiling division: a lowest bottom of 4210 on pages 4209 high needs 2 pages; an empty layout
  // still has 1.
  int64_t pages = (bottom + d.PageHeight - 1) / d.PageHeight;
  if (pages <= 0) pages = 1;
  d.LastPageWidth = d.PageWidth;
  d.LastPageHeight = d.PageHeight;
  if (pages == d.PageNumber) return;

  // Free layout keeps its page count, but the view is still redrawn and told of the change.
  if (!d.Free) {
    d.PageNumber = static_cast<int16_t>(std::min<int64_t>(pages, d.MaxPageCount));
    if (d.View && d.View->CurrentPage() >= d.PageNumber) d.View->SetCurrentPage(d.PageNumber - 1);
  }
  if (d.View) {
    d.View->Invalidate();
    d.View->PageCountChanged();
  }
}

}  // namespace tl
