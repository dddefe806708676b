// Pictures dropped into a template's frames: the frame under the drop takes
// the first one and keeps its place, box and crop rule; the empty frames
// after it take the next ones; more pictures than frames make new pages of
// the same frames in a free layout and are added as usual otherwise; one
// undo takes the whole drop back. The frames' empty state is read from the
// template file, and tessaline-cli layout --template fills them the same.
#include "render/frame_drop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/layout_document.h"
#include "document/undo_store.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"
#include "layout/template_frames.h"
#include "persistence/image_services.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "persistence/template_library.h"
#include "tests/document/document_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/render/render_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 10;
// Four passport-like frames, two by two, on a 10 x 15 cm page (portrait).
constexpr LSize kFrameBox{496, 638};  // 35 x 45 mm
constexpr LSize kSmallPage{1417, 2126};
const LPoint kFrameOrigins[] = {{100, 100}, {700, 100}, {100, 900}, {700, 900}};

class NoProgress final : public ImageAddProgress {
 public:
  bool Pump() override { return false; }
  std::vector<std::string> skipped;
  void FileFinished(const std::string& path, bool added) override {
    if (!added) skipped.push_back(path);
  }
};

class FrameDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::WriteBytes(Placeholder(), Jpeg(60, 40)));
    for (int i = 0; i < kPhotos; ++i) ASSERT_TRUE(test::WriteBytes(Photo(i), i % 2 ? Jpeg(80, 120) : Jpeg(120, 80)));
  }
  void TearDown() override {
    if (document_) UndoForgetDocument(*document_);
  }

  static test::Bytes Jpeg(int width, int height) {
    test::JpegRecipe recipe;
    recipe.Width = width;
    recipe.Height = height;
    return test::MakeJpeg(recipe);
  }
  std::string Placeholder() const { return dir_.File(std::string(kEmptyFramePicture)); }
  std::string Photo(int i) const { return dir_.File("photo" + std::to_string(i) + ".jpg"); }
  std::vector<std::string> Photos(int count) const {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back(Photo(i));
    return paths;
  }

  // A free layout (or an automatic one) of four empty frames, cropped to
  // fill their boxes, as a package template arranges them.
  LayoutDocument& FrameLayout(bool free = true) {
    if (document_) UndoForgetDocument(*document_);
    document_.reset(DocumentNew(nullptr, nullptr));
    LayoutDocument& d = *document_;
    d.PageWidth = kSmallPage.cx;
    d.PageHeight = kSmallPage.cy;
    d.PrinterMargins = {};
    d.PrintableRect = PrintableRectFor(d);
    d.MaxPageCount = MaxPageCountFor(d.PageHeight, false);
    d.Free = free ? 1 : 0;
    ImageObject& m = *d.DefaultImageSettings;
    m.Size = kFrameBox;
    m.SizeRatio = 0;
    m.SizeImageOption = kAutoCrop;
    m.FrameSetting = kFrameCustom;
    m.FrameRect = {14, 14, 14, 14};
    UpdateEffectiveImageOption(m);
    for (const LPoint& at : kFrameOrigins) {
      ImageObject* frame = ImageObjectNew(d.DefaultImageSettings, &d.Objects);
      frame->Owner = &d;
      EXPECT_TRUE(services_.ReadImageHeader(*frame, Placeholder()));
      EXPECT_TRUE(services_.BuildPreview(*frame));
      frame->Size = frame->SizeAbsolute = kFrameBox;
      frame->Origin = at;
    }
    d.RecordState = kRecordLive;
    return d;
  }

  std::vector<ImageObject*> Images() const {
    std::vector<ImageObject*> images;
    for (LayoutObject* o : document_->Objects)
      if (ImageObject* image = AsImage(o)) images.push_back(image);
    return images;
  }
  // What each image holds: "-" for an empty frame, else the photo's number.
  std::vector<std::string> Contents() const {
    std::vector<std::string> held;
    for (const ImageObject* image : Images()) {
      if (IsEmptyFrame(*image)) {
        held.push_back("-");
        continue;
      }
      const std::string name = fs::path(image->ImagePath).stem().string();
      held.push_back(name.substr(std::string("photo").size()));
    }
    return held;
  }
  static LPoint Centre(int frame) {
    return {kFrameOrigins[frame].x + kFrameBox.cx / 2, kFrameOrigins[frame].y + kFrameBox.cy / 2};
  }

  FrameDropResult Drop(int photos, std::optional<int> onFrame) {
    LayoutDocument& d = *document_;
    ImageObject* target = onFrame ? ImageAt(d, Centre(*onFrame)) : nullptr;
    if (onFrame) {
      EXPECT_TRUE(target);
    }
    FrameDropResult result = AddImagesToFrames(d, Photos(photos), target, services_, progress_);
    UndoCloseSeries(d);
    return result;
  }

  fixtures::RecordingSink sink_;  // the readers' messages, not boxes
  ScopedMessageSink sinkScope_{&sink_};
  test::TempFolder dir_;
  DocumentPtr document_;
  ImageImportServices services_;
  NoProgress progress_;
};

