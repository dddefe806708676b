#include "layout/fill_page.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/object_geometry.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "layout/arrange.h"
#include "layout/edit_services.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::EditingTest;
using fixtures::NewDocument;

// A4 portrait: printable 45..2931 across, 45..4009 down, page height 4209,
// spacing 70 both ways.
constexpr LRect kPrintable = {45, 45, 2931, 4009};
constexpr int32_t kPage = 4209;

class FillPageTest : public EditingTest {
 protected:
  LayoutEditServices services;

  ImageObject* AddPicture(LayoutDocument& d, LSize box, LPoint at = {}) {
    ImageObject* image = AddBox(d, box.cx, box.cy);
    image->Owner = &d;
    image->ImagePath = "/photos/portrait.jpg";
    image->Origin = at;
    image->CropMode = 1;
    image->CropArea = {10, 20, 30, 40};
    return image;
  }
  static void Select(LayoutDocument& d, ImageObject* image) {
    image->Selected = 1;
    d.CurrentImage = image;
    RecountSelection(d);
  }
  static std::vector<ImageObject*> Images(LayoutDocument& d) {
    std::vector<ImageObject*> images;
    for (LayoutObject* o : d.Objects)
      if (ImageObject* i = AsImage(o)) images.push_back(i);
    return images;
  }
};

bool Within(const LRect& r, const LRect& bounds) {
  return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom;
}

// Copies are the picture again (file, size, crop), lie on the page's
// printable area and cover nothing.
void ExpectCopiesOf(LayoutDocument& d, const ImageObject& source, int32_t page) {
  const LRect printable = {kPrintable.left, kPrintable.top + page * kPage, kPrintable.right,
                           kPrintable.bottom + page * kPage};
  std::vector<LRect> seen;
  for (const LayoutObject* o : d.Objects) {
    const LRect area = ObjectArea(*o);
    for (const LRect& s : seen) EXPECT_FALSE(AreasIntersect(area, s));
    seen.push_back(area);
    const ImageObject* image = AsImage(o);
    if (!image || image == &source || image->ImagePath != source.ImagePath) continue;
    EXPECT_EQ(image->Size, source.Size);
    EXPECT_EQ(image->CropArea, source.CropArea);
    EXPECT_EQ(image->CropMode, source.CropMode);
    EXPECT_FALSE(image->Selected);
    EXPECT_TRUE(Within(area, printable));
  }
}

struct FreeCase {
  const char* what;
  LPoint at;
  int copies;
};

// 900 x 600 pictures at a pitch of 970 x 670: three across and six down
// from a corner of the printable area, two across and five down through a
// picture in the middle, less the cells a free text covers.
TEST_F(FillPageTest, FreeLayoutFillsAGridThroughThePictureAroundOtherObjects) {
  const FreeCase cases[] = {
      {"top left", {45, 45}, 17},
      {"middle", {1000, 1800}, 9},
      {"bottom right", {2031, 3409}, 17},
      {"on page 2", {45, 45 + kPage}, 17},
  };
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentPtr d = NewDocument();
    d->Free = 1;
    d->PageNumber = 2;
    ImageObject* source = AddPicture(*d, {900, 600}, c.at);
    Select(*d, source);
    int made = 0;
    ASSERT_TRUE(FillPage(*d, services, &made));
    EXPECT_EQ(made, c.copies);
    EXPECT_EQ(int(Images(*d).size()), c.copies + 1);
    ExpectCopiesOf(*d, *source, PageOfY(*d, c.at.y));
    EXPECT_EQ(d->PageNumber, 2);
  }
  // A free text across two cells of the first row keeps them empty.
  DocumentPtr d = NewDocument();
  d->Free = 1;
  ImageObject* source = AddPicture(*d, {900, 600}, {45, 45});
  FreeTextObject* text = FreeTextObjectNew(d.get(), &d->Objects);
  text->Origin = {1100, 100};
  text->Size = {1200, 200};
  Select(*d, source);
  int made = 0;
  ASSERT_TRUE(FillPage(*d, services, &made));
  EXPECT_EQ(made, 15);
  ExpectCopiesOf(*d, *source, 0);
}

// In automatic layout 18 pictures of 900 x 600 fill a page (three to a
// row, six rows): the copies go behind the page's last picture until its
// flow is full, and never onto the next page.
TEST_F(FillPageTest, AutomaticLayoutFillsThePagesFlow) {
  struct Case {
    const char* what;
    int pictures;
    int source;
    int copies;
  } cases[] = {
      {"one picture", 1, 0, 17},
      {"a page and two", 20, 19, 16},
      {"third page", 40, 38, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentPtr d = NewDocument();
    std::vector<ImageObject*> pictures;
    for (int i = 0; i < c.pictures; ++i) pictures.push_back(AddPicture(*d, {900, 600}));
    ArrangeLayout(*d);
    const int32_t page = PageOfY(*d, pictures[c.source]->Origin.y);
    const int16_t pages = d->PageNumber;
    Select(*d, pictures[c.source]);
    int made = 0;
    ASSERT_TRUE(FillPage(*d, services, &made));
    EXPECT_EQ(made, c.copies);
    int onPage = 0;
    for (ImageObject* image : Images(*d)) onPage += PageOfY(*d, image->Origin.y) == page;
    EXPECT_EQ(onPage, 18);
    EXPECT_EQ(d->PageNumber, pages);
    EXPECT_TRUE(LayoutFits(*d));
  }
}

// A full page takes nothing: no change, no undo step.
TEST_F(FillPageTest, AFullPageOrNoSelectionChangesNothing) {
  DocumentPtr d = NewDocument();
  std::vector<ImageObject*> pictures;
  for (int i = 0; i < 20; ++i) pictures.push_back(AddPicture(*d, {900, 600}));
  ArrangeLayout(*d);
  EXPECT_FALSE(FillPage(*d, services));
  Select(*d, pictures[3]);
  EXPECT_FALSE(FillPage(*d, services));
  EXPECT_EQ(Images(*d).size(), 20u);
  EXPECT_FALSE(UndoAvailable(*d));
  EXPECT_EQ(d->Modified, 0);
}

// One Undo takes every copy back, Redo brings them again.
TEST_F(FillPageTest, OneUndoStepTakesEveryCopyBack) {
  for (const bool free : {true, false}) {
    SCOPED_TRACE(free ? "free" : "automatic");
    DocumentPtr d = NewDocument();
    d->Free = free;
    ImageObject* source = AddPicture(*d, {900, 600}, {45, 45});
    ArrangeLayout(*d);
    const LPoint before = source->Origin;
    Select(*d, source);
    ASSERT_TRUE(FillPage(*d, services));
    ASSERT_EQ(Images(*d).size(), 18u);
    EXPECT_EQ(UndoTitle(*d), "Fill Page");
    ASSERT_TRUE(UndoRestore(*d, services));
    EXPECT_EQ(Images(*d).size(), 1u);
    EXPECT_EQ(source->Origin, before);
    ASSERT_TRUE(RedoRestore(*d, services));
    EXPECT_EQ(Images(*d).size(), 18u);
  }
}

}  // namespace
}  // namespace tl
