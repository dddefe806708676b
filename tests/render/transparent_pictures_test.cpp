// WebP, HEIF/AVIF and JPEG XL pictures with transparency on a page: the
// view, the printer page and the PDF (as poppler draws it) show each as
// they show a PNG picture with the same alpha, its clear part as paper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "document/layout_object.h"
#include "imaging/extended_importer.h"
#include "render/document_output.h"
#include "tests/imaging/camera_fixtures.h"
#include "tests/imaging/extended_fixtures.h"
#include "tests/render/render_test_support.h"

namespace tl::test {
namespace {

// The PNG picture's box and, one box height below it, the other's: the
// picture fills each (3:2), and the two sit the same whole number of
// pixels apart at 72 and 96 dpi.
constexpr LRect kPngBox = {360, 360, 1800, 1320};
constexpr int32_t kBelow = 1440;
constexpr int32_t kPadding = 60;  // paper around the box that is compared too

struct Raster {
  const char* Name;
  QImage Page;
  double Dpi;
  int Inset;  // pixels before the page's corner
};

struct TransparentCase {
  const char* Name;
  bool (*Write)(const std::string& path, const ModernRecipe& recipe);
  bool Lossless;
  double Tolerance;  // mean difference per channel, in levels
};

bool WriteHeic(const std::string& path, const ModernRecipe& r) { return WriteHeifFile(path, r, false); }
bool WriteAvif(const std::string& path, const ModernRecipe& r) { return WriteHeifFile(path, r, true); }

const TransparentCase kCases[] = {
    {"alpha.webp", WriteWebpFile, true, 1.5},
    {"alpha.heic", WriteHeic, false, 4},
    {"alpha.avif", WriteAvif, false, 4},
    {"alpha.jxl", WriteJxlFile, true, 1.5},
};

int Px(int32_t layout, const Raster& r) { return r.Inset + int(std::lround(layout * r.Dpi / 360.0)); }

// The mean channel difference between the PNG picture's area (with paper
// around it) and the same area one box lower.
double MeanDifference(const Raster& r) {
  const int left = Px(kPngBox.left - kPadding, r), right = Px(kPngBox.right + kPadding, r);
  const int top = Px(kPngBox.top - kPadding, r), bottom = Px(kPngBox.bottom + kPadding, r);
  const int below = Px(kBelow, r) - r.Inset;
  int64_t sum = 0, count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++count) {
      const QRgb a = Rgb(r.Page, x, y), b = Rgb(r.Page, x, y + below);
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  return double(sum) / (3.0 * double(count));
}

// The centre of the picture's clear third (below the white band at the
// top), one box lower: paper.
QRgb ClearPartOfTheLowerPicture(const Raster& r) {
  const int32_t x = kPngBox.left + kPngBox.Width() / 6, y = kPngBox.top + kPngBox.Height() / 2 + kBelow;
  return Rgb(r.Page, Px(x, r), Px(y, r));
}

class TransparentPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    recipe_.Alpha = true;
    png_ = folder_.File("alpha.png");
    ASSERT_TRUE(WritePngFile(png_, recipe_));
  }

  BuiltInFormatImporter importer_;
  ScopedExtensions extensions_{&importer_};
  TempFolder folder_;
  DocumentPtr document_;
  ModernRecipe recipe_;
  std::string png_;
};

TEST_F(TransparentPicturesTest, DrawLikeThePngOfTheSameAlphaOnScreenPrinterAndPdf) {
  std::string noEncoder;
  for (const TransparentCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    recipe_.Lossless = c.Lossless;
    const std::string path = folder_.File(c.Name);
    if (!c.Write(path, recipe_)) {
      noEncoder += std::string(" ") + c.Name;
      continue;
    }
    document_ = NewDocument();
    document_->Free = 1;
    document_->ShowPrintMargins = document_->ShowLayoutMargins = 0;
    ASSERT_TRUE(PlacePicture(*document_, png_, kPngBox));
    ImageObject* picture =
        PlacePicture(*document_, path, {kPngBox.left, kPngBox.top + kBelow, kPngBox.right, kPngBox.bottom + kBelow});
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->PreviewMask) << "the view's preview has its mask";
    const std::string pdf = folder_.File(std::string(c.Name) + ".pdf");
    PdfOutputOptions options;
    options.Resolution = 96;
    ASSERT_TRUE(RenderDocumentPdf(*document_, pdf, options));
    std::string output;
    const std::string raster = folder_.File(std::string(c.Name) + "-pdf");
    ASSERT_TRUE(RunCommand("pdftoppm -r 96 -png -singlefile '" + pdf + "' '" + raster + "'", output));
    const Raster rasters[] = {
        {"view", RenderScreen(*document_, PageView(*document_)), 96, kPaperInset},
        {"printer page", RenderPrinter(*document_, 72), 72, 0},
        {"PDF", QImage(QString::fromStdString(raster + ".png")), 96, 0},
    };
    for (const Raster& r : rasters) {
      SCOPED_TRACE(r.Name);
      ASSERT_FALSE(r.Page.isNull());
      EXPECT_LE(MeanDifference(r), c.Tolerance);
      EXPECT_TRUE(Near(ClearPartOfTheLowerPicture(r), kWhiteRgb, 6)) << "the clear part is paper";
    }
  }
  if (!noEncoder.empty()) GTEST_SKIP() << "no encoder installed for" << noEncoder;
}

}  // namespace
}  // namespace tl::test
