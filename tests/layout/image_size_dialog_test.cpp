// The Image Size dialog without its widgets: the box of one image, of
// several and of new images, by dimensions or ratio, the frame, the
// refusals, and OK without a change leaving everything as it was.
#include <gtest/gtest.h>

#include "document/undo_store.h"
#include "layout/image_geometry.h"
#include "layout/image_size_settings.h"
#include "layout/typed_length.h"
#include "layout/units.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::Described;
using fixtures::EditingTest;
using fixtures::NewDocument;

// Drives the Image Size settings through their value struct alone: the fixture builds a
// free-layout document and adds pictures with a described pixel size and resolution, each test
// fills an `ImageSizeValues` with `OpenImageSize` for one scope (one image, several, or the
// defaults), edits its text fields, and passes it to `ApplyImageSize`. Results are read back from
// the image objects, the document's default image settings, the undo store and the fixture's
// message sink. `OpenImageSize` must come first, since the edits change only the fields it filled.
// A refused apply reports the offending field through its `bad` argument.
constexpr int kOutOfRange = 10410;

class ImageSizeDialog : public EditingTest {
 protected:
  // Member initializers run before this body, so `d` already holds the new document here.
  ImageSizeDialog() { d->Free = 1; }

  // A picture of w x h pixels at `resolution` in a box of its own.
  ImageObject* Picture(uint16_t w, uint16_t h, int32_t resolution, LSize box, bool selected = true) {
    // Selecting the picture and recounting keeps the document's selection count in step with the
    // flags, which the opening scopes read.
    ImageObject* image = AddBox(*d, box.cx, box.cy);
    image->Owner = d.get();
    image->ImageDesc = Described(w, h, resolution);
    image->Selected = selected;
    if (selected) d->CurrentImage = image;
    RecountSelection(*d);
    return image;
  }

  // `bad` receives the field of a refused edit; the tests preset it to -2 so a value left from an
  // earlier call cannot pass.
  bool Apply(ImageSizeValues& v, int& bad) { return ApplyImageSize(v, *d, bad); }

  DocumentPtr d = NewDocument();
};

TEST_F(ImageSizeDialog, RatioOfOneImageIsAShareOfItsPhysicalSize) {
  ImageObject* image = Picture(3000, 2000, 300, {1000, 700});
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
  v.Method = kSizeRelative;
  v.WidthPercent = v.HeightPercent = "100";
  int bad = -2;
  ASSERT_TRUE(Apply(v, bad));
  // 3000 x 2000 pixels at 300 ppi is 10 x 6.667 inches, and at 360 units per inch 100 % gives 3600
  // x 2400; the relative size is stored in tenths of a percent, so 100 % is 1000.
  EXPECT_EQ(image->Size, (LSize{3600, 2400}));
  EXPECT_EQ(image->SizeMethod, kSizeRelative);
  EXPECT_EQ(image->SizeRelative, (LSize{1000, 1000}));
  EXPECT_EQ(image->EffectiveImageOption, kAutoFit);
  EXPECT_EQ(UndoChangeCode(*d), kUndoImageGeometry);
  // A single undo step brings back both the old box and the fixed size method.
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(image->Size, (LSize{1000, 700}));
  EXPECT_EQ(image->SizeMethod, kSizeFixed);
}

TEST_F(ImageSizeDialog, DimensionsOfOneImageAreTheBox) {
  ImageObject* image = Picture(3000, 2000, 300, {1000, 700});
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
  EXPECT_EQ(v.Width, LengthText(1000, kUnitMillimetre));
  v.Width = "100";
  v.Height = "150";
  v.FrameSetting = kFrameAuto;
  int bad = -2;
  ASSERT_TRUE(Apply(v, bad));
  // 100 mm is 3.937 inches, or 1417.3 units, kept as 1417; 150 mm gives 2126, and the frame band
  // is 5 % of 1417, 70.85, kept as 70.
  EXPECT_EQ(image->Size, (LSize{1417, 2126}));
  EXPECT_EQ(image->SizeAbsolute, (LSize{1417, 2126}));
  EXPECT_EQ(image->FrameRect, (LRect{70, 70, 70, 70})) << "5 % of the smaller side";
}

TEST_F(ImageSizeDialog, SeveralImagesEachKeepTheirPicturesProportions) {
  ImageObject* wide = Picture(3000, 2000, 300, {1000, 700});
  ImageObject* tall = Picture(2000, 3000, 300, {700, 1000});
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeSeveralImages, v));
  EXPECT_EQ(v.Width, LengthText(700, kUnitMillimetre)) << "the current image's values";
  v.Width = v.Height = LengthText(1260, kUnitMillimetre);
  v.Constrain = 1;
  int bad = -2;
  ASSERT_TRUE(Apply(v, bad));
  // Both must fit 1260 x 1260: the 3:2 picture takes the full width and 840 high, the 2:3 picture
  // the mirror image.
  EXPECT_EQ(wide->Size, (LSize{1260, 840}));
  EXPECT_EQ(tall->Size, (LSize{840, 1260}));
}

