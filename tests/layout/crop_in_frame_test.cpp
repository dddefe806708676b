// Cropping in the frame: drags and zoom steps against the crop they leave
// (at the picture's edges, on turned and mirrored pictures, for each
// fitting rule), fitting the whole picture again, and the same crop given
// to copies of one picture whatever their frames and turns.
#include "layout/crop_in_frame.h"

#include <gtest/gtest.h>

#include "layout/image_geometry.h"
#include "layout/orientation.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::Described;
using fixtures::NewDocument;
using fixtures::RecordingServices;

// A 3000 x 2000 picture at 300 ppi in a box at the page's top left.
ImageObject* AddPicture(LayoutDocument& d, LSize box, int16_t option, int16_t rotateFlip = 0) {
  ImageObject* image = AddBox(d, box.cx, box.cy);
  image->ImageDesc = Described(3000, 2000, 300);
  image->SizeMethod = kSizeFixed;
  image->SizeRatio = 0;
  image->FrameSetting = kFrameNone;
  image->FrameRect = {};
  image->SizeImageOption = option;
  UpdateEffectiveImageOption(*image);
  image->RotateFlip = rotateFlip;
  image->Origin = {0, 0};
  image->ImagePath = "/pictures/portrait.jpg";
  return image;
}

LRect Kept(const ImageObject& image) { return ShownKeptRect(image); }

struct Step {
  enum Kind { Drag, Zoom } kind;
  LSize delta;     // Drag: layout units the picture is dragged by
  LPoint at;       // Zoom: the pointer
  double factor;   // Zoom
};

// Runs the steps on the image as the view does: a drag from where it
// started, a zoom from where the last step left it.
void RunSteps(ImageObject& image, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    FrameCrop crop;
    ASSERT_TRUE(FrameCropOf(image, crop));
    SetFrameCrop(image, s.kind == Step::Drag ? MovedFrameCrop(crop, s.delta) : ZoomedFrameCrop(crop, s.at, s.factor));
  }
}

Step DragBy(int32_t x, int32_t y) { return {Step::Drag, {x, y}, {}, 1}; }
Step ZoomAt(int32_t x, int32_t y, double factor) { return {Step::Zoom, {}, {x, y}, factor}; }

TEST(CropInFrame, DragsAndZoomStepsLeaveTheirCrop) {
  struct Case {
    const char* what;
    LSize box;
    int16_t option;
    int16_t rotateFlip;
    std::vector<Step> steps;
    LRect kept;  // shown pixels
  } cases[] = {
      // A square AutoCrop frame shows the middle 2000 x 2000; 1800 units
      // show 2000 pixels.
      {"AutoCrop, no gesture yet", {1800, 1800}, kAutoCrop, 0, {DragBy(0, 0)}, {500, 0, 2500, 2000}},
      {"AutoCrop, picture dragged right", {1800, 1800}, kAutoCrop, 0, {DragBy(180, 0)}, {300, 0, 2300, 2000}},
      {"AutoCrop, held at the left edge", {1800, 1800}, kAutoCrop, 0, {DragBy(900, 0)}, {0, 0, 2000, 2000}},
      {"AutoCrop, held at the right edge", {1800, 1800}, kAutoCrop, 0, {DragBy(-5000, 0)}, {1000, 0, 3000, 2000}},
      {"AutoCrop, no room up or down", {1800, 1800}, kAutoCrop, 0, {DragBy(0, 500)}, {500, 0, 2500, 2000}},
      {"AutoCrop, zoom in about the middle", {1800, 1800}, kAutoCrop, 0, {ZoomAt(900, 900, 2)}, {1000, 500, 2000, 1500}},
      {"AutoCrop, zoom in about the top left corner", {1800, 1800}, kAutoCrop, 0, {ZoomAt(0, 0, 2)},
       {500, 0, 1500, 1000}},
      {"AutoCrop, zoom in about a point beside the frame", {1800, 1800}, kAutoCrop, 0, {ZoomAt(-400, 5000, 2)},
       {500, 1000, 1500, 2000}},
      {"AutoCrop, zoomed in, then dragged to the bottom edge", {1800, 1800}, kAutoCrop, 0,
       {ZoomAt(900, 900, 2), DragBy(0, -5000)}, {1000, 1000, 2000, 2000}},
      {"AutoCrop, zoomed in and out again beyond the picture", {1800, 1800}, kAutoCrop, 0,
       {ZoomAt(900, 900, 4), ZoomAt(0, 0, 0.01)}, {1000, 0, 3000, 2000}},
      {"AutoCrop, zoomed in as far as it goes", {1800, 1800}, kAutoCrop, 0, {ZoomAt(900, 900, 1e6)},
       {1492, 992, 1508, 1008}},
      // Without a fitting rule the frame shows the whole picture at its
      // own proportions; zoomed in, 1800 units show 1500 pixels.
      {"no rule, dragging the whole picture moves nothing", {1800, 1200}, kImageOptionNone, 0, {DragBy(300, 300)},
       {0, 0, 3000, 2000}},
      {"no rule, zoom in, then drag", {1800, 1200}, kImageOptionNone, 0, {ZoomAt(900, 600, 2), DragBy(180, 120)},
       {600, 400, 2100, 1400}},
      {"no rule, a crop zoomed out beyond the whole picture", {1800, 1200}, kImageOptionNone, 0,
       {ZoomAt(900, 600, 2), ZoomAt(100, 100, 0.1)}, {0, 0, 3000, 2000}},
      // A quarter turn shows the picture 2000 x 3000: the frame's middle
      // square is 2000 x 2000 and the picture moves up and down.
      {"turned, dragged down", {1800, 1800}, kAutoCrop, kRotate90, {DragBy(0, 180)}, {0, 300, 2000, 2300}},
      {"turned, dragged sideways moves nothing", {1800, 1800}, kAutoCrop, kRotate90, {DragBy(180, 0)},
       {0, 500, 2000, 2500}},
      {"mirrored, dragged right", {1800, 1800}, kAutoCrop, kFlipHorizontal, {DragBy(180, 0)}, {300, 0, 2300, 2000}},
  };
  for (const Case& c : cases) {
    DocumentPtr d = NewDocument();
    ImageObject* image = AddPicture(*d, c.box, c.option, c.rotateFlip);
    RunSteps(*image, c.steps);
    EXPECT_EQ(Kept(*image), c.kept) << c.what;
    // Never outside the picture, whatever the steps.
    const LSize shown = ShownPixelSize(*image);
    const LRect k = Kept(*image);
    EXPECT_TRUE(k.left >= 0 && k.top >= 0 && k.right <= shown.cx && k.bottom <= shown.cy && !k.IsEmpty()) << c.what;
    EXPECT_EQ(image->Size, c.box) << c.what << ": the frame stays";
  }
}

