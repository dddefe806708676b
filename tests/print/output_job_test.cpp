// The output settings in what reaches real printers: a Gutenprint PPD
// queue of the tests' CUPS server (its spooled PDF and the options its
// filters got) and ippeveprinter (the job's attributes and the document
// it keeps). A profiling target's job turns the driver's colour
// correction off and carries the chart's own pixels; sharpened and
// black-point-compensated prints are measured in delta E 2000, through
// the profiles the job used, against the picture and against LittleCMS's
// tificc making the same conversion.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "color/generator/profile_writer.h"
#include "color/intents.h"
#include "color/lcms_handles.h"
#include "document/layout_document.h"
#include "persistence/layout_writer.h"
#include "print/printer_settings.h"
#include "render/gui_application.h"
#include "render/print_document.h"
#include "tests/imaging/fixtures.h"
#include "tests/print/cups_server.h"
#include "tests/print/ppd_job_helpers.h"
#include "tests/render/render_fixtures.h"

namespace tl::test {
namespace {

constexpr int kChartWidth = 48, kChartHeight = 32;
// The picture: 2 x 1.5 inches from half an inch in, 600 x 450 pixels, so
// that at the job's 300 ppi each of its pixels is one printer pixel.
constexpr LRect kBox = {180, 180, 180 + 720, 180 + 540};
constexpr int kPhotoWidth = 600, kPhotoHeight = 450;
constexpr double k4x6[2] = {288, 432};
constexpr double kA4[2] = {595, 842};  // the IPP printer has no 4x6
constexpr double kMatteBlack = 16;  // L* of the matte paper's darkest print

bool RunShell(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  return pclose(pipe) == 0;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A chart of distinct patches.
void ChartPixel(int x, int y, uint8_t* rgb) {
  rgb[0] = uint8_t(x * 5 + 3);
  rgb[1] = uint8_t(y * 7 + 11);
  rgb[2] = uint8_t((x * y * 13) % 256);
}

// A photograph's parts: a smooth sky, hard-edged patches (light on dark
// and dark on light, saturated colours) where sharpening shows, and a
// ramp of the darkest greys where black point compensation does.
void PhotoPixel(int x, int y, uint8_t* rgb) {
  rgb[0] = uint8_t(90 + x * 100 / kPhotoWidth);
  rgb[1] = uint8_t(130 + y * 60 / kPhotoHeight);
  rgb[2] = uint8_t(200 - x * 40 / kPhotoWidth);
  const int column = x / 75, row = y / 75;
  if (row == 1 && column % 2 == 1) {
    static const uint8_t patches[4][3] = {{20, 20, 20}, {230, 230, 225}, {200, 40, 30}, {30, 60, 170}};
    std::copy_n(patches[(column / 2) % 4], 3, rgb);
  }
  if (row == 3 && (x / 15) % 2 == 0) rgb[0] = rgb[1] = rgb[2] = 235;  // fine bars
  if (row == 4) rgb[0] = rgb[1] = rgb[2] = uint8_t(x * 36 / kPhotoWidth);  // shadows below L* 14
}

bool WritePicture(const std::string& path, int width, int height, void (*pixel)(int, int, uint8_t*)) {
  TiffRecipe recipe;
  recipe.Width = width;
  recipe.Height = height;
  recipe.Sample = [pixel](int x, int y, int s) {
    uint8_t rgb[3];
    pixel(x, y, rgb);
    return uint32_t(rgb[s]);
  };
  return WriteTiff(path, recipe);
}

// RGB bytes, row by row.
using Rgb = std::vector<uint8_t>;

Rgb PictureRgb(int width, int height, void (*pixel)(int, int, uint8_t*)) {
  Rgb rgb(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixel(x, y, &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]);
  return rgb;
}

Rgb ImageRgb(const QImage& image) {
  Rgb rgb;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      rgb.insert(rgb.end(), {uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))});
    }
  return rgb;
}

