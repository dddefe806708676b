// The colour-matched view command over a document's selection (messages,
// progress, cancel, failures), automatic tuning of previews through the
// capture-matching engine's preview call, and colour tone tuning (which
// pictures it is offered for, its dialog's preview, what it prints), on the
// bundled sample photographs.
#include "color/matched_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "color/image_color_settings.h"
#include "color/match_bitmap.h"
#include "color/tone_tuning.h"
#include "document/view_link.h"
#include "imaging/capture_matching.h"
#include "imaging/extended_importer.h"
#include "imaging/image_header.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "tests/color/color_test_support.h"

namespace tl {
namespace {

std::string Sample(const char* name) {
  const char* source = std::getenv("TL_SOURCE_DIR");
  return std::string(source ? source : ".") + "/resources/samples/" + name;
}

class CountingView final : public ViewLink {
 public:
  int32_t CurrentPage() const override { return 0; }
  void SetCurrentPage(int32_t) override {}
  void Invalidate() override {}
  void InvalidateArea(const LRect&) override { ++areas; }
  void PageCountChanged() override {}
  int areas = 0;
};

class Progress final : public MatchedViewProgress {
 public:
  void Start(int count) override { total = count; }
  void Advance(int count) override { done.push_back(count); }
  bool CancelRequested() override { return cancelAfter >= 0 && int(done.size()) >= cancelAfter; }
  int total = -1;
  std::vector<int> done;
  int cancelAfter = -1;
};

class MatchedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.reset(DocumentNew(nullptr, nullptr));
    ASSERT_TRUE(document_);
    document_->View = &view_;
    previous_ = SetCaptureMatcher(&matcher_);
  }
  void TearDown() override { SetCaptureMatcher(previous_); }

  // A selected image of the sample `name`, taken in as a layout does.
  ImageObject* Take(const char* name, LSize frame = {320, 213}) {
    ImageObject* image = test::AddImage(*document_);
    if (!image || !ReadImageHeader(*image, Sample(name))) return nullptr;
    ApplyInputColorSettings(*image, *document_);
    image->Size = frame;
    image->Selected = 1;
    image->Preview = MakePreview(*image);
    return image->Preview ? image : nullptr;
  }

  test::ColorTestPlaces places_;
  DocumentPtr document_;
  CountingView view_;
  BuiltInCaptureMatcher matcher_;
  CaptureMatcher* previous_ = nullptr;
  test::RecordingSink sink_;
  ScopedMessageSink scope_{&sink_};
};

TEST_F(MatchedViewTest, GrayImagesAreLeftOutWithOneMessageAndTheOthersRebuilt) {
  ImageObject* harbour = Take("harbour_landscape.jpg");
  ImageObject* street = Take("street_gray.jpg");
  ImageObject* still = Take("studio_still.tif");
  ASSERT_TRUE(harbour && street && still);
  const auto before = std::make_tuple(harbour->Preview, street->Preview, still->Preview);
  Progress progress;
  EXPECT_EQ(RunColorMatchedView(*document_, &progress), 2);
  ASSERT_EQ(sink_.texts.size(), 1u);
  EXPECT_NE(sink_.texts[0].find("Grayscale is not supported"), std::string::npos);
  EXPECT_EQ(progress.total, 2);
  EXPECT_EQ(progress.done, (std::vector<int>{1, 2}));
  EXPECT_NE(harbour->Preview, std::get<0>(before));
  EXPECT_EQ(street->Preview, std::get<1>(before));
  EXPECT_NE(still->Preview, std::get<2>(before));
  EXPECT_EQ(view_.areas, 2);
  // The raw preview was the camera's thumbnail; the matched one is decoded
  // at the frame's size on a screen at 100 %, 320 units at 96 pixels per
  // inch (through its source profile: the sample's Exif only says sRGB,
  // which is no print data).
  EXPECT_EQ(std::get<0>(before)->Width, 160);
  EXPECT_EQ(harbour->CaptureMatchingLevel, 0);
  EXPECT_EQ(harbour->ImageSrcManagementMode, 0);
  EXPECT_EQ(harbour->Preview->Width, 86);
}

TEST_F(MatchedViewTest, CancellingAfterTheFirstImageLeavesTheOthersRaw) {
  ImageObject* first = Take("harbour_landscape.jpg");
  ImageObject* second = Take("flower_square.jpg");
  ImageObject* third = Take("night_lights.jpg");
  ASSERT_TRUE(first && second && third);
  const auto raw = std::make_pair(second->Preview, third->Preview);
  Progress progress;
  progress.cancelAfter = 1;
  EXPECT_EQ(RunColorMatchedView(*document_, &progress), 1);
  EXPECT_EQ(progress.done, std::vector<int>{1});
  EXPECT_EQ(second->Preview, raw.first);
  EXPECT_EQ(third->Preview, raw.second);
}