TEST(CropInFrame, TurnedAndMirroredCropsAreKeptInTheFilesOwnPixels) {
  struct Case {
    const char* what;
    int16_t rotateFlip;
    LRect shown;
    LRect cropArea;  // cut at the file's left, top, right, bottom
  } cases[] = {
      {"upright", 0, {300, 0, 2300, 2000}, {300, 0, 700, 0}},
      // Shown y runs along the file's x after a clockwise quarter turn.
      {"90 degrees", kRotate90, {0, 300, 2000, 2300}, {300, 0, 700, 0}},
      {"270 degrees", kRotate270, {0, 300, 2000, 2300}, {700, 0, 300, 0}},
      {"180 degrees", kRotate180, {300, 0, 2300, 2000}, {700, 0, 300, 0}},
      {"mirrored", kFlipHorizontal, {300, 100, 2300, 1900}, {700, 100, 300, 100}},
  };
  for (const Case& c : cases) {
    DocumentPtr d = NewDocument();
    ImageObject* image = AddPicture(*d, {1800, 1800}, kAutoCrop, c.rotateFlip);
    SetFrameCrop(*image, c.shown);
    EXPECT_EQ(image->CropMode, kCropCut) << c.what;
    EXPECT_EQ(image->CropArea, c.cropArea) << c.what;
    EXPECT_EQ(Kept(*image), c.shown) << c.what << ": read back as shown";
  }
}

TEST(CropInFrame, RelativeSizeFollowsSoThatTheBoxStays) {
  DocumentPtr d = NewDocument();
  ImageObject* image = AddPicture(*d, {3600, 2400}, kImageOptionNone);
  image->SizeMethod = kSizeRelative;  // AutoFit, 100 % of 3600 x 2400 units
  image->SizeRelative = {kRelativeFull, kRelativeFull};
  FrameCrop crop;
  ASSERT_TRUE(FrameCropOf(*image, crop));
  SetFrameCrop(*image, ZoomedFrameCrop(crop, {1800, 1200}, 2));
  EXPECT_EQ(Kept(*image), (LRect{750, 500, 2250, 1500}));
  EXPECT_EQ(image->SizeRelative, (LSize{2000, 2000}));
  LSize box;
  ASSERT_TRUE(ImageBoxSize(*image, 0, 0, box));
  EXPECT_EQ(box, (LSize{3600, 2400})) << "the size settings give the same box again";
}