Rgb ReadTiffRgb(const std::string& path, int width, int height) {
  std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(path.c_str(), "r"), TIFFClose);
  uint32_t w = 0, h = 0;
  if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h) || int(w) != width || int(h) != height ||
      TIFFScanlineSize(tiff.get()) != tmsize_t(width) * 3)
    return {};
  Rgb rgb(size_t(width) * size_t(height) * 3);
  for (uint32_t y = 0; y < h; ++y)
    if (TIFFReadScanline(tiff.get(), &rgb[size_t(y) * size_t(width) * 3], y) < 0) return {};
  return rgb;
}

// Lab (D50) of RGB through a profile, media-relative.
std::vector<cmsCIELab> LabOf(const Rgb& rgb, const std::string& profile) {
  ProfilePtr device(cmsOpenProfileFromFile(profile.c_str(), "r"));
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  TransformPtr transform(device && lab ? cmsCreateTransform(device.get(), TYPE_RGB_8, lab.get(), TYPE_Lab_DBL,
                                                            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                                       : nullptr);
  if (!transform) return {};
  std::vector<cmsCIELab> out(rgb.size() / 3);
  cmsDoTransform(transform.get(), rgb.data(), out.data(), cmsUInt32Number(out.size()));
  return out;
}

struct DeltaE {
  double Mean = -1, P95 = -1, Max = -1;
};

DeltaE Compare(const std::vector<cmsCIELab>& a, const std::vector<cmsCIELab>& b) {
  DeltaE d;
  if (a.empty() || a.size() != b.size()) return d;
  std::vector<double> each(a.size());
  for (size_t i = 0; i < a.size(); ++i) each[i] = cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1);
  double sum = 0;
  for (const double e : each) sum += e;
  d.Mean = sum / double(each.size());
  std::sort(each.begin(), each.end());
  d.P95 = each[each.size() * 95 / 100];
  d.Max = each.back();
  return d;
}

std::ostream& operator<<(std::ostream& out, const DeltaE& d) {
  char text[96];
  std::snprintf(text, sizeof text, "mean %.2f, 95th percentile %.2f, max %.1f", d.Mean, d.P95, d.Max);
  return out << text;
}

// A line of figures in the test's output, for the record of a run.
void Figures(const std::string& what, const DeltaE& toPicture, const DeltaE& toTificc) {
  std::cout << "[ figures  ] " << what << ": to the picture " << toPicture << "; to tificc " << toTificc << "\n";
}

class OutputJobTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { application_ = EnsureGuiApplication().release(); }

  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    server_ = SuiteCupsServer();
    setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
  }

  // A layout of one picture in kBox, opened for `printer` on 4x6 paper (A4
  // on the IPP printer).
  DocumentPtr Layout(const std::string& printer, const std::string& picture, PrinterSettings& settings) {
    DocumentPtr d = NewDocument();
    d->Free = 1;
    EXPECT_TRUE(PrinterSettingsLoad(*d, settings, printer)) << printer;
    const double* paper = printer == kSheetQueue ? k4x6 : kA4;
    EXPECT_TRUE(settings.Extension && ChoosePaper(*d, settings, paper[0], paper[1])) << printer;
    d->PrinterName = printer;
    EXPECT_NE(PlacePicture(*d, picture, kBox), nullptr) << picture;
    return d;
  }

  // The one picture of a PDF, as pdfimages decodes it.
  QImage PdfPicture(const std::string& pdf, const std::string& name) {
    std::string output;
    EXPECT_TRUE(RunShell("pdfimages -png " + Quoted(pdf) + " " + Quoted(folder_.File(name)), output)) << output;
    return QImage(QString::fromStdString(folder_.File(name + "-000.png"))).convertToFormat(QImage::Format_RGB32);
  }

  // Prints to the PPD queue; the driver's view of the job (then
  // cancelled) and the PDF it was given.
  DriverJob PrintToQueue(LayoutDocument& d, PrinterSettings& settings, std::string& document) {
    const int before = server_->LastJobId();
    EXPECT_EQ(PrintDocument(d, settings), PrintResult::Printed);
    DriverJob job;
    const int id = server_->LastJobId();
    if (id <= before) return job;
    EXPECT_TRUE(server_->WaitForDriver(id, job));
    server_->Cancel(id);
    job.Id = id;
    document = server_->JobDocument(id);
    return job;
  }

  // Prints straight to the IPP printer; its newest job.
  ReceivedJob PrintToIpp(LayoutDocument& d, PrinterSettings& settings) {
    EXPECT_EQ(PrintDocument(d, settings), PrintResult::Printed);
    const std::vector<ReceivedJob> jobs = server_->Everywhere()->Jobs();
    return jobs.empty() ? ReceivedJob{} : jobs.back();
  }

  static QGuiApplication* application_;
  CupsServer* server_ = nullptr;
  TempFolder cache_;
  TempFolder folder_;
};
QGuiApplication* OutputJobTest::application_ = nullptr;

