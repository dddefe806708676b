// Whole print jobs on real Gutenprint PPD queues and the IPP Everywhere
// queue of the tests' own CUPS server: what the program's print path sent,
// what reached the filters and what the driver made of it (its quality,
// media type, page size, printable area, full bleed and colour correction,
// read from the server's log). Pages are small and jobs are cancelled once
// the driver has read its settings, so no job rasterises at photo quality.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <functional>

#include "document/layout_document.h"
#include "print/driver_items.h"
#include "print/printer_settings.h"
#include "render/gui_application.h"
#include "render/print_document.h"
#include "tests/document/document_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/print/cups_server.h"
#include "tests/print/ppd_job_helpers.h"

namespace tl::test {
namespace {

using fixtures::RecordingSink;

struct Printed {
  PrintResult Result = PrintResult::NotStarted;
  DriverJob Job;         // Id 0: nothing reached the server
  std::string Document;  // the PDF the server received
  std::string Messages;
};

using Configure = std::function<bool(LayoutDocument&, PrinterSettings&)>;

class PpdPrintTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { application_ = EnsureGuiApplication().release(); }

  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    server_ = SuiteCupsServer();
    setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
  }

  // A fresh layout opened for `queue` and set up by `configure`, printed
  // through the program's print path. The job is cancelled once the
  // driver has read its first page unless `finish`.
  Printed Print(const std::string& queue, const Configure& configure, bool finish = false) {
    Printed out;
    DocumentPtr d = fixtures::NewDocument();
    PrinterSettings settings;
    if (!PrinterSettingsLoad(*d, settings, queue)) {
      ADD_FAILURE() << queue << " did not open";
      return out;
    }
    if (!configure(*d, settings)) {
      ADD_FAILURE() << "the layout could not be set up for " << queue;
      return out;
    }
    RecordingSink sink;
    ScopedMessageSink scope(&sink);
    const int before = server_->LastJobId();
    out.Result = PrintDocument(*d, settings);
    for (const auto& shown : sink.shown) out.Messages += shown.text + "\n";
    const int job = server_->LastJobId();
    if (job <= before) return out;
    EXPECT_TRUE(server_->WaitForDriver(job, out.Job)) << "the driver did not read job " << job;
    if (finish) {
      EXPECT_TRUE(server_->WaitForEnd(job));
    } else {
      server_->Cancel(job);
    }
    out.Job.Id = job;
    out.Document = server_->JobDocument(job);
    return out;
  }

  static Configure Paper(double width, double length, const Configure& more = {}) {
    return [=](LayoutDocument& d, PrinterSettings& s) {
      return ChoosePaper(d, s, width, length) && (!more || more(d, s));
    };
  }

  static QGuiApplication* application_;
  CupsServer* server_ = nullptr;
  TempFolder cache_;
};
QGuiApplication* PpdPrintTest::application_ = nullptr;

constexpr double k4x6[] = {288, 432};
constexpr double kA4[] = {595, 842};

std::string QualityOf(const DriverJob& job) {
  return "Quality " + Setting(job, "Quality") + ", Resolution " + Setting(job, "Resolution") + ", " +
         (job.PageData.count("HWResolution") ? job.PageData.at("HWResolution") : "-") + " dpi";
}

// "Photo" went out as print-quality=5, which these PPDs do not have, so
// every print was made at the driver's default quality.
TEST_F(PpdPrintTest, PrintModesReachEachDriversQualityChoices) {
  for (const PpdQueue& queue : PpdQueues()) {
    SCOPED_TRACE(queue.Name);
    const auto withMode = [&](int16_t mode) {
      return Print(queue.Name, Paper(k4x6[0], k4x6[1], [mode](LayoutDocument& d, PrinterSettings&) {
                     d.AutoMode = mode;
                     return true;
                   }));
    };
    const Printed plain = withMode(0), photo = withMode(kModePhoto), speed = withMode(kModeSpeed);
    ASSERT_EQ(photo.Result, PrintResult::Printed) << photo.Messages;
    ASSERT_EQ(speed.Result, PrintResult::Printed) << speed.Messages;
    const std::string p = QualityOf(photo.Job), s = QualityOf(speed.Job), n = QualityOf(plain.Job);
    EXPECT_NE(p, n) << "Photo printed at the driver's default: " << p;
    EXPECT_NE(p, s) << "Photo and Speed reached the driver alike: " << p;
    EXPECT_EQ(photo.Job.Options.count("cupsPrintQuality"), 0u) << "a quality this PPD does not have was sent";
  }
}

