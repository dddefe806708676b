// The page dialogs without their widgets: Page Margins, Image Alignment,
// Automatic Rotation, the banner Length and Specified Page, each opened on
// a document, changed and confirmed, with their refusals.
#include <gtest/gtest.h>

#include "document/undo_store.h"
#include "layout/arrange.h"
#include "layout/auto_rotation_setting.h"
#include "layout/banner_length.h"
#include "layout/image_alignment.h"
#include "layout/page_geometry.h"
#include "layout/page_margins.h"
#include "layout/go_to_page.h"
#include "layout/typed_length.h"
#include "layout/units.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::EditingTest;
using fixtures::NewDocument;

// Message the sink must record, with a Stop icon, whenever Apply Page Margins refuses a side.
constexpr int kOutOfRange = 10410;

// Every test starts from manual layout margins of 100, 110, 120 and 130 units that are all wider
// than the printer's 45, 45, 45 and 200, so switching modes always shows different numbers.
class PageMargins : public EditingTest {
 protected:
  PageMargins() {
    d->PrinterMargins = {45, 45, 45, 200};
    d->LayoutMargin = {100, 110, 120, 130};
    d->LayoutMarginMode = kMarginsManual;
  }
  DocumentPtr d = NewDocument();
};

// The edits are formatted in the document's display unit, and choosing another unit re-renders the
// same layout values rather than converting the typed text.
TEST_F(PageMargins, OpensOnTheMarginsInForceInTheDocumentsUnit) {
  PageMarginsValues v = OpenPageMargins(*d);
  EXPECT_EQ(v.Mode, kMarginsManual);
  EXPECT_EQ(v.Unit, kUnitMillimetre);
  EXPECT_EQ(v.Texts[kMarginLeft], LengthText(100, kUnitMillimetre));
  EXPECT_EQ(v.Texts[kMarginBottom], LengthText(130, kUnitMillimetre));
  ChoosePageMarginsUnit(v, kUnitInch);
  EXPECT_EQ(v.Texts[kMarginTop], LengthText(110, kUnitInch));
  // Choosing the printer mode only changes the texts shown; the document keeps its manual margins
  // until Apply.
  ChoosePageMarginsMode(v, *d, kMarginsFromPrinter);
  EXPECT_EQ(v.Texts[kMarginBottom], LengthText(200, kUnitInch)) << "mode 0 shows the printer's margins";

  // Reopening reads mode and unit from the document again, so the right edit shows the printer's
  // 45, not the manual 120.
  d->LayoutMarginMode = kMarginsFromPrinter;
  d->DisplayUnit = kUnitInch;
  v = OpenPageMargins(*d);
  EXPECT_EQ(v.Unit, kUnitInch);
  EXPECT_EQ(v.Texts[kMarginRight], LengthText(45, kUnitInch));
}