void ExpectChartPixels(const QImage& printed) {
  ASSERT_EQ(printed.size(), QSize(kChartWidth, kChartHeight));
  for (int y = 0; y < kChartHeight; ++y)
    for (int x = 0; x < kChartWidth; ++x) {
      uint8_t rgb[3];
      ChartPixel(x, y, rgb);
      ASSERT_EQ(printed.pixel(x, y), qRgb(rgb[0], rgb[1], rgb[2])) << x << "," << y;
    }
}

// The options the filters were given and the driver's own reading of
// them: a target's job, printed from the command line, turns Gutenprint's
// colour correction to its uncorrected choice; the same layout without
// --target leaves the driver correcting (it matches the colours).
TEST_F(OutputJobTest, TargetJobTurnsTheGutenprintColourCorrectionOff) {
  const char* binary = std::getenv("TL_BINARY_DIR");
  ASSERT_NE(binary, nullptr) << "TL_BINARY_DIR is not set";
  const std::string chart = folder_.File("chart.tif");
  ASSERT_TRUE(WritePicture(chart, kChartWidth, kChartHeight, ChartPixel));
  PrinterSettings settings;
  DocumentPtr d = Layout(kSheetQueue, chart, settings);
  d->OutputPrinterControls = kByPrinterDriver;
  const std::string layout = folder_.File("chart.qlf");
  ASSERT_TRUE(SaveLayoutFile(layout, *d));
  const PpdFacts ppd = ReadPpd(server_->PpdFile(kSheetQueue));
  ASSERT_NE(ppd.Find("StpColorCorrection", "Uncorrected"), nullptr) << "the PPD has no uncorrected colour";

  for (const bool target : {true, false}) {
    SCOPED_TRACE(target ? "--target" : "as a picture");
    const int before = server_->LastJobId();
    const CliRun run = RunCli(std::string(binary) + "/bin/tessaline-cli", folder_.Path(),
                              "print " + Quoted(layout) + " --printer " + kSheetQueue + (target ? " --target" : ""));
    ASSERT_EQ(run.Status, 0) << run.Output;
    const int id = server_->LastJobId();
    ASSERT_GT(id, before) << "nothing reached the server";
    DriverJob job;
    EXPECT_TRUE(server_->WaitForDriver(id, job));
    server_->Cancel(id);
    const auto option = job.Options.find("StpColorCorrection");
    const std::string filters = option == job.Options.end() ? "" : option->second;
    const std::string driver = Setting(job, "ColorCorrection");
    if (target) {
      EXPECT_EQ(filters, "Uncorrected") << "the filters' option";
      EXPECT_EQ(driver, "Uncorrected") << "the driver's setting";
      ExpectChartPixels(PdfPicture(server_->JobDocument(id), "spooled"));
    } else {
      EXPECT_NE(filters, "Uncorrected");
      EXPECT_NE(driver, "Uncorrected");
      EXPECT_NE(driver, "Raw");
    }
  }
}