TEST_F(FrameDrop, OnePictureGoesIntoTheFrameUnderItKeepingPlaceBoxAndCropRule) {
  // A portrait picture into a portrait frame and a landscape one: each
  // fills the frame, cropped, whatever its own shape.
  for (int photo : {0, 1}) {
    SCOPED_TRACE(photo);
    LayoutDocument& d = FrameLayout();
    ImageObject* target = ImageAt(d, Centre(2));
    ASSERT_TRUE(target);
    // The placeholder's own crop does not pass to the photograph.
    target->CropMode = kCropCut;
    target->CropArea = {0, 0, 30, 20};
    const FrameDropResult r = AddImagesToFrames(d, {Photo(photo)}, target, services_, progress_);
    EXPECT_TRUE(r.Framed);
    EXPECT_EQ(r.Fill.Filled, 1);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"-", "-", std::to_string(photo), "-"}));
    const ImageObject& filled = *Images()[2];
    EXPECT_EQ(filled.Origin, kFrameOrigins[2]);
    EXPECT_EQ(filled.Size, kFrameBox);
    EXPECT_EQ(filled.EffectiveImageOption, kAutoCrop);
    EXPECT_EQ(filled.FrameRect, (LRect{14, 14, 14, 14}));
    EXPECT_EQ(filled.CropMode, kCropNone);
    EXPECT_TRUE(filled.Preview);
    EXPECT_EQ(d.Modified, 1);
  }
}

