/*
 * Tests that applying a picture package turns the selected picture into copies placed in the
 * frames ArrangePackage computes for the page, and that one undo step puts the document back. When
 * the picture is alone on its page it becomes the first copy in place; when another object shares
 * the page, the copies go on a new page and the picture stays as it was. The fixture builds one
 * landscape picture with a label, a custom frame and a crop, so the tests can see which settings
 * are dropped and which are kept.
 */
#include "layout/apply_package.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/object_geometry.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "layout/edit_services.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::Described;
using fixtures::EditingTest;
using fixtures::NewDocument;

// Indices into PicturePackages(); PicturePackages().size() serves below as the index past the end.
constexpr size_t kFiveBySevenAndWallets = 1;  // "1 of 5x7 + 4 wallets on 8x10"
constexpr size_t kPassports = 8;              // "8 passport photos of 35x45 mm ..."
// One page's height, added to each expected frame's top and bottom when the package lands on the
// second page.
constexpr int32_t kPage = 4209;               // A4 page height

class ApplyPackageTest : public EditingTest {
 protected:
  LayoutEditServices edit;
  fixtures::RecordingServices layout;
  DocumentPtr d = NewDocument();
  ImageObject* source = nullptr;

  void SetUp() override {
    // Free layout; the refusal test shows that automatic layout (Free = 0) refuses the package.
    d->Free = 1;
    // A landscape picture with a label, a frame band and a crop.
    source = AddBox(*d, 900, 600);
    source->Owner = d.get();
    source->ImagePath = "/photos/landscape.jpg";
    source->ImageDesc = Described(3000, 2000);
    source->Origin = {300, 300};
    source->LabelItems = 0x3;
    source->FrameSetting = kFrameCustom;
    source->FrameRect = {10, 10, 10, 100};
    source->CropMode = kCropCut;
    source->CropArea = {100, 0, 100, 0};
    source->Selected = 1;
    d->CurrentImage = source;
    // Brings the document's selection count up to date after Selected is set; the "nothing
    // selected" case relies on the same call.
    RecountSelection(*d);
  }
  std::vector<ImageObject*> Images() {
    std::vector<ImageObject*> images;
    for (LayoutObject* o : d->Objects)
      if (ImageObject* i = AsImage(o)) images.push_back(i);
    return images;
  }
  // The frames for the document's current page size and printable rect. If ArrangePackage fails,
  // the EXPECT flags the test and the vector is returned as filled.
  std::vector<PackageFrame> Expected(size_t package) {
    std::vector<PackageFrame> frames;
    EXPECT_TRUE(ArrangePackage({d->PageWidth, d->PageHeight}, d->PrintableRect, PicturePackages()[package], frames));
    return frames;
  }
};

TEST_F(ApplyPackageTest, ThePictureAloneOnItsPageBecomesThePackage) {
  const std::vector<PackageFrame> frames = Expected(kFiveBySevenAndWallets);
  ASSERT_TRUE(ApplyPicturePackage(*d, kFiveBySevenAndWallets, edit, layout));
  const std::vector<ImageObject*> images = Images();
  ASSERT_EQ(images.size(), frames.size());
  // The source object itself is reused as the first copy, not replaced.
  EXPECT_EQ(images[0], source);
  EXPECT_EQ(d->PageNumber, 1);
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(i);
    const ImageObject& image = *images[i];
    EXPECT_EQ(ObjectArea(image), frames[i].Rect);
    EXPECT_EQ(image.ImagePath, "/photos/landscape.jpg");
    EXPECT_EQ(image.CropArea, source->CropArea);
    EXPECT_EQ(image.EffectiveImageOption, kAutoCrop);
    EXPECT_EQ(image.FrameSetting, kFrameNone);
    EXPECT_EQ(image.LabelItems, 0);
    // The landscape picture turns into upright frames and stays in lying ones.
    const bool uprightFrame = image.Size.cx < image.Size.cy;
    EXPECT_EQ(IsQuarterTurned(image.RotateFlip), uprightFrame);
    const LSize shown = PictureExtent(image, false);
    EXPECT_EQ(shown.cx < shown.cy, uprightFrame);
  }
  EXPECT_EQ(UndoTitle(*d), "Picture Package");
  // A single undo restores position, size, rotation, label and frame together.
  ASSERT_TRUE(UndoRestore(*d, edit));
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(source->Origin, (LPoint{300, 300}));
  EXPECT_EQ(source->Size, (LSize{900, 600}));
  EXPECT_EQ(source->RotateFlip, 0);
  EXPECT_EQ(source->LabelItems, 0x3);
  EXPECT_EQ(source->FrameSetting, kFrameCustom);
}

