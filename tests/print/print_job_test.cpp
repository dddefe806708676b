// Whole print jobs: a layout drawn into PDF and sent to a real IPP printer
// (or written by the PDF file destination), with what the printer received
// checked — its job attributes, and the document as poppler reads it —
// and the faults a job meets on its way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "color/lcms_handles.h"
#include "color/profile_places.h"
#include "document/undo_store.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "print/driver_items.h"
#include "print/print_job.h"
#include "print/print_preferences.h"
#include "render/gui_application.h"
#include "render/print_document.h"
#include "resources/app_folders.h"
#include "resources/string_table.h"
#include "tests/document/document_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/print/photo_printer_suite.h"
#include "tests/print/print_test_tools.h"
#include "tests/render/render_fixtures.h"

namespace tl::test {
namespace {

using fixtures::FakeView;
using fixtures::RecordingSink;

// Ids of the messages these tests look for; sink_.Showed matches them directly, and ShowedFor
// fills them through StringWith to compare the text that was shown.
constexpr int kLayoutExceedsPrintable = 10426;
constexpr int kNoBannerMode = 40001;
constexpr int kCaptureMatchingMayFail = 40003;
constexpr int kPrinterUnreachable = 40010;
constexpr int kJobRefused = 40011;
constexpr int kPdfNotWritten = 40013;
constexpr int kJobNotWritten = 40015;
constexpr int kQuickPrintAsk = 10148;

// A picture from the source tree's samples folder. When TL_SOURCE_DIR is unset the path is
// relative to the working directory, so the tests then find the pictures only when run from the
// source root.
std::string Sample(const std::string& name) {
  const char* source = std::getenv("TL_SOURCE_DIR");
  return std::string(source ? source : ".") + "/resources/samples/" + name;
}


// At 72 points and 25.4 mm to the inch: 297 mm gives 841.9 points and 210 mm gives 595.3, the A4
// sides the PDFs are checked against within one point.
double MillimetresToPoints(double mm) { return mm / 25.4 * 72; }

// Spool files of the job path left in the cache folder.
int SpoolFilesLeft() {
  // The error_code overload leaves the loop empty instead of throwing when the cache folder does
  // not exist, so the count is then 0. rfind(…, 0) == 0 tests for the "print-" prefix.
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(CacheFolder(), error))
    if (entry.path().filename().string().rfind("print-", 0) == 0) ++count;
  return count;
}

// Each test gets a new two-page document holding two pictures, a view left on page 1 and a
// recording sink. scoped_ keeps that sink installed for the whole test.
class PrintJobTest : public PhotoPrinterSuite {
 protected:
  // Made once for the suite, before the photo printer suite's own setup. It is released into a
  // static so it outlives every test.
  static void SetUpTestSuite() {
    application_ = EnsureGuiApplication().release();
    PhotoPrinterSuite::SetUpTestSuite();
  }

  void SetUp() override {
    // A cache of its own, where only this job's spool files can be.
    setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
    // Both pictures are placed before PageNumber is set to 2. Later checks compare the PDF's page
    // count with it and expect 2 pages from the file destination.
    document_ = NewDocument();
    document_->Free = 1;
    document_->View = &view_;
    // Print tests later check that the view is back on page 1, the page shown before the job.
    view_.page = 1;
    ASSERT_NE(PlacePicture(*document_, Sample("harbour_landscape.jpg"), {200, 200, 2000, 1500}), nullptr);
    ASSERT_NE(PlacePicture(*document_, Sample("flower_square.jpg"), {200, 4400, 1400, 5600}), nullptr);
    document_->PageNumber = 2;
  }

  // Whether message `id` was shown about `subject` (its first "%s"),
  // whatever the printer's own words in the rest.
  bool ShowedFor(int id, const std::string& subject) const {
    // The template gets `subject` for its first "%s" and the marker \x01 for the second. Cutting
    // at the marker keeps the text up to where the printer's own words would begin, and every
    // shown message is tested for that prefix. A template with no second "%s" has no marker, so
    // find returns npos and the whole filled text becomes the prefix.
    const std::string marked = StringWith(id, {subject, "\x01"});
    const std::string start = marked.substr(0, marked.find('\x01'));
    for (const auto& shown : sink_.shown)
      if (shown.text.rfind(start, 0) == 0) return true;
    return false;
  }

  std::string Messages() const {
    std::string all;
    for (const auto& shown : sink_.shown) all += shown.text + "\n";
    return all;
  }

