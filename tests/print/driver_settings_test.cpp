// "Printer Driver Settings" on the tests' CUPS server: a Gutenprint PPD
// queue shows every option of its PPD (but those Print Preferences sets)
// with the driver's texts, grouped as the PPD groups them; OK keeps the
// choices in the layout's driver options, the quality as Print
// Preferences shows it, and a job hands them to the driver's filter. A
// constrained PPD refuses clashing choices and keeps nothing; an IPP
// queue only shows its attributes and the PDF file offers none.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "document/layout_document.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "print/driver_settings.h"
#include "print/pdf_destination.h"
#include "print/print_device.h"
#include "print/print_preferences.h"
#include "print/printer_settings.h"
#include "render/gui_application.h"
#include "render/print_document.h"
#include "tests/document/document_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/print/cups_server.h"

namespace tl::test {
namespace {

using fixtures::RecordingSink;

// Searches the rows by option keyword and returns the first match, or null when the queue has no
// row for it. The tests use this both to find a row and to prove that an option is absent.
const DriverSettingRow* RowOf(const std::vector<DriverSettingRow>& rows, const std::string& option) {
  for (const DriverSettingRow& row : rows)
    if (row.Option == option) return &row;
  return nullptr;
}

// Gives the keyword of the row's current choice, or "-" when the row is missing or its Current
// index is past the end of Choices. A failed comparison then shows a readable value instead of
// indexing out of range.
std::string CurrentOf(const std::vector<DriverSettingRow>& rows, const std::string& option) {
  const DriverSettingRow* row = RowOf(rows, option);
  return row && row->Current < row->Choices.size() ? row->Choices[row->Current].first : std::string("-");
}

// Every row as OK would send it when nothing was touched, with the changes.
std::vector<DriverSetting> Picked(const std::vector<DriverSettingRow>& rows, const std::vector<DriverSetting>& changes) {
  // Each row starts from its current choice, and any change naming the same option overwrites it.
  // A later change for the same option wins, and changes for options without a row are dropped, so
  // the result has exactly one entry per row, in row order.
  std::vector<DriverSetting> picked;
  for (const DriverSettingRow& row : rows) {
    std::string choice = row.Choices[row.Current].first;
    for (const auto& [option, changed] : changes)
      if (option == row.Option) choice = changed;
    picked.emplace_back(row.Option, choice);
  }
  return picked;
}

// Every case needs the suite's server, and SetUp fails the case when it is missing. scope_ is
// declared after sink_, so the sink it points at outlives it, and one case checks that nothing
// reached sink_.
class DriverSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    server_ = SuiteCupsServer();
  }

  // Sets the document's printer name first, then loads the queue's settings and opens Print
  // Preferences from them. The && stops at the first failing step, so prefs_ is not opened when
  // loading fails.
  bool Open(LayoutDocument& d, const std::string& queue) {
    d.PrinterName = queue;
    return PrinterSettingsLoad(d, settings_, queue) && OpenPrintPreferences(d, settings_, prefs_);
  }

  CupsServer* server_ = nullptr;
  RecordingSink sink_;
  ScopedMessageSink scope_{&sink_};
  TempFolder folder_;
  PrinterSettings settings_;
  PrintPreferences prefs_;
};

// Reads the roll queue's PPD separately from the program. Each row's label, choice keywords,
// choice texts and their order are then checked against the driver's own file.
TEST_F(DriverSettingsTest, PpdQueueShowsEveryOptionOfItsDriverWithTheDriversTexts) {
  const PpdFacts ppd = ReadPpd(server_->PpdFile(kRollQueue));
  DocumentPtr d = fixtures::NewDocument();
  ASSERT_TRUE(Open(*d, kRollQueue));
  const std::vector<DriverSettingRow> rows = DriverSettingRows(*prefs_.Settings.Extension);
  ASSERT_FALSE(rows.empty());
  std::set<std::string> groups;
  for (const DriverSettingRow& row : rows) {
    SCOPED_TRACE(row.Option);
    EXPECT_TRUE(row.Editable);
    // ASSERT rather than EXPECT, because the at() calls below would throw for an option the PPD
    // lacks.
    ASSERT_TRUE(ppd.Options.count(row.Option));
    EXPECT_EQ(row.Text, ppd.OptionTexts.at(row.Option));
    const std::vector<PpdChoice>& choices = ppd.Options.at(row.Option);
    ASSERT_EQ(row.Choices.size(), choices.size());
    for (size_t i = 0; i < choices.size(); ++i) {
      EXPECT_EQ(row.Choices[i].first, choices[i].Keyword);
      EXPECT_EQ(row.Choices[i].second, choices[i].Text);
    }
    EXPECT_FALSE(row.Group.empty());
    groups.insert(row.Group);
  }
  EXPECT_GT(groups.size(), 1u) << "the PPD's option groups";
  // Options the program sets for every job are Print Preferences' own.
  for (const char* own : {"PageSize", "PageRegion", "InputSlot", "MediaType", "StpFullBleed", "StpiShrinkOutput"})
    EXPECT_EQ(RowOf(rows, own), nullptr) << own;
  // Every other option of the PPD is there; the current choice is the one that prints.
  size_t others = 0;
  // Counts the PPD options that have at least one choice and also have a row. Every row was
  // already tied to a PPD option, so an equal count means no two rows share an option and no row
  // comes from an option without choices.
  for (const auto& [option, choices] : ppd.Options)
    if (!choices.empty() && RowOf(rows, option)) ++others;
  EXPECT_EQ(others, rows.size());
  // Nothing has been chosen yet, so the quality row starts at what the extension picks and the
  // image type at the PPD's default.
  EXPECT_EQ(CurrentOf(rows, "StpQuality"), ExtensionQualityChoice(*prefs_.Settings.Extension));
  EXPECT_EQ(CurrentOf(rows, "StpImageType"), ppd.Defaults.at("StpImageType"));
}

