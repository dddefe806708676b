// Cropping in the frame as a user does it in the view: Alt+drag moves the
// picture in its frame, Alt+wheel zooms it about the pointer (a run of
// notches is one step), Alt+double-click fits the whole picture again, the
// "Crop in Frame" tool does the same without Alt, and "Same Crop for All
// Copies" gives the copies of a picture its crop. Each is one undo step;
// the crop dialog, the saved file and the Edit menu agree with the view.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "document/object_geometry.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "layout/crop_in_frame.h"
#include "layout/crop_settings.h"
#include "layout/image_geometry.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 1200, kPhotoHeight = 800;

class CropInFrameViewTest : public AppTest {
 protected:
  // A free sheet with one photograph in a square AutoCrop frame, at 1 : 1.
  bool SheetWithPhoto() {
    Start();
    CGPDoc* doc = NewLayout();
    if (!doc) return false;
    fs::create_directories(Folder() + "/in");
    const std::string file = Folder() + "/in/portrait.jpg";
    if (!WritePhoto(file, kPhotoWidth, kPhotoHeight)) return false;
    prompts_->Images.push_back({file});
    Trigger(kCmdGetImage);
    Trigger(kCmdFreeLayout);
    Frame().resize(1200, 1000);
    layout = doc->Layout();
    image = FirstImage();
    if (!image) return false;
    image->Origin = {360, 360};
    image->Size = {1800, 1800};
    image->SizeMethod = kSizeFixed;
    image->FrameSetting = kFrameNone;
    image->FrameRect = {};
    image->SizeImageOption = kAutoCrop;
    UpdateEffectiveImageOption(*image);
    doc->UpdateAllViews();
    Settle();
    view = doc->View();
    view->SetZoom(1, 1);
    Settle();
    return true;
  }
  ImageObject* FirstImage() {
    for (LayoutObject* o : layout->Objects)
      if (ImageObject* i = AsImage(o)) return i;
    return nullptr;
  }
  QWidget* Port() { return view->viewport(); }
  QPoint Centre(const LayoutObject& o) { return view->Geometry().ToDevice(AreaCentre(ObjectArea(o))); }
  void Drag(QPoint from, QPoint step, int steps, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(Port(), Qt::LeftButton, modifiers, from);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(Port(), from + i * step);
    QTest::mouseRelease(Port(), Qt::LeftButton, modifiers, from + steps * step);
  }
  void Wheel(QPoint at, int angle, Qt::KeyboardModifiers modifiers, ulong timeMs) {
    QWheelEvent wheel(QPointF(at), QPointF(Port()->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    wheel.setTimestamp(timeMs);
    QCoreApplication::sendEvent(Port(), &wheel);
  }
  LRect Kept() const { return ShownKeptRect(*image); }

  LayoutDocument* layout = nullptr;
  ImageObject* image = nullptr;
  CGPView* view = nullptr;
};

TEST_F(CropInFrameViewTest, AltDragMovesThePictureInItsFrameInOneStep) {
  ASSERT_TRUE(SheetWithPhoto());
  const LPoint origin = image->Origin;
  const size_t steps = UndoStepCount(*layout);
  // The square frame shows the middle 800 x 800 of the picture; dragging
  // the picture right shows more of its left.
  Drag(Centre(*image), QPoint(8, 0), 5, Qt::AltModifier);
  EXPECT_EQ(image->CropMode, kCropCut);
  const LRect moved = Kept();
  EXPECT_EQ(moved.Width(), 800);
  EXPECT_EQ(moved.Height(), 800);
  EXPECT_LT(moved.left, 200);
  EXPECT_GT(moved.left, 0);
  EXPECT_EQ(image->Origin, origin) << "the frame stays where it was";
  EXPECT_TRUE(image->Selected);
  EXPECT_EQ(UndoStepCount(*layout), steps + 1);
  EXPECT_EQ(UndoTitle(*layout), "Move Picture in Frame");
  EXPECT_TRUE(layout->Modified);
  EXPECT_FALSE(App().DocumentBusy());

  // Far past the edge the picture stops at its left edge.
  Drag(Centre(*image), QPoint(60, 0), 10, Qt::AltModifier);
  EXPECT_EQ(Kept(), (LRect{0, 0, 800, 800}));

  // The crop dialog opens on the same crop.
  CropValues values;
  ASSERT_TRUE(OpenCrop(*layout, values));
  EXPECT_EQ(values.Kept, Kept());

  // Saved and read again: the same crop.
  const std::string path = Folder() + "/cropped.qlf";
  ASSERT_TRUE(SaveLayoutFile(path, *layout));
  DocumentPtr reread = LoadLayoutFile(path);
  ASSERT_NE(reread, nullptr);
  const ImageObject* back = nullptr;
  for (const LayoutObject* o : reread->Objects)
    if (const ImageObject* i = AsImage(o)) back = i;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->CropMode, image->CropMode);
  EXPECT_EQ(back->CropArea, image->CropArea);
  EXPECT_EQ(back->Size, image->Size);

  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(Kept(), moved);
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(image->CropMode, kCropNone) << "undo restores the picture as it was";
}

TEST_F(CropInFrameViewTest, EscapeTakesAnAltDragBack) {
  ASSERT_TRUE(SheetWithPhoto());
  const QPoint from = Centre(*image);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::AltModifier, from);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(Port(), from + i * QPoint(6, 0));
  EXPECT_TRUE(view->DragActive());
  EXPECT_EQ(image->CropMode, kCropCut);
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(view->DragActive());
  EXPECT_EQ(image->CropMode, kCropNone);
  QTest::mouseRelease(Port(), Qt::LeftButton, {}, from);
}

