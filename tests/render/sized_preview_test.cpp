// The previews dialogs show: the size each wanted size gets, the memory
// cache shared with the view's decodes, pictures that are the very decode
// the file gives at that size, raw or matched as the view shows them, and
// the tone tuning preview made from the cache's picture.
#include "render/sized_preview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "color/match_bitmap.h"
#include "color/matched_previews.h"
#include "color/tone_tuning.h"
#include "document/layout_document.h"
#include "imaging/builtin_extensions.h"
#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "imaging/preview_disk_cache.h"
#include "render/screen_previews.h"
#include "tests/imaging/fixtures.h"
#include "tests/render/render_fixtures.h"

namespace tl {
namespace {

constexpr int kWaitMs = 20000;
constexpr LSize kPicture = {1200, 800};
// 2.5 inches wide: the held preview is 240 pixels wide.
constexpr LRect kFrame = {200, 200, 1100, 800};

// Upright stripes two pixels wide with a vertical ramp: any resampling
// or a decode at another scale shows.
test::Bytes StripedJpeg(int width, int height) {
  test::JpegRecipe recipe;
  recipe.Width = width;
  recipe.Height = height;
  recipe.Quality = 98;
  recipe.Pixel = [](int x, int y, uint8_t* c) {
    const uint8_t v = (x / 2) % 2 ? 230 : 20;
    c[0] = v, c[1] = uint8_t(v / 2 + y % 64), c[2] = uint8_t(255 - v);
  };
  return test::MakeJpeg(recipe);
}

bool SamePixels(const OffscreenBitmap& a, const OffscreenBitmap& b) {
  if (a.Width != b.Width || a.Height != b.Height) return false;
  const size_t row = size_t(a.Width) * OffscreenBitmap::kBytesPerPixel;
  for (int32_t y = 0; y < a.Height; ++y)
    if (std::memcmp(a.Row(y), b.Row(y), row) != 0) return false;
  return true;
}

// Mean difference of the colour bytes of two pictures of one size.
double MeanDifference(const OffscreenBitmap& a, const OffscreenBitmap& b) {
  double sum = 0;
  for (int32_t y = 0; y < a.Height; ++y)
    for (int32_t x = 0; x < a.Width * OffscreenBitmap::kBytesPerPixel; ++x)
      if (x % OffscreenBitmap::kBytesPerPixel != 3) sum += std::abs(int(a.Row(y)[x]) - int(b.Row(y)[x]));
  return sum / (double(a.Width) * a.Height * 3);
}

class SizedPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBuiltInImportExtensions();
    UsePreviewDiskCache({});
    SharedPreviewCache().SetBudget(0);  // nothing from an earlier test
    SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
    path_ = dir_.File("stripes.jpg");
    ASSERT_TRUE(test::WriteBytes(path_, StripedJpeg(kPicture.cx, kPicture.cy)));
    document_ = test::NewDocument();
    image_ = test::PlacePicture(*document_, path_, kFrame);
    ASSERT_TRUE(image_ && image_->Preview);
    ASSERT_EQ(image_->Preview->Width, 240);
  }
  void TearDown() override {
    ScreenPreviews::Shared().WaitForDone(kWaitMs);
    SharedPreviewCache().SetBudget(0);
    SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
  }

  test::TempFolder dir_;
  std::string path_;
  DocumentPtr document_;
  ImageObject* image_ = nullptr;
};