  // Returns only the jobs sent since the previous call by keeping jobs whose Id is above lastJob_.
  // It then moves lastJob_ to the id of the last job listed, so it relies on Jobs() listing jobs
  // oldest first. lastJob_ is static and therefore carries over from test to test. With no jobs at
  // all it stays as it was.
  std::vector<ReceivedJob> NewJobs() {
    std::vector<ReceivedJob> jobs = printer_->Jobs();
    std::vector<ReceivedJob> fresh;
    for (const ReceivedJob& job : jobs)
      if (job.Id > lastJob_) fresh.push_back(job);
    if (!jobs.empty()) lastJob_ = jobs.back().Id;
    return fresh;
  }

  static QGuiApplication* application_;
  static int lastJob_;
  TempFolder cache_;
  DocumentPtr document_;
  FakeView view_;
  RecordingSink sink_;
  // Declared after sink_, so it is built from a live sink and destroyed before it.
  ScopedMessageSink scoped_{&sink_};
};
QGuiApplication* PrintJobTest::application_ = nullptr;
int PrintJobTest::lastJob_ = 0;

TEST_F(PrintJobTest, PrintsWithTheDocumentsSettings) {
  TL_REQUIRE_SUITE_PRINTER();
  LayoutDocument& d = *document_;
  d.Orientation = kLandscape;
  d.MediaTypeID = 3;  // glossy
  d.Color = kInkBlack;
  d.PaperSourceID = 1;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(d, settings, printer_->Uri()));
  // 297 mm is 11.69 inches, which is 4209 layout units at 360 to the inch. So after loading the
  // settings, the landscape page runs the full long side of A4 across.
  ASSERT_EQ(d.PageWidth, 4209);

  ASSERT_EQ(PrintDocument(d, settings), PrintResult::Printed) << Messages();
  const std::vector<ReceivedJob> jobs = NewJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& a = jobs[0].Attributes;
  // The media sizes are in hundredths of a millimetre, so 21000 × 29700 is A4. It goes out in
  // portrait dimensions even though the orientation is landscape, which is sent separately.
  EXPECT_NE(a.at("media-col").find("x-dimension=21000 y-dimension=29700"), std::string::npos) << a.at("media-col");
  EXPECT_NE(a.at("media-col").find("media-source=main"), std::string::npos);
  EXPECT_NE(a.at("media-col").find("media-type=photographic-glossy"), std::string::npos);
  EXPECT_EQ(a.at("print-color-mode"), "monochrome");
  EXPECT_EQ(a.at("orientation-requested"), "landscape");
  EXPECT_EQ(a.at("print-quality"), "normal");
  EXPECT_EQ(a.at("copies"), "1");

  // The PDF pages themselves are landscape: 841.9 points wide and 595.3 high.
  const PdfPages pdf = ReadPdf(jobs[0].Document);
  EXPECT_EQ(pdf.Pages, d.PageNumber);
  EXPECT_NEAR(pdf.Width, MillimetresToPoints(297), 1);
  EXPECT_NEAR(pdf.Height, MillimetresToPoints(210), 1);
  EXPECT_EQ(view_.page, 1);  // the page shown before the job
  // The job removes its spool files from the cache once the document has been sent.
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(PrintJobTest, PaperNeverChosenPrintsOnA4Portrait) {
  TL_REQUIRE_SUITE_PRINTER();
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));
  // A paper id of 0 means no paper was chosen. The job writes a paper and a source id back into
  // the document, and both are pinned below. The landscape orientation goes out as portrait.
  document_->PaperSizeID = 0;
  document_->Orientation = kLandscape;
  ASSERT_EQ(PrintDocument(*document_, settings), PrintResult::Printed) << Messages();
  EXPECT_EQ(document_->PaperSizeID, 9);
  EXPECT_EQ(document_->PaperSourceID, 4);
  const std::vector<ReceivedJob> jobs = NewJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Attributes.at("orientation-requested"), "portrait");
  EXPECT_NE(jobs[0].Attributes.at("media-col").find("x-dimension=21000 y-dimension=29700"), std::string::npos);
}