TEST_F(MatchedViewTest, AFailedImageKeepsItsPreviewAndTheCommandGoesOn) {
  ImageObject* gone = Take("harbour_landscape.jpg");
  ImageObject* kept = Take("tower_tall.jpg");
  ASSERT_TRUE(gone && kept);
  gone->ImagePath = "/nonexistent/harbour_landscape.jpg";
  const auto raw = gone->Preview;
  Progress progress;
  EXPECT_EQ(RunColorMatchedView(*document_, &progress), 1);
  EXPECT_EQ(gone->Preview, raw);
  ASSERT_EQ(sink_.texts.size(), 1u);
  EXPECT_EQ(sink_.texts[0], "Failed to open file.");
  EXPECT_EQ(progress.done, (std::vector<int>{1, 2}));
  // Nothing selected: nothing happens.
  for (LayoutObject* object : document_->Objects) object->Selected = 0;
  EXPECT_EQ(RunColorMatchedView(*document_, nullptr), 0);
}

TEST_F(MatchedViewTest, AutomaticTuningRewritesThePreviewWhenItsColoursAreMatched) {
  ImageObject* image = Take("meadow_upside_down.jpg");
  ASSERT_TRUE(image);
  image->ImageSrcManagementMode = 0;
  image->ColorTuneMode = kTuningAutomatic;
  // A preview of its own, so that the one the document shares is not touched.
  BitmapPtr raw = OffscreenBitmapNew(image->Preview->Width, image->Preview->Height);
  ASSERT_TRUE(raw);
  std::memcpy(raw->Pixels.get(), image->Preview->Pixels.get(), raw->ByteSize());
  image->Preview = std::shared_ptr<OffscreenBitmap>(std::move(raw));
  BitmapPtr copy = OffscreenBitmapNew(image->Preview->Width, image->Preview->Height);
  std::memcpy(copy->Pixels.get(), image->Preview->Pixels.get(), copy->ByteSize());

  BitmapPtr pixels = test::TestPattern();
  ASSERT_TRUE(MatchBitmap(*pixels, *image, kMatchScreenTuned));
  EXPECT_NE(std::memcmp(copy->Pixels.get(), image->Preview->Pixels.get(), copy->ByteSize()), 0);
  // The preview call is deterministic: a second matching leaves it as it is.
  std::memcpy(copy->Pixels.get(), image->Preview->Pixels.get(), copy->ByteSize());
  ASSERT_TRUE(MatchBitmap(*pixels, *image, kMatchScreenTuned));
  EXPECT_EQ(std::memcmp(copy->Pixels.get(), image->Preview->Pixels.get(), copy->ByteSize()), 0);

  // Without the engine the preview stays raw.
  SetCaptureMatcher(nullptr);
  ImageObject* other = Take("panorama_wide.jpg");
  ASSERT_TRUE(other);
  other->ColorTuneMode = kTuningAutomatic;
  const auto before = other->Preview;
  BitmapPtr kept = OffscreenBitmapNew(before->Width, before->Height);
  std::memcpy(kept->Pixels.get(), before->Pixels.get(), kept->ByteSize());
  ASSERT_TRUE(MatchBitmap(*pixels, *other, kMatchScreenTuned));
  EXPECT_EQ(std::memcmp(kept->Pixels.get(), other->Preview->Pixels.get(), kept->ByteSize()), 0);
}

// The channel means of a bitmap (blue, green, red).
std::array<double, 3> Means(const OffscreenBitmap& b) {
  std::array<double, 3> sum{};
  for (int32_t y = 0; y < b.Height; ++y)
    for (int32_t x = 0; x < b.Width; ++x)
      for (int c = 0; c < 3; ++c) sum[size_t(c)] += b.Row(y)[x * 4 + c];
  for (double& s : sum) s /= double(b.Width) * b.Height;
  return sum;
}

bool SamePixels(const OffscreenBitmap& a, const OffscreenBitmap& b) {
  return a.Width == b.Width && a.Height == b.Height && std::memcmp(a.Pixels.get(), b.Pixels.get(), a.ByteSize()) == 0;
}

ToneTuningChoice Choice(int16_t mode, int brightness = 0) {
  ToneTuningChoice choice;
  choice.Mode = mode;
  choice.Sliders[0] = kTuningSliderMiddle + brightness;
  return choice;
}