// Each case types all four sides, and optionally one raw text for the left side, then applies. A
// refusal must name the first offending side, show the message, restore the opening texts and
// leave both the margins and the undo store untouched.
TEST_F(PageMargins, RefusesWhatThePrinterOrThePageCannotTake) {
  struct Case {
    const char* what;
    std::array<int32_t, 4> sides;  // layout units, typed in mm
    const char* typedLeft;         // replaces the left text when set
    // The side index Apply should report, or -1 when the values must be accepted.
    int badSide;
  } cases[] = {
      {"zero on every side", {0, 0, 0, 0}, nullptr, kMarginLeft},
      {"a bottom narrower than the printer's", {45, 45, 45, 199}, nullptr, kMarginBottom},
      {"left and right exactly the page width", {1488, 45, 1488, 200}, nullptr, -1},
      {"one unit more than the page width", {1489, 45, 1488, 200}, nullptr, kMarginLeft},
      {"top and bottom more than the page height", {45, 2100, 45, 2110}, nullptr, kMarginTop},
      {"letters", {45, 45, 45, 200}, "12mm", kMarginLeft},
      {"an empty edit", {45, 45, 45, 200}, "", kMarginLeft},
      {"a huge value", {45, 45, 45, 200}, "99999999999", kMarginLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The undo store is cleared per case so the UndoAvailable check sees only this case's apply.
    ResetUndoStore();
    PageMarginsValues v = OpenPageMargins(*d);
    const auto opened = v.Texts;
    // Sides are written in the dialog's own unit, so each text converts back to exactly the listed
    // layout value.
    for (int i = 0; i < 4; ++i) v.Texts[i] = LengthText(c.sides[i], v.Unit);
    if (c.typedLeft) v.Texts[kMarginLeft] = c.typedLeft;
    sink.shown.clear();
    // Starting from -2 proves Apply writes the index on every path, including -1 on success.
    int bad = -2;
    const bool accepted = ApplyPageMargins(v, *d, bad);
    // Left plus right may equal the page width, 1488 + 1488 against 2976, but 1489 + 1488 is
    // refused, and top plus bottom of 4210 exceeds the page height.
    EXPECT_EQ(accepted, c.badSide < 0);
    EXPECT_EQ(bad, c.badSide);
    if (accepted) {
      EXPECT_EQ(d->LayoutMargin, MarginsOf(c.sides));
      EXPECT_EQ(UndoChangeCode(*d), kUndoPageMargins);
      // Putting the fixture's margins back keeps the next case's refusal checks comparing against
      // the same rectangle.
      d->LayoutMargin = {100, 110, 120, 130};
      continue;
    }
    EXPECT_TRUE(sink.Showed(kOutOfRange));
    EXPECT_EQ(sink.shown.back().icon, MessageIcon::Stop);
    EXPECT_EQ(v.Texts, opened) << "the values shown at opening come back";
    EXPECT_EQ(d->LayoutMargin, (LRect{100, 110, 120, 130}));
    // A refused Apply must not leave a snapshot behind, or Undo would offer a step that changed
    // nothing.
    EXPECT_FALSE(UndoAvailable(*d));
  }
}

// In printer mode Apply copies the printer's margins into the layout margins instead of keeping
// the typed ones, and the single undo step restores both the mode and the manual values.
TEST_F(PageMargins, PrinterMarginsAreCopiedAndUndoBringsTheManualOnesBack) {
  PageMarginsValues v = OpenPageMargins(*d);
  ChoosePageMarginsMode(v, *d, kMarginsFromPrinter);
  int bad = 0;
  ASSERT_TRUE(ApplyPageMargins(v, *d, bad));
  EXPECT_EQ(d->LayoutMarginMode, kMarginsFromPrinter);
  EXPECT_EQ(d->LayoutMargin, d->PrinterMargins);
  EXPECT_EQ(d->Modified, 1);
  // UndoRestore must bring back the mode as well as the rectangle, since the mode alone decides
  // which margins are shown on reopening.
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(d->LayoutMarginMode, kMarginsManual);
  EXPECT_EQ(d->LayoutMargin, (LRect{100, 110, 120, 130}));
}

// Margins that are not multiples of a display step must survive an open and apply in either unit
// without rounding drift, because untouched texts convert back to the same layout values.
TEST_F(PageMargins, UnchangedMarginsComeBackAsTheyWere) {
  d->LayoutMargin = {47, 53, 61, 211};
  for (int unit : {int(kUnitMillimetre), int(kUnitInch)}) {
    PageMarginsValues v = OpenPageMargins(*d);
    ChoosePageMarginsUnit(v, unit);
    int bad = 0;
    ASSERT_TRUE(ApplyPageMargins(v, *d, bad));
    EXPECT_EQ(d->LayoutMargin, (LRect{47, 53, 61, 211}));
  }
}

// Manual margins wider than the printer's move the automatic flow inside
// them, and the area the page is drawn and printed in is the same one;
// Undo brings the old area back with the old margins.
TEST_F(PageMargins, ManualMarginsAreWhereTheLayoutFlowsAndPrints) {
  // The page starts in printer mode with its geometry updated, so the image is first placed inside
  // the printer's margins.
  d->LayoutMarginMode = kMarginsFromPrinter;
  d->LayoutMargin = d->PrinterMargins;
  UpdatePageGeometry(*d);
  ImageObject* image = AddBox(*d, 600, 400);
  ArrangeLayout(*d);
  const LRect before = d->PrintableRect;
  const LPoint placedBefore = image->Origin;

  PageMarginsValues v = OpenPageMargins(*d);
  ChoosePageMarginsMode(v, *d, kMarginsManual);
  // New manual margins, all wider than the printer's, given as left, top, right and bottom in the
  // dialog's unit.
  v.Texts = {LengthText(400, v.Unit), LengthText(500, v.Unit), LengthText(300, v.Unit), LengthText(600, v.Unit)};
  int bad = 0;
  ASSERT_TRUE(ApplyPageMargins(v, *d, bad));
  // Right and bottom are measured in from the page edges: the printable right edge is the page
  // width minus 300.
  EXPECT_EQ(d->PrintableRect, (LRect{400, 500, d->PageWidth - 300, d->PageHeight - 600}));
  EXPECT_GE(image->Origin.x, 400);
  EXPECT_GE(image->Origin.y, 500) << "the flow starts inside the new margins";
  EXPECT_NE(image->Origin, placedBefore);


  // Undo must restore the printable rectangle too, not only the margin values.
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(d->PrintableRect, before);
}

class ImageAlignment : public EditingTest {
 protected:
  DocumentPtr d = NewDocument();
};

// Opening the dialog records the undo snapshot itself, so the apply that follows needs no snapshot
// of its own and Undo returns the values from before opening.
TEST_F(ImageAlignment, OpeningTakesTheSnapshotThatUndoRestores) {
  ImageAlignmentValues v;
  ASSERT_TRUE(OpenImageAlignment(*d, v));
  EXPECT_EQ(UndoChangeCode(*d), kUndoAlignment);
  EXPECT_EQ(v.HorizontalSpacing, LengthText(70, kUnitMillimetre));
  v.Horizontal = kAlignJustify;
  v.Vertical = kAlignBottom;
  v.Line = kAlignTop;
  v.HorizontalSpacing = "10";
  int bad = -2;
  ASSERT_TRUE(ApplyImageAlignment(v, *d, bad));
  EXPECT_EQ(d->AlignHorizontal, kAlignJustify);
  EXPECT_EQ(d->AlignVertical, kAlignBottom);
  EXPECT_EQ(d->AlignLine, kAlignTop);
  // The typed 10 mm is stored as 142 layout units.
  EXPECT_EQ(d->AlignHorizontalSpacing, 142);
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(d->AlignHorizontal, kAlignCenter);
  EXPECT_EQ(d->AlignHorizontalSpacing, 70);

  // When the snapshot cannot be taken, opening fails and no dialog is shown.
  UndoFailNextSnapshot();
  EXPECT_FALSE(OpenImageAlignment(*d, v)) << "no dialog without its snapshot";
}

// Each spacing may be at most three quarters of the printable area, horizontal against its width
// and vertical against its height. A refused spacing beeps once and has its edit replaced by the
// nearest limit, or by the opened value when it is not a number.
TEST_F(ImageAlignment, SpacingsStayWithinThreeQuartersOfThePrintableArea) {
  const int32_t maxH = MaxHorizontalSpacing(*d), maxV = MaxVerticalSpacing(*d);
  EXPECT_EQ(maxH, d->PrintableRect.Width() * 3 / 4);
  struct Case {
    const char* what;
    std::string horizontal, vertical;
    int bad;
    std::string corrected;  // the refused edit's text afterwards
  } cases[] = {
      {"exactly three quarters", LengthText(maxH, kUnitInch), LengthText(maxV, kUnitInch), -1, ""},
      {"one unit more", LengthText(maxH + 1, kUnitInch), "0", kHorizontalSpacing, LengthText(maxH, kUnitInch)},
      {"a vertical spacing too large", "0", "100", kVerticalSpacing, LengthText(maxV, kUnitInch)},
      {"a negative spacing", "-1", "0", kHorizontalSpacing, "0"},
      {"letters", "abc", "0", kHorizontalSpacing, LengthText(70, kUnitInch)},
  };
  // Every case reopens the dialog so each starts from a fresh snapshot and the document's spacing
  // of 70.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageAlignmentValues v;
    ASSERT_TRUE(OpenImageAlignment(*d, v));
    ChooseAlignmentUnit(v, kUnitInch);
    v.HorizontalSpacing = c.horizontal;
    v.VerticalSpacing = c.vertical;
    sink.beeps = 0;
    int bad = -2;
    const bool accepted = ApplyImageAlignment(v, *d, bad);
    EXPECT_EQ(accepted, c.bad < 0);
    EXPECT_EQ(bad, c.bad);
    if (accepted) {
      EXPECT_EQ(d->AlignHorizontalSpacing, maxH);
      // After the one accepted case both spacings go back to 70, which the later refusals compare
      // against.
      d->AlignHorizontalSpacing = d->AlignVerticalSpacing = 70;
      continue;
    }
    EXPECT_EQ(sink.beeps, 1);
    // Checks only the edit that was refused: above the limit it shows the maximum, a negative
    // value shows 0, and letters show the opened 70 in inches.
    EXPECT_EQ(c.bad == kHorizontalSpacing ? v.HorizontalSpacing : v.VerticalSpacing, c.corrected);
    EXPECT_EQ(d->AlignHorizontalSpacing, 70) << "nothing is stored before OK is accepted";
  }
}