TEST(FitWholePicture, TakesTheCropOffAndLetsTheFittingRuleShowThePicture) {
  DocumentPtr d = NewDocument();
  ImageObject* filled = AddPicture(*d, {1800, 1800}, kAutoCrop);
  EXPECT_FALSE(FitWholePicture(*filled)) << "nothing to fit";
  SetFrameCrop(*filled, {1000, 500, 2000, 1500});
  ASSERT_TRUE(FitWholePicture(*filled));
  EXPECT_EQ(filled->CropMode, kCropNone);
  EXPECT_EQ(filled->Size, (LSize{1800, 1800}));
  FrameCrop crop;
  ASSERT_TRUE(FrameCropOf(*filled, crop));
  EXPECT_DOUBLE_EQ(crop.Window.Left, 500) << "AutoCrop fills the frame from the middle again";
  EXPECT_DOUBLE_EQ(crop.Window.Width, 2000);

  // AutoFit stretches what it shows: the box takes the whole picture's
  // proportions inside the old box, about its centre.
  ImageObject* stretched = AddPicture(*d, {1800, 1800}, kAutoFit);
  stretched->Origin = {1000, 1000};
  SetFrameCrop(*stretched, {1000, 500, 2000, 1500});
  ASSERT_TRUE(FitWholePicture(*stretched));
  EXPECT_EQ(stretched->Size, (LSize{1800, 1200}));
  EXPECT_EQ(stretched->Origin, (LPoint{1000, 1300}));
}

TEST(SameCropForAllCopies, GivesEveryCopyTheSameShareOfThePicture) {
  DocumentPtr d = NewDocument();
  ImageObject* source = AddPicture(*d, {1800, 1800}, kAutoCrop);
  // The same file in another frame, turned a quarter (a package copy),
  // in a frame without a fitting rule, and another file.
  ImageObject* sameShape = AddPicture(*d, {900, 900}, kAutoCrop);
  ImageObject* turned = AddPicture(*d, {900, 900}, kAutoCrop, kRotate90);
  ImageObject* wider = AddPicture(*d, {1800, 900}, kAutoCrop);
  ImageObject* unruled = AddPicture(*d, {1800, 1800}, kImageOptionNone);
  ImageObject* other = AddPicture(*d, {1800, 1800}, kAutoCrop);
  other->ImagePath = "/pictures/landscape.jpg";
  ImageObject* unselected = AddPicture(*d, {1800, 1800}, kAutoCrop);
  for (LayoutObject* o : d->Objects) o->Selected = o != unselected;
  d->SelectedImageCount = 6;
  d->CurrentImage = source;
  SetFrameCrop(*source, {1000, 400, 2000, 1400});
  ASSERT_TRUE(SameCropPossible(*d));

  RecordingServices services;
  ASSERT_TRUE(ApplySameCropToCopies(*d, services));
  EXPECT_EQ(services.recorded, std::vector<int16_t>{kChangeAddObject}) << "one undo step";
  EXPECT_EQ(sameShape->CropArea, source->CropArea);
  EXPECT_EQ(turned->CropArea, source->CropArea) << "the same part of the file, however it is turned";
  EXPECT_EQ(Kept(*turned), (LRect{600, 1000, 1600, 2000}));
  // A 2:1 frame keeps the middle 1000 x 500 of the square crop.
  EXPECT_EQ(Kept(*wider), (LRect{1000, 650, 2000, 1150}));
  EXPECT_EQ(Kept(*unruled), (LRect{1000, 400, 2000, 1400})) << "shown whole, as the source's crop";
  EXPECT_EQ(other->CropMode, kCropNone);
  EXPECT_EQ(unselected->CropMode, kCropNone);
  EXPECT_EQ(d->Modified, 1);

  // A source without a crop takes the copies' crops off.
  FitWholePicture(*source);
  ASSERT_TRUE(ApplySameCropToCopies(*d, services));
  EXPECT_EQ(sameShape->CropMode, kCropNone);
  EXPECT_EQ(turned->CropMode, kCropNone);
}

TEST(SameCropForAllCopies, NeedsACopySelectedBesideTheCurrentImage) {
  DocumentPtr d = NewDocument();
  ImageObject* source = AddPicture(*d, {1800, 1800}, kAutoCrop);
  ImageObject* copy = AddPicture(*d, {1800, 1800}, kAutoCrop);
  source->Selected = true;
  d->CurrentImage = source;
  EXPECT_FALSE(SameCropPossible(*d)) << "the copy is not selected";
  copy->Selected = true;
  EXPECT_TRUE(SameCropPossible(*d));
  source->Selected = false;
  EXPECT_FALSE(SameCropPossible(*d)) << "the current image is not selected";

  source->Selected = true;
  RecordingServices refusing;
  refusing.undoWorks = false;
  SetFrameCrop(*source, {0, 0, 1000, 1000});
  EXPECT_FALSE(ApplySameCropToCopies(*d, refusing));
  EXPECT_EQ(copy->CropMode, kCropNone) << "nothing changes without the snapshot";
}

}  // namespace
}  // namespace tl