TEST_F(DriverSettingsTest, ChoicesAreKeptWithTheLayoutAndReachTheDriversFilter) {
  // The suite's other tests may have made the application already.
  if (!QGuiApplication::instance()) EnsureGuiApplication().release();
  ASSERT_NE(QGuiApplication::instance(), nullptr);
  // The last argument 1 overwrites any earlier value, pointing the cache at this case's temporary
  // folder.
  setenv("XDG_CACHE_HOME", folder_.File("").c_str(), 1);
  const PpdFacts ppd = ReadPpd(server_->PpdFile(kSheetQueue));
  // Photo must exist and must differ from the default. Otherwise choosing it would change nothing,
  // and the checks below could pass without the option ever being stored.
  ASSERT_TRUE(ppd.Find("StpImageType", "Photo"));
  ASSERT_NE(ppd.Defaults.at("StpImageType"), "Photo");
  DocumentPtr d = fixtures::NewDocument();
  ASSERT_TRUE(Open(*d, kSheetQueue));
  std::string message;
  const std::vector<DriverSettingRow> rows = DriverSettingRows(*prefs_.Settings.Extension);

  // Nothing touched: the print mode still chooses the quality.
  ASSERT_TRUE(ChooseDriverOptions(prefs_, Picked(rows, {}), message)) << message;
  // Picks equal to the current state store no words at all.
  EXPECT_EQ(prefs_.Fields.DriverOptions, "");

  ASSERT_TRUE(ChooseDriverOptions(
      prefs_, Picked(rows, {{"StpQuality", "HighPhoto"}, {"StpImageType", "Photo"}}), message))
      << message;
  // Only changed options are stored, as space-separated name=value words.
  EXPECT_EQ(prefs_.Fields.DriverOptions, "StpQuality=HighPhoto StpImageType=Photo");
  // Print Preferences' own quality box shows the driver settings' choice.
  EXPECT_EQ(prefs_.Settings.Extension->State.Quality, "HighPhoto");
  EXPECT_NE(prefs_.DriverQuality, 0);
  // Applying copies the words into the document, which is what the layout file saves and the
  // reopened copy reads back below.
  ASSERT_TRUE(ApplyPrintPreferences(prefs_, *d, settings_));
  EXPECT_EQ(d->DriverOptions, "StpQuality=HighPhoto StpImageType=Photo");

  const std::string path = folder_.File("driver.qlf");
  ASSERT_TRUE(SaveLayoutFile(path, *d));
  DocumentPtr reopened = LoadLayoutFile(path);
  ASSERT_NE(reopened, nullptr);
  PrinterSettings again;
  ASSERT_TRUE(PrinterSettingsLoad(*reopened, again, kSheetQueue));
  PrintPreferences shown;
  ASSERT_TRUE(OpenPrintPreferences(*reopened, again, shown));
  const std::vector<DriverSettingRow> reread = DriverSettingRows(*shown.Settings.Extension);
  EXPECT_EQ(CurrentOf(reread, "StpImageType"), "Photo");
  EXPECT_EQ(CurrentOf(reread, "StpQuality"), "HighPhoto");

  // Job ids rise, so the newest id after printing must exceed the one before. This identifies the
  // job this print made.
  const int before = server_->LastJobId();
  ASSERT_EQ(PrintDocument(*reopened, again), PrintResult::Printed);
  const int job = server_->LastJobId();
  ASSERT_GT(job, before);
  DriverJob driver;
  // The case waits for the driver rather than the end: the options are in the log once the first
  // page is read. Cancelling at that point spares the case the rest of the job.
  ASSERT_TRUE(server_->WaitForDriver(job, driver));
  server_->Cancel(job);
  EXPECT_EQ(driver.Options["StpImageType"], "Photo") << driver.Log;
  EXPECT_EQ(driver.Options["StpQuality"], "HighPhoto");

  // Back to the driver's default: the word goes, the layout prints as before.
  ASSERT_TRUE(ChooseDriverOptions(shown, Picked(reread, {{"StpImageType", ppd.Defaults.at("StpImageType")}}), message));
  EXPECT_EQ(shown.Fields.DriverOptions, "StpQuality=HighPhoto");
  EXPECT_TRUE(sink_.shown.empty());
}

