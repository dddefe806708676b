// Cropping in the frame through the view's model: which image a gesture
// takes, a drag of kind Crop run by the view's drag steps, wheel runs that
// make one undo step (and what starts a new one), and the double click's
// fit with its own step.
#include <gtest/gtest.h>

#include "document/undo_store.h"
#include "layout/crop_in_frame.h"
#include "layout/edit_services.h"
#include "layout/image_geometry.h"
#include "render/view_crop.h"
#include "tests/layout/layout_fixtures.h"
#include "tests/render/view_fixtures.h"

namespace tl::test {
namespace {

class ViewCropTest : public ::testing::Test, public ViewFixture {
 protected:
  void SetUp() override {
    ResetUndoStore();
    D().Free = 1;
    // A 3000 x 2000 picture in a square AutoCrop frame of 400 x 400 pixels.
    image = Image({400, 400, 2000, 2000});
    image->ImageDesc = fixtures::Described(3000, 2000, 300);
    image->SizeMethod = kSizeFixed;
    image->FrameSetting = kFrameNone;
    image->SizeImageOption = kAutoCrop;
    UpdateEffectiveImageOption(*image);
    other = Image({2200, 400, 2800, 1000});
    Select({image});
  }
  void TearDown() override { ResetUndoStore(); }

  bool WheelAt(QPoint at, int angle, int64_t ms) {
    return WheelCrop(run, Geometry(), *image, at, angle, ms, NoLayoutServices());
  }

  ImageObject* image = nullptr;
  ImageObject* other = nullptr;
  WheelCropRun run;
  LayoutEditServices edit;
};

TEST_F(ViewCropTest, OnlyASelectedImageUnderThePointerIsCropped) {
  EXPECT_EQ(FrameCropTarget(Geometry(), At(1200, 1200)), image);
  EXPECT_EQ(FrameCropTarget(Geometry(), At(2500, 700)), nullptr) << "not selected";
  EXPECT_EQ(FrameCropTarget(Geometry(), At(100, 100)), nullptr) << "nothing there";
}

TEST_F(ViewCropTest, ADragOfKindCropMovesThePictureAndIsOneStep) {
  ViewDrag drag;
  ASSERT_TRUE(BeginCropDrag(drag, *image, At(1200, 1200)));
  EXPECT_EQ(drag.Kind, DragKind::Crop);
  const DragServices services{edit, NoLayoutServices()};
  // 45 pixels are 180 layout units, 225 picture pixels of the 2000 the
  // 1600-unit frame shows.
  for (int i = 1; i <= 9; ++i) ASSERT_TRUE(DragTo(drag, Geometry(), At(1200, 1200) + QPoint(5 * i, 3 * i), services));
  FinishDrag(drag, Geometry(), At(1200, 1200) + QPoint(45, 27), {true, {100, 100}}, services);
  EXPECT_EQ(ShownKeptRect(*image), (LRect{275, 0, 2275, 2000}));
  EXPECT_EQ(image->Origin, (LPoint{400, 400})) << "neither moved nor snapped";
  EXPECT_EQ(UndoStepCount(D()), 1u);
  EXPECT_EQ(UndoTitle(D()), "Move Picture in Frame");
  ASSERT_TRUE(UndoRestore(D()));
  EXPECT_EQ(image->CropMode, kCropNone);
}

TEST_F(ViewCropTest, AWheelRunIsOneStepUntilAPauseAMoveOrAnotherChange) {
  const QPoint at = At(1200, 1200);
  ASSERT_TRUE(WheelAt(at, 120, 100));
  ASSERT_TRUE(WheelAt(at + QPoint(2, -3), 120, 300));
  ASSERT_TRUE(WheelAt(at, 240, 600));
  EXPECT_EQ(UndoStepCount(D()), 1u) << "one run";
  EXPECT_NEAR(ShownKeptRect(*image).Width(), 2000 / 1.4641, 2);
  EXPECT_EQ(UndoTitle(D()), "Zoom Picture in Frame");

  struct Break {
    const char* what;
    QPoint at;
    int64_t ms;
    bool closeSeries;
  } breaks[] = {
      {"a pause", at, 600 + kWheelRunPauseMs, false},
      {"the pointer moved away", at + QPoint(kWheelRunReach + 1, 0), 50 + kWheelRunPauseMs * 2, false},
      {"another change in between", at + QPoint(kWheelRunReach + 1, 0), 60 + kWheelRunPauseMs * 2, true},
  };
  size_t steps = 1;
  for (const Break& b : breaks) {
    if (b.closeSeries) UndoCloseSeries(D());
    ASSERT_TRUE(WheelAt(b.at, -120, b.ms)) << b.what;
    EXPECT_EQ(UndoStepCount(D()), ++steps) << b.what;
  }
  // Zoomed out to the picture's largest square, further steps change
  // nothing and make no step.
  for (int64_t t = 0; t < 20; ++t) WheelAt(at, -120, 10000 + kWheelRunPauseMs * t);
  EXPECT_EQ(ShownKeptRect(*image).Height(), 2000);
  const size_t atLargest = UndoStepCount(D());
  EXPECT_FALSE(WheelAt(at, -120, 100000));
  EXPECT_EQ(UndoStepCount(D()), atLargest);

  ASSERT_TRUE(FitCropInFrame(D(), *image, edit));
  EXPECT_EQ(image->CropMode, kCropNone);
  EXPECT_EQ(UndoTitle(D()), "Fit Picture in Frame");
  EXPECT_FALSE(FitCropInFrame(D(), *image, edit)) << "nothing left to fit";
  EXPECT_EQ(UndoStepCount(D()), atLargest + 1);
}

}  // namespace
}  // namespace tl::test