TEST_F(MatchedViewTest, ToneTuningIsOfferedForTheSampleCameraPictures) {
  // Their Exif says sRGB and how the camera rendered them: no print data.
  for (const char* name : {"harbour_landscape.jpg", "portrait_upright.jpg", "tower_tall.jpg", "sunset_profile.jpg",
                           "meadow_upside_down.jpg", "panorama_wide.jpg", "flower_square.jpg", "night_lights.jpg"}) {
    SCOPED_TRACE(name);
    ImageObject* image = Take(name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->CaptureMatchingLevel, 0);
    EXPECT_TRUE(ToneTuningAllowed(*document_));
    image->Selected = 0;
  }
  EXPECT_TRUE(sink_.texts.empty());
  // The camera's capture record is capture-matching data: refused.
  ImageObject* lake = Take("lake_capture.jpg");
  ASSERT_TRUE(lake);
  EXPECT_FALSE(ToneTuningAllowed(*document_));
  ASSERT_EQ(sink_.texts.size(), 1u);
  EXPECT_NE(sink_.texts[0].find("not executable"), std::string::npos);
}

TEST_F(MatchedViewTest, TuningPreviewStartsFromTheUntunedPictureWithItsShape) {
  // A 3:1 panorama in a square frame, already shown tuned (Bright+2) by the
  // colour-matched view.
  ImageObject* panorama = Take("panorama_wide.jpg", {300, 300});
  ASSERT_TRUE(panorama);
  panorama->ColorTuneMode = kTuningCustom;
  panorama->ColorTune = {2, 0, 0};
  ASSERT_EQ(RunColorMatchedView(*document_, nullptr), 1);

  const BitmapPtr off = TunedPreview(*panorama, Choice(kTuningOff), 240);
  const BitmapPtr brighter = TunedPreview(*panorama, Choice(kTuningCustom, 2), 240);
  ASSERT_TRUE(off && brighter);
  EXPECT_EQ(off->Width, 240);
  EXPECT_EQ(off->Height, 80);
  EXPECT_EQ(brighter->Width, 240);
  EXPECT_EQ(brighter->Height, 80);

  // "Off" is the picture as it is shown and printed untuned; Custom is
  // applied once, the way the colour-matched view applies it.
  ImageObject untuned = *panorama;
  untuned.Preview.reset();
  untuned.ColorTuneMode = kTuningOff;
  untuned.ColorTune = {0, 0, 0};
  ColorPixelMatcher matcher;
  const LSize size = {240, 80};
  int message = 0;
  const BitmapPtr plain = DecodeImagePixels(untuned, kMatchScreenTuned, &size, nullptr, &matcher, message);
  ImageObject tuned = *panorama;
  tuned.Preview.reset();
  const BitmapPtr once = DecodeImagePixels(tuned, kMatchScreenTuned, &size, nullptr, &matcher, message);
  ASSERT_TRUE(plain && once) << message;
  EXPECT_TRUE(SamePixels(*off, *plain));
  EXPECT_TRUE(SamePixels(*brighter, *once));
  EXPECT_GT(Means(*brighter)[1], Means(*off)[1] + 3);

  // It matches the print: the untuned output decode has the same colours.
  const BitmapPtr printed = DecodeImagePixels(untuned, kMatchOutput, &size, nullptr, &matcher, message);
  ASSERT_TRUE(printed);
  const auto shown = Means(*off), print = Means(*printed);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(shown[size_t(c)], print[size_t(c)], 2.0) << c;
  // The document's image and its preview are left as they were.
  EXPECT_EQ(panorama->ColorTuneMode, kTuningCustom);
}

TEST_F(MatchedViewTest, BrightnessThenOffPrintsTheUntouchedPicture) {
  ImageObject* harbour = Take("harbour_landscape.jpg");
  ASSERT_TRUE(harbour);
  ColorPixelMatcher matcher;
  const LSize size = {400, 267};
  auto print = [&] {
    int message = 0;
    return DecodeImagePixels(*harbour, kMatchOutput, &size, nullptr, &matcher, message);
  };
  const BitmapPtr untouched = print();
  ConfirmToneTuning(*document_, Choice(kTuningCustom, 1));
  const BitmapPtr brighter = print();
  ConfirmToneTuning(*document_, Choice(kTuningOff));
  const BitmapPtr again = print();
  ASSERT_TRUE(untouched && brighter && again);
  EXPECT_GT(Means(*brighter)[1], Means(*untouched)[1] + 1);
  EXPECT_TRUE(SamePixels(*again, *untouched));
}

}  // namespace
}  // namespace tl