TEST_F(PrintJobTest, BannerPrintsItsSlicesOnTheRoll) {
  TL_REQUIRE_SUITE_PRINTER();
  LayoutDocument& d = *document_;
  d.Banner = 1;
  // The paper is given in tenths of a millimetre, 329 × 297 mm, which appears again as 32900 ×
  // 29700 in media-col.
  d.PaperWidth = 3290;
  d.PaperLength = 2970;
  const int32_t sheet = TenthMillimetresToLayout(d.PaperLength);
  // A page 3.1 sheets long needs four PDF pages; the fourth carries only the last tenth.
  d.PageHeight = int32_t(std::lround(sheet * 3.1));  // 3.1 sheets long
  // One colour in the middle of each sheet's part of the banner.
  TempFolder pictures;
  // One colour per sheet, red, green, blue and yellow, compared channel by channel after
  // rendering.
  const QRgb colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  // On its sheet, clear of the other pictures; the last sheet holds only
  // the banner's last tenth.
  const LRect boxes[] = {{1000, 2000, 3000, 3500}, {1000, 2000, 3000, 3500}, {1000, 2000, 3000, 3500},
                         {1000, 50, 3000, 380}};
  for (int k = 0; k < 4; ++k) {
    const LRect& box = boxes[k];
    const std::string path = pictures.File("colour" + std::to_string(k) + ".jpg");
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(colours[k]);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPEG", 95));
    // Each box is moved down by k whole sheets. With a sheet of about 4209 units, the last box
    // spans 50 to 380 units into the fourth sheet, inside its roughly 421-unit tenth.
    const int32_t top = k * sheet;
    ASSERT_NE(PlacePicture(d, path, {box.left, top + box.top, box.right, top + box.bottom}), nullptr);
  }
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(d, settings, printer_->Uri()));
  // Loading the printer's settings leaves the banner's length unchanged.
  EXPECT_EQ(d.PageHeight, int32_t(std::lround(sheet * 3.1)));
  // Banner printing splits the page into sheets, but the document must keep its own page count and
  // page limit.
  const int16_t pages = d.PageNumber, limit = d.MaxPageCount;

  ASSERT_EQ(PrintDocument(d, settings), PrintResult::Printed) << Messages();
  EXPECT_EQ(d.PageNumber, pages);
  EXPECT_EQ(d.MaxPageCount, limit);
  const std::vector<ReceivedJob> jobs = NewJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(jobs[0].Attributes.at("media-col").find("media-source=roll"), std::string::npos);
  EXPECT_NE(jobs[0].Attributes.at("media-col").find("x-dimension=32900 y-dimension=29700"), std::string::npos);
  const PdfPages pdf = ReadPdf(jobs[0].Document);
  EXPECT_EQ(pdf.Pages, 4);
  EXPECT_NEAR(pdf.Width, MillimetresToPoints(329), 1);
  EXPECT_NEAR(pdf.Height, MillimetresToPoints(297), 1);

  // Each sheet shows its own slice: the colour placed on it.
  constexpr int kDpi = 20;
  // pdftoppm writes prefix-1.png onwards, one PNG per page at 20 dpi, so page k + 1 is sheet k.
  const std::string prefix = pictures.File("sheet");
  ASSERT_EQ(std::system(
                ("pdftoppm -r " + std::to_string(kDpi) + " -png '" + jobs[0].Document + "' '" + prefix + "'").c_str()),
            0);
  for (int k = 0; k < 4; ++k) {
    // These are box centres within their own sheet, in pixels at 360 units to the inch. For box 0,
    // x = 2000 * 20 / 360 = 111 and y = 2750 * 20 / 360 = 152, in integer arithmetic.
    const int x = (boxes[k].left + boxes[k].right) / 2 * kDpi / kLayoutUnitsPerInch;
    const int y = (boxes[k].top + boxes[k].bottom) / 2 * kDpi / kLayoutUnitsPerInch;
    const QImage page(QString::fromStdString(prefix + "-" + std::to_string(k + 1) + ".png"));
    ASSERT_FALSE(page.isNull()) << "sheet " << k + 1;
    const QRgb seen = page.pixel(x, y);
    // Each of red, green and blue may drift by up to 60 of 255 from the colour the picture was
    // filled with.
    for (const int shift : {16, 8, 0})
      EXPECT_NEAR(int((seen >> shift) & 0xFF), int((colours[k] >> shift) & 0xFF), 60) << "sheet " << k + 1;
  }
}