TEST_F(ImageSizeDialog, TheDefaultsTakeTheBoxAndNoUndoStep) {
  Picture(3000, 2000, 300, {1000, 700});
  // A step recorded beforehand lets the test show that applying the defaults leaves the history as
  // it was.
  ASSERT_TRUE(UndoRecord(*d, kUndoBackground));
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeDefaults, v));
  EXPECT_EQ(v.Width, LengthText(kDefaultImageSide, kUnitMillimetre));
  v.Method = kSizeRelative;
  v.WidthPercent = v.HeightPercent = "50";
  v.ImageOption = kAutoCrop;
  int bad = -2;
  ASSERT_TRUE(Apply(v, bad));
  const ImageObject& m = *d->DefaultImageSettings;
  EXPECT_EQ(m.SizeMethod, kSizeRelative);
  EXPECT_EQ(m.SizeRelative, (LSize{500, 500}));
  EXPECT_EQ(m.SizeImageOption, kAutoCrop);
  // The default side times 500 per mille, rounded to the nearest unit by adding half the divisor.
  const int32_t half = (kDefaultImageSide * 500 + 500) / 1000;
  EXPECT_EQ(m.Size, (LSize{half, half})) << "Ratio is the default box x the percentage";
  EXPECT_EQ(UndoStepCount(*d), 1u) << "the defaults take no step and keep the history";
  EXPECT_EQ(UndoChangeCode(*d), kUndoBackground);

  ImageSizeValues again;
  ASSERT_TRUE(OpenImageSize(*d, kSizeDefaults, again));
  EXPECT_EQ(again.WidthPercent, "50");
  ASSERT_TRUE(Apply(again, bad));
  // Reopening shows 50 % again, so the base must stay the default side and not the box the first
  // OK made.
  EXPECT_EQ(m.Size, (LSize{half, half})) << "a second OK must not shrink the box again";
}

// In "Ratio" mode the greyed Dimensions boxes are not read: whatever they
// hold, the default box is the base times the percentage, and a refusal
// names the percentage that caused it.
TEST_F(ImageSizeDialog, TheDefaultsByRatioIgnoreTheGreyedDimensions) {
  for (const char* greyed : {"", "abc", "0"}) {
    SCOPED_TRACE(greyed);
    DocumentPtr fresh = NewDocument();
    ImageSizeValues v;
    ASSERT_TRUE(OpenImageSize(*fresh, kSizeDefaults, v));
    v.Method = kSizeRelative;
    v.Width = v.Height = greyed;
    v.WidthPercent = "200";
    v.HeightPercent = "150";
    int bad = -2;
    ASSERT_TRUE(ApplyImageSize(v, *fresh, bad));
    // 200 % and 150 % of the default side, whatever the unread Dimensions texts hold.
    EXPECT_EQ(fresh->DefaultImageSettings->Size, (LSize{kDefaultImageSide * 2, kDefaultImageSide * 3 / 2}));
  }
  DocumentPtr fresh = NewDocument();
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*fresh, kSizeDefaults, v));
  v.Method = kSizeRelative;
  v.WidthPercent = "100";
  v.HeightPercent = "9000";
  int bad = -2;
  // 9000 % makes the box too large, so the height percentage is refused and the defaults keep
  // their full-size box.
  EXPECT_FALSE(ApplyImageSize(v, *fresh, bad));
  EXPECT_EQ(bad, kSizeHeightPercentField);
  EXPECT_EQ(fresh->DefaultImageSettings->Size, (LSize{kDefaultImageSide, kDefaultImageSide}));
}

