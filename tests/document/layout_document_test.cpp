/*
 * Tests layout document creation, copying and freeing, the page count rules and the conversion
 * from tenths of a millimetre. DocumentNew is checked on its own and with a source document: the
 * copy takes the source's settings and strings but not its objects, current image or view link.
 * UpdatePageCount is driven through FakeView, which records the page it is set to and counts
 * notifications. MaxPageCountFor and TenthMillimetresToLayout are checked against tables of
 * values.
 */
#include "document/layout_document.h"

#include <gtest/gtest.h>

#include "document/view_link.h"

namespace tl {
namespace {

// Stores the page set through SetCurrentPage and counts invalidations and page count
// notifications, so tests can see what UpdatePageCount tells the view.
struct FakeView final : ViewLink {
  int32_t page = 0;
  int invalidations = 0;
  int pageCountChanges = 0;
  int32_t CurrentPage() const override { return page; }
  void SetCurrentPage(int32_t p) override { page = p; }
  void Invalidate() override { ++invalidations; }
  void InvalidateArea(const LRect&) override {}
  void PageCountChanged() override { ++pageCountChanges; }
};

// Appends a 500-wide image at x = 100 and the given y and height to the document's list; it sets
// no owner.
ImageObject* AddImageAt(LayoutDocument& d, int32_t y, int32_t height) {
  ImageObject* image = ImageObjectNew(d.DefaultImageSettings, &d.Objects);
  image->Origin = {100, y};
  image->Size = {500, height};
  return image;
}

TEST(DocumentNew, ANewDocumentIsPortraitA4WithTheDefaultLayout) {
  // With a null source and a null list, the result is a document with default settings that
  // belongs to no list.
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->PageWidth, 2976);
  EXPECT_EQ(d->PageHeight, 4209);
  EXPECT_EQ(d->PrintableRect, (LRect{45, 45, 2931, 4009}));
  EXPECT_EQ(d->MaxPageCount, 3367);
  EXPECT_EQ(d->PageNumber, 1);
  EXPECT_EQ(d->PaperSizeID, 9);
  EXPECT_EQ(d->PaperTableIndex, 16);
  EXPECT_EQ(d->Free, 0);
  EXPECT_EQ(d->AlignHorizontal, kAlignCenter);
  EXPECT_EQ(d->AlignLine, kAlignBottom);
  EXPECT_EQ(d->AlignVertical, kAlignTop);
  EXPECT_EQ(d->AlignHorizontalSpacing, 70);
  EXPECT_EQ(d->AlignVerticalSpacing, 70);
  EXPECT_EQ(d->DisplayUnitName, "mm");
  EXPECT_EQ(d->HeaderFooterStyle.FontSize, 50);
  EXPECT_EQ(d->HeaderFooterStyle.LineHeight, 55);
  EXPECT_TRUE(d->HeaderFooterStyle.FontName.empty());
  EXPECT_EQ(d->OutputPrinterControls, kByPrinterDriver);
  EXPECT_EQ(d->Header.Offset, 69);