// With left alignment the second image follows the first at its width plus the 70 unit spacing:
// left + 600 + 70.
TEST_F(ImageAlignment, AcceptedAlignmentArrangesTheImagesAgain) {
  ImageObject* a = AddBox(*d, 600, 400);
  ImageObject* b = AddBox(*d, 600, 400);
  ArrangeLayout(*d);
  ImageAlignmentValues v;
  ASSERT_TRUE(OpenImageAlignment(*d, v));
  v.Horizontal = kAlignLeft;
  int bad = 0;
  ASSERT_TRUE(ApplyImageAlignment(v, *d, bad));
  EXPECT_EQ(a->Origin.x, d->PrintableRect.left);
  EXPECT_EQ(b->Origin.x, d->PrintableRect.left + 600 + 70);
}

// Rotation choices 0 to 5 are stored; out of range values are refused and the stored choice is
// kept.
TEST(AutoRotationSetting, StoresOnlyTheSixChoices) {
  DocumentPtr d = NewDocument();
  EXPECT_TRUE(ApplyAutoRotation(*d, 5));
  EXPECT_EQ(d->AutoRotation, 5);
  EXPECT_EQ(d->Modified, 1);
  EXPECT_FALSE(ApplyAutoRotation(*d, 6));
  EXPECT_FALSE(ApplyAutoRotation(*d, -1));
  EXPECT_EQ(d->AutoRotation, 5);
  // In this state an apply stores the choice but leaves the document unmodified.
  d->RecordState = 1;  // the application default layout
  d->Modified = 0;
  EXPECT_TRUE(ApplyAutoRotation(*d, 1));
  EXPECT_EQ(d->Modified, 0);
  EXPECT_EQ(StringText(AutoRotationChoiceString(3)), "Widthways (CCW)");
}