TEST_F(PrintJobTest, BannerIsRefusedWithoutRollPaper) {
  if (!IppPrinter::Available()) GTEST_SKIP() << kNoIppPrinter;
  IppPrinter sheets;
  ASSERT_TRUE(sheets.Start(SheetPrinterAttributes(), "Sheet Printer"));
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, sheets.Uri()));
  // The refusal is already shown while the sheet printer's settings are loaded.
  EXPECT_TRUE(RefuseBannerMode(*settings.Extension));
  EXPECT_TRUE(sink_.Showed(kNoBannerMode));

  document_->Banner = 1;
  // Cleared so that the next check sees only the message from the print attempt itself.
  sink_.shown.clear();
  EXPECT_EQ(PrintDocument(*document_, settings), PrintResult::NotStarted);
  EXPECT_TRUE(sink_.Showed(kNoBannerMode));
  EXPECT_TRUE(sheets.Jobs().empty());
}

TEST_F(PrintJobTest, LayoutBeyondThePrintersAreaWarnsAndPrints) {
  TL_REQUIRE_SUITE_PRINTER();
  // No job is refused here: the overlap only brings a warning before the job is sent.
  document_->PrinterMargins = {0, 0, 0, 0};  // the printer keeps 3 mm
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));
  ASSERT_EQ(PrintDocument(*document_, settings), PrintResult::Printed) << Messages();
  EXPECT_TRUE(sink_.Showed(kLayoutExceedsPrintable));
  EXPECT_EQ(NewJobs().size(), 1u);
}

TEST_F(PrintJobTest, CaptureMatchingNeedsAColourPrinterOrTheUsersYes) {
  TL_REQUIRE_SUITE_PRINTER();
  // Capture data on the first picture, so the colour check applies.
  AsImage(document_->Objects.Head)->CaptureMatchingLevel = 1;
  document_->InputSrcUseVdx = 1;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));

  document_->Color = kInkColor;
  // On colour ink no question is asked, and the job prints.
  ASSERT_EQ(PrintDocument(*document_, settings), PrintResult::Printed) << Messages();
  EXPECT_FALSE(sink_.Showed(kCaptureMatchingMayFail));
  EXPECT_EQ(settings.Extension->State.ColorAdjust, 6);
  EXPECT_EQ(NewJobs().size(), 1u);

  document_->Color = kInkBlack;
  // On black ink the question is asked. Cancel stops the print before any job is sent.
  sink_.answer = MessageAnswer::Cancel;
  EXPECT_EQ(PrintDocument(*document_, settings), PrintResult::NotStarted);
  EXPECT_TRUE(sink_.Showed(kCaptureMatchingMayFail));
  EXPECT_TRUE(NewJobs().empty());
}

TEST_F(PrintJobTest, CalibrationModeOnlyWhenTheProgramMatchedThePrinterColours) {
  TL_REQUIRE_SUITE_PRINTER();
  // Camera pictures with capture data on a colour printer that offers
  // capture-matching printing.
  AsImage(document_->Objects.Head)->CaptureMatchingLevel = 6;
  document_->InputSrcUseVdx = 1;
  document_->Color = kInkColor;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));
  const struct {
    int16_t controls;
    const char* calibration;  // empty: not sent
  } cases[] = {{kByPrinterDriver, ""}, {kByApplication, "true"}, {kByPrinterDriver, ""}};
  for (const auto& c : cases) {
    document_->OutputPrinterControls = c.controls;
    ASSERT_EQ(PrintDocument(*document_, settings), PrintResult::Printed) << Messages();
    EXPECT_EQ(settings.Extension->State.ColorAdjust, 6);
    const std::vector<ReceivedJob> jobs = NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const auto found = jobs[0].Attributes.find("cm-calibration");
    EXPECT_EQ(found == jobs[0].Attributes.end() ? "" : found->second, c.calibration) << "output mode " << c.controls;
  }
}