TEST_F(ImageSizeDialog, RefusalsNameTheirEditAndChangeNothing) {
  ImageObject* image = Picture(3000, 2000, 300, {1000, 700});
  struct Case {
    const char* what;
    std::function<void(ImageSizeValues&)> change;
    int bad;
  } cases[] = {
      {"a width below 141 units", [](ImageSizeValues& v) { v.Width = LengthText(140, v.Unit); }, kSizeWidthField},
      {"a height above 212598 units", [](ImageSizeValues& v) { v.Height = "16000"; }, kSizeHeightField},
      {"letters in the width", [](ImageSizeValues& v) { v.Width = "10cm"; }, kSizeWidthField},
      {"an empty height", [](ImageSizeValues& v) { v.Height = ""; }, kSizeHeightField},
      {"a ratio of 0", [](ImageSizeValues& v) { v.Method = kSizeRelative, v.WidthPercent = "0"; },
       kSizeWidthPercentField},
      {"a ratio that makes the box too large",
       [](ImageSizeValues& v) { v.Method = kSizeRelative, v.WidthPercent = v.HeightPercent = "1000"; },
       kSizeWidthPercentField},
      {"a negative frame width", [](ImageSizeValues& v) { v.FrameSetting = kFrameCustom, v.Frame[2] = "-1"; },
       kFrameRightField},
      {"a frame that leaves no picture",
       [](ImageSizeValues& v) { v.FrameSetting = kFrameCustom, v.Frame[0] = v.Frame[2] = "40"; }, kFrameLeftField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageSizeValues v;
    ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
    c.change(v);
    // Cleared so that `Showed` sees only the message of this case's apply.
    sink.shown.clear();
    int bad = -2;
    EXPECT_FALSE(Apply(v, bad));
    EXPECT_EQ(bad, c.bad);
    EXPECT_TRUE(sink.Showed(kOutOfRange));
    EXPECT_EQ(image->Size, (LSize{1000, 700}));
    // A refusal comes before any undo step is recorded, so the history stays empty.
    EXPECT_FALSE(UndoAvailable(*d));
  }
}

TEST_F(ImageSizeDialog, OkWithoutAChangeKeepsEverything) {
  ImageObject* one = Picture(3000, 2000, 300, {1001, 667});
  one->FrameSetting = kFrameCustom;
  one->FrameRect = {11, 12, 13, 14};
  one->FrameColorValid = 1;
  one->FrameColor = MakeColor(1, 2, 3);
  one->SizeRelative = {333, 334};
  one->SizeImageOption = kAutoCrop;
  one->SizeRatio = 0;
  // A full copy taken before the loop, so each pass is compared with the starting state rather
  // than with the previous pass.
  const ImageObject before = *one;
  // Reopening in millimetres and in inches checks that the shown texts convert back to exactly
  // 1001 x 667 and the same frame band, with no rounding drift.
  for (int unit : {int(kUnitMillimetre), int(kUnitInch)}) {
    ImageSizeValues v;
    ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
    ChooseImageSizeUnit(v, unit);
    ChooseFrameUnit(v, unit);
    int bad = -2;
    ASSERT_TRUE(Apply(v, bad));
    EXPECT_EQ(one->Size, before.Size);
    EXPECT_EQ(one->FrameRect, before.FrameRect);
    EXPECT_EQ(one->SizeRelative, before.SizeRelative);
    EXPECT_EQ(one->SizeImageOption, before.SizeImageOption);
    EXPECT_EQ(one->FrameColor, before.FrameColor);
    EXPECT_EQ(one->SizeRatio, 0);
  }
  // A frame that was off keeps the band it had.
  one->FrameSetting = kFrameNone;
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
  int bad = -2;
  ASSERT_TRUE(Apply(v, bad));
  // With the frame off, an unchanged OK keeps the stored band of 11, 12, 13, 14.
  EXPECT_EQ(one->FrameRect, before.FrameRect);
  // Turning it off takes it away.
  one->FrameSetting = kFrameCustom;
  ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
  v.FrameSetting = kFrameNone;
  ASSERT_TRUE(Apply(v, bad));
  // Choosing no frame in the dialog clears the band to all zeros.
  EXPECT_EQ(one->FrameRect, LRect{});
}

TEST_F(ImageSizeDialog, ConstrainedFieldsFollowThePicture) {
  Picture(3000, 2000, 300, {1000, 700});
  ImageSizeValues v;
  ASSERT_TRUE(OpenImageSize(*d, kSizeOneImage, v));
  ChooseImageSizeUnit(v, kUnitInch);
  v.Constrain = 1;
  v.Width = "6";
  KeepSizeProportions(v, kSizeWidthField);
  // The picture is 3:2, so 6 inches wide gives 4 high.
  EXPECT_EQ(v.Height, "4");
  v.Height = "3";
  KeepSizeProportions(v, kSizeHeightField);
  // 3 inches high gives 4.5 wide, written with three decimals.
  EXPECT_EQ(v.Width, "4.500");
  v.WidthPercent = "50";
  KeepSizeProportions(v, kSizeWidthPercentField);
  EXPECT_EQ(v.HeightPercent, "50");
  v.Width = "oops";
  KeepSizeProportions(v, kSizeWidthField);
  // The height keeps the 3 it held before.
  EXPECT_EQ(v.Height, "3") << "nothing follows a text that is no number";
  v.Constrain = 0;
  v.Width = "1";
  KeepSizeProportions(v, kSizeWidthField);
  EXPECT_EQ(v.Height, "3") << "unconstrained sides are free";
}

TEST_F(ImageSizeDialog, NothingToShowWithoutASelectedImage) {
  // Added unselected, so no current image is set: the one-image scope has nothing to open, while
  // the defaults need no image at all.
  Picture(3000, 2000, 300, {1000, 700}, false);
  ImageSizeValues v;
  EXPECT_FALSE(OpenImageSize(*d, kSizeOneImage, v));
  EXPECT_TRUE(OpenImageSize(*d, kSizeDefaults, v));
}

}  // namespace
}  // namespace tl
