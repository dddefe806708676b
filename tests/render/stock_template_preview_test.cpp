// The preview pictures of the stock templates, as Choose Template shows
// them: each one differs from the blank page a template without a preview
// drawing carries, and shows the template's cells (or the frames it
// arranges) filled with a picture, with white paper around them and no
// margin lines over the page.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "persistence/template_library.h"
#include "persistence/template_summary.h"
#include "render/layout_io.h"
#include "render/page_thumbnail.h"
#include "tests/render/render_test_support.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPaperLevel = 0xF0;  // brighter than any part of the placeholder
constexpr int kRedExcess = 12;     // the pale pink of a margin line scaled down

std::vector<std::string> StockTemplates() {
  std::vector<std::string> paths;
  for (const fs::directory_entry& entry : fs::directory_iterator(InstalledTemplateFolder()))
    if (entry.path().extension() == ".qlt") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

QImage PreviewOf(const std::string& path) {
  TemplateSummary summary;
  if (!ReadTemplateSummary(path, summary)) return {};
  return QImage::fromData(summary.Preview.data(), int(summary.Preview.size()), "JPEG").convertToFormat(QImage::Format_RGB32);
}

int Level(const QImage& image, QPoint at) { return qGray(image.pixel(at)); }

// The cells its automatic layout fills, or the frames it arranges itself
// on its first page.
std::vector<LRect> Cells(const LayoutDocument& d) {
  if (d.Objects.Empty()) return TemplateCells(d);
  std::vector<LRect> frames;
  for (const LayoutObject* o : d.Objects)
    if (IsImage(o) && PageOfY(d, o->Origin.y) == 0)
      frames.push_back({o->Origin.x, o->Origin.y, o->Origin.x + o->Size.cx, o->Origin.y + o->Size.cy});
  return frames;
}

// Pixels of the printer margin lines' red (the placeholder and the paper
// are grey and white).
int RedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      count += qRed(p) - std::max(qGreen(p), qBlue(p)) > kRedExcess ? 1 : 0;
    }
  return count;
}

// Where a point of the page lands in the preview: the paper's longer side
// fills it, the shorter one is centred.
QPoint InPreview(const LayoutDocument& d, const QImage& preview, int64_t x, int64_t y) {
  const double scale = double(preview.width()) / std::max(d.PageWidth, d.PageHeight);
  const double left = (preview.width() - d.PageWidth * scale) / 2, top = (preview.height() - d.PageHeight * scale) / 2;
  return QPoint(int(left + x * scale), int(top + y * scale));
}

TEST(StockTemplatePreview, EveryStockTemplateShowsItsCellsFilledOnWhitePaper) {
  const std::vector<std::string> templates = StockTemplates();
  ASSERT_FALSE(templates.empty());
  // What the writer stores without a renderer: a blank white page.
  QImage blank(kLayoutPreviewSide, kLayoutPreviewSide, QImage::Format_RGB32);
  blank.fill(Qt::white);

  for (const std::string& path : templates) {
    SCOPED_TRACE(fs::path(path).filename().string());
    const QImage preview = PreviewOf(path);
    ASSERT_EQ(preview.size(), blank.size());
    EXPECT_GT(InkCount(preview, preview.rect(), kWhiteRgb, 16), preview.width() * preview.height() / 50)
        << "the preview is not the blank page";

    DocumentPtr d = LoadRenderedLayoutFile(path);
    ASSERT_TRUE(d);
    const std::vector<LRect> cells = Cells(*d);
    ASSERT_FALSE(cells.empty());
    for (const LRect& cell : cells) {
      const QPoint centre = InPreview(*d, preview, (int64_t(cell.left) + cell.right) / 2, (int64_t(cell.top) + cell.bottom) / 2);
      EXPECT_LT(Level(preview, centre), kPaperLevel) << "a picture in the cell at " << cell.left << "," << cell.top;
    }
    // Paper shows around the cells: the pictures are in their frames, not
    // all over the page.
    const int pixels = preview.width() * preview.height();
    EXPECT_GT(pixels - InkCount(preview, preview.rect(), kWhiteRgb, 255 - kPaperLevel), pixels / 20);
    // The page as it prints: the view's margin lines stay out of it.
    EXPECT_EQ(RedPixels(preview), 0) << "margin lines in the preview";
  }
}

}  // namespace
}  // namespace tl::test