TEST_F(FrameDrop, APictureShowsTheWayTheCameraWasHeldWhateverTheFrameHeld) {
  // A landscape-stored picture whose Exif says the camera was turned a
  // quarter clockwise, and one without Exif, into a frame whose placeholder
  // had been turned: each takes its own orientation, not the frame's.
  test::ExifBuilder exif(false);
  exif.Short(test::ExifBuilder::kIfd0, 0x0112, 6);
  test::JpegRecipe turned;
  turned.Width = 120;
  turned.Height = 80;
  turned.Markers.push_back({0xE1, exif.App1()});
  const std::string turnedPath = dir_.File("held-upright.jpg");
  ASSERT_TRUE(test::WriteBytes(turnedPath, test::MakeJpeg(turned)));
  const struct {
    std::string path;
    bool quarter;
  } cases[] = {{turnedPath, true}, {Photo(0), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LayoutDocument& d = FrameLayout();
    ImageObject* target = ImageAt(d, Centre(1));
    ASSERT_TRUE(target);
    target->RotateFlip = ApplyOrientationCommand(0, kTurnClockwise);
    const FrameDropResult r = AddImagesToFrames(d, {c.path}, target, services_, progress_);
    ASSERT_EQ(r.Fill.Filled, 1);
    const ImageObject& filled = *Images()[1];
    EXPECT_EQ(IsQuarterTurned(filled.RotateFlip), c.quarter);
    ASSERT_TRUE(filled.Preview);
    // The preview is drawn as shown: portrait for the turned picture.
    EXPECT_EQ(filled.Preview->Width < filled.Preview->Height, c.quarter);
    EXPECT_EQ(filled.Size, kFrameBox);
  }
}

TEST_F(FrameDrop, FramesStillEmptyPrintAsPaper) {
  // One frame filled, three waiting: the printed sheet shows the photograph
  // and bare paper where the placeholders are; the screen shows them all.
  LayoutDocument& d = FrameLayout();
  ASSERT_EQ(AddImagesToFrames(d, {Photo(0)}, ImageAt(d, Centre(0)), services_, progress_).Fill.Filled, 1);
  constexpr int kDpi = 72;
  const QImage sheet = test::RenderPrinter(d, kDpi);
  const auto at = [&](int frame) {
    const LPoint c = Centre(frame);
    return QColor(sheet.pixel(int(c.x * kDpi / kLayoutUnitsPerInch), int(c.y * kDpi / kLayoutUnitsPerInch)));
  };
  const QColor paper(sheet.pixel(2, 2));  // outside every frame
  EXPECT_NE(at(0), paper) << "the filled frame prints its picture";
  for (int frame : {1, 2, 3}) EXPECT_EQ(at(frame), paper) << "empty frame " << frame;
}

TEST_F(FrameDrop, SeveralPicturesFillFromTheFrameUnderTheDropThenTheEmptyOnesInOrder) {
  struct Case {
    const char* name;
    std::vector<int> filledBefore;  // frames holding a picture before the drop
    std::optional<int> onFrame;
    int photos;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"on the second frame", {}, 1, 3, {"-", "0", "1", "2"}},
      {"on the last frame, round to the first", {}, 3, 3, {"1", "2", "-", "0"}},
      {"on the paper, from the first frame", {}, std::nullopt, 2, {"0", "1", "-", "-"}},
      {"filled frames are passed over", {1}, 0, 3, {"0", "9", "1", "2"}},
      // In a free layout a filled frame under the drop takes the picture.
      {"on a filled frame", {0, 1}, 1, 2, {"9", "0", "1", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutDocument& d = FrameLayout();
    for (int frame : c.filledBefore) ASSERT_TRUE(FillFrame(d, *Images()[size_t(frame)], Photo(9), services_));
    const FrameDropResult r = Drop(c.photos, c.onFrame);
    EXPECT_EQ(r.Fill.Filled, c.photos);
    EXPECT_EQ(r.Added.Added, 0);
    EXPECT_EQ(Contents(), c.expected);
    for (size_t i = 0; i < Images().size(); ++i) EXPECT_EQ(Images()[i]->Origin, kFrameOrigins[i]) << i;
  }
}

TEST_F(FrameDrop, OneUndoTakesTheWholeDropBack) {
  LayoutDocument& d = FrameLayout();
  const FrameDropResult r = Drop(kPhotos, 0);
  EXPECT_EQ(r.Fill.Filled, kPhotos);
  EXPECT_EQ(d.PageNumber, 3);
  ASSERT_TRUE(UndoRestore(d));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_EQ(d.PageNumber, 1);
  EXPECT_FALSE(UndoAvailable(d));
  ASSERT_TRUE(RedoRestore(d));
  EXPECT_EQ(Images().size(), size_t(12));
  EXPECT_EQ(d.PageNumber, 3);
}

TEST_F(FrameDrop, MorePicturesThanFramesRepeatTheFramesOnNewPagesOfAFreeLayout) {
  LayoutDocument& d = FrameLayout();
  const FrameDropResult r = Drop(kPhotos, std::nullopt);
  EXPECT_EQ(r.Fill.Filled, kPhotos);
  EXPECT_EQ(r.Fill.PagesAdded, 2);
  EXPECT_EQ(d.PageNumber, 3);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "-"}));
  const std::vector<ImageObject*> images = Images();
  for (size_t i = 0; i < images.size(); ++i) {
    const int32_t page = int32_t(i / 4);
    EXPECT_EQ(images[i]->Origin.x, kFrameOrigins[i % 4].x) << i;
    EXPECT_EQ(images[i]->Origin.y, kFrameOrigins[i % 4].y + page * d.PageHeight) << i;
    EXPECT_EQ(images[i]->Size, kFrameBox) << i;
  }
}

TEST_F(FrameDrop, MorePicturesThanFramesAreAddedAsUsualInAnAutomaticLayout) {
  LayoutDocument& d = FrameLayout(false);
  const FrameDropResult r = Drop(6, std::nullopt);
  EXPECT_EQ(r.Fill.Filled, 4);
  EXPECT_EQ(r.Fill.PagesAdded, 0);
  EXPECT_EQ(r.Added.Added, 2);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  // The whole drop is one step.
  ASSERT_TRUE(UndoRestore(d));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_FALSE(UndoAvailable(d));
}

TEST_F(FrameDrop, AFileThatDoesNotReadLeavesTheFrameToTheNextOne) {
  LayoutDocument& d = FrameLayout();
  ASSERT_TRUE(test::WriteBytes(Photo(1), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}));
  const FrameDropResult r = AddImagesToFrames(d, Photos(3), nullptr, services_, progress_);
  EXPECT_EQ(r.Fill.Filled, 2);
  EXPECT_EQ(r.Fill.Failed, 1);
  EXPECT_EQ(progress_.skipped, std::vector<std::string>{Photo(1)});
  EXPECT_EQ(Contents(), (std::vector<std::string>{"0", "2", "-", "-"}));
}