TEST_F(PrintJobTest, PrintModeAndUserPresetTravelWithTheLayout) {
  TL_REQUIRE_SUITE_PRINTER();
  // Presets are saved under a configuration folder of the test's own.
  TempFolder config;
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  LayoutDocument& d = *document_;
  d.PrinterName = printer_->Uri();
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(d, settings, d.PrinterName));
  // The test printer is put first in the settings' printer list under a display name before
  // preferences are opened.
  settings.Printers.insert(settings.Printers.begin(), {printer_->Uri(), "Tessaline Test Photo 1"});
  PrintPreferences prefs;
  ASSERT_TRUE(OpenPrintPreferences(d, settings, prefs));
  ASSERT_TRUE(ChoosePrintMode(prefs, kModeSpeed));
  ASSERT_TRUE(SaveUserPresetAs(prefs, "Drafts"));
  ASSERT_TRUE(ChoosePrintMode(prefs, kModePhoto));
  // Applying writes both the chosen mode and the saved preset name into the layout.
  ASSERT_TRUE(ApplyPrintPreferences(prefs, d, settings));
  EXPECT_EQ(d.AutoMode, kModePhoto);
  EXPECT_EQ(d.UserPreset, "Drafts");

  // Printed from the layout file: by the program after reopening it, and
  // by a layout that names only its preset.
  const std::string path = cache_.File("modes.qlf");
  const struct {
    int16_t mode;
    const char* quality;
  } cases[] = {{kModePhoto, "high"}, {0, "draft"}};
  for (const auto& c : cases) {
    d.AutoMode = c.mode;
    ASSERT_TRUE(SaveLayoutFile(path, d));
    DocumentPtr reopened = LoadLayoutFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->AutoMode, c.mode);
    PrinterSettings fresh;
    ASSERT_TRUE(PrinterSettingsLoad(*reopened, fresh, reopened->PrinterName));
    ASSERT_EQ(PrintDocument(*reopened, fresh), PrintResult::Printed) << Messages();
    const std::vector<ReceivedJob> jobs = NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Attributes.at("print-quality"), c.quality) << "mode " << c.mode;
  }
  // Only the config folder is restored; XDG_CACHE_HOME is set again by each test's SetUp.
  unsetenv("XDG_CONFIG_HOME");
}

TEST_F(PrintJobTest, RecommendedPrinterProfileIsTheMediaTypes) {
  TL_REQUIRE_SUITE_PRINTER();
  // The printer names Glossy_Photo.icc for its glossy paper; the colour
  // folder has it.
  TempFolder colors;
  ProfilePlaces places = DefaultProfilePlaces();
  // The temporary folder is searched before the default colour folders while `scope` lives.
  places.ColorFolders.insert(places.ColorFolders.begin(), colors.Path());
  const ScopedProfilePlaces scope(places);
  const ProfilePtr glossy(cmsCreate_sRGBProfile());
  // An sRGB profile saved under the file name the printer recommends for its glossy paper; only
  // the name and place matter here.
  ASSERT_TRUE(cmsSaveProfileToFile(glossy.get(), colors.File("Glossy_Photo.icc").c_str()));

  LayoutDocument& d = *document_;
  d.OutputPrinterControls = kByApplication;
  d.OutputPrinterProfileState = 0;  // "Recommended by ORVEX"
  d.MediaTypeID = 3;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(d, settings, printer_->Uri()));
  // Loading the settings takes the recommended profile for the media type.
  EXPECT_EQ(d.OutputPrinterProfile, "Glossy_Photo.icc");
  // A stale name is put back on purpose: the job must still select the recommended profile's full
  // path when it begins.
  d.OutputPrinterProfile = "left over from another printer.icc";
  PrintJob job;
  ASSERT_TRUE(PreparePrintJob(d, settings, job));
  BeginPrintJob(d, job);
  EXPECT_EQ(job.Device->ColorSpace.ProfilePath, colors.File("Glossy_Photo.icc"));
  EndPrintJob(d, job);

  // A chosen profile stays chosen; plain paper recommends none.
  d.OutputPrinterProfileState = 2;
  d.OutputPrinterProfile = "chosen.icc";
  TakeRecommendedProfile(d, settings);
  EXPECT_EQ(d.OutputPrinterProfile, "chosen.icc");
  d.OutputPrinterProfileState = 0;
  d.MediaTypeID = kMediaPlain;
  TakeRecommendedProfile(d, settings);
  EXPECT_TRUE(d.OutputPrinterProfile.empty());
}

