// Previews at the size the view draws: the sizes asked at each zoom, a
// zoomed page drawn first with the image's own preview and then with the
// larger one, the same page after the cache let everything go, Get Image
// of 300 files with caches too small to keep anything for long, decodes
// dropped when the view's paints stop asking for them, and colour-matched
// and proofed pictures refined with their matching and their proof.
#include "render/screen_previews.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "color/lcms_handles.h"
#include "color/match_bitmap.h"
#include "color/matched_view.h"
#include "document/layout_document.h"
#include "imaging/builtin_extensions.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "imaging/preview_disk_cache.h"
#include "render/image_add_loop.h"
#include "render/image_object_drawing.h"
#include "render/screen_proof.h"
#include "tests/color/paper_profiles.h"
#include "tests/imaging/fixtures.h"
#include "tests/render/render_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 20000;

// Upright stripes two pixels wide: grey once shrunk, sharp when not.
test::Bytes StripedJpeg(int width, int height, uint8_t tint = 0) {
  test::JpegRecipe recipe;
  recipe.Width = width;
  recipe.Height = height;
  recipe.Quality = 98;
  recipe.Pixel = [tint](int x, int y, uint8_t* c) {
    const uint8_t v = (x / 2) % 2 ? 230 : 20;
    c[0] = v, c[1] = uint8_t(v / 2 + y % 64), c[2] = uint8_t(v + tint);
  };
  return test::MakeJpeg(recipe);
}

bool SameImage(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0) return false;
  return true;
}

// The memory cache's budget for one test, put back afterwards with the
// disk cache turned off again.
class ScopedBudgets {
 public:
  explicit ScopedBudgets(size_t memory) { SharedPreviewCache().SetBudget(memory); }
  ~ScopedBudgets() {
    ScreenPreviews::Shared().WaitForDone(kWaitMs);
    SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
    UsePreviewDiskCache({});
  }
};

TEST(ScreenPreviewSizeTest, TheViewAsksForTheReducedSizeThatCoversItsZoom) {
  const LSize camera = {6000, 4000};
  const LSize held = {336, 224};  // a 1260-unit frame at 100 % on a 96 dpi screen
  struct Case {
    const char* zoom;
    QSizeF needed;
    LSize asked;
  } cases[] = {
      {"50 %", {168, 112}, {0, 0}},
      {"100 %", {336, 224}, {0, 0}},
      {"100 %, rounded up a pixel", {336.8, 224.5}, {0, 0}},
      {"100 % on a screen of device pixel ratio 2", {672, 448}, {750, 500}},
      {"200 %", {672, 448}, {750, 500}},
      {"400 %", {1344, 896}, {1500, 1000}},
      {"800 %", {2688, 1792}, {3000, 2000}},
      {"1600 %", {5376, 3584}, {6000, 4000}},
      {"beyond the picture", {12000, 8000}, {6000, 4000}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenPreviewSize(camera, c.needed, held), c.asked) << c.zoom;
  // Sides that do not divide evenly round up, as the JPEG decoder does.
  EXPECT_EQ(ScreenPreviewSize({1001, 667}, {300, 200}, {100, 67}), (LSize{501, 334}));
  // A held preview as large as the reduced size serves; so does the whole
  // picture when it is held.
  EXPECT_EQ(ScreenPreviewSize({1200, 800}, {280, 180}, {300, 200}), (LSize{0, 0}));
  EXPECT_EQ(ScreenPreviewSize({400, 300}, {1600, 1200}, {400, 300}), (LSize{0, 0}));
  EXPECT_EQ(ScreenPreviewSize({0, 0}, {100, 100}, {0, 0}), (LSize{0, 0}));
}

class ScreenPreviewsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallBuiltInImportExtensions(); }
  test::TempFolder dir_;
};