// The banner page is 4000 units long, on paper whose sheet length is given in tenths of a
// millimetre.
class BannerLength : public EditingTest {
 protected:
  BannerLength() {
    d->Banner = 1;
    d->PaperLength = 1000;  // one 100 mm sheet
    d->PageHeight = 4000;
    UpdatePageGeometry(*d);
  }
  DocumentPtr d = NewDocument();
};

// Current is the page height, Min is one sheet (100 mm is 1417 layout units), and a non-banner
// document refuses to open.
TEST_F(BannerLength, OpensOnlyOnBanners) {
  BannerLengthValues v;
  ASSERT_TRUE(OpenBannerLength(*d, v));
  EXPECT_EQ(v.Current, 4000);
  EXPECT_EQ(v.Max, 30000);
  EXPECT_EQ(v.Min, 1417) << "an empty layout needs one sheet";
  d->Banner = 0;
  EXPECT_FALSE(OpenBannerLength(*d, v));
}

// Each typed length is refused: beyond the limits it is replaced by the nearest limit, and text
// that is not a number returns to the current length. Every refusal beeps, so six cases give six
// beeps, and the page height never changes.
TEST_F(BannerLength, LengthsBeyondTheLimitsAreReplacedByTheLimit) {
  BannerLengthValues v;
  ASSERT_TRUE(OpenBannerLength(*d, v));
  struct Case {
    std::string typed;
    int32_t shown;
  } cases[] = {{LengthText(30001, kUnitMillimetre), 30000}, {"99999999", 30000}, {"10", 1417}, {"-5", 1417},
               {"x", 4000}, {"", 4000}};
  // Apply is called repeatedly on the same values, so each case starts from the text the previous
  // refusal left in the edit.
  for (const Case& c : cases) {
    v.Length = c.typed;
    EXPECT_FALSE(ApplyBannerLength(v, *d)) << c.typed;
    EXPECT_EQ(v.Length, LengthText(c.shown, kUnitMillimetre)) << c.typed;
  }
  EXPECT_EQ(sink.beeps, 6);
  EXPECT_EQ(d->PageHeight, 4000);
}

