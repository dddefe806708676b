// Previews at the size the view draws: the sizes asked at each zoom, a
// zoomed page drawn first with the image's own preview and then with the
// larger one, the same page after the cache let everything go, and Get
// Image of 300 files with caches too small to keep anything for long.
#include "render/screen_previews.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/layout_document.h"
#include "imaging/builtin_extensions.h"
#include "imaging/preview.h"
#include "imaging/preview_disk_cache.h"
#include "render/image_add_loop.h"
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

}  // namespace
}  // namespace tl
