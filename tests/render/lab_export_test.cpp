// Export for labs, read back with libjpeg, libtiff and libpng: pages at the
// print resolution to the pixel, the chosen profile embedded byte for
// byte in every format, the pictures' pixels those of the PDF print of the
// same layout (converted, sharpened and black-compensated alike), a banner
// as one image, the command line's files equal to the program's, and the
// refusals (a profile it cannot convert to, a file it cannot write) that
// leave no file behind.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "color/match_bitmap.h"
#include "color/profile_places.h"
#include "document/message_box.h"
#include "persistence/layout_writer.h"
#include "print/lab_export_request.h"
#include "print/pdf_destination.h"
#include "print/printer_settings.h"
#include "render/document_output.h"
#include "render/lab_export.h"
#include "render/layout_io.h"
#include "resources/string_table.h"
#include "tests/color/paper_profiles.h"
#include "tests/render/lab_file_reader.h"
#include "tests/render/render_test_support.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// The string-table number of the message for a file that could not be written; StringWith fills in
// the path of the page file that failed.
constexpr int kFileNotWritten = 40020;
// A small sheet, 2 x 3 inches, so that pages stay quick at 300 ppi.
constexpr int32_t kSheetWidth = 720, kSheetHeight = 1080;
// The picture: 4/3 x 1 inch from 1/6 inch in; 400 x 300 printer pixels
// at 300 ppi, from 50, 50.
constexpr LRect kBox = {60, 60, 60 + 480, 60 + 360};
// Layout units are 360 per inch here (720 units make the 2-inch sheet), so at 300 ppi the box's
// 480 x 360 units are 480 / 360 * 300 = 400 x 300 pixels, and its 60-unit inset is 50 pixels.
constexpr int kPictureWidth = 400, kPictureHeight = 300, kPictureAt = 50;

// Reads the whole file; a file that cannot be opened gives an empty vector, so comparing two
// unreadable files would pass, and the command-line comparison asserts non-empty first.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because directory iteration order is unspecified; the expected lists below are in sorted
// order.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets its own temporary folder holding an empty output folder and the lab's profile, a
// fresh document and a sink that records every message shown.
class LabExport : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = test::NewDocument();
    // The sink is installed before any export, so every message an export shows is recorded.
    sinkScope_ = std::make_unique<ScopedMessageSink>(&sink_);
    out_ = dir_.File("out");
    fs::create_directories(out_);
    // The lab's profile: a matte paper with a raised black.
    labProfile_ = dir_.File("Lab Matte.icc");
    const std::vector<uint8_t> bytes = test::PaperProfileBytes(test::MattePaper());
    ASSERT_TRUE(test::WriteBytes(labProfile_, bytes));
  }

  // The small sheet, printable to its edges, sharpened for matte paper,
  // black compensated, with one picture of dark ramps and hard edges.
  void SmallSheetWithPicture() {
    LayoutDocument& d = *document_;
    // 720 x 1080 units at 360 per inch: 2 x 3 inches.
    d.PageWidth = kSheetWidth, d.PageHeight = kSheetHeight;
    d.PrintableRect = {0, 0, kSheetWidth, kSheetHeight};
    d.SharpenPaper = kSharpenMatte;
    d.SharpenStrength = kSharpenHigh;
    d.BlackPointCompensation = 1;
    // The picture is exactly the box's size at 300 ppi, so a 300 ppi export or print places it
    // pixel for pixel with no resampling.
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        // The left half has ten dark steps, 0, 3, ... 27, with blue 2 higher; the right half is a
        // 25-pixel red and blue checkerboard whose hard edges show the sharpening.
        const int dark = (x / 20) * 3;  // steps of the shadows the black point moves
        picture.setPixel(x, y, x < kPictureWidth / 2 ? qRgb(dark, dark, dark + 2)
                               : ((x / 25 + y / 25) % 2 ? qRgb(220, 40, 30) : qRgb(20, 160, 230)));
      }
    // Saved as BMP so the source pixels reach the layout without compression loss.
    const std::string path = dir_.File("picture.bmp");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "bmp"));
    ASSERT_TRUE(test::PlacePicture(d, path, kBox));
  }

  // The format travels in the document and the resolution in the options; the default pattern
  // out/page gives files named page-1, page-2 and so on.
  LabExportResult Export(int16_t format, double ppi = 300, const std::string& pattern = {}) {
    document_->LabExportFormat = format;
    LabExportOptions options;
    options.Resolution = ppi;
    return ExportLabPages(*document_, pattern.empty() ? out_ + "/page" : pattern, options);
  }

  // EXPECT rather than ASSERT: a failed read still returns the empty file, and the test goes on to
  // fail on its fields.
  test::LabFile Read(const std::string& path, bool pixels = true) {
    test::LabFile file;
    EXPECT_TRUE(test::ReadLabFile(path, file, pixels)) << path;
    return file;
  }

  // Declared first, so it is destroyed last: the folder outlives the document and sink that refer
  // to files in it.
  test::TempFolder dir_;
  test::RecordingSink sink_;
  std::unique_ptr<ScopedMessageSink> sinkScope_;
  DocumentPtr document_;
  std::string out_, labProfile_;
};

