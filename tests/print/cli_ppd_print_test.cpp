// tessaline-cli printers and print on the Gutenprint queues of the tests'
// own CUPS server, as a user runs them: the driver's own names listed, the
// print settings named on the command line reaching the driver, and
// values or papers the printer lacks refused with nothing sent.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "persistence/layout_writer.h"
#include "render/gui_application.h"
#include "tests/document/document_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/print/cups_server.h"
#include "tests/print/ppd_job_helpers.h"

namespace tl::test {
namespace {

class CliPpdPrintTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { application_ = EnsureGuiApplication().release(); }

  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    server_ = SuiteCupsServer();
    const char* binary = std::getenv("TL_BINARY_DIR");
    ASSERT_NE(binary, nullptr) << "TL_BINARY_DIR is not set";
    cli_ = std::string(binary) + "/bin/tessaline-cli";
  }

  // A layout (one blank page) made for `queue` on the paper of this size.
  std::string Layout(const std::string& queue, double width, double length) {
    DocumentPtr d = fixtures::NewDocument();
    PrinterSettings settings;
    EXPECT_TRUE(PrinterSettingsLoad(*d, settings, queue)) << queue;
    EXPECT_TRUE(settings.Extension && ChoosePaper(*d, settings, width, length)) << width << " x " << length;
    d->PrinterName = queue;
    const std::string path = folder_.File(queue + ".qlf");
    EXPECT_TRUE(SaveLayoutFile(path, *d));
    return path;
  }

  CliRun Cli(const std::string& arguments) const { return RunCli(cli_, folder_.Path(), arguments); }

  // Prints with these arguments; the job as the driver read it, cancelled
  // then. Id 0 when nothing reached the server.
  DriverJob PrintAndRead(const std::string& arguments, CliRun& run) {
    const int before = server_->LastJobId();
    run = Cli("print " + arguments);
    DriverJob job;
    const int id = server_->LastJobId();
    if (id <= before) return job;
    EXPECT_TRUE(server_->WaitForDriver(id, job));
    server_->Cancel(id);
    job.Id = id;
    return job;
  }

  static QGuiApplication* application_;
  CupsServer* server_ = nullptr;
  TempFolder folder_;
  std::string cli_;
};
QGuiApplication* CliPpdPrintTest::application_ = nullptr;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Sources appeared as "Velvet" and "Matte", media types as IPP keywords,
// and no paper said whether it can be borderless.
TEST_F(CliPpdPrintTest, PrintersListsTheDriversNamesAndBorderlessPapers) {
  const CliRun json = Cli(std::string("printers --json --printer ") + kRollQueue);
  ASSERT_EQ(json.Status, 0) << json.Output;
  for (const char* fact : {"\"name\":\"Manual Sheet Guide\"", "\"name\":\"Manual Feed (Front)\"",
                           "\"name\":\"Roll Feed\"", "\"name\":\"Premium Glossy Photo Paper\"",
                           "\"name\":\"Photo Quality Glossy Paper\"", "\"name\":\"Glossy Film\"", "\"name\":\"8x12\"",
                           "\"name\":\"A3+\"", "\"borderless\":true", "\"borderless\":false"})
    EXPECT_TRUE(Has(json.Output, fact)) << fact;
  EXPECT_FALSE(Has(json.Output, "\"name\":\"Velvet\"")) << "the driver's keyword shown as a name";

  const CliRun text = Cli("printers");
  ASSERT_EQ(text.Status, 0) << text.Output;
  for (const char* queue : {kRollQueue, kSheetQueue, kCanonQueue, kEverywhereQueue, "PDF file"})
    EXPECT_TRUE(Has(text.Output, std::string(queue) + "\n")) << queue << " not listed";
  for (const char* fact : {"Photo Paper Pro II", "Front tray", ", borderless", "Qualities (--quality): "})
    EXPECT_TRUE(Has(text.Output, fact)) << fact;
}

// The command line could set no print setting at all.
TEST_F(CliPpdPrintTest, PrintTakesEachSettingByItsListedName) {
  const std::string layout = Layout(kRollQueue, 595, 842);
  CliRun run;
  const DriverJob job = PrintAndRead(layout + " --printer " + kRollQueue +
                                         " --paper 4x6 --media 'Premium Glossy Photo Paper'"
                                         " --source 'Manual Sheet Guide' --quality Photo --borderless --mono"
                                         " --copies 3",
                                     run);
  ASSERT_EQ(run.Status, 0) << run.Output;
  ASSERT_NE(job.Id, 0) << "nothing sent";
  EXPECT_NEAR(job.PageWidth, 288, kPointTolerance);
  EXPECT_NEAR(job.PageHeight, 432, kPointTolerance);
  EXPECT_EQ(Setting(job, "MediaType"), "GlossyPhoto");
  EXPECT_EQ(Setting(job, "InputSlot"), "Velvet");
  EXPECT_EQ(Setting(job, "FullBleed"), "1");
  EXPECT_NE(Setting(job, "PrintingMode"), "Color");
  EXPECT_EQ(job.Copies, 3);

  CliRun speedRun;
  const DriverJob speed = PrintAndRead(layout + " --printer " + kRollQueue + " --paper 4x6 --quality Speed", speedRun);
  ASSERT_EQ(speedRun.Status, 0) << speedRun.Output;
  EXPECT_NE(Setting(job, "Quality") + Setting(job, "Resolution"), Setting(speed, "Quality") + Setting(speed, "Resolution"))
      << "Photo and Speed reached the driver alike";
  EXPECT_EQ(Setting(speed, "PrintingMode"), "Color");
  EXPECT_EQ(Setting(speed, "FullBleed"), "0");
  EXPECT_EQ(speed.Copies, 1);

  CliRun canonRun;
  const DriverJob canon = PrintAndRead(layout + " --printer " + kCanonQueue +
                                           " --paper 4x6 --source 'Front tray' --media 'Photo Paper Pro II'",
                                       canonRun);
  ASSERT_EQ(canonRun.Status, 0) << canonRun.Output;
  EXPECT_EQ(Setting(canon, "InputSlot"), "Front");
  EXPECT_EQ(Setting(canon, "MediaType"), "PhotoPro2");
}