TEST_F(ScreenPreviewsTest, AZoomedPageIsTheSameBeforeAndAfterTheCacheLetsItsPreviewsGo) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});  // the decode itself, every time
  const std::string path = dir_.File("stripes.jpg");
  ASSERT_TRUE(test::WriteBytes(path, StripedJpeg(1200, 800)));
  DocumentPtr d = test::NewDocument();
  ImageObject* image = test::PlacePicture(*d, path, {200, 200, 1100, 800});  // 2.5 inches: 240 pixels held
  ASSERT_TRUE(image && image->Preview);
  ASSERT_EQ(image->Preview->Width, 240);
  const ScreenView zoomed = test::PageView(*d, 0, 2, 1);  // drawn 480 pixels wide: the half size serves

  const QImage first = test::RenderScreen(*d, zoomed);  // the held preview, the decode started
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  const QImage sharp = test::RenderScreen(*d, zoomed);
  EXPECT_FALSE(SameImage(first, sharp)) << "the larger preview was not drawn";
  EXPECT_GT(SharedPreviewCache().HeldBytes(), 600u * 400 * 4 - 1);

  // Everything let go: the held preview again at once, then the same sharp page.
  SharedPreviewCache().SetBudget(0);
  EXPECT_EQ(SharedPreviewCache().Count(), 0u);
  SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
  EXPECT_TRUE(SameImage(test::RenderScreen(*d, zoomed), first));
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  EXPECT_TRUE(SameImage(test::RenderScreen(*d, zoomed), sharp));

  // At 100 % the held preview is enough: nothing is decoded or kept.
  SharedPreviewCache().SetBudget(0);
  SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
  test::RenderScreen(*d, test::PageView(*d));
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  EXPECT_EQ(SharedPreviewCache().Count(), 0u);
}

struct QuietProgress final : ImageAddProgress {
  bool Pump() override { return false; }
};

// Get Image of 300 files with caches that hold a page of previews: every
// way out of both is taken, under the sanitizers, and the layout and its
// pages come out the same every time.
TEST_F(ScreenPreviewsTest, GetImageOf300FilesWithTinyBudgetsMakesTheSameLayoutAgain) {
  constexpr int kFiles = 300, kContents = 6;
  std::vector<test::Bytes> contents;
  for (int i = 0; i < kContents; ++i) contents.push_back(StripedJpeg(400, 300, uint8_t(i * 40)));
  const std::string folder = dir_.File("shoot");
  fs::create_directories(folder);
  for (int i = 0; i < kFiles; ++i)
    ASSERT_TRUE(test::WriteBytes(folder + "/IMG_" + std::to_string(1000 + i) + ".jpg", contents[size_t(i % kContents)]));
  // The memory cache holds one page of larger previews, the disk a dozen.
  ScopedBudgets budgets(6 * 400 * 300 * 4);

  UsePreviewDiskCache(dir_.File("cache"), 12 * 336 * 252 * 3);
  QuietProgress progress;
  DocumentPtr first = test::NewDocument();
  ASSERT_EQ(AddImageFiles(*first, {folder}, progress, 2).Added, kFiles);
  DocumentPtr second = test::NewDocument();
  ASSERT_EQ(AddImageFiles(*second, {folder}, progress, 2).Added, kFiles);
  std::vector<const ImageObject*> a, b;
  for (const LayoutObject* o : first->Objects) a.push_back(AsImage(o));
  for (const LayoutObject* o : second->Objects) b.push_back(AsImage(o));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_TRUE(a[i] && b[i] && a[i]->Preview && b[i]->Preview);
    EXPECT_LT(a[i]->Preview->Width, 400) << i;  // held at the frame's size on screen
    ASSERT_EQ(a[i]->Preview->ByteSize(), b[i]->Preview->ByteSize()) << i;
    EXPECT_EQ(a[i]->Origin, b[i]->Origin) << i;
    EXPECT_EQ(std::memcmp(a[i]->Preview->Pixels.get(), b[i]->Preview->Pixels.get(), a[i]->Preview->ByteSize()), 0) << i;
  }
  if (PreviewDiskCache* disk = SharedPreviewDiskCache()) {
    EXPECT_TRUE(disk->Usable());
    EXPECT_LE(disk->HeldBytes(), uint64_t(12 * 336 * 252 * 3));
  }

  // Pages drawn zoomed in, one after another: previews come and go.
  std::vector<QImage> pages;
  for (int32_t page : {0, 1, 0}) {
    test::RenderScreen(*first, test::PageView(*first, page, 2, 1));
    ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
    pages.push_back(test::RenderScreen(*first, test::PageView(*first, page, 2, 1)));
    EXPECT_LE(SharedPreviewCache().HeldBytes(), SharedPreviewCache().Budget());
  }
  EXPECT_TRUE(SameImage(pages[0], pages[2]));
}

