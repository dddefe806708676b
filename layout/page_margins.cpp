/*
 * The page margins dialog works in three stages. Opening shows either the manual margins or the
 * printer margins. Choosing printer mode shows the printer's margins, and choosing a unit converts
 * the shown texts. Apply, in manual mode, reads the four sides in order and checks each against
 * the edit limit for its unit, the printer's minimum and the page size. On refusal it puts back
 * the texts shown at opening. Otherwise it records an undo step, stores the mode and margins,
 * recomputes the page geometry and arranges the layout.
 */
#include "layout/page_margins.h"

#include "document/message_box.h"
#include "layout/arrange.h"
#include "layout/page_geometry.h"
#include "layout/typed_length.h"
#include "layout/units.h"

namespace tl {
namespace {

constexpr int kOutOfRange = 10410;
// The edits' limit in millimetres per layout unit.
constexpr double kMillimetresPerUnit = 0.07055555555555555;

std::array<int32_t, kMarginSideCount> SidesOf(const LRect& r) { return {r.left, r.top, r.right, r.bottom}; }

void ShowMargins(PageMarginsValues& v, const LRect& margins) {
  const auto sides = SidesOf(margins);
  for (int i = 0; i < kMarginSideCount; ++i) v.Texts[i] = LengthText(sides[i], v.Unit);
}

// The first side the printer cannot print or the page cannot hold; -1 when
// the margins are acceptable.
int RefusedSide(const LayoutDocument& d, const std::array<int32_t, kMarginSideCount>& s) {
  const auto printer = SidesOf(d.PrinterMargins);
  // Each side must be at least the printer's own margin on that side.
  for (int i = 0; i < kMarginSideCount; ++i)
    if (s[i] < printer[i]) return i;
  // The sums are taken in 64 bits. Opposite sides may add up to exactly the page size but not
  // more; example: page width 1000 with left 400 and right 601 is refused on the left side.
  if (int64_t(s[kMarginLeft]) + s[kMarginRight] > d.PageWidth) return kMarginLeft;
  if (int64_t(s[kMarginTop]) + s[kMarginBottom] > d.PageHeight) return kMarginTop;
  return -1;
}

bool OverLimit(const LayoutDocument& d, int side, int unit, int32_t value) {
  const double limit = MarginEditLimit(d, side, unit);
  const double typed = unit == kUnitMillimetre ? value * kMillimetresPerUnit : value / double(kLayoutUnitsPerInch);
  // The small tolerance keeps a value that converts to exactly the limit from being refused
  // through floating-point rounding.
  return typed > limit + 1e-9;
}

}  // namespace

LRect MarginsOf(const std::array<int32_t, kMarginSideCount>& s) {
  return {s[kMarginLeft], s[kMarginTop], s[kMarginRight], s[kMarginBottom]};
}

PageMarginsValues OpenPageMargins(const LayoutDocument& d) {
  PageMarginsValues v;
  v.Mode = d.LayoutMarginMode == kMarginsManual ? kMarginsManual : kMarginsFromPrinter;
  v.Unit = DialogUnitFor(d.DisplayUnit);
  v.Opened = v.Mode == kMarginsManual ? d.LayoutMargin : d.PrinterMargins;
  ShowMargins(v, v.Opened);
  return v;
}

void ChoosePageMarginsMode(PageMarginsValues& v, const LayoutDocument& d, int32_t mode) {
  v.Mode = mode == kMarginsManual ? kMarginsManual : kMarginsFromPrinter;
  // Switching to manual keeps the texts already shown, so the printer margins become the starting
  // values for editing.
  if (v.Mode == kMarginsFromPrinter) ShowMargins(v, d.PrinterMargins);
}

void ChoosePageMarginsUnit(PageMarginsValues& v, int unit) {
  for (std::string& text : v.Texts) text = ConvertLengthText(text, v.Unit, unit);
  v.Unit = unit;
}

double MarginEditLimit(const LayoutDocument& d, int side, int unit) {
  const int32_t page = side == kMarginLeft || side == kMarginRight ? d.PageWidth : d.PageHeight;
  if (unit == kUnitMillimetre) return page * kMillimetresPerUnit;
  return double(page / kLayoutUnitsPerInch);
}

bool ApplyPageMargins(PageMarginsValues& v, LayoutDocument& d, int& badSide, LayoutServices& services) {
  std::array<int32_t, kMarginSideCount> sides{};
  badSide = -1;
  if (v.Mode == kMarginsManual) {
    // The loop stops at the first side that cannot be read or exceeds its limit; the later sides
    // are not checked.
    for (int i = 0; i < kMarginSideCount && badSide < 0; ++i)
      if (!ReadTypedLength(v.Texts[i], v.Unit, sides[i]) || OverLimit(d, i, v.Unit, sides[i])) badSide = i;
    // The printer and page checks run only when every side passed the per-field checks.
    if (badSide < 0) badSide = RefusedSide(d, sides);
    if (badSide >= 0) {
      // The refused texts are replaced with the values the dialog opened with, not the last
      // accepted ones.
      ShowMargins(v, v.Opened);
      ShowMessage(kOutOfRange, MessageIcon::Stop);
      return false;
    }
  }
  if (!services.RecordUndo(d, kUndoPageMargins)) return false;
  d.LayoutMarginMode = v.Mode;
  // Printer mode copies the printer margins as they are at apply time.
  d.LayoutMargin = v.Mode == kMarginsManual ? MarginsOf(sides) : d.PrinterMargins;
  UpdatePageGeometry(d);
  if (LayoutObject* first = d.Objects.Head) first->NeedsRedraw = 1;
  ArrangeLayout(d);
  d.Modified = 1;
  return true;
}

}  // namespace tl
