// The soft proof on the drawn page: a picture with colours a matte paper
// cannot print, drawn normally, proofed, with the gamut warning and with
// the paper simulated, by the page the command line writes and by the
// view's picture. Each drawn pixel is checked against the preview's pixel
// put through the proof transform itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "color/proof_transform.h"
#include "imaging/offscreen_bitmap.h"
#include "render/image_fitting.h"
#include "render/image_object_drawing.h"
#include "render/screen_proof.h"
#include "render/view_picture.h"
#include "tests/color/paper_profiles.h"
#include "tests/render/render_test_support.h"

namespace tl::test {
namespace {

// Blocks of one colour each, four across and two down: the top row lies
// far outside the matte paper's gamut, the bottom row well inside it.
constexpr int kBlock = 32, kColumns = 4, kRows = 2;
constexpr QRgb kBlocks[kRows][kColumns] = {
    {0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF},
    {0x808080, 0xC8C8C8, 0x8C786E, 0xA0968C},
};
constexpr LRect kBox = {720, 720, 2160, 1440};  // the picture's 2:1, 384 x 192 pixels on screen
constexpr ColorRef kWarning = MakeColor(255, 0, 255);
// Far enough from the pictures and inside the printable area.
constexpr QPoint kBarePaper = {600, 900};

// Colours as the probes give them: 0xRRGGBB, no alpha.
QRgb Plain(int red, int green, int blue) { return qRgb(red, green, blue) & 0xFFFFFF; }
QRgb RgbOf(ColorRef c) { return Plain(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

bool WithinLevels(QRgb a, QRgb b, int levels) {
  return std::abs(qRed(a) - qRed(b)) <= levels && std::abs(qGreen(a) - qGreen(b)) <= levels &&
         std::abs(qBlue(a) - qBlue(b)) <= levels;
}

int LargestDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The ways a page reaches the screen.
struct DrawPath {
  const char* Name;
  std::function<QImage(LayoutDocument&, const ScreenView&)> Draw;
};
const DrawPath kPaths[] = {
    {"the page as the command line writes it",
     [](LayoutDocument& d, const ScreenView& v) { return RenderScreen(d, v); }},
    {"the view's picture",
     [](LayoutDocument& d, const ScreenView& v) {
       ViewPicture picture;
       picture.Refresh(d, v);
       return picture.Image().copy();
     }},
};

class ProofRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string matte = folder_.File("matte.icc");
    ASSERT_TRUE(WriteBytes(matte, PaperProfileBytes(MattePaper())));
    TiffRecipe blocks;
    blocks.Width = kColumns * kBlock;
    blocks.Height = kRows * kBlock;
    blocks.Sample = [](int x, int y, int s) {
      const QRgb c = kBlocks[y / kBlock][x / kBlock];
      return uint32_t(s == 0 ? qRed(c) : s == 1 ? qGreen(c) : qBlue(c));
    };
    const std::string picture = folder_.File("blocks.tif");
    ASSERT_TRUE(WriteTiff(picture, blocks));
    document_ = NewDocument();
    document_->Free = 1;
    document_->ShowPrintMargins = document_->ShowLayoutMargins = 0;
    document_->OutputPrinterControls = kByApplication;
    document_->OutputPrinterProfileState = 2;
    document_->OutputPrinterProfile = matte;
    image_ = PlacePicture(*document_, picture, kBox);
    ASSERT_TRUE(image_);
    ASSERT_TRUE(image_->Preview);
    ProofStore::Shared().Clear();
  }

  ScreenView View(bool on, bool warning = false, bool paper = false) {
    ScreenView view = PageView(*document_);
    view.Proof.On = on;
    view.Proof.GamutWarning = warning;
    view.Proof.Options.PaperColor = paper;
    view.Proof.WarningColor = kWarning;
    view.Proof.Wait = true;  // no interface thread to come back to
    return view;
  }

  // Where the middle of a block is drawn, and the preview's pixel there.
  QPoint OnScreen(int row, int column) {
    const ScreenView view = View(false);
    const PageDrawContext c = ScreenDrawContext(*document_, view);
    const QRect object = c.Map(kBox);
    const QSizeF picture = ShownPictureSize(*image_, image_->Preview.get());
    const PictureFit fit = FitPicture(*image_, FrameInnerRect(*image_, c) & object, picture);
    return {fit.target.left() + int((column + 0.5) * fit.target.width() / kColumns),
            fit.target.top() + int((row + 0.5) * fit.target.height() / kRows)};
  }
  QRgb PreviewPixel(int row, int column) {
    const OffscreenBitmap& p = *image_->Preview;
    return RgbAt(p, int((column + 0.5) * p.Width / kColumns), int((row + 0.5) * p.Height / kRows));
  }
  QRgb Proofed(QRgb pixel, const ProofOptions& options = {}) {
    const auto transform = ProofStore::Shared().Transform(*image_, options, true);
    EXPECT_TRUE(transform);
    if (!transform) return pixel;
    uint8_t bgra[4] = {uint8_t(qBlue(pixel)), uint8_t(qGreen(pixel)), uint8_t(qRed(pixel)), 0};
    transform->Apply(bgra, 1);
    return Plain(bgra[2], bgra[1], bgra[0]);
  }

  TempFolder folder_;
  DocumentPtr document_;
  ImageObject* image_ = nullptr;
};

TEST_F(ProofRenderTest, ProofedPixelsAreThePreviewThroughTheProofTransform) {
  for (const DrawPath& path : kPaths) {
    SCOPED_TRACE(path.Name);
    const QImage normal = path.Draw(*document_, View(false));
    const QImage proofed = path.Draw(*document_, View(true));
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(proofed.isNull());
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        SCOPED_TRACE(testing::Message() << "block " << row << "," << column);
        const QPoint at = OnScreen(row, column);
        const QRgb preview = PreviewPixel(row, column);
        EXPECT_TRUE(WithinLevels(Rgb(normal, at.x(), at.y()), preview, 1)) << std::hex << Rgb(normal, at.x(), at.y());
        const QRgb expected = Proofed(preview);
        EXPECT_TRUE(WithinLevels(Rgb(proofed, at.x(), at.y()), expected, 1))
            << std::hex << Rgb(proofed, at.x(), at.y()) << " not " << expected;
        // The matte paper's inks fall far short of the saturated colours.
        if (row == 0) {
          EXPECT_GT(LargestDifference(Rgb(proofed, at.x(), at.y()), preview), 20);
        }
      }
    EXPECT_EQ(Rgb(proofed, kBarePaper.x(), kBarePaper.y()), kWhiteRgb) << "the paper is simulated only when asked";
  }
}

TEST_F(ProofRenderTest, GamutWarningPaintsTheColoursThePaperCannotPrint) {
  for (const DrawPath& path : kPaths) {
    SCOPED_TRACE(path.Name);
    const QImage warned = path.Draw(*document_, View(true, true));
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        SCOPED_TRACE(testing::Message() << "block " << row << "," << column);
        const QPoint at = OnScreen(row, column);
        const QRgb shown = Rgb(warned, at.x(), at.y());
        if (row == 0) {
          EXPECT_EQ(shown, RgbOf(kWarning)) << std::hex << shown;
        } else {
          EXPECT_TRUE(WithinLevels(shown, Proofed(PreviewPixel(row, column)), 1)) << std::hex << shown;
        }
      }
  }
}