TEST_F(PrintJobTest, CancelBetweenPagesSendsNothing) {
  TL_REQUIRE_SUITE_PRINTER();
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));
  ASSERT_EQ(document_->PageNumber, 2);
  PrintOptions options;
  // Continue is asked before each page. Refusing page 2 of 2 cancels after the first page has been
  // drawn but before anything is sent.
  options.Continue = [](int32_t page) { return page < 2; };
  EXPECT_EQ(PrintDocument(*document_, settings, options), PrintResult::Cancelled);
  EXPECT_TRUE(NewJobs().empty());
  EXPECT_EQ(view_.page, 1);
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(PrintJobTest, VanishedPrinterLeavesTheDocumentAsItWas) {
  if (!IppPrinter::Available()) GTEST_SKIP() << kNoIppPrinter;
  IppPrinter gone;
  ASSERT_TRUE(gone.Start(PhotoPrinterAttributes(), "Vanishing Printer"));
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, gone.Uri()));

  const int16_t pages = document_->PageNumber;
  const LRect printable = document_->PrintableRect;
  PrintOptions options;
  // The printer stops after the job has been prepared, so the failure comes when the job is sent.
  // Exactly one message must result.
  options.Continue = [&](int32_t page) {  // prepared; gone before the job is sent
    if (page == 1) gone.Stop();
    return true;
  };
  EXPECT_EQ(PrintDocument(*document_, settings, options), PrintResult::Failed);
  EXPECT_EQ(sink_.shown.size(), 1u);
  EXPECT_TRUE(ShowedFor(kPrinterUnreachable, gone.Uri())) << Messages();
  EXPECT_EQ(document_->PageNumber, pages);
  EXPECT_EQ(document_->PrintableRect.bottom, printable.bottom);
  EXPECT_EQ(view_.page, 1);
  EXPECT_EQ(SpoolFilesLeft(), 0);
}

TEST_F(PrintJobTest, RefusedDocumentIsCancelledOnThePrinter) {
  if (!IppPrinter::Available()) GTEST_SKIP() << kNoIppPrinter;
  // A printer that takes raster only: the PDF is refused after the job was made.
  std::string attributes = PhotoPrinterAttributes();
  // Both lines must be in the attribute text. If one were not, find would return npos and erase
  // would throw std::out_of_range.
  for (const char* line : {"ATTR mimeMediaType document-format-supported application/pdf,application/octet-stream\n",
                           "ATTR mimeMediaType document-format-default application/pdf\n"})
    attributes.erase(attributes.find(line), std::string(line).size());
  IppPrinter raster;
  ASSERT_TRUE(raster.Start(attributes, "Raster Printer"));
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, raster.Uri()));
  EXPECT_FALSE(settings.Extension->Caps.AcceptsPdf);

  EXPECT_EQ(PrintDocument(*document_, settings), PrintResult::Failed);
  EXPECT_TRUE(ShowedFor(kJobRefused, raster.Uri())) << Messages();
  // Refused jobs must be cancelled on the printer, not left to complete. The loop passes when no
  // job reached the printer at all.
  for (const ReceivedJob& job : raster.Jobs()) EXPECT_NE(job.Attributes.at("job-state"), "completed");
}

TEST_F(PrintJobTest, PdfFileDestinationWritesTheFile) {
  TempFolder folder;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, PdfFilePrinterName()));
  PrintOptions options;
  options.PdfPath = folder.File("sheet.pdf");
  ASSERT_EQ(PrintDocument(*document_, settings, options), PrintResult::Printed);
  const PdfPages pdf = ReadPdf(options.PdfPath);
  EXPECT_EQ(pdf.Pages, 2);
  EXPECT_NEAR(pdf.Width, MillimetresToPoints(210), 1);
  EXPECT_EQ(view_.page, 1);
}

// Prints with files not allowed to grow beyond 2 KiB, as on a full disk.
PrintResult PrintOnFullDisk(LayoutDocument& document, PrinterSettings& settings, const PrintOptions& options) {
  // Lowers the soft limit on file size to 2 << 10 = 2048 bytes. SIGXFSZ is ignored so that a write
  // past the limit fails instead of ending the test process. Both the limit and the handler are
  // restored afterwards, even when printing fails.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 2 << 10;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const PrintResult result = PrintDocument(document, settings, options);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  return result;
}

TEST_F(PrintJobTest, FullDiskKeepsTheEarlierPdf) {
  TempFolder folder;
  const std::string path = folder.File("sheet.pdf");
  // The earlier file must survive a failed write, and no "<path>.part" file may be left behind.
  std::ofstream(path) << "the earlier file";
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, PdfFilePrinterName()));
  PrintOptions options;
  options.PdfPath = path;

  EXPECT_EQ(PrintOnFullDisk(*document_, settings, options), PrintResult::Failed);
  EXPECT_TRUE(ShowedFor(kPdfNotWritten, path)) << Messages();
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "the earlier file");
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_EQ(view_.page, 1);
}