TEST_F(SizedPreviewTest, EachWantedSizeGetsTheHeldPreviewOrTheReducedDecodeThatCoversIt) {
  struct Case {
    const char* what;
    QSizeF needed;
    int16_t rotateFlip;
    LSize got;  // {0, 0}: the held preview itself
  } cases[] = {
      {"smaller than held", {200, 133}, 0, {0, 0}},
      {"as large as held", {240, 160}, 0, {0, 0}},
      {"a little larger: the quarter scale", {290, 190}, 0, {300, 200}},
      {"a crop dialog's area", {560, 380}, 0, {600, 400}},
      {"larger than half: the whole picture", {700, 460}, 0, {1200, 800}},
      {"beyond the picture", {5000, 4000}, 0, {1200, 800}},
      {"turned a quarter: shown upright", {380, 560}, 1, {400, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageObject image(*image_);
    if (c.rotateFlip) {
      image.RotateFlip = c.rotateFlip;
      ASSERT_NE(image.RotateFlip & kQuarterTurnMask, 0);
      image.Preview = test::DirectDecode(image, {160, 240}, kMatchNone);
      image.PreviewMask.reset();
    }
    const CachedPreview got = SizedPreview(image, c.needed, kMatchNone);
    ASSERT_TRUE(got);
    if (c.got.cx == 0) {
      EXPECT_EQ(got.Preview, image.Preview);
      continue;
    }
    EXPECT_EQ(got.Preview->Width, c.got.cx);
    EXPECT_EQ(got.Preview->Height, c.got.cy);
    const BitmapPtr direct = test::DirectDecode(image, c.got, kMatchNone);
    ASSERT_TRUE(direct);
    EXPECT_TRUE(SamePixels(*got.Preview, *direct)) << "not the file's own decode at that size";
  }
}

TEST_F(SizedPreviewTest, DialogsAndTheViewShareOneCache) {
  const QSizeF needed(560, 380);
  // The dialog decodes first: asked again, or by the view, nothing is decoded.
  const CachedPreview first = SizedPreview(*image_, needed, kMatchNone);
  ASSERT_TRUE(first);
  EXPECT_EQ(SharedPreviewCache().Count(), 1u);
  EXPECT_EQ(SizedPreview(*image_, needed, kMatchNone).Preview, first.Preview);
  EXPECT_EQ(ScreenPreviews::Shared().For(*image_, needed).Preview, first.Preview);
  EXPECT_EQ(SharedPreviewCache().Count(), 1u);

  // The view decodes first (at the whole size): the dialog takes its preview.
  const QSizeF large(1100, 740);
  EXPECT_FALSE(ScreenPreviews::Shared().For(*image_, large));
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  const CachedPreview viewed = ScreenPreviews::Shared().For(*image_, large);
  ASSERT_TRUE(viewed);
  EXPECT_EQ(SizedPreview(*image_, large, kMatchNone).Preview, viewed.Preview);
  EXPECT_EQ(SharedPreviewCache().Count(), 2u);

  // A changed file is another file: decoded again, not the old picture.
  ASSERT_TRUE(test::WriteBytes(path_, StripedJpeg(kPicture.cx, kPicture.cy)));
  std::filesystem::last_write_time(path_, std::filesystem::last_write_time(path_) + std::chrono::seconds(5));
  const CachedPreview again = SizedPreview(*image_, needed, kMatchNone);
  ASSERT_TRUE(again);
  EXPECT_NE(again.Preview, first.Preview);
  EXPECT_EQ(SharedPreviewCache().Count(), 3u);
}

TEST_F(SizedPreviewTest, ColourMatchedPreviewsStayMatchedAndApartFromRawOnes) {
  EXPECT_EQ(ViewPreviewPurpose(*image_), kMatchNone);
  // A brighter tuning, which only the matched picture shows.
  image_->ColorTuneMode = kTuningCustom;
  image_->ColorTune = {3, 0, 0};
  ColorPixelMatcher matcher;
  ASSERT_TRUE(MatchPreview(*image_, &matcher));
  MarkPreviewMatched(image_->Preview);
  EXPECT_EQ(ViewPreviewPurpose(*image_), kMatchScreenTuned);

  const QSizeF needed(560, 380);
  const CachedPreview matched = SizedPreview(*image_, needed, kMatchScreenTuned);
  ASSERT_TRUE(matched);
  const BitmapPtr direct = test::DirectDecode(*image_, {600, 400}, kMatchScreenTuned);
  ASSERT_TRUE(direct);
  EXPECT_TRUE(SamePixels(*matched.Preview, *direct));
  // Not kept in the cache: its key would leave out the document's colour
  // settings, which the matching reads.
  const CachedPreview raw = SizedPreview(*image_, needed, kMatchNone);
  ASSERT_TRUE(raw);
  EXPECT_NE(raw.Preview, matched.Preview);
  EXPECT_GT(MeanDifference(*raw.Preview, *matched.Preview), 5.0) << "the matched picture is not matched";
  EXPECT_EQ(SharedPreviewCache().Count(), 1u);
  image_->ColorTune = {-3, 0, 0};
  const CachedPreview darker = SizedPreview(*image_, needed, kMatchScreenTuned);
  ASSERT_TRUE(darker);
  EXPECT_GT(MeanDifference(*darker.Preview, *matched.Preview), 5.0) << "an earlier tuning's picture came back";
  // A matched held preview serves a small matched picture, never a raw one.
  EXPECT_EQ(SizedPreview(*image_, {200, 133}, kMatchScreenTuned).Preview, image_->Preview);
  EXPECT_NE(SizedPreview(*image_, {200, 133}, kMatchNone).Preview, image_->Preview);
}

TEST_F(SizedPreviewTest, AFileThatCannotBeReadLeavesTheHeldPreview) {
  struct Case {
    const char* what;
    const char* content;  // null: the file is gone
  } cases[] = {{"gone", nullptr}, {"not a picture any more", "not a JPEG"}, {"cut short", "\xFF\xD8\xFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path_);
    if (c.content) {
      ASSERT_TRUE(test::WriteBytes(path_, test::Bytes(c.content, c.content + std::strlen(c.content))));
    }
    const CachedPreview got = SizedPreview(*image_, {560, 380}, kMatchNone);
    EXPECT_EQ(got.Preview, image_->Preview);
    ImageObject bare(*image_);
    bare.Preview.reset();
    bare.PreviewMask.reset();
    EXPECT_FALSE(SizedPreview(bare, {560, 380}, kMatchNone));
  }
  EXPECT_EQ(SharedPreviewCache().Count(), 0u);
}

// The tone tuning preview from the cache's untuned picture looks as the
// one decoded for it from the file, for "Off" and each slider position,
// and moving a slider decodes nothing new.
TEST_F(SizedPreviewTest, ToneTuningPreviewFromTheCacheLooksAsItsOwnDecode) {
  // Smooth content: the two ways of scaling differ only at sharp edges.
  test::JpegRecipe recipe;
  recipe.Width = kPicture.cx;
  recipe.Height = kPicture.cy;
  ASSERT_TRUE(test::WriteBytes(path_, test::MakeJpeg(recipe)));
  image_ = test::PlacePicture(*document_, path_, kFrame);
  ASSERT_TRUE(image_);
  constexpr int32_t kSide = 396;  // a 200-pixel preview on a screen of ratio 2, inside its frame
  const ImageObject source = ToneTuningSource(*image_);
  const LSize size = TunedPreviewSize(source, kSide);
  EXPECT_EQ(size, (LSize{396, 264}));
  size_t entries = 0;
  struct Case {
    int16_t mode;
    int brightness;  // slider position, 3 is level 0
  } cases[] = {{kTuningOff, 3}, {kTuningCustom, 3}, {kTuningCustom, 6}, {kTuningCustom, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " slider " << c.brightness);
    ToneTuningChoice choice;
    choice.Mode = c.mode;
    choice.Sliders[0] = c.brightness;
    const CachedPreview decoded = SizedPreview(source, QSizeF(size.cx, size.cy), kMatchNone);
    ASSERT_TRUE(decoded);
    if (entries == 0) entries = SharedPreviewCache().Count();
    EXPECT_EQ(SharedPreviewCache().Count(), entries) << "a slider moved decoded again";
    const BitmapPtr fromCache = TunedPreviewFrom(*decoded.Preview, *image_, choice, kSide);
    const BitmapPtr fromFile = TunedPreview(*image_, choice, kSide);
    ASSERT_TRUE(fromCache && fromFile);
    ASSERT_EQ(fromCache->Width, fromFile->Width);
    ASSERT_EQ(fromCache->Height, fromFile->Height);
    EXPECT_LT(MeanDifference(*fromCache, *fromFile), 2.0);
  }
  EXPECT_EQ(entries, 1u);
  ToneTuningChoice automatic;
  automatic.Mode = kTuningAutomatic;
  const CachedPreview decoded = SizedPreview(source, QSizeF(size.cx, size.cy), kMatchNone);
  EXPECT_EQ(TunedPreviewFrom(*decoded.Preview, *image_, automatic, kSide), nullptr)
      << "automatic tuning changes the decode itself";
}

}  // namespace
}  // namespace tl