// With another object on the picture's page the package goes on a new page
// behind the last, all copies, and the picture stays as it was.
TEST_F(ApplyPackageTest, AnotherObjectOnThePageSendsThePackageToANewPage) {
  FreeTextObject* text = FreeTextObjectNew(d.get(), &d->Objects);
  text->Origin = {2000, 3000};
  text->Size = {500, 200};
  const std::vector<PackageFrame> frames = Expected(kPassports);
  ASSERT_TRUE(ApplyPicturePackage(*d, kPassports, edit, layout));
  EXPECT_EQ(d->PageNumber, 2);
  const std::vector<ImageObject*> images = Images();
  ASSERT_EQ(images.size(), frames.size() + 1);
  EXPECT_EQ(source->Origin, (LPoint{300, 300}));
  EXPECT_EQ(source->Size, (LSize{900, 600}));
  for (size_t i = 1; i < images.size(); ++i) {
    // Frame shifted one page down, e.g. a top of 100 becomes 4309.
    const LRect want = {frames[i - 1].Rect.left, frames[i - 1].Rect.top + kPage, frames[i - 1].Rect.right,
                        frames[i - 1].Rect.bottom + kPage};
    EXPECT_EQ(ObjectArea(*images[i]), want) << i;
    EXPECT_FALSE(images[i]->Selected) << i;
  }
  ASSERT_TRUE(UndoRestore(*d, edit));
  EXPECT_EQ(d->PageNumber, 1);
  EXPECT_EQ(Images().size(), 1u);
}

TEST_F(ApplyPackageTest, RefusesWithoutAPlaceForIt) {
  struct Case {
    const char* what;
    void (*setup)(LayoutDocument&, ImageObject&);
  } cases[] = {
      {"automatic layout", [](LayoutDocument& doc, ImageObject&) { doc.Free = 0; }},
      {"nothing selected", [](LayoutDocument& doc, ImageObject& s) { s.Selected = 0, RecountSelection(doc); }},
      {"page too small", [](LayoutDocument& doc, ImageObject&) { doc.PrintableRect = {45, 45, 1000, 1000}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs SetUp again on the same document, adding a fresh selected picture and setting Free back
    // to 1, so each case starts from a package that could otherwise be placed.
    SetUp();
    c.setup(*d, *source);
    EXPECT_FALSE(ApplyPicturePackage(*d, kFiveBySevenAndWallets, edit, layout));
    // A refusal must leave no undo step behind.
    EXPECT_FALSE(UndoAvailable(*d));
  }
  // An index equal to the package count is out of range and is refused.
  EXPECT_FALSE(ApplyPicturePackage(*d, PicturePackages().size(), edit, layout));
}

TEST_F(ApplyPackageTest, ListsWhichPackagesFitThePage) {
  // An 8x10 sheet with printer margins: the 5x7 with two 3.5x5 needs the
  // whole sheet; the passport sheet fits in its 10x15 cm.
  d->PageWidth = 2880;
  d->PageHeight = 3600;
  d->PrintableRect = {45, 45, 2835, 3555};
  const std::vector<PackageChoice> choices = PackageChoices(*d);
  ASSERT_EQ(choices.size(), PicturePackages().size());
  // Package 0 does not fit this sheet, so the first fitting choice is package 1.
  EXPECT_FALSE(choices[0].Fits);
  EXPECT_TRUE(choices[kFiveBySevenAndWallets].Fits);
  EXPECT_TRUE(choices[kPassports].Fits);
  EXPECT_EQ(FirstFittingPackage(choices), kFiveBySevenAndWallets);
  d->PrintableRect = {45, 45, 400, 400};
  // When no package fits, the size of the list is returned.
  EXPECT_EQ(FirstFittingPackage(PackageChoices(*d)), PicturePackages().size());
}

}  // namespace
}  // namespace tl