TEST_F(PrintJobTest, FullDiskSendsNoJob) {
  TL_REQUIRE_SUITE_PRINTER();
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, printer_->Uri()));
  EXPECT_EQ(PrintOnFullDisk(*document_, settings, {}), PrintResult::Failed);
  ASSERT_EQ(sink_.shown.size(), 1u);
  // Only the first 30 characters of the filled template are compared, as a prefix of the one
  // message shown.
  EXPECT_EQ(sink_.shown[0].text.rfind(StringWith(kJobNotWritten, {CacheFolder()}).substr(0, 30), 0), 0u)
      << Messages();
  EXPECT_TRUE(NewJobs().empty());
  EXPECT_EQ(SpoolFilesLeft(), 0);
  EXPECT_EQ(view_.page, 1);
}

TEST_F(PrintJobTest, JobSelectsThePrinterColourSpaceAndGivesItBack) {
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, PdfFilePrinterName()));
  document_->OutputPrinterControls = kByPrinterDriver;
  PrintJob job;
  ASSERT_TRUE(PreparePrintJob(*document_, settings, job));
  // With driver control the program does not match colours itself, so no calibration option is
  // set.
  EXPECT_EQ(DeviceOption(*job.Device, "cm-calibration"), "");
  BeginPrintJob(*document_, job);
  EXPECT_FALSE(job.Device->ColorSpace.ProfilePath.empty());
  EXPECT_EQ(job.Device->ColorSpace.Intent, kGamutImages);
  // Showing a page while the job runs must not move the view the user sees.
  ShowPrintingPage(*document_, 2);
  EXPECT_EQ(view_.page, 1);
  EndPrintJob(*document_, job);
  // Ending the job gives the colour space back without a printer profile.
  EXPECT_TRUE(job.Device->ColorSpace.ProfilePath.empty());
  EXPECT_EQ(view_.page, 1);

  // Pixels the program matched itself are not matched again.
  document_->OutputPrinterControls = kByApplication;
  PrintJob matched;
  ASSERT_TRUE(PreparePrintJob(*document_, settings, matched));
  EXPECT_EQ(DeviceOption(*matched.Device, "cm-calibration"), "true");
}

// Collects each status text in order, so the quick print's status steps can be compared.
struct StatusRecord final : StatusLine {
  std::vector<std::string> texts;
  void ShowStatus(std::string_view text) override { texts.emplace_back(text); }
};

// Printing takes the images brought in for quick print out again; Cancel at
// the question keeps them.
TEST_F(PrintJobTest, QuickPrintTakesTheImportedImagesOutAgainAndCancelKeepsThem) {
  TempFolder folder;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*document_, settings, PdfFilePrinterName()));
  fixtures::CountingEditServices services;
  PrintOptions options;
  options.PdfPath = folder.File("quick.pdf");

  // IsImage counts as 0 or 1 for each object in the document.
  const auto imageCount = [&] {
    int images = 0;
    for (const LayoutObject* object : document_->Objects) images += IsImage(object);
    return images;
  };
  // Two rounds. The first starts with 2 images, adds one to make 3, and Cancel keeps 3. The second
  // starts from those 3, adds one to make 4, and OK prints and takes the new one out again,
  // leaving 3.
  for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
    const int before = imageCount();
    // Recording the undo step before placing marks the picture as brought in for quick print, so
    // printing can take it out again.
    ASSERT_TRUE(UndoRecord(*document_, kUndoGetImages));
    PlacePicture(*document_, Sample("tower_tall.jpg"), {2200, 200, 2800, 1500});
    sink_.answer = answer;
    StatusRecord status;
    const PrintResult result = QuickPrint(*document_, settings, true, &status, services, options);
    EXPECT_TRUE(sink_.Showed(kQuickPrintAsk));
    const bool kept = answer == MessageAnswer::Cancel;
    EXPECT_EQ(imageCount(), before + (kept ? 1 : 0)) << "after the answer " << int(answer);
    if (kept) {
      EXPECT_EQ(result, PrintResult::NotStarted);
      EXPECT_TRUE(status.texts.empty());
      EXPECT_FALSE(std::filesystem::exists(options.PdfPath));
    } else {
      EXPECT_EQ(result, PrintResult::Printed);
      EXPECT_EQ(status.texts, (std::vector<std::string>{"Quick Print Executing", "Quick Print Enabled"}));
      EXPECT_EQ(ReadPdf(options.PdfPath).Pages, 2);
    }
  }
}

}  // namespace
}  // namespace tl::test