// Holds the workers for one test, so that what waits can be seen.
class ScopedHold {
 public:
  ScopedHold() { ScreenPreviews::Shared().Hold(true); }
  ~ScopedHold() { ScreenPreviews::Shared().Hold(false); }
};

// Whether the memory cache holds the preview `image` is drawn with at
// `needed` device pixels (raw).
bool Cached(const ImageObject& image, QSizeF needed) {
  const LSize size = ScreenPreviewSize({image.ImageDesc.Width(), image.ImageDesc.Height()}, needed,
                                       {image.Preview->Width, image.Preview->Height});
  PreviewKey key;
  return size.cx > 0 && PreviewKeyOf(image, size, kMatchNone, key) && SharedPreviewCache().Holds(key);
}

// Two views and callers outside any paint ask for pictures zoomed in while
// the workers are held: a paint of everything a view shows drops the
// decodes that view asked for before and not again, keeps what another
// view or an outside caller wants, and a partial paint drops nothing. The
// dropped are never decoded; asked for again later, they are.
TEST_F(ScreenPreviewsTest, DecodesAViewStoppedAskingForAreDroppedBeforeTheyStart) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});
  SharedPreviewCache().SetBudget(0);  // nothing from an earlier test
  SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
  constexpr int kPictures = 8;
  const test::Bytes stripes = StripedJpeg(1200, 800);
  DocumentPtr d = test::NewDocument();
  std::vector<ImageObject*> images;
  for (int i = 0; i < kPictures; ++i) {
    const std::string path = dir_.File("stripes" + std::to_string(i) + ".jpg");
    ASSERT_TRUE(test::WriteBytes(path, stripes));
    images.push_back(test::PlacePicture(*d, path, {200, 200, 1100, 800}));
    ASSERT_TRUE(images.back() && images.back()->Preview);
  }
  const QSizeF zoomed(480, 320);  // twice the held preview: the half size is decoded
  ScreenPreviews& previews = ScreenPreviews::Shared();
  const char viewA = 'A', viewB = 'B';
  auto paint = [&](const void* view, std::vector<int> asked, bool whole) {
    previews.BeginPaint(view);
    for (int i : asked) EXPECT_FALSE(previews.For(*images[size_t(i)], zoomed));
    previews.EndPaint(whole);
  };
  const int64_t before = previews.DecodesRun();
  {
    ScopedHold hold;
    struct Step {
      const char* what;
      const void* view;  // null: outside any paint
      std::vector<int> asked;
      bool whole;
      size_t queued;
    } steps[] = {
        {"view A shows a page", &viewA, {0, 1, 2, 3, 4, 5}, true, 6},
        {"a part of view A is drawn again", &viewA, {6}, false, 7},
        {"view B shows one of them", &viewB, {0}, true, 7},
        {"a caller outside the views", nullptr, {7}, false, 8},
        {"view A scrolled on: two remain", &viewA, {4, 5}, true, 4},
        {"view A again: the same two", &viewA, {4, 5}, true, 4},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      if (step.view) paint(step.view, step.asked, step.whole);
      else
        for (int i : step.asked) EXPECT_FALSE(previews.For(*images[size_t(i)], zoomed));
      EXPECT_EQ(previews.Queued(), step.queued);
    }
    EXPECT_EQ(previews.DecodesRun(), before);
  }
  ASSERT_TRUE(previews.WaitForDone(kWaitMs));
  EXPECT_EQ(previews.Queued(), 0u);
  EXPECT_EQ(previews.DecodesRun() - before, 4);
  for (int i = 0; i < kPictures; ++i) {
    const bool wanted = i == 0 || i == 4 || i == 5 || i == 7;
    EXPECT_EQ(Cached(*images[size_t(i)], zoomed), wanted) << "picture " << i;
  }
  // A dropped picture shown again is decoded then.
  paint(&viewA, {1}, true);
  ASSERT_TRUE(previews.WaitForDone(kWaitMs));
  EXPECT_TRUE(Cached(*images[1], zoomed));
  EXPECT_EQ(previews.DecodesRun() - before, 5);
}

