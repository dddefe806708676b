/*
 * Checks the page geometry helpers: converting driver paper sizes, held in tenths of a millimetre,
 * into layout page sizes and back; matching a page against a paper list, with fallbacks to a
 * user-defined paper or to none; deriving the printable rectangle and page count; and the fallback
 * paper for a document that has none. FixedPapers stands in for the driver's paper list, so each
 * test controls exactly which papers exist and which is largest.
 */
#include "layout/page_geometry.h"

#include <gtest/gtest.h>

#include "document/layout_document.h"
#include "layout/paper_list.h"

namespace tl {
namespace {

// A paper list with a fixed set of papers and a fixed largest paper, built per test.
class FixedPapers final : public PaperList {
 public:
  FixedPapers(std::vector<DriverPaper> papers, int32_t largestWidth, int32_t largestLength)
      : papers_(std::move(papers)), width_(largestWidth), length_(largestLength) {}
  std::vector<DriverPaper> Papers() const override { return papers_; }
  bool LargestPaper(int32_t& width, int32_t& length) const override {
    width = width_;
    length = length_;
    // A largest width of zero reports that the driver has no largest paper.
    return width_ > 0;
  }

 private:
  std::vector<DriverPaper> papers_;
  int32_t width_, length_;
};

TEST(PageSizeFromPaper, TurnsDriverPaperIntoThePage) {
  // Length comes before width: 297.0 by 210.0 mm gives a page 2976 units wide and 4209 high, and
  // landscape swaps the two.
  EXPECT_EQ(PageSizeFromPaper(kPortrait, 2970, 2100), (LSize{2976, 4209}));
  EXPECT_EQ(PageSizeFromPaper(kLandscape, 2970, 2100), (LSize{4209, 2976}));
  // Letter paper of 279.4 by 215.9 mm gives a 3060 by 3960 unit page.
  EXPECT_EQ(PageSizeFromPaper(kPortrait, 2794, 2159), (LSize{3060, 3960}));
}

TEST(PaperFromPageSize, MatchesTheNearestPaperWithinFiveUnits) {
  int32_t length = 0, width = 0;
  EXPECT_EQ(PaperFromPageSize(BuiltInPaperList(), 2976, 4209, false, length, width), 9);
  EXPECT_EQ(length, 2970);
  EXPECT_EQ(width, 2100);

  // With the landscape flag the page's sides are swapped before matching, so a 4209 by 2976 page
  // is still A4.
  EXPECT_EQ(PaperFromPageSize(BuiltInPaperList(), 4209, 2976, true, length, width), 9);
  // Five units off still matches, six does not.
  EXPECT_EQ(PaperFromPageSize(BuiltInPaperList(), 2981, 4204, false, length, width), 9);
  // Beyond the tolerance the built-in list falls back to the user paper id 256.
  EXPECT_EQ(PaperFromPageSize(BuiltInPaperList(), 2982, 4209, false, length, width), 256);
}

TEST(PaperFromPageSize, FallsBackToAUserPaperOrNone) {
  const FixedPapers papers({{9, 2100, 2970, "A4"}, {13, 1820, 2570, "B5"}}, 2100, 2970);
  int32_t length = -1, width = -1;

  // Smaller than the largest paper: a user-defined paper of the page's size.
  EXPECT_EQ(PaperFromPageSize(papers, 2000, 3000, false, length, width), 256);
  EXPECT_EQ(width, 1411);   // 141.11 mm
  EXPECT_EQ(length, 2116);  // 211.66 mm

  // Larger than every paper: nothing fits.
  EXPECT_EQ(PaperFromPageSize(papers, 3000, 5000, false, length, width), 0);
  // When nothing fits, both the length and the width outputs are zeroed.
  EXPECT_EQ(length, 0);
  EXPECT_EQ(width, 0);

  // A driver that lists nothing matches nothing.
  const FixedPapers none({}, 0, 0);
  // An empty list with no largest paper matches nothing, even for an exact A4 page.
  EXPECT_EQ(PaperFromPageSize(none, 2976, 4209, false, length, width), 0);
}

// The driver's own user paper comes first with A4's size, so it is matched before A4 and the
// result is the user paper id rather than 9.
TEST(PaperFromPageSize, ADriverUserPaperIsNeverTakenAsAMatch) {
  const FixedPapers papers({{256, 2100, 2970, "User"}, {9, 2100, 2970, "A4"}}, 2100, 2970);
  int32_t length = 0, width = 0;
  // The first of two equal papers wins; being id 256, it leads to the fallback.
  EXPECT_EQ(PaperFromPageSize(papers, 2976, 4209, false, length, width), 256);
}

TEST(PaperFromPageSize, BannersMatchOnTheRollWidthOnly) {
  const FixedPapers rolls({{700, 2100, 30000, "Roll 210 mm"}, {701, 3290, 30000, "Roll 329 mm"}}, 3290, 150000);
  int32_t length = 0, width = 0;
  // With kMatchRollWidth only the page's width is compared, so a 2976 unit page picks the 210 mm
  // roll whatever its length.
  EXPECT_EQ(PaperFromPageSize(rolls, 2976, 60000, false, length, width, kMatchRollWidth), 700);
  // Landscape turns the page, so its 4663 unit height is the roll width and the 329 mm roll is
  // chosen.
  EXPECT_EQ(PaperFromPageSize(rolls, 60000, 4663, true, length, width, kMatchRollWidth), 701);
  // Matched on both sides the long page fits no roll.
  EXPECT_EQ(PaperFromPageSize(rolls, 2976, 60000, false, length, width), 256);
}

TEST(UpdatePageGeometry, FollowsPageMarginsAndBanner) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->PageWidth = 4209;
  d->PageHeight = 2976;
  d->PrinterMargins = {10, 20, 30, 40};
  UpdatePageGeometry(*d);
  // The printable rectangle is the page less the printer's margins: 4209 - 30 = 4179 and 2976 - 40
  // = 2936.
  EXPECT_EQ(d->PrintableRect, (LRect{10, 20, 4179, 2936}));
  EXPECT_EQ(d->MaxPageCount, 4762);

  d->Banner = 1;
  d->PageHeight = 100000;
  UpdatePageGeometry(*d);
  // A banner is a single page, however long.
  EXPECT_EQ(d->MaxPageCount, 1);
}

// A document with paper id 0 becomes portrait A4 with its length and width in tenths of a
// millimetre.
TEST(ApplyPaperIdFallback, MakesADocumentWithoutPaperPortraitA4) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->PaperSizeID = 0;
  d->Orientation = kLandscape;
  ApplyPaperIdFallback(*d);
  EXPECT_EQ(d->Orientation, kPortrait);
  EXPECT_EQ(d->PaperSizeID, 9);
  EXPECT_EQ(d->PaperLength, 2970);
  EXPECT_EQ(d->PaperWidth, 2100);
}

}  // namespace
}  // namespace tl