// ippeveprinter keeps the job's attributes and its document: a target asks
// for calibration mode (no colour adjustment by the printer) and its
// pixels arrive unchanged; a picture matched by the driver asks nothing.
TEST_F(OutputJobTest, TargetJobAsksTheIppPrinterForCalibrationMode) {
  const std::string chart = folder_.File("chart.tif");
  ASSERT_TRUE(WritePicture(chart, kChartWidth, kChartHeight, ChartPixel));
  PrinterSettings settings;
  DocumentPtr d = Layout(server_->Everywhere()->Uri(), chart, settings);
  for (const bool target : {true, false}) {
    SCOPED_TRACE(target ? "target" : "picture");
    d->OutputPrinterControls = kByPrinterDriver;
    d->TargetPrint = target;
    const ReceivedJob job = PrintToIpp(*d, settings);
    ASSERT_NE(job.Id, 0) << "nothing reached the printer";
    const auto found = job.Attributes.find("cm-calibration");
    EXPECT_EQ(found == job.Attributes.end() ? "" : found->second, target ? "true" : "");
    if (target) {
      ASSERT_FALSE(job.Document.empty()) << "the printer kept no document";
      ExpectChartPixels(PdfPicture(job.Document, "received"));
    }
  }
}

// A sharpened print on a glossy paper and a black-point-compensated one
// on a matte paper, each to both printers, measured in the document the
// printer got: the picture in it is turned into Lab through the job's
// printer profile, beside the source picture through its source profile
// and beside tificc's conversion of the same picture with the same
// profiles, intent and compensation.
class OutputMeasureTest : public OutputJobTest {
 protected:
  void SetUp() override {
    OutputJobTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    std::string ignored;
    if (!RunShell("command -v tificc", ignored)) GTEST_SKIP() << "tificc (liblcms2-utils) is not installed";
    ASSERT_TRUE(WriteBytes(Source(), MakeSrgbProfile("Source sRGB")));
    ASSERT_TRUE(WriteBytes(Matte(), MakeMattePrinterProfile("Matte paper", kMatteBlack)));
    ProfilePtr glossy(cmsCreate_sRGBProfile());
    cmsSetDeviceClass(glossy.get(), cmsSigOutputClass);
    ASSERT_TRUE(cmsSaveProfileToFile(glossy.get(), Glossy().c_str()));
    ASSERT_TRUE(WritePicture(Photo(), kPhotoWidth, kPhotoHeight, PhotoPixel));
  }

  std::string Source() const { return folder_.File("source.icc"); }
  std::string Glossy() const { return folder_.File("glossy.icc"); }
  std::string Matte() const { return folder_.File("matte.icc"); }
  std::string Photo() const { return folder_.File("photo.tif"); }

  // The photograph's layout, matched by the program into `printerProfile`.
  DocumentPtr PhotoLayout(const std::string& printer, const std::string& printerProfile, PrinterSettings& settings) {
    DocumentPtr d = Layout(printer, Photo(), settings);
    ImageObject* image = d->Objects.Head ? AsImage(d->Objects.Head) : nullptr;
    EXPECT_NE(image, nullptr);
    if (!image) return d;
    image->ImageSrcManagementMode = 0;
    image->ImageSrcUseEmbedProfile = 0;
    image->SrcProfileState = 2;
    image->ImageSrcProfile = Source();
    image->ImageSrcIntent = kIntentCodeRelativeColorimetric;
    d->OutputPrinterControls = kByApplication;
    d->OutputPrinterProfileState = 2;
    d->OutputPrinterProfile = printerProfile;
    return d;
  }