struct ListedQuality {
  std::string Name;
  std::string Keyword;
};

// The driver's own quality choices of `printers --json` for one printer.
std::vector<ListedQuality> DriverQualities(const std::string& json) {
  std::vector<ListedQuality> listed;
  const size_t start = json.find("\"driverQualities\":[");
  if (start == std::string::npos) return listed;
  const size_t end = json.find(']', start);
  const auto field = [](const std::string& object, const std::string& key) {
    const size_t at = object.find("\"" + key + "\":\"");
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size() + 4;
    return object.substr(from, object.find('"', from) - from);
  };
  for (size_t open = json.find('{', start); open < end; open = json.find('{', open + 1)) {
    const std::string object = json.substr(open, json.find('}', open) - open);
    listed.push_back({field(object, "name"), field(object, "keyword")});
  }
  return listed;
}

class CliDriverQualityTest : public CliPpdPrintTest, public testing::WithParamInterface<PpdQueue> {};

// Draft was not offered, and no quality of the driver could be chosen:
// every one listed, by the driver's own name, reaches the driver as that
// choice.
TEST_P(CliDriverQualityTest, EveryQualityOfTheDriverReachesIt) {
  const std::string queue = GetParam().Name;
  const CliRun json = Cli("printers --json --printer " + queue);
  ASSERT_EQ(json.Status, 0) << json.Output;
  const std::vector<ListedQuality> qualities = DriverQualities(json.Output);
  ASSERT_GE(qualities.size(), 2u) << "the driver's qualities are not listed: " << json.Output;
  const PpdFacts ppd = ReadPpd(server_->PpdFile(queue));
  const std::string layout = Layout(queue, 288, 432);
  for (const ListedQuality& quality : qualities) {
    SCOPED_TRACE(quality.Name);
    const PpdChoice* stp = ppd.Find("StpQuality", quality.Keyword);
    const PpdChoice* resolution = ppd.Find("Resolution", quality.Keyword);
    ASSERT_TRUE(stp || resolution) << quality.Keyword << " is none of the driver's choices";
    EXPECT_EQ(quality.Name, stp ? stp->Text : resolution->Text) << "not the driver's own name";
    CliRun run;
    const DriverJob job = PrintAndRead(layout + " --printer " + queue + " --quality '" + quality.Name + "'", run);
    ASSERT_EQ(run.Status, 0) << run.Output;
    const auto option = job.Options.find(stp ? "StpQuality" : "Resolution");
    ASSERT_NE(option, job.Options.end()) << "the choice did not reach the filter";
    EXPECT_EQ(option->second, quality.Keyword);
    // Gutenprint names its resolutions in its own words; its qualities by the PPD's.
    if (stp) {
      EXPECT_EQ(Setting(job, "Quality"), quality.Keyword);
    } else {
      EXPECT_NE(Setting(job, "Resolution"), "None");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gutenprint, CliDriverQualityTest, testing::ValuesIn(PpdQueues()),
                         [](const testing::TestParamInfo<PpdQueue>& info) { return std::string(info.param.Name); });

// A value the printer lacks: a clear message naming it, non-zero exit,
// nothing sent.
TEST_F(CliPpdPrintTest, ValueThePrinterLacksIsRefusedAndNothingSent) {
  const std::string layout = Layout(kRollQueue, 288, 432);
  const struct {
    const char* arguments;
    const char* named;  // what the message names
    int status;
  } cases[] = {
      {"--printer Epson_R2400 --paper 'No Such Paper'", "No Such Paper", 1},
      {"--printer Epson_R2400 --media 'Photographic Glossy'", "Photographic Glossy", 1},
      {"--printer Epson_R2400 --source Velvet2", "Velvet2", 1},
      {"--printer Epson_R2400 --quality Finest", "Finest", 1},
      {"--printer Epson_P50 --paper A3", "A3", 1},
      {"--printer Canon_Pro9000 --source 'Manual Sheet Guide'", "Manual Sheet Guide", 1},
      {"--printer Epson_R2400 --color --mono", "--color", 2},
      {"--printer Epson_R2400 --paper", "--paper", 2},
      {"--printer Epson_R2400 --copies 0", "--copies", 2},
      {"--printer Epson_R2400 --copies many", "--copies", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    CliRun run;
    const DriverJob job = PrintAndRead(layout + " " + c.arguments, run);
    EXPECT_EQ(run.Status, c.status) << run.Output;
    EXPECT_TRUE(Has(run.Output, c.named)) << run.Output;
    EXPECT_EQ(job.Id, 0) << "a job was sent";
  }
}

// A layout's paper that the printer lacks printed as A4 with exit 0.
TEST_F(CliPpdPrintTest, LayoutsPaperThePrinterLacksIsRefused) {
  const std::string layout = Layout(kRollQueue, 842, 1191);  // A3
  CliRun run;
  const DriverJob job = PrintAndRead(layout + " --printer " + kSheetQueue, run);
  EXPECT_NE(run.Status, 0) << run.Output;
  EXPECT_TRUE(Has(run.Output, "A3")) << "the message does not name the paper: " << run.Output;
  EXPECT_TRUE(Has(run.Output, kSheetQueue)) << "the message does not name the printer: " << run.Output;
  EXPECT_EQ(job.Id, 0) << "a job was sent";
}

}  // namespace
}  // namespace tl::test