// A queue whose PPD the test writes, with one constraint.
constexpr const char* kConstrainedPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTDRV.PPD"
*Manufacturer: "Test"
*Product: "(Driver Settings)"
*ModelName: "Test Driver Settings"
*ShortNickName: "Test Driver Settings"
*NickName: "Test Driver Settings Photo"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raster 0 -"
*OpenGroup: General/General
*OpenUI *PageSize/Paper Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Paper Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "10 20 585 832"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*CloseGroup: General
*OpenGroup: Finish/Finishing
*OpenUI *Gloss/Gloss Optimizer: PickOne
*OrderDependency: 10 AnySetup *Gloss
*DefaultGloss: Off
*Gloss Off/Off: ""
*Gloss On/On: ""
*CloseUI: *Gloss
*OpenUI *Dryer/Drying Time: PickOne
*OrderDependency: 10 AnySetup *Dryer
*DefaultDryer: Short
*Dryer Short/Short: ""
*Dryer Long/Long: ""
*CloseUI: *Dryer
*CloseGroup: Finish
*UIConstraints: *Gloss On *Dryer Short
*UIConstraints: *Dryer Short *Gloss On
)PPD";

// The PPD's two UIConstraints forbid Gloss On together with Dryer Short, in either order. Dryer
// defaults to Short, so turning Gloss on alone clashes, while adding Dryer Long does not.
TEST_F(DriverSettingsTest, ClashingChoicesAreRefusedAndNothingIsKept) {
  const std::string ppdPath = folder_.File("driver.ppd");
  std::ofstream(ppdPath) << kConstrainedPpd;
  constexpr const char* kQueue = "Test_DriverSettings";
  // Adds the queue through the server's private socket and requires the command to succeed. -E
  // enables the queue, and its device writes to /dev/null.
  ASSERT_EQ(std::system(("lpadmin -h '" + server_->Socket() + "' -p " + kQueue + " -E -v file:///dev/null -P '" +
                         ppdPath + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  DocumentPtr d = fixtures::NewDocument();
  ASSERT_TRUE(Open(*d, kQueue));
  const std::vector<DriverSettingRow> rows = DriverSettingRows(*prefs_.Settings.Extension);
  ASSERT_NE(RowOf(rows, "Gloss"), nullptr);
  EXPECT_EQ(RowOf(rows, "Gloss")->Group, "Finishing");
  EXPECT_EQ(RowOf(rows, "Dryer")->Text, "Drying Time");

  std::string message;
  // A refused choice names the queue and the option's label from the PPD. It leaves both the
  // stored words and the current choices as they were.
  EXPECT_FALSE(ChooseDriverOptions(prefs_, Picked(rows, {{"Gloss", "On"}}), message));
  EXPECT_NE(message.find(kQueue), std::string::npos) << message;
  EXPECT_NE(message.find("Gloss Optimizer"), std::string::npos) << message;
  EXPECT_EQ(prefs_.Fields.DriverOptions, "");
  EXPECT_EQ(CurrentOf(DriverSettingRows(*prefs_.Settings.Extension), "Gloss"), "Off");

  ASSERT_TRUE(ChooseDriverOptions(prefs_, Picked(rows, {{"Gloss", "On"}, {"Dryer", "Long"}}), message)) << message;
  EXPECT_EQ(prefs_.Fields.DriverOptions, "Gloss=On Dryer=Long");
  // A choice the driver lacks is refused too.
  EXPECT_FALSE(ChooseDriverOptions(prefs_, {{"Dryer", "Forever"}}, message));
  EXPECT_EQ(prefs_.Fields.DriverOptions, "Gloss=On Dryer=Long");
  // Removes the queue from the shared server; the command's result is not checked.
  std::system(("lpadmin -h '" + server_->Socket() + "' -x " + kQueue + " >/dev/null 2>&1").c_str());
}

// For the IPP Everywhere queue, rows appear but none is editable and any choice is refused. The
// PDF file destination yields no rows at all.
TEST_F(DriverSettingsTest, IppQueueShowsItsAttributesAndThePdfFileNone) {
  DocumentPtr d = fixtures::NewDocument();
  ASSERT_TRUE(Open(*d, kEverywhereQueue));
  const std::vector<DriverSettingRow> rows = DriverSettingRows(*prefs_.Settings.Extension);
  ASSERT_NE(RowOf(rows, "print-color-mode"), nullptr);
  for (const DriverSettingRow& row : rows) EXPECT_FALSE(row.Editable) << row.Option;
  std::string message;
  EXPECT_FALSE(ChooseDriverOptions(prefs_, {{"print-color-mode", "monochrome"}}, message));
  EXPECT_EQ(prefs_.Fields.DriverOptions, "");

  DocumentPtr pdf = fixtures::NewDocument();
  // prefs_ and settings_ are reused here; Open loads both again for the PDF destination.
  ASSERT_TRUE(Open(*pdf, PdfFilePrinterName()));
  EXPECT_TRUE(DriverSettingRows(*prefs_.Settings.Extension).empty());
}

}  // namespace
}  // namespace tl::test