  ASSERT_NE(d->DefaultImageSettings, nullptr);
  EXPECT_EQ(d->DefaultImageSettings->ObjectRole, kRoleDefaultSettings);
  EXPECT_EQ(d->DefaultImageSettings->Owner, d.get());
  EXPECT_EQ(d->DefaultImageSettings->Size, (LSize{1260, 1260}));
  EXPECT_EQ(d->DefaultImageSettings->LabelFontName, "Tahoma");
  EXPECT_TRUE(d->Objects.Empty());
}

TEST(DocumentNew, ACopyDuplicatesSettingsButNotObjectsOrViewLinks) {
  DocumentPtr source(DocumentNew(nullptr, nullptr));
  source->Comment = "proof sheet";
  source->Header.Text = "Client A";
  source->DefaultImageSettings->CaptionString = "caption";
  source->DefaultImageSettings->LabelItems = 0x3;
  AddImageAt(*source, 45, 500);
  FakeView view;
  source->View = &view;
  source->CurrentImage = AsImage(source->Objects.Head);

  DocumentList list;
  // Passing a list adds the copy to it; DocumentFree with the same list removes it again.
  LayoutDocument* copy = DocumentNew(source.get(), &list);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(copy->Comment, "proof sheet");
  EXPECT_EQ(copy->Header.Text, "Client A");
  EXPECT_TRUE(copy->Objects.Empty());
  EXPECT_EQ(copy->View, nullptr);
  EXPECT_EQ(copy->CurrentImage, nullptr);
  ASSERT_NE(copy->DefaultImageSettings, source->DefaultImageSettings);
  EXPECT_EQ(copy->DefaultImageSettings->Owner, copy);
  EXPECT_EQ(copy->DefaultImageSettings->CaptionString, "caption");
  EXPECT_EQ(copy->DefaultImageSettings->LabelItems, 0x3);

  // The copy's strings are its own.
  source->DefaultImageSettings->CaptionString = "changed";
  EXPECT_EQ(copy->DefaultImageSettings->CaptionString, "caption");
  DocumentFree(copy, &list);
  EXPECT_TRUE(list.empty());
  // The local view is unlinked before it goes out of scope.
  source->View = nullptr;
}

TEST(DocumentNew, AUserDefinedPageFollowsThePaperSize) {
  DocumentPtr source(DocumentNew(nullptr, nullptr));
  source->UserDefinedPageInUse = 1;
  source->PaperLength = 2794;  // US Letter, 0.1 mm
  source->PaperWidth = 2159;
  source->Orientation = kLandscape;
  // In landscape the width comes from PaperLength: 2794 tenths become 3960 units across and 2159
  // become 3060 down. The printable area leaves a 200-unit bottom margin.
  DocumentPtr d(DocumentNew(source.get(), nullptr));
  EXPECT_EQ(d->PageWidth, 3960);
  EXPECT_EQ(d->PageHeight, 3060);
  EXPECT_EQ(d->PrintableRect, (LRect{45, 45, 3960 - 45, 3060 - 200}));

  // A missing paper size falls back to portrait A4.
  source->PaperLength = 0;
  DocumentPtr a4(DocumentNew(source.get(), nullptr));
  EXPECT_EQ(a4->Orientation, kPortrait);
  EXPECT_EQ(a4->PageWidth, 2976);
  EXPECT_EQ(a4->PageHeight, 4209);
}

TEST(MaxPageCount, FollowsThePageHeightWithinOneKilometreOfPaper) {
  struct Case {
    int32_t pageHeight;
    bool banner;
    int16_t expected;
  } cases[] = {
      {4209, false, 3367},  // A4 portrait: 2,000 pictures six to a page fit
      {2976, false, 4762},  // A4 landscape
      {212598, false, 66},  // exactly the longest page
      {212599, false, 1},   // longer than the longest page gives one page
      {300000, false, 1},
      {4209, true, 1},      // banners are one long page
      {100000, true, 1},
      {1, false, 32767},    // capped to what the page counter holds
  };
  // As worked values, 4209 × 3367 = 14,171,703 and 2976 × 4762 = 14,171,712. The count is the
  // number of whole pages whose joint height stays within that same length. 212598 × 66 still
  // fits, any taller page gets one page, and height 1 is cut to 32767.
  for (const Case& c : cases)
    EXPECT_EQ(MaxPageCountFor(c.pageHeight, c.banner), c.expected) << c.pageHeight << " banner " << c.banner;
}

TEST(UpdatePageCount, PagesFollowTheLowestObjectInAutomaticLayout) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  FakeView view;
  d->View = &view;

  // y = 8428 lies below two full page heights of 4209, so the image is on the third page.
  ImageObject* image = AddImageAt(*d, 4209 * 2 + 10, 500);  // lies on the third page
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, 3);
  EXPECT_EQ(view.pageCountChanges, 1);

  view.page = 2;
  image->Origin.y = 45;
  // 45 + 4164 = 4209, so an object that ends exactly on the boundary does not start a second page.
  image->Size.cy = 4209 - 45;  // bottom exactly on the first page boundary
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, 1);
  // With one page left, the view's page 2 is pulled back to 0, the only page.
  EXPECT_EQ(view.page, 0) << "the view is pulled back to the last page";

  // No more pages than MaxPageCount.
  AddImageAt(*d, 4209 * 3400, 500);
  // An object far below page 3367 still gives only MaxPageCount pages.
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, d->MaxPageCount);
  d->View = nullptr;
}

TEST(UpdatePageCount, FreeLayoutKeepsThePagesTheUserSet) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->Free = 1;
  d->PageNumber = 4;
  AddImageAt(*d, 100, 100);
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, 4);

  // Records that are not live documents are left alone.
  d->Free = 0;
  // With RecordState 0, UpdatePageCount leaves PageNumber at 4 even in automatic layout.
  d->RecordState = 0;
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, 4);
}

TEST(UpdatePageCount, AnEmptyLayoutHasOnePage) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->PageNumber = 3;
  // With no objects, the page count drops from 3 to one.
  UpdatePageCount(*d);
  EXPECT_EQ(d->PageNumber, 1);
}

TEST(TenthMillimetres, ConvertThroughMillimetresRoundingHalfAwayFromZero) {
  EXPECT_EQ(TenthMillimetresToLayout(2100), 2976);
  EXPECT_EQ(TenthMillimetresToLayout(2970), 4209);
  // Rounding half away from zero is symmetric in sign: -49 tenths gives -69.
  EXPECT_EQ(TenthMillimetresToLayout(-49), -69);
  EXPECT_EQ(TenthMillimetresToLayout(0), 0);
}

TEST(DocumentFree, FreesEveryObjectAndTheDefaultSettingsOnce) {
  // ASan reports a leak or double free if any object is missed or freed twice.
  LayoutDocument* d = DocumentNew(nullptr, nullptr);
  AddImageAt(*d, 0, 100)->CaptionString = std::string(300, 'c');
  FreeTextObjectNew(d, &d->Objects)->String = "free text";
  FreeLineObjectNew(d, &d->Objects);
  ASSERT_NE(CropMarkSetNew(d, &d->Objects), nullptr);
  EXPECT_EQ(ObjectCount(d->Objects), 4);
  // Frees the four objects in the list and the default settings. A null document is also accepted.
  DocumentFree(d, nullptr);
  DocumentFree(nullptr, nullptr);
}

}  // namespace
}  // namespace tl