TEST_F(LabExport, AnA4PageAt300PpiIs2480By3508PixelsWithTheSrgbProfile) {
  // A4 is 2976 x 4209 layout units: 8.267 x 11.692 inches.
  ASSERT_EQ(document_->PageWidth, 2976);
  ASSERT_EQ(document_->PageHeight, 4209);
  // At 300 ppi: 2976 / 360 * 300 = 2480 and 4209 / 360 * 300 = 3507.5, rounded to 3508. With no
  // lab profile chosen, the default RGB profile is embedded.
  ASSERT_EQ(Export(kLabExportJpeg), LabExportResult::Exported);
  const test::LabFile page = Read(out_ + "/page-1.jpg", false);
  EXPECT_EQ(page.Width, 2480);
  EXPECT_EQ(page.Height, 3508);
  EXPECT_EQ(page.Ppi, 300);
  EXPECT_EQ(page.Icc, FileBytes(ResolveProfileName(kDefaultRgbProfileName)));
  EXPECT_EQ(FolderNames(out_), std::vector<std::string>{"page-1.jpg"});
  EXPECT_TRUE(sink_.texts.empty());
}

TEST_F(LabExport, EveryFormatEmbedsTheLabsProfileByteForByteAndKeepsThePixels) {
  SmallSheetWithPicture();
  document_->LabExportProfile = labProfile_;
  document_->LabExportQuality = 100;
  const std::vector<uint8_t> profile = FileBytes(labProfile_);
  struct Case {
    int16_t Format;
    const char* File;
    int Bits;
  };
  std::vector<test::LabFile> pages;
  for (const Case& c : {Case{kLabExportTiff8, "page-1.tif", 8}, Case{kLabExportTiff16, "page-1.tif", 16},
                        Case{kLabExportPng, "page-1.png", 8}, Case{kLabExportJpeg, "page-1.jpg", 8}}) {
    SCOPED_TRACE(c.File + std::to_string(c.Bits));
    // At 150 ppi the sheet is 720 / 360 * 150 = 300 by 1080 / 360 * 150 = 450 pixels.
    ASSERT_EQ(Export(c.Format, 150), LabExportResult::Exported);
    pages.push_back(Read(out_ + "/" + c.File));
    const test::LabFile& page = pages.back();
    EXPECT_EQ(page.Width, 300);  // 2 x 3 inches at 150 ppi
    EXPECT_EQ(page.Height, 450);
    EXPECT_EQ(page.Bits, c.Bits);
    // 150 ppi is 5905.5 pixels per metre; stored as a whole number, it reads back within about
    // 0.01 ppi of 150.
    EXPECT_NEAR(page.Ppi, 150, 0.05);  // PNG keeps whole pixels per metre
    EXPECT_EQ(page.Icc, profile);
  }
  // The order of the cases: 8-bit TIFF, 16-bit TIFF, PNG, JPEG.
  const test::LabFile &tiff = pages[0], &wide = pages[1], &png = pages[2], &jpeg = pages[3];
  EXPECT_EQ(png.Rgb, tiff.Rgb);
  int worstJpeg = 0;
  for (size_t i = 0; i < tiff.Rgb.size(); ++i) {
    // Multiplying by 257 maps 0..255 onto 0..65535 exactly (255 * 257 = 65535), so the 16-bit file
    // must hold the 8-bit levels and nothing else.
    ASSERT_EQ(wide.Rgb[i], tiff.Rgb[i] * 257) << i;  // each level widened to the 16-bit range
    worstJpeg = std::max(worstJpeg, std::abs(int(jpeg.Rgb[i]) - int(tiff.Rgb[i])));
  }
  EXPECT_LE(worstJpeg, 8) << "quality 100 keeps every level close";
  EXPECT_TRUE(sink_.texts.empty());
}