// CUPS mapped several PPD media types to one IPP keyword and back to the
// first of them: three glossy papers all printed as the glossy film.
TEST_F(PpdPrintTest, GlossyPapersReachTheDriverDistinctly) {
  const struct {
    const char* queue;
    const char* mediaType;  // the PPD's choice
  } cases[] = {
      {kRollQueue, "GlossyPhoto"},  {kRollQueue, "GlossyPaper"},  {kRollQueue, "GlossyFilm"},
      {kSheetQueue, "GlossyPhoto"}, {kSheetQueue, "UltraGlossyPhoto"}, {kSheetQueue, "GlossyPaper"},
      {kCanonQueue, "PhotoPro2"},   {kCanonQueue, "GlossyPaper"},  {kCanonQueue, "PhotoPlusGloss2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + " " + c.mediaType);
    const PpdFacts ppd = ReadPpd(server_->PpdFile(c.queue));
    const PpdChoice* choice = ppd.Find("MediaType", c.mediaType);
    ASSERT_NE(choice, nullptr) << "the PPD has no such media type";
    const Printed printed = Print(c.queue, Paper(k4x6[0], k4x6[1], [&](LayoutDocument& d, PrinterSettings& s) {
                                    d.MediaTypeID = MediaTypeNamed(*s.Extension, choice->Text);
                                    EXPECT_NE(d.MediaTypeID, 0) << "\"" << choice->Text << "\" is not listed";
                                    return d.MediaTypeID != 0;
                                  }));
    ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
    EXPECT_EQ(Setting(printed.Job, "MediaType"), c.mediaType);
  }
}

// The driver's default shrink-to-fit squeezed bordered pages (an A4 page
// came out 577 of 595 points wide), and borderless was never set.
TEST_F(PpdPrintTest, BorderedA4AndBorderless4x6PrintAtFullSize) {
  const struct {
    const double* size;
    int32_t area;  // 0 standard, 1 maximum (borderless)
  } cases[] = {{kA4, 0}, {k4x6, 1}};
  for (const PpdQueue& queue : PpdQueues()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(queue.Name) + (c.area ? " borderless 4x6" : " bordered A4"));
      const Printed printed = Print(queue.Name, Paper(c.size[0], c.size[1], [&](LayoutDocument& d, PrinterSettings&) {
                                      d.PrintableArea = int16_t(c.area);
                                      return true;
                                    }));
      ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
      const DriverJob& job = printed.Job;
      const PdfPages pdf = ReadPdf(printed.Document);
      EXPECT_NEAR(pdf.Width, c.size[0], kPointTolerance) << "the page sent";
      EXPECT_NEAR(pdf.Height, c.size[1], kPointTolerance) << "the page sent";
      EXPECT_NEAR(job.PageWidth, c.size[0], kPointTolerance) << "the driver's page";
      EXPECT_NEAR(job.PageHeight, c.size[1], kPointTolerance) << "the driver's page";
      EXPECT_FALSE(job.Shrink) << "the driver shrinks the page into " << job.Width << " x " << job.Height;
      if (c.area == 1) {
        EXPECT_EQ(Setting(job, "FullBleed"), "1");
        EXPECT_NEAR(job.Width, c.size[0], kPointTolerance) << "borderless printed within margins";
        EXPECT_NEAR(job.Height, c.size[1], kPointTolerance) << "borderless printed within margins";
      } else {
        EXPECT_EQ(Setting(job, "FullBleed"), "0");
      }
    }
  }
}

// The layout's page and margins follow the area the driver really prints.
TEST_F(PpdPrintTest, LayoutMarginsAreTheDriversPrintableArea) {
  for (const PpdQueue& queue : PpdQueues()) {
    SCOPED_TRACE(queue.Name);
    LRect margins{};
    const Printed printed = Print(queue.Name, Paper(kA4[0], kA4[1], [&](LayoutDocument& d, PrinterSettings&) {
                                    margins = d.PrinterMargins;
                                    return true;
                                  }));
    ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
    const DriverJob& job = printed.Job;
    // Within 1 mm: the driver counts in points, the layout in 1/360 inch.
    const double mm = 360 / 25.4;
    EXPECT_NEAR(margins.left, job.Left * kLayoutPerPoint, mm);
    EXPECT_NEAR(margins.top, job.Top * kLayoutPerPoint, mm);
    EXPECT_NEAR(margins.right, (job.PageWidth - job.Left - job.Width) * kLayoutPerPoint, mm);
    EXPECT_NEAR(margins.bottom, (job.PageHeight - job.Top - job.Height) * kLayoutPerPoint, mm);
  }
}

// "By Application" converted to the printer profile and the driver
// corrected the colours again.
TEST_F(PpdPrintTest, ByApplicationTurnsTheDriversColourCorrectionOff) {
  for (const PpdQueue& queue : PpdQueues()) {
    for (const int16_t controls : {kByApplication, kByPrinterDriver}) {
      SCOPED_TRACE(std::string(queue.Name) + (controls == kByApplication ? " by application" : " by driver"));
      const Printed printed = Print(queue.Name, Paper(k4x6[0], k4x6[1], [&](LayoutDocument& d, PrinterSettings&) {
                                      d.OutputPrinterControls = controls;
                                      return true;
                                    }));
      ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
      const std::string correction = Setting(printed.Job, "ColorCorrection");
      const bool uncorrected = correction == "Uncorrected" || correction == "Raw";
      EXPECT_EQ(uncorrected, controls == kByApplication) << "the driver's colour correction: " << correction;
    }
  }
}