TEST_F(CropInFrameViewTest, AltWheelZoomsAboutThePointerAndAltDoubleClickFitsAgain) {
  ASSERT_TRUE(SheetWithPhoto());
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*image));
  const size_t steps = UndoStepCount(*layout);
  const QPoint centre = Centre(*image);
  // Three notches forward in a run: one step, the picture 1.1^3 larger.
  for (ulong t : {1000ul, 1100ul, 1200ul}) Wheel(centre, 120, Qt::AltModifier, t);
  const LRect zoomed = Kept();
  EXPECT_NEAR(zoomed.Width(), 800 / 1.331, 1.0);
  EXPECT_EQ(zoomed.Width(), zoomed.Height()) << "the frame's square shape";
  EXPECT_NEAR((zoomed.left + zoomed.right) / 2.0, 600, 2) << "about the pointer";
  EXPECT_NEAR((zoomed.top + zoomed.bottom) / 2.0, 400, 2);
  EXPECT_EQ(UndoStepCount(*layout), steps + 1) << "a run of notches is one step";
  EXPECT_EQ(UndoTitle(*layout), "Zoom Picture in Frame");
  EXPECT_EQ(view->Zoom(), (ZoomRatio{1, 1})) << "the view's zoom stays";

  // After a pause a new run, a new step; backward all the way: the
  // largest square on the picture, never more.
  for (ulong t : {5000ul, 5050ul, 5100ul, 5150ul, 5200ul, 5250ul, 5300ul, 5350ul})
    Wheel(centre, -120, Qt::AltModifier, t);
  EXPECT_EQ(Kept().Width(), 800);
  EXPECT_EQ(Kept().Height(), 800);
  EXPECT_NEAR(Kept().left, 200, 2);
  EXPECT_EQ(UndoStepCount(*layout), steps + 2);

  Wheel(centre, 240, Qt::AltModifier, 9000);
  QTest::mouseDClick(Port(), Qt::LeftButton, Qt::AltModifier, centre);
  EXPECT_EQ(image->CropMode, kCropNone) << "the whole picture again";
  EXPECT_EQ(image->Size, (LSize{1800, 1800}));
  EXPECT_EQ(UndoTitle(*layout), "Fit Picture in Frame");
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(image->CropMode, kCropCut);

  // The wheel without Alt scrolls; the crop stays.
  const LRect before = Kept();
  Wheel(centre, 120, Qt::NoModifier, 12000);
  EXPECT_EQ(Kept(), before);
}