// A zoom's larger preview (here the eighth scale, 300 pixels) drawn two
// and a half times smaller: stripes one pixel wide in it come out as an
// even gray, not as the beating bands that sampling every 2.5 pixels makes.
TEST_F(ScreenPreviewsTest, ALargerPreviewShrunkOnScreenIsAveragedNotSampled) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});
  test::JpegRecipe recipe;
  recipe.Width = 2400;
  recipe.Height = 1600;
  recipe.Quality = 98;
  recipe.Pixel = [](int x, int, uint8_t* c) { c[0] = c[1] = c[2] = (x / 8) % 2 ? 230 : 20; };
  const std::string path = dir_.File("fine.jpg");
  ASSERT_TRUE(test::WriteBytes(path, test::MakeJpeg(recipe)));
  DocumentPtr d = test::NewDocument();
  ImageObject* image = test::PlacePicture(*d, path, {360, 360, 720, 600});  // an inch wide: 96 pixels held
  ASSERT_TRUE(image && image->Preview);
  ASSERT_EQ(image->Preview->Width, 96);
  const ScreenView zoomed = test::PageView(*d, 0, 5, 4);  // drawn 120 pixels wide
  const QImage held = test::RenderScreen(*d, zoomed);
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  const QImage page = test::RenderScreen(*d, zoomed);
  ASSERT_FALSE(SameImage(held, page)) << "the larger preview was not drawn";
  const QRect inner = FrameInnerRect(*image, ScreenDrawContext(*d, zoomed)).adjusted(2, 2, -2, -2);
  ASSERT_GT(inner.width(), 100);
  int lowest = 255, highest = 0, sum = 0;
  for (int x = inner.left(); x <= inner.right(); ++x) {
    const int g = qGreen(page.pixel(x, inner.center().y()));
    lowest = std::min(lowest, g), highest = std::max(highest, g), sum += g;
  }
  // Averaging 2.5 stripes leaves 40 levels between pixels; sampling, over 100.
  EXPECT_LT(highest - lowest, 60) << "bands from sampling";
  EXPECT_NEAR(double(sum) / inner.width(), 125.0, 15.0);
}

// A file gone bad after its picture came in: zoomed in, the held preview
// is drawn, the failed decode is tried once and not again at every paint.
TEST_F(ScreenPreviewsTest, AFileThatNoLongerDecodesIsTriedOnceAndTheHeldPreviewDrawn) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});
  struct Case {
    const char* what;
    const char* content;  // null: the file is gone
  } cases[] = {{"not a picture any more", "not a JPEG"}, {"cut short", "\xFF\xD8\xFF\xE0"}, {"gone", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.File(std::string(c.what) + ".jpg");
    ASSERT_TRUE(test::WriteBytes(path, StripedJpeg(1200, 800)));
    DocumentPtr d = test::NewDocument();
    ImageObject* image = test::PlacePicture(*d, path, {200, 200, 1100, 800});
    ASSERT_TRUE(image && image->Preview);
    const ScreenView zoomed = test::PageView(*d, 0, 2, 1);
    const QImage held = test::RenderScreen(*d, zoomed);
    ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
    SharedPreviewCache().SetBudget(0);  // what was decoded before the file went bad
    SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes);
    std::filesystem::remove(path);
    if (c.content) {
      ASSERT_TRUE(test::WriteBytes(path, test::Bytes(c.content, c.content + std::strlen(c.content))));
    }
    const int64_t before = ScreenPreviews::Shared().DecodesRun();
    for (int paint = 0; paint < 3; ++paint) {
      EXPECT_TRUE(SameImage(test::RenderScreen(*d, zoomed), held)) << "paint " << paint;
      ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
    }
    EXPECT_LE(ScreenPreviews::Shared().DecodesRun() - before, 1);
    EXPECT_EQ(ScreenPreviews::Shared().Queued(), 0u);
  }
}