// The PDF writer compresses a printed picture as a quality-94 JPEG, so the
// export's pixels are put through the same encoder before they are
// compared; the picture is printed at its own pixel size, so neither side
// resamples it.
TEST_F(LabExport, PicturesHaveThePixelsOfThePdfPrintAtTheSameResolution) {
  std::string ignored;
  // Skipped when the pdfimages tool does not run, since the PDF's pictures are extracted with it.
  if (!test::RunCommand("pdfimages -v 2>&1", ignored)) GTEST_SKIP() << "pdfimages (poppler-utils) not installed";
  SmallSheetWithPicture();
  document_->LabExportProfile = labProfile_;
  // At the default 300 ppi the page is 600 x 900 and the picture sits at its own size from 50, 50.
  ASSERT_EQ(Export(kLabExportTiff8), LabExportResult::Exported);
  const test::LabFile page = Read(out_ + "/page-1.tif");
  ASSERT_EQ(page.Width, 600);
  ASSERT_EQ(page.Height, 900);

  // The same layout printed by application with the lab's profile.
  document_->OutputPrinterControls = kByApplication;
  // The PDF is colour-matched by the application into the same lab profile, so both sides convert
  // to the same space.
  document_->OutputPrinterProfileState = 1;
  document_->OutputPrinterProfile = labProfile_;
  const std::string pdf = dir_.File("print.pdf");
  PdfOutputOptions options;
  ColorPixelMatcher matcher;
  options.Services.Matcher = &matcher;
  ASSERT_TRUE(RenderDocumentPdf(*document_, pdf, options));
  std::string list;
  // The picture must be stored as JPEG in the PDF, since the comparison re-encodes the export the
  // same way.
  ASSERT_TRUE(test::RunCommand("pdfimages -list '" + pdf + "'", list));
  ASSERT_NE(list.find("jpeg"), std::string::npos) << list;
  // pdfimages numbers the extracted pictures from 000, so the only picture is print-000.png.
  ASSERT_TRUE(test::RunCommand("pdfimages -png '" + pdf + "' '" + dir_.File("print") + "'", ignored));
  const QImage printed = QImage(QString::fromStdString(dir_.File("print-000.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(printed.size(), QSize(kPictureWidth, kPictureHeight)) << list;

  // Cuts the picture's 400 x 300 pixels out of the exported page from 50, 50.
  QImage exported(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      exported.setPixel(x, y, qRgb(page.At(kPictureAt + x, kPictureAt + y, 0), page.At(kPictureAt + x, kPictureAt + y, 1),
                                   page.At(kPictureAt + x, kPictureAt + y, 2)));
  // Re-encoding the export at quality 94 gives it the same compression losses; the 1-level
  // tolerance below allows for the two encoders' small differences.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(94);
  ASSERT_TRUE(writer.write(exported));
  const QImage encoded = QImage::fromData(jpeg, "jpeg").convertToFormat(QImage::Format_RGB32);
  int worst = 0;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const QRgb a = encoded.pixel(x, y), b = printed.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 1);
  // Around the picture the page is the paper.
  EXPECT_EQ(page.At(kPictureAt - 1, kPictureAt - 1, 0), 255);
  // One pixel outside each corner, at 49, 49 and at 450, 350, must be paper white, so the picture
  // is neither larger than its box nor shifted.
  EXPECT_EQ(page.At(kPictureAt + kPictureWidth, kPictureAt + kPictureHeight, 2), 255);
}

TEST_F(LabExport, ABannerIsOneImageOfItsFullLengthHoweverItIsBanded) {
  SmallSheetWithPicture();
  LayoutDocument& d = *document_;
  d.Banner = 1;
  // 6 * 1080 = 6480 units; at 100 ppi the banner is 200 x 1800 pixels.
  d.PageHeight = kSheetHeight * 6;  // 18 inches
  d.PaperLength = 762;              // sheets of 3 inches
  d.PrintableRect = {0, 0, kSheetWidth, d.PageHeight};
  // A second picture across where bands meet.
  ASSERT_TRUE(test::PlacePicture(d, test::WriteQuadrantJpeg(dir_, "q.jpg", 200, 300), {120, 2400, 600, 3120}));
  // The second picture's 2400..3120 units are rows 667 to 867 at 100 ppi, across the 64-row band
  // edges at 704, 768 and 832.
  LabExportOptions options;
  options.Resolution = 100;
  d.LabExportFormat = kLabExportPng;
  ASSERT_EQ(ExportLabPages(d, out_ + "/whole", options), LabExportResult::Exported);
  // 200 pixels * 4 bytes * 64 rows; 1800 rows make 28 full bands and a last one of 8 rows.
  options.BandBytes = 200 * 4 * 64;  // bands of 64 rows
  ASSERT_EQ(ExportLabPages(d, out_ + "/banded", options), LabExportResult::Exported);
  EXPECT_EQ(FolderNames(out_), (std::vector<std::string>{"banded-1.png", "whole-1.png"}));
  const test::LabFile whole = Read(out_ + "/whole-1.png"), banded = Read(out_ + "/banded-1.png");
  EXPECT_EQ(whole.Width, 200);
  EXPECT_EQ(whole.Height, 1800);
  // The banded file must equal the unbanded one level for level, including the short last band.
  EXPECT_EQ(banded.Rgb, whole.Rgb);
}

TEST_F(LabExport, PagesAreNamedByThePattern) {
  struct Case {
    const char* Pattern;
    int16_t Format;
    int32_t Index;
    const char* Path;
  };
  // Without #, "-" and the 1-based page number are appended; a run of # in the last name is
  // replaced by the number padded to its length (index 4 gives 005), longer numbers widen it (1235
  // for p#), # in a folder name stays, and both TIFF depths use .tif.
  for (const Case& c : {Case{"lab/Sheet", kLabExportJpeg, 0, "lab/Sheet-1.jpg"},
                        Case{"lab/Sheet-###", kLabExportTiff16, 4, "lab/Sheet-005.tif"},
                        Case{"lab/#/Sheet #", kLabExportPng, 11, "lab/#/Sheet 12.png"},
                        Case{"lab/p#", kLabExportTiff8, 1234, "lab/p1235.tif"}})
    EXPECT_EQ(LabPagePath(c.Pattern, c.Format, c.Index), c.Path) << c.Pattern;
}

TEST_F(LabExport, TheCommandLineWritesTheSameFilesAsTheProgram) {
  // Names the build folder holding the command-line program; without it the comparison is skipped.
  const char* binary = std::getenv("TL_BINARY_DIR");
  if (!binary) GTEST_SKIP() << "TL_BINARY_DIR not set";
  SmallSheetWithPicture();
  ASSERT_TRUE(test::PlacePicture(*document_, test::WriteQuadrantJpeg(dir_, "q.jpg", 300, 200), {120, 600, 600, 920}));
  const std::string layout = dir_.File("sheet.qlf");
  ASSERT_TRUE(SaveLayoutFile(layout, *document_));

  // The program side loads the saved layout as the command line does, so both start from the same
  // file rather than the in-memory document.
  DocumentPtr program = LoadRenderedLayoutFile(layout);
  ASSERT_TRUE(program);
  program->LabExportFormat = kLabExportJpeg;
  program->LabExportQuality = 88;
  program->LabExportProfile = labProfile_;
  LabExportOptions options;
  options.Resolution = 200;
  ASSERT_EQ(ExportLabPages(*program, out_ + "/program", options), LabExportResult::Exported);

  // Private config and cache folders keep the user's own settings out of the command-line run;
  // quality, resolution and profile match the program side.
  const std::string command = "env XDG_CONFIG_HOME=" + dir_.Path() + "/config XDG_CACHE_HOME=" + dir_.Path() +
                              "/cache " + binary + "/bin/tessaline-cli render '" + layout + "' --jpeg '" + out_ +
                              "/cli' --quality 88 --dpi 200 --profile '" + labProfile_ + "' 2>&1";
  std::string output;
  ASSERT_TRUE(test::RunCommand(command, output)) << output;
  // The layout reads back on its paper (A4): one page each.
  EXPECT_EQ(FolderNames(out_), (std::vector<std::string>{"cli-1.jpg", "program-1.jpg"}));
  for (const char* n : {"-1.jpg"}) {
    const std::vector<uint8_t> cli = FileBytes(out_ + "/cli" + n);
    ASSERT_FALSE(cli.empty()) << n;
    // Compared byte for byte, so both paths must give identical JPEG data, not only close pixels.
    EXPECT_TRUE(cli == FileBytes(out_ + "/program" + n)) << n;
  }
}

TEST_F(LabExport, AProfileItCannotConvertToGetsTheProfileMessageAndNoFile) {
  // An input profile, a CMYK profile and a Lab abstract one, made here.
  const auto save = [&](cmsHPROFILE profile, const std::string& name) {
    // The profile handle is closed once saved, and the file path is returned for use as a choice.
    const std::string path = dir_.File(name);
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.c_str()));
    cmsCloseProfile(profile);
    return path;
  };
  cmsHPROFILE input = cmsCreate_sRGBProfile();
  // The sRGB colours kept, but marked as an input device profile.
  cmsSetDeviceClass(input, cmsSigInputClass);
  const std::string scanner = save(input, "scanner.icc");
  const std::string lab = save(cmsCreateLab4Profile(nullptr), "lab.icc");
  const std::string text = dir_.File("notes.icc");
  ASSERT_TRUE(test::WriteBytes(text, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'}));
  SmallSheetWithPicture();
  for (const std::string& choice : {dir_.File("missing.icc"), text, scanner, lab, std::string(StringText(10044))}) {
    SCOPED_TRACE(choice);
    sink_.texts.clear();
    document_->LabExportProfile = choice;
    // Every choice gives BadProfile and exactly one message; the output folder stays empty, so the
    // profile is refused before any page file is made.
    EXPECT_EQ(Export(kLabExportJpeg, 72), LabExportResult::BadProfile);
    EXPECT_EQ(sink_.texts, std::vector<std::string>{std::string(StringText(kMissingProfilesMessage))});
    EXPECT_TRUE(FolderNames(out_).empty());
    // The layout's own output choice is untouched.
    EXPECT_EQ(document_->OutputPrinterControls, kByPrinterDriver);
  }
}

TEST_F(LabExport, AFileThatCannotBeWrittenGetsAMessageAndLeavesNothingHalfWritten) {
  SmallSheetWithPicture();
  // Three pages, so the third shows whether the export goes on after a failure.
  document_->PageNumber = 3;
  // A plain file named plain, so plain/page has a file where a folder should be.
  ASSERT_TRUE(test::WriteBytes(dir_.File("plain"), {'x'}));
  for (const std::string& pattern : {dir_.File("no such folder/page"), dir_.File("plain/page")}) {
    sink_.texts.clear();
    EXPECT_EQ(Export(kLabExportPng, 72, pattern), LabExportResult::NotWritten);
    ASSERT_EQ(sink_.texts.size(), 1u);
    EXPECT_EQ(sink_.texts[0], StringWith(kFileNotWritten, {pattern + "-1.png"}));
  }
  // Page 2's name is taken by a folder: page 1 stays whole, nothing of
  // page 2 is left, page 3 is not tried.
  fs::create_directory(out_ + "/page-2.png");
  sink_.texts.clear();
  EXPECT_EQ(Export(kLabExportPng, 72), LabExportResult::NotWritten);
  EXPECT_EQ(sink_.texts, std::vector<std::string>{StringWith(kFileNotWritten, {out_ + "/page-2.png"})});
  // Page 1 remains and the page-2 name is still only the blocking folder: no page 2 and no page 3
  // file.
  EXPECT_EQ(FolderNames(out_), (std::vector<std::string>{"page-1.png", "page-2.png"}));
  EXPECT_TRUE(fs::is_directory(out_ + "/page-2.png"));
  // 1080 / 360 * 72 = 216 rows, so page 1 was written in full.
  EXPECT_EQ(Read(out_ + "/page-1.png").Height, 216);  // 3 inches at 72 ppi
  EXPECT_EQ(document_->OutputPrinterControls, kByPrinterDriver);
}

TEST_F(LabExport, TheDestinationBesideThePdfFileAsksAndKeepsItsChoicesInTheLayout) {
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, LabFilesPrinterName()));
  ASSERT_TRUE(settings.Extension);
  EXPECT_TRUE(settings.Extension->LabFiles);
  ASSERT_GE(settings.Printers.size(), 2u);
  EXPECT_EQ(settings.Printers[settings.Printers.size() - 2].Name, PdfFilePrinterName());
  // The lab-files destination is listed last, right after the PDF one.
  EXPECT_EQ(settings.Printers.back().Name, "Image files for a lab");

  document_->DocumentPath = "/photos/trip/Trip.qlf";
  document_->Modified = 0;
  // Defaults come from the layout's path: its folder, its name followed by "-#", JPEG, and no
  // profile.
  LabExportRequest request = LabExportRequestFor(*document_);
  EXPECT_EQ(request.Folder, "/photos/trip");
  EXPECT_EQ(request.Pattern, "Trip-#");
  EXPECT_EQ(request.Format, kLabExportJpeg);
  EXPECT_EQ(request.Profile, "");

  struct Bad {
    const char* Folder;
    const char* Pattern;
    int16_t Format, Quality;
  };
  // Refused: an empty folder, an empty pattern, a pattern with a slash, quality 0 or 101, and
  // formats 4 and -1.
  for (const Bad& b : {Bad{"", "Trip-#", kLabExportJpeg, 90}, Bad{"/lab", "", kLabExportJpeg, 90},
                       Bad{"/lab", "a/b", kLabExportJpeg, 90}, Bad{"/lab", "T", kLabExportJpeg, 0},
                       Bad{"/lab", "T", kLabExportJpeg, 101}, Bad{"/lab", "T", 4, 90}, Bad{"/lab", "T", -1, 90}}) {
    LabExportRequest bad{b.Folder, b.Pattern, b.Format, b.Quality, "lab.icc"};
    std::string pattern;
    EXPECT_FALSE(ApplyLabExportRequest(bad, *document_, pattern)) << b.Folder << " " << b.Pattern;
    // A refused request leaves the document unchanged and unmarked.
    EXPECT_EQ(document_->LabExportProfile, "");
    EXPECT_EQ(document_->Modified, 0);
  }
  request = {"/lab", "Sheet ##", kLabExportTiff16, 80, labProfile_};
  std::string pattern;
  // An accepted request joins folder and pattern into the returned pattern, stores format, quality
  // and profile, and marks the layout modified.
  ASSERT_TRUE(ApplyLabExportRequest(request, *document_, pattern));
  EXPECT_EQ(pattern, "/lab/Sheet ##");
  EXPECT_EQ(document_->LabExportFormat, kLabExportTiff16);
  EXPECT_EQ(document_->LabExportQuality, 80);
  EXPECT_EQ(document_->LabExportProfile, labProfile_);
  EXPECT_EQ(document_->Modified, 1);
}

}  // namespace
}  // namespace tl