TEST_F(CropInFrameViewTest, CropInFrameToolCropsWithoutAlt) {
  ASSERT_TRUE(SheetWithPhoto());
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*image));
  ASSERT_TRUE(Enabled(kCmdCropInFrame));
  ASSERT_TRUE(Trigger(kCmdCropInFrame));
  EXPECT_TRUE(view->CropInFrame());
  EXPECT_TRUE(App().Router().State(kCmdCropInFrame).Checked);
  const LPoint origin = image->Origin;
  Drag(Centre(*image), QPoint(-8, 0), 5, Qt::NoModifier);
  EXPECT_EQ(image->Origin, origin);
  EXPECT_GT(Kept().left, 200) << "the picture moved left in its frame";

  ASSERT_TRUE(Trigger(kCmdCropInFrame));
  EXPECT_FALSE(App().Router().State(kCmdCropInFrame).Checked);
  Drag(Centre(*image), QPoint(8, 0), 5, Qt::NoModifier);
  EXPECT_NE(image->Origin, origin) << "off again: a drag moves the image";
}

TEST_F(CropInFrameViewTest, SameCropForAllCopies) {
  ASSERT_TRUE(SheetWithPhoto());
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*image));
  ASSERT_TRUE(Trigger(kCmdDuplicate));
  ASSERT_TRUE(Trigger(kCmdDuplicate));
  std::vector<ImageObject*> copies;
  for (LayoutObject* o : layout->Objects)
    if (ImageObject* i = AsImage(o); i && i != image) copies.push_back(i);
  ASSERT_EQ(copies.size(), 2u);
  // A wallet-shaped copy and a smaller copy turned a quarter, both below
  // the source.
  copies[0]->Origin = {360, 2400};
  copies[0]->Size = {900, 1260};
  copies[1]->Origin = {1400, 2400};
  copies[1]->Size = {1200, 1200};
  copies[1]->RotateFlip = kRotate90;
  Active()->UpdateAllViews();
  Settle();
  ASSERT_FALSE(Enabled(kCmdSameCropForAllCopies)) << "only the source is selected";

  Drag(Centre(*image), QPoint(10, 4), 4, Qt::AltModifier);
  const LRect crop = Kept();
  ASSERT_TRUE(Trigger(kCmdSelectAllImages));
  layout->CurrentImage = image;
  const size_t steps = UndoStepCount(*layout);
  ASSERT_TRUE(Enabled(kCmdSameCropForAllCopies));
  ASSERT_TRUE(Trigger(kCmdSameCropForAllCopies));
  EXPECT_EQ(UndoStepCount(*layout), steps + 1);
  EXPECT_EQ(copies[1]->CropArea, image->CropArea) << "the same part of the file, however it is turned";
  const LRect narrow = ShownKeptRect(*copies[0]);
  EXPECT_EQ(narrow.Height(), crop.Height()) << "a taller frame keeps the crop's height";
  EXPECT_LT(narrow.Width(), crop.Width());
  EXPECT_NEAR((narrow.left + narrow.right) / 2.0, (crop.left + crop.right) / 2.0, 1) << "about the same centre";
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(copies[0]->CropMode, kCropNone);
  EXPECT_EQ(copies[1]->CropMode, kCropNone);

  // The images' context menu and the Image menu offer it.
  const auto offers = [](int menu) {
    for (const MenuItem& item : MenuResource(menu))
      if (item.Kind == MenuItemKind::Command && item.Id == kCmdSameCropForAllCopies) return true;
    return false;
  };
  EXPECT_TRUE(offers(kMenuImages));
  EXPECT_TRUE(offers(kMenuMain));
}

}  // namespace
}  // namespace tl::test