TEST_F(BannerLength, ANewLengthIsThePagesAndForgetsTheSnapshot) {
  // A snapshot is recorded first so the test can show that a new banner length discards it.
  ASSERT_TRUE(UndoRecord(*d, kUndoBackground));
  BannerLengthValues v;
  ASSERT_TRUE(OpenBannerLength(*d, v));
  v.Length = "500";
  ASSERT_TRUE(ApplyBannerLength(v, *d));
  // 500 mm becomes 7087 layout units, stored both as the page height and as the last page height,
  // and the printable bottom moves with it.
  EXPECT_EQ(d->PageHeight, 7087);
  EXPECT_EQ(d->LastPageHeight, 7087);
  EXPECT_EQ(d->PrintableRect.bottom, 7087 - d->PrinterMargins.bottom);
  EXPECT_EQ(d->Modified, 1);
  EXPECT_FALSE(UndoAvailable(*d));
}

// In free layout the minimum is the far edge of the farthest object: 5200 + 800 gives 6000 down
// the roll, and 7000 + 800 gives 7800 across it.
TEST_F(BannerLength, FreeLayoutNeedsItsFarthestObject) {
  d->Free = 1;
  ImageObject* image = AddBox(*d, 800, 800);
  image->Origin = {100, 5200};
  BannerLengthValues v;
  ASSERT_TRUE(OpenBannerLength(*d, v));
  EXPECT_EQ(v.Min, 6000);
  d->PaperOrient = 1;  // across the roll: the length is the width
  d->PageWidth = 9000;
  image->Origin = {7000, 100};
  ASSERT_TRUE(OpenBannerLength(*d, v));
  EXPECT_EQ(v.Current, 9000);
  EXPECT_EQ(v.Min, 7800);
}

// Seven 1000 unit squares flow two to a row into four rows on a page long enough for all of them,
// so the minimum is 45 + 4000 + 210 + 200, or 4455 units.
TEST_F(BannerLength, AutomaticLayoutNeedsTheLengthItsFlowFills) {
  for (int i = 0; i < 7; ++i) AddBox(*d, 1000, 1000);
  d->PageHeight = 30000;
  UpdatePageGeometry(*d);
  ArrangeLayout(*d);
  BannerLengthValues v;
  ASSERT_TRUE(OpenBannerLength(*d, v));
  // Four rows of two below the top margin, the gaps between them, and the
  // bottom margin.
  EXPECT_EQ(v.Min, 45 + 4 * 1000 + 3 * 70 + 200);
  // Applying exactly the minimum must be accepted and must not push any image past the printable
  // bottom.
  v.Length = LengthText(v.Min, v.Unit);
  ASSERT_TRUE(ApplyBannerLength(v, *d));
  // At the minimum every image still lies on the one page.
  for (const LayoutObject* o : d->Objects) EXPECT_LE(o->Origin.y + o->Size.cy, d->PrintableRect.bottom);
}

// The edit takes pages counted from 1 and returns them counted from 0, so "3" gives 2. Numbers out
// of range are replaced by the nearest bound, text that is not a number returns to the opened "2",
// and each refusal beeps.
TEST(SpecifiedPage, PagesOutsideTheLayoutAreCorrected) {
  fixtures::RecordingSink sink;
  ScopedMessageSink scope(&sink);
  struct Case {
    const char* typed;
    bool accepted;
    std::string shown;  // the edit afterwards
    int32_t page;
  } cases[] = {{"3", true, "3", 2}, {"1", true, "1", 0}, {"5", true, "5", 4}, {"0", false, "1", -1},
               {"6", false, "5", -1}, {"32000", false, "5", -1}, {"-2", false, "1", -1}, {"two", false, "2", -1},
               {"", false, "2", -1}};
  for (const Case& c : cases) {
    // Reopened per case, so each typed value starts from the same edit and the returned page
    // resets.
    SpecifiedPageValues v = OpenSpecifiedPage(1, 5);
    EXPECT_EQ(v.Page, "2");
    v.Page = c.typed;
    int32_t page = -1;
    EXPECT_EQ(ApplySpecifiedPage(v, page), c.accepted) << c.typed;
    EXPECT_EQ(v.Page, c.shown) << c.typed;
    EXPECT_EQ(page, c.page) << c.typed;
  }
  // Six of the nine cases are refused, one beep each.
  EXPECT_EQ(sink.beeps, 6);
  EXPECT_EQ(PageCountText(5), "/ 5 Page");
}

}  // namespace
}  // namespace tl
