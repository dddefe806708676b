// The print path's output settings in a real PDF (read back with poppler's
// pdfimages): a profiling target reaches the PDF with the chart file's
// own pixels, whatever the layout's colour and sharpening settings; a
// sharpened picture is drawn at the printer's pixels; sharpening Off
// leaves the page as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "color/match_bitmap.h"
#include "document/layout_document.h"
#include "render/document_output.h"
#include "tests/render/render_test_support.h"

namespace tl {
namespace {

constexpr int kChartWidth = 48, kChartHeight = 32;
// The picture's box: 2 x 1.5 inches from half an inch in.
constexpr LRect kBox = {180, 180, 180 + 720, 180 + 540};

class PrintOutputSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string ignored;
    if (!test::RunCommand("pdfimages -v 2>&1", ignored)) GTEST_SKIP() << "pdfimages (poppler-utils) not installed";
    document_ = test::NewDocument();
    // Sharpening on; the target test adds a simulation and tuning.
    document_->SharpenPaper = kSharpenMatte;
    document_->SharpenStrength = kSharpenHigh;
  }

  // A chart of distinct patches, as a lossless BMP.
  std::string WriteChart() {
    QImage chart(kChartWidth, kChartHeight, QImage::Format_RGB32);
    for (int y = 0; y < kChartHeight; ++y)
      for (int x = 0; x < kChartWidth; ++x) chart.setPixel(x, y, qRgb(x * 5 + 3, y * 7 + 11, (x * y * 13) % 256));
    const std::string path = dir_.File("chart.bmp");
    EXPECT_TRUE(chart.save(QString::fromStdString(path), "bmp"));
    chart_ = chart;
    return path;
  }

  // The one picture of the printed PDF, as pdfimages writes it.
  QImage PrintedPicture(const std::string& name, std::string* list = nullptr) {
    const std::string pdf = dir_.File(name + ".pdf");
    PdfOutputOptions options;
    ColorPixelMatcher matcher;
    options.Services.Matcher = &matcher;
    EXPECT_TRUE(RenderDocumentPdf(*document_, pdf, options));
    std::string output;
    EXPECT_TRUE(test::RunCommand("pdfimages -png '" + pdf + "' '" + dir_.File(name) + "'", output)) << output;
    if (list) test::RunCommand("pdfimages -list '" + pdf + "'", *list);
    return QImage(QString::fromStdString(dir_.File(name + "-000.png"))).convertToFormat(QImage::Format_RGB32);
  }

  test::TempFolder dir_;
  DocumentPtr document_;
  QImage chart_;
};

TEST_F(PrintOutputSettings, ATargetReachesThePdfWithTheChartsPixels) {
  ImageObject* chart = test::PlacePicture(*document_, WriteChart(), kBox);
  ASSERT_TRUE(chart);
  chart->ImageSimMethod = 1;
  chart->ColorTuneMode = 2;
  chart->ColorTune = {2, 0, -1};
  document_->TargetPrint = 1;
  const QImage printed = PrintedPicture("target");
  ASSERT_EQ(printed.size(), chart_.size());
  for (int y = 0; y < kChartHeight; ++y)
    for (int x = 0; x < kChartWidth; ++x)
      ASSERT_EQ(printed.pixel(x, y), chart_.pixel(x, y)) << x << "," << y;

  // The same layout as a picture: its colours are converted.
  document_->TargetPrint = 0;
  const QImage converted = PrintedPicture("picture");
  EXPECT_NE(converted.scaled(chart_.size()), chart_);
}

TEST_F(PrintOutputSettings, SharpenedPicturesAreDrawnAtThePrintersPixels) {
  ASSERT_TRUE(test::PlacePicture(*document_, test::WriteQuadrantJpeg(dir_, "q.jpg", 400, 300), kBox));
  std::string list;
  const QImage sharpened = PrintedPicture("sharpened", &list);
  EXPECT_EQ(sharpened.size(), QSize(600, 450)) << list;  // 2 x 1.5 inches at 300 ppi
  document_->SharpenStrength = kSharpenOff;
  const QImage plain = PrintedPicture("plain", &list);
  EXPECT_EQ(plain.size(), QSize(400, 300)) << list;  // the picture's own pixels, as before
}

TEST_F(PrintOutputSettings, SharpeningOffPrintsTheSameBytesAsALayoutWithoutIt) {
  ASSERT_TRUE(test::PlacePicture(*document_, test::WriteQuadrantJpeg(dir_, "q.jpg", 400, 300), kBox));
  // One file name: the PDF's title is the file's.
  const auto bytes = [&] {
    const std::string pdf = dir_.File("sheet.pdf");
    PdfOutputOptions options;
    EXPECT_TRUE(RenderDocumentPdf(*document_, pdf, options));
    QFile file(QString::fromStdString(pdf));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    // The creation date is the only byte that may differ between runs.
    const int date = data.indexOf("/CreationDate");
    if (date >= 0) data.remove(date, data.indexOf(')', date) - date);
    return data;
  };
  document_->SharpenStrength = kSharpenOff;
  document_->SharpenPaper = kSharpenMatte;
  const QByteArray off = bytes();
  document_->SharpenPaper = kSharpenGlossy;
  EXPECT_EQ(bytes(), off);
  document_->SharpenStrength = kSharpenLow;
  EXPECT_NE(bytes(), off);
}

}  // namespace
}  // namespace tl