  // The printer values LittleCMS's own tool makes of the photograph.
  Rgb Tificc(const std::string& printerProfile, bool compensate) {
    const std::string out = folder_.File(compensate ? "tificc-bpc.tif" : "tificc.tif");
    std::string output;
    EXPECT_TRUE(RunShell("tificc -t1 " + std::string(compensate ? "-b " : "") + "-i" + Quoted(Source()) + " -o" +
                        Quoted(printerProfile) + " " + Quoted(Photo()) + " " + Quoted(out),
                    output))
        << output;
    return ReadTiffRgb(out, kPhotoWidth, kPhotoHeight);
  }

  // The document each printer got for the layout `configure` sets up.
  std::vector<std::pair<std::string, std::string>> Printed(const std::string& printerProfile,
                                                           const std::function<void(LayoutDocument&)>& configure,
                                                           const std::string& name) {
    std::vector<std::pair<std::string, std::string>> documents;
    {
      PrinterSettings settings;
      DocumentPtr d = PhotoLayout(kSheetQueue, printerProfile, settings);
      configure(*d);
      std::string pdf;
      const DriverJob job = PrintToQueue(*d, settings, pdf);
      EXPECT_NE(job.Id, 0);
      EXPECT_FALSE(pdf.empty()) << "the queue kept no document";
      documents.emplace_back(kSheetQueue, pdf);
    }
    PrinterSettings settings;
    DocumentPtr d = PhotoLayout(server_->Everywhere()->Uri(), printerProfile, settings);
    configure(*d);
    const ReceivedJob job = PrintToIpp(*d, settings);
    EXPECT_FALSE(job.Document.empty()) << "the IPP printer kept no document";
    documents.emplace_back("ippeveprinter", job.Document);
    // Each printer's picture, as a PNG file of its own.
    for (auto& [printer, file] : documents) {
      const QImage picture = PdfPicture(file, name + "-" + printer);
      EXPECT_EQ(picture.size(), QSize(kPhotoWidth, kPhotoHeight)) << printer;
      file = folder_.File(name + "-" + printer + ".png");
      const bool whole = picture.size() == QSize(kPhotoWidth, kPhotoHeight);
      if (!whole || !picture.save(QString::fromStdString(file))) file.clear();
    }
    return documents;
  }

  static Rgb Pixels(const std::string& png) {
    return ImageRgb(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32));
  }
};

// When TL_PRINT_SHOTS names a folder: a detail of the unsharpened and the
// sharpened print side by side, three times enlarged, for a developer to
// look at.
void KeepDetail(const std::string& plain, const std::string& sharp, const std::string& name) {
  const char* folder = std::getenv("TL_PRINT_SHOTS");
  if (!folder) return;
  constexpr int kEnlarge = 3, kGap = 8;
  const QRect detail(60, 60, 260, 105);  // a dark and a light patch on the sky
  QImage out(2 * detail.width() * kEnlarge + kGap, detail.height() * kEnlarge, QImage::Format_RGB32);
  out.fill(Qt::white);
  int left = 0;
  for (const std::string& file : {plain, sharp}) {
    const QImage part = QImage(QString::fromStdString(file)).copy(detail);
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < detail.width() * kEnlarge; ++x)
        out.setPixel(left + x, y, part.pixel(x / kEnlarge, y / kEnlarge));
    left += detail.width() * kEnlarge + kGap;
  }
  out.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