// The colours of a bitmap as Lab, read through `profile`.
std::vector<cmsCIELab> LabOf(const OffscreenBitmap& bitmap, cmsHPROFILE profile) {
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  TransformPtr toLab(cmsCreateTransform(profile, TYPE_BGRA_8, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_NOCACHE));
  std::vector<cmsCIELab> out(size_t(bitmap.Width) * size_t(bitmap.Height));
  if (!toLab) return {};
  for (int32_t y = 0; y < bitmap.Height; ++y)
    cmsDoTransform(toLab.get(), bitmap.Row(y), &out[size_t(y) * size_t(bitmap.Width)], cmsUInt32Number(bitmap.Width));
  return out;
}

struct Differences {
  double Mean = 0, Largest = 0;
};
Differences DeltaE2000(const std::vector<cmsCIELab>& a, const std::vector<cmsCIELab>& b) {
  Differences d;
  if (a.size() != b.size() || a.empty()) return {1e9, 1e9};
  for (size_t i = 0; i < a.size(); ++i) {
    const double e = cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1);
    d.Mean += e / double(a.size());
    d.Largest = std::max(d.Largest, e);
  }
  return d;
}

// A screen with a wide gamut (Adobe RGB primaries): the colour-matched
// view's pixels are far from the file's own.
bool WriteWideScreenProfile(const std::string& path) {
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  ToneCurvePtr gamma(cmsBuildGamma(nullptr, 2.2));
  cmsToneCurve* curves[3] = {gamma.get(), gamma.get(), gamma.get()};
  ProfilePtr profile(cmsCreateRGBProfile(&white, &primaries, curves));
  return profile && cmsSaveProfileToFile(profile.get(), path.c_str());
}

// A picture the colour-matched view rebuilt, zoomed in: the larger preview
// drawn is the matched decode at that size (not the raw one), and so is
// the picture on the page; a change of the screen profile decodes again.
TEST_F(ScreenPreviewsTest, AZoomedColourMatchedPictureIsDecodedWithTheSameMatching) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});
  const std::string screen = dir_.File("wide screen.icc");
  ASSERT_TRUE(WriteWideScreenProfile(screen));
  const std::string path = dir_.File("stripes.jpg");
  ASSERT_TRUE(test::WriteBytes(path, StripedJpeg(1200, 800, 90)));
  DocumentPtr d = test::NewDocument();
  d->OutputMonitorProfileState = 1;
  d->OutputMonitorProfile = screen;
  ImageObject* image = test::PlacePicture(*d, path, {200, 200, 1100, 800});
  ASSERT_TRUE(image && image->Preview);
  image->Selected = 1;
  ASSERT_EQ(RunColorMatchedView(*d, nullptr), 1);
  ASSERT_EQ(image->Preview->Width, 240);
  image->Selected = 0;  // no handles over the picture

  // At 250 % the picture is drawn 600 pixels wide: the half size, pixel for pixel.
  const ScreenView zoomed = test::PageView(*d, 0, 5, 2);
  const QImage first = test::RenderScreen(*d, zoomed);
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  const QImage sharp = test::RenderScreen(*d, zoomed);
  EXPECT_FALSE(SameImage(first, sharp)) << "the larger preview was not drawn";

  const CachedPreview drawn = ScreenPreviews::Shared().For(*image, QSizeF(600, 400));
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn.Preview->Width, 600);
  const BitmapPtr matched = test::DirectDecode(*image, {600, 400}, kMatchScreenTuned);
  const BitmapPtr raw = test::DirectDecode(*image, {600, 400}, kMatchNone);
  ASSERT_TRUE(matched && raw);
  ProfilePtr wide(cmsOpenProfileFromFile(screen.c_str(), "r"));
  ASSERT_TRUE(wide);
  const std::vector<cmsCIELab> expected = LabOf(*matched, wide.get());
  EXPECT_LE(DeltaE2000(LabOf(*drawn.Preview, wide.get()), expected).Largest, 1.0);
  EXPECT_GE(DeltaE2000(LabOf(*raw, wide.get()), expected).Mean, 3.0) << "the fixture shows no matching";

  // On the page: the picture is the matched decode.
  PageDrawContext c = ScreenDrawContext(*d, zoomed);
  const QRect inner = FrameInnerRect(*image, c);
  ASSERT_EQ(inner.size(), QSize(600, 400));
  const QImage area = sharp.copy(inner).convertToFormat(QImage::Format_RGB32);
  BitmapPtr page = OffscreenBitmapNew(area.width(), area.height());
  ASSERT_TRUE(page);
  for (int y = 0; y < area.height(); ++y) std::memcpy(page->Row(y), area.constScanLine(y), page->RowBytes());
  const Differences onPage = DeltaE2000(LabOf(*page, wide.get()), expected);
  EXPECT_LE(onPage.Mean, 0.5);
  EXPECT_LE(onPage.Largest, 2.0);

  // Another screen profile is another matching: not the preview above.
  d->OutputMonitorProfileState = -1;
  d->OutputMonitorProfile.clear();
  EXPECT_FALSE(ScreenPreviews::Shared().For(*image, QSizeF(600, 400)));
}