// A paper the printer does not offer fell back to A4 silently, exit 0.
TEST_F(PpdPrintTest, PaperThePrinterLacksIsRefusedWithAMessage) {
  const struct {
    const char* madeFor;
    const char* printedOn;
    double width, length;
  } cases[] = {
      {kRollQueue, kSheetQueue, 842, 1191},  // A3: the P50 takes sheets up to Letter width
      {kRollQueue, kEverywhereQueue, 288, 432},  // 4x6: the IPP printer has none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.madeFor) + " to " + c.printedOn);
    DocumentPtr d = fixtures::NewDocument();
    PrinterSettings made;
    ASSERT_TRUE(PrinterSettingsLoad(*d, made, c.madeFor));
    ASSERT_TRUE(ChoosePaper(*d, made, c.width, c.length));
    const std::string paperName = d->PaperSize;
    const int16_t paperId = d->PaperSizeID;
    RecordingSink sink;
    ScopedMessageSink scope(&sink);
    const int before = server_->LastJobId();
    PrinterSettings other;
    const bool opened = PrinterSettingsLoad(*d, other, c.printedOn);
    if (opened) {
      EXPECT_NE(PrintDocument(*d, other), PrintResult::Printed);
    }
    EXPECT_EQ(server_->LastJobId(), before) << "a job was sent";
    EXPECT_EQ(d->PaperSizeID, paperId) << "the paper was replaced";
    std::string messages;
    for (const auto& shown : sink.shown) messages += shown.text + "\n";
    EXPECT_NE(messages.find(paperName), std::string::npos) << "no message names the paper: " << messages;
    EXPECT_NE(messages.find(c.printedOn), std::string::npos) << "no message names the printer: " << messages;
  }
}

// A photo size keeps its paper when the layout goes to another printer.
TEST_F(PpdPrintTest, PhotoSizeCarriesOverToAnotherPrinter) {
  DocumentPtr d = fixtures::NewDocument();
  PrinterSettings made;
  ASSERT_TRUE(PrinterSettingsLoad(*d, made, kRollQueue));
  ASSERT_TRUE(ChoosePaper(*d, made, 360, 504));  // 5x7
  const Printed printed = Print(kCanonQueue, [&](LayoutDocument& fresh, PrinterSettings&) {
    fresh.PaperSizeID = d->PaperSizeID;
    fresh.PaperWidth = d->PaperWidth;
    fresh.PaperLength = d->PaperLength;
    fresh.PaperSize = d->PaperSize;
    return true;
  });
  ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
  EXPECT_NEAR(printed.Job.PageWidth, 360, kPointTolerance);
  EXPECT_NEAR(printed.Job.PageHeight, 504, kPointTolerance);
}

// Banners on the roll went out as sheet-size slices (four A4 pages, the
// last mostly blank) instead of one page of the banner's length.
TEST_F(PpdPrintTest, OneMetreBannerIsOnePageOnTheRoll) {
  const double metre = 1000 / 25.4 * 72;  // points
  const auto banner = [](LayoutDocument& d, PrinterSettings& s) {
    if (!ChoosePaper(d, s, k4x6[0], k4x6[1])) return false;
    d.Banner = 1;
    d.PageHeight = TenthMillimetresToLayout(10000);
    ApplyPaperFields(d);
    return true;
  };
  const Printed printed = Print(kRollQueue, banner);
  ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
  const PdfPages pdf = ReadPdf(printed.Document);
  EXPECT_EQ(pdf.Pages, 1);
  EXPECT_NEAR(pdf.Height, metre, 3);
  EXPECT_NEAR(printed.Job.PageHeight, metre, 3) << "the driver's page";
  EXPECT_EQ(Setting(printed.Job, "InputSlot"), "Roll");

  // Without a roll feed a banner is refused and nothing is sent.
  const Printed sheets = Print(kSheetQueue, banner);
  EXPECT_NE(sheets.Result, PrintResult::Printed);
  EXPECT_EQ(sheets.Job.Id, 0);
}

// The IPP Everywhere queue keeps the IPP attributes it understands.
TEST_F(PpdPrintTest, EverywhereQueueGetsTheIppQualityAndMedia) {
  const Printed printed = Print(
      kEverywhereQueue,
      Paper(kA4[0], kA4[1],
            [](LayoutDocument& d, PrinterSettings&) {
              d.AutoMode = kModePhoto;
              return true;
            }),
      true);
  ASSERT_EQ(printed.Result, PrintResult::Printed) << printed.Messages;
  const std::vector<ReceivedJob> jobs = server_->Everywhere()->Jobs();
  ASSERT_FALSE(jobs.empty()) << "nothing reached the IPP printer";
  EXPECT_EQ(jobs.back().Attributes.at("print-quality"), "high");
  EXPECT_EQ(jobs.back().Attributes.at("print-color-mode"), "color");
  EXPECT_NE(jobs.back().Attributes.at("media-col").find("x-dimension=21000 y-dimension=29700"), std::string::npos);
}

}  // namespace
}  // namespace tl::test