TEST_F(FrameDrop, NoFrameNoChange) {
  // An ordinary layout: the caller adds the pictures as before.
  document_.reset(DocumentNew(nullptr, nullptr));
  document_->RecordState = kRecordLive;
  EXPECT_FALSE(AddImagesToFrames(*document_, Photos(2), nullptr, services_, progress_).Framed);
  EXPECT_TRUE(document_->Objects.Empty());
  EXPECT_FALSE(UndoAvailable(*document_));
  // Nor does a picture dropped on a filled frame of an automatic layout
  // without empty frames exchange it.
  LayoutDocument& d = FrameLayout(false);
  for (ImageObject* frame : Images()) ASSERT_TRUE(FillFrame(d, *frame, Photo(9), services_));
  EXPECT_TRUE(FramesToFill(d, Images()[0]).empty());
}

TEST_F(FrameDrop, APictureThatKeepsItsProportionsSitsInTheMiddleOfItsFrame) {
  LayoutDocument& d = FrameLayout();
  for (ImageObject* frame : Images()) frame->SizeRatio = 1;
  ASSERT_TRUE(FillFrame(d, *Images()[0], Photo(0), services_));  // landscape 3:2 into a portrait box
  const ImageObject& image = *Images()[0];
  EXPECT_EQ(image.Size.cx, kFrameBox.cx);
  EXPECT_LT(image.Size.cy, kFrameBox.cy);
  EXPECT_EQ(image.Origin.x, kFrameOrigins[0].x);
  EXPECT_EQ(image.Origin.y, kFrameOrigins[0].y + (kFrameBox.cy - image.Size.cy) / 2);
}

// A template with arranged frames says which are empty: written with its
// placeholder beside it and read back, then a layout made from it with one
// frame filled.
TEST_F(FrameDrop, TheEmptyStateOfFramesIsReadFromTheFile) {
  LayoutDocument& d = FrameLayout();
  d.SaveWithArrangedImages = 1;
  const std::string templatePath = dir_.File("Frames.qlt");
  ASSERT_TRUE(SaveTemplateFileAs(templatePath, d));
  DocumentPtr read = LoadLayoutFile(templatePath);
  ASSERT_TRUE(read);
  int empty = 0;
  for (const LayoutObject* o : read->Objects) empty += IsEmptyFrame(*AsImage(o)) ? 1 : 0;
  EXPECT_EQ(empty, 4);

  ASSERT_TRUE(FillFrame(*read, *AsImage(read->Objects.Head->Next), Photo(3), services_));
  const std::string layoutPath = dir_.File("Frames.qlf");
  ASSERT_TRUE(SaveLayoutFile(layoutPath, *read));
  DocumentPtr again = LoadLayoutFile(layoutPath);
  ASSERT_TRUE(again);
  std::vector<bool> emptyAgain;
  for (const LayoutObject* o : again->Objects) emptyAgain.push_back(IsEmptyFrame(*AsImage(o)));
  EXPECT_EQ(emptyAgain, (std::vector<bool>{true, false, true, true}));
  UndoForgetDocument(*read);
}

#ifdef TL_CLI_PATH
// tessaline-cli layout --template fills the template's frames with the
// files in order and repeats the frames on a new page for the rest.
TEST_F(FrameDrop, CommandLineFillsTheTemplatesFrames) {
  LayoutDocument& d = FrameLayout();
  d.SaveWithArrangedImages = 1;
  const std::string templatePath = dir_.File("Passports.qlt");
  ASSERT_TRUE(SaveTemplateFileAs(templatePath, d));
  const std::string out = dir_.File("out.qlf");
  std::string command = std::string(TL_CLI_PATH) + " layout --template '" + templatePath + "' -o '" + out + "'";
  for (const std::string& photo : Photos(6)) command += " '" + photo + "'";
  command += " > '" + dir_.File("said.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_NE(test::ReadBytes(dir_.File("said.txt")).size(), 0u);

  document_ = LoadLayoutFile(out);
  ASSERT_TRUE(document_);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "-", "-"}));
  EXPECT_EQ(document_->PageNumber, 2);
  EXPECT_EQ(Images()[4]->Origin.y, kFrameOrigins[0].y + document_->PageHeight);
}
#endif

}  // namespace
}  // namespace tl