TEST_F(OutputMeasureTest, SharpenedPrintStaysCloseToThePictureAwayFromItsEdges) {
  const std::vector<cmsCIELab> picture = LabOf(PictureRgb(kPhotoWidth, kPhotoHeight, PhotoPixel), Source());
  const std::vector<cmsCIELab> reference = LabOf(Tificc(Glossy(), true), Glossy());
  ASSERT_FALSE(reference.empty());
  const auto sharpen = [](int16_t strength) {
    return [strength](LayoutDocument& d) {
      d.SharpenPaper = kSharpenGlossy;
      d.SharpenStrength = strength;
    };
  };
  const auto plain = Printed(Glossy(), sharpen(kSharpenOff), "plain");
  const auto sharp = Printed(Glossy(), sharpen(kSharpenHigh), "sharp");
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(plain[i].first);
    ASSERT_FALSE(plain[i].second.empty() || sharp[i].second.empty());
    const std::vector<cmsCIELab> unsharpened = LabOf(Pixels(plain[i].second), Glossy());
    const std::vector<cmsCIELab> sharpened = LabOf(Pixels(sharp[i].second), Glossy());
    const DeltaE plainToPicture = Compare(unsharpened, picture), sharpToPicture = Compare(sharpened, picture);
    const DeltaE plainToTificc = Compare(unsharpened, reference), sharpToTificc = Compare(sharpened, reference);
    Figures(plain[i].first + ", glossy, sharpening off", plainToPicture, plainToTificc);
    Figures(plain[i].first + ", glossy, sharpening high", sharpToPicture, sharpToTificc);
    KeepDetail(plain[i].second, sharp[i].second, "sharpening-off-and-high-" + plain[i].first);
    // Unsharpened, the job's pixels are LittleCMS's conversion of the
    // picture but for the PDF's compression (which rings at hard edges).
    EXPECT_LT(plainToTificc.Mean, 1.0) << plainToTificc;
    EXPECT_LT(plainToTificc.P95, 3.0) << plainToTificc;
    // Sharpened, the edges move (the halo the limiter allows) and the
    // rest of the picture does not.
    const DeltaE change = Compare(sharpened, unsharpened);
    std::cout << "[ figures  ] " << plain[i].first << ", sharpening high against off: " << change << "\n";
    EXPECT_GT(change.Max, 5.0) << "nothing was sharpened: " << change;
    EXPECT_LT(change.Mean, 1.0) << change;
    EXPECT_LT(sharpToTificc.Mean, 1.5) << sharpToTificc;
    EXPECT_LT(sharpToTificc.P95, 4.0) << sharpToTificc;
  }
}

TEST_F(OutputMeasureTest, CompensatedPrintIsLittleCmsConversionWithCompensation) {
  const std::vector<cmsCIELab> picture = LabOf(PictureRgb(kPhotoWidth, kPhotoHeight, PhotoPixel), Source());
  for (const bool compensate : {true, false}) {
    SCOPED_TRACE(compensate ? "compensated" : "not compensated");
    const std::vector<cmsCIELab> reference = LabOf(Tificc(Matte(), compensate), Matte());
    ASSERT_FALSE(reference.empty());
    const auto printed = Printed(
        Matte(), [compensate](LayoutDocument& d) { d.BlackPointCompensation = compensate; },
        compensate ? "bpc" : "nobpc");
    for (const auto& [printer, png] : printed) {
      SCOPED_TRACE(printer);
      ASSERT_FALSE(png.empty());
      const Rgb rgb = Pixels(png);
      const std::vector<cmsCIELab> lab = LabOf(rgb, Matte());
      const DeltaE toPicture = Compare(lab, picture), toTificc = Compare(lab, reference);
      Figures(printer + ", matte, compensation " + (compensate ? "on" : "off"), toPicture, toTificc);
      EXPECT_LT(toTificc.Mean, 1.0) << toTificc;
      EXPECT_LT(toTificc.P95, 3.0) << toTificc;
      // The shadow ramp (row 4 of the picture): distinct steps with
      // compensation, collapsed onto the paper's black without.
      std::vector<int> steps;
      const int y = 4 * 75 + 37;
      for (int x = 0; x < kPhotoWidth; x += kPhotoWidth / 8)
        steps.push_back(rgb[(size_t(y) * kPhotoWidth + size_t(x)) * 3 + 1]);
      const bool rising = std::is_sorted(steps.begin(), steps.end()) && steps.back() > steps.front() + 8;
      EXPECT_EQ(rising, compensate) << "green of the shadow ramp: " << ::testing::PrintToString(steps);
    }
  }
}

}  // namespace
}  // namespace tl::test