TEST_F(ProofRenderTest, SimulatedPaperIsThePrinterPaperOnTheMonitor) {
  const ProofOptions paper = {true, false};
  ColorRef expected = kWhite;
  ASSERT_TRUE(ProofPaperColor(*document_, expected));
  const auto transform = ProofStore::Shared().Transform(*image_, paper, true);
  ASSERT_TRUE(transform);
  EXPECT_EQ(transform->Paper(), expected) << "the page and its pictures show one paper";
  EXPECT_NE(expected, kWhite) << "the matte paper is warm";
  for (const DrawPath& path : kPaths) {
    SCOPED_TRACE(path.Name);
    const QImage page = path.Draw(*document_, View(true, false, true));
    EXPECT_EQ(Rgb(page, kBarePaper.x(), kBarePaper.y()), RgbOf(expected));
    // The band outside the printable area is bare paper too.
    const PageDrawContext c = ScreenDrawContext(*document_, View(true, false, true));
    EXPECT_EQ(Rgb(page, c.paperRect.left() + 2, c.paperRect.top() + 2), RgbOf(expected));
    const QPoint at = OnScreen(1, 0);
    EXPECT_TRUE(WithinLevels(Rgb(page, at.x(), at.y()), Proofed(PreviewPixel(1, 0), paper), 1));
  }
}

}  // namespace
}  // namespace tl::test