// The largest difference of any channel between a drawn area and a bitmap
// of its size.
int LargestLevelDifference(const QImage& area, const OffscreenBitmap& bitmap) {
  const QImage rgb = area.convertToFormat(QImage::Format_RGB32);
  int largest = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const uint8_t* drawn = rgb.constScanLine(y);
    const uint8_t* expected = bitmap.Row(y);
    for (int i = 0; i < rgb.width() * 4; ++i)
      if (i % 4 != 3) largest = std::max(largest, std::abs(int(drawn[i]) - int(expected[i])));
  }
  return largest;
}

// A proofed picture zoomed in: the proof is made of the larger preview, so
// the page shows the paper's rendering of the sharp picture rather than of
// the small one enlarged.
TEST_F(ScreenPreviewsTest, AZoomedProofedPictureIsTheProofOfTheLargerPreview) {
  ScopedBudgets budgets(kDefaultPreviewMemoryBytes);
  UsePreviewDiskCache({});
  const std::string matte = dir_.File("matte.icc");
  ASSERT_TRUE(test::WriteBytes(matte, test::PaperProfileBytes(test::MattePaper())));
  const std::string path = dir_.File("stripes.jpg");
  ASSERT_TRUE(test::WriteBytes(path, StripedJpeg(1200, 800, 90)));
  DocumentPtr d = test::NewDocument();
  d->OutputPrinterControls = kByApplication;
  d->OutputPrinterProfileState = 2;
  d->OutputPrinterProfile = matte;
  ImageObject* image = test::PlacePicture(*d, path, {200, 200, 1100, 800});
  ASSERT_TRUE(image && image->Preview);
  ASSERT_EQ(image->Preview->Width, 240);
  ProofStore::Shared().Clear();

  // At 250 % the picture is drawn 600 pixels wide: the half size, pixel for pixel.
  ScreenView zoomed = test::PageView(*d, 0, 5, 2);
  zoomed.Proof.On = true;
  zoomed.Proof.Wait = true;
  const QImage first = test::RenderScreen(*d, zoomed);
  ASSERT_TRUE(ScreenPreviews::Shared().WaitForDone(kWaitMs));
  const QImage sharp = test::RenderScreen(*d, zoomed);
  EXPECT_FALSE(SameImage(first, sharp)) << "the larger preview was not proofed";

  const auto transform = ProofStore::Shared().Transform(*image, zoomed.Proof.Options, true);
  ASSERT_TRUE(transform);
  const BitmapPtr raw = test::DirectDecode(*image, {600, 400}, kMatchNone);
  BitmapPtr proofed = test::DirectDecode(*image, {600, 400}, kMatchNone);
  ASSERT_TRUE(raw && proofed);
  transform->Apply(*proofed);
  const PageDrawContext c = ScreenDrawContext(*d, zoomed);
  const QRect inner = FrameInnerRect(*image, c);
  ASSERT_EQ(inner.size(), QSize(600, 400));
  EXPECT_LE(LargestLevelDifference(sharp.copy(inner), *proofed), 2);
  EXPECT_GE(LargestLevelDifference(sharp.copy(inner), *raw), 10) << "the fixture's paper changes nothing";
}

}  // namespace
}  // namespace tl
