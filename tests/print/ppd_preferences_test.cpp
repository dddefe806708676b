// The driver's own choices on real PPD queues of the tests' CUPS server:
// Print Preferences offers the Gutenprint driver's qualities, ink sets,
// Draft and borderless per paper; OK stores them in the layout with the
// driver's option names, the layout file keeps them, reopening shows them
// and a job carries them. A vendor-style PPD queue with constraints
// refuses choices that clash, and a queue that vanished does not open.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <fstream>

#include "document/layout_document.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "print/driver_items.h"
#include "print/print_device.h"
#include "print/print_job.h"
#include "print/print_preferences.h"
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

int32_t IdNamed(const std::vector<IdName>& list, const std::string& name) {
  for (const IdName& entry : list)
    if (entry.Name == name) return entry.Id;
  return 0;
}

std::vector<std::string> Names(const std::vector<IdName>& list) {
  std::vector<std::string> names;
  for (const IdName& entry : list) names.push_back(entry.Name);
  return names;
}

// Returns the texts of `option`'s choices in the PPD's own order, dropping the one choice whose
// keyword equals `skipped`. The option must be in the PPD, because `at` throws otherwise.
std::vector<std::string> Texts(const PpdFacts& ppd, const std::string& option, const std::string& skipped = {}) {
  std::vector<std::string> texts;
  for (const PpdChoice& c : ppd.Options.at(option))
    if (c.Keyword != skipped) texts.push_back(c.Text);
  return texts;
}

// Each test is skipped when the CUPS test server is not running. `sink_` records every message the
// code would show, so a test can demand none were shown or inspect the last one. `folder_` holds
// the files a test writes.
class PpdPreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    server_ = SuiteCupsServer();
  }

  CupsServer* server_ = nullptr;
  RecordingSink sink_;
  // Declared after `sink_`, so the sink already exists when the scope installs it. Members are
  // destroyed in reverse order, so the scope ends before the sink does.
  ScopedMessageSink scope_{&sink_};
  TempFolder folder_;
};

// Walks the roll queue from offer to job. The dialog's lists are checked against the PPD, paper
// and borderless are chosen, and quality and ink set are applied to the layout. The layout is then
// saved, reloaded and reopened, and a print device is finally built from it.
TEST_F(PpdPreferencesTest, DriversOwnChoicesAreOfferedStoredAndReopened) {
  const PpdFacts ppd = ReadPpd(server_->PpdFile(kRollQueue));
  DocumentPtr d = fixtures::NewDocument();
  d->PrinterName = kRollQueue;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*d, settings, kRollQueue));
  PrintPreferences prefs;
  ASSERT_TRUE(OpenPrintPreferences(*d, settings, prefs));
  // Gutenprint's "Manual Control" is its Resolution option's, not a quality.
  EXPECT_EQ(Names(prefs.DriverQualities), Texts(ppd, "StpQuality", "None"));
  EXPECT_EQ(Names(prefs.InkSets), Texts(ppd, "StpInkSet"));
  EXPECT_TRUE(prefs.Enabled.Draft && prefs.Enabled.DriverQuality && prefs.Enabled.InkSet);

  // Borderless per paper: A4 can, the tear-off 4x6 cannot.
  const int32_t tearOff = IdNamed(prefs.Settings.PaperSizes, ppd.Find("PageSize", "w324h495")->Text);
  ASSERT_TRUE(ChoosePaperSize(prefs, tearOff));
  EXPECT_FALSE(prefs.Enabled.Borderless);
  // When the paper cannot print borderless, asking for borderless is refused rather than ignored.
  EXPECT_FALSE(ChooseBorderless(prefs, true));
  ASSERT_TRUE(ChoosePaperSize(prefs, kA4PaperId));
  EXPECT_TRUE(prefs.Enabled.Borderless);
  ASSERT_TRUE(ChooseBorderless(prefs, true));
  // Borderless shows as printable area 1 with zero margins. This is the same value the driver test
  // sets to read a paper's full-bleed size.
  EXPECT_EQ(prefs.Fields.PrintableArea, 1);
  EXPECT_EQ(prefs.PrinterMargins, (LRect{0, 0, 0, 0}));

  ASSERT_TRUE(ChoosePrintMode(prefs, kModeDraft));
  // The quality and ink set ids are resolved through the PPD keywords' texts. This way the test
  // does not depend on how the dialog numbers them.
  const int32_t superPhoto = IdNamed(prefs.DriverQualities, ppd.Find("StpQuality", "HighPhoto")->Text);
  const int32_t matte = IdNamed(prefs.InkSets, ppd.Find("StpInkSet", "ultra3matte")->Text);
  ASSERT_TRUE(ChooseDriverQuality(prefs, superPhoto));
  ASSERT_TRUE(ChooseInkSet(prefs, matte));
  // 999 is not a listed quality. The call fails and the earlier choice stays, as the next line
  // checks.
  EXPECT_FALSE(ChooseDriverQuality(prefs, 999));
  EXPECT_EQ(prefs.DriverQuality, superPhoto);
  ASSERT_TRUE(ApplyPrintPreferences(prefs, *d, settings));
  // The stored string holds space-separated keyword=choice pairs, quality first. It uses the PPD's
  // keywords, not the dialog's texts.
  EXPECT_EQ(d->DriverOptions, "StpQuality=HighPhoto StpInkSet=ultra3matte");
  EXPECT_EQ(d->AutoMode, kModeDraft);

  // The layout file keeps them; reopened, the dialog shows them and a job carries them.
  const std::string path = folder_.File("choices.qlf");
  ASSERT_TRUE(SaveLayoutFile(path, *d));
  DocumentPtr reopened = LoadLayoutFile(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->DriverOptions, d->DriverOptions);
  PrinterSettings again;
  // The layout is reloaded with fresh settings, so what the dialog shows here can come only from
  // the saved file.
  ASSERT_TRUE(PrinterSettingsLoad(*reopened, again, kRollQueue));
  PrintPreferences shown;
  ASSERT_TRUE(OpenPrintPreferences(*reopened, again, shown));
  EXPECT_EQ(shown.DriverQuality, superPhoto);
  EXPECT_EQ(shown.InkSet, matte);
  EXPECT_EQ(shown.PrintMode, kModeDraft);
  EXPECT_EQ(shown.Fields.PrintableArea, 1);

  // The document's settings are applied to the extension before the device is made from it, the
  // same order the other tests use.
  ApplyDocumentSettings(*reopened, *again.Extension);
  const PrintDevicePtr device = ExtensionCreateDC(*again.Extension, *reopened);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(DeviceOption(*device, "StpQuality"), "HighPhoto");
  EXPECT_EQ(DeviceOption(*device, "StpInkSet"), "ultra3matte");
  // The borderless choice reaches the PPD queue as full bleed with cropping, not shrinking.
  EXPECT_EQ(DeviceOption(*device, "StpFullBleed"), "True");
  EXPECT_EQ(DeviceOption(*device, "StpiShrinkOutput"), "Crop");
  EXPECT_EQ(DeviceOption(*device, "PageSize"), "A4");
  // An empty value means the option was not set on the device at all.
  EXPECT_EQ(DeviceOption(*device, "media-col"), "") << "IPP attributes sent to a PPD queue";
  EXPECT_TRUE(sink_.shown.empty());
}

// An old layout (no driver choices) prints with the print mode's quality.
TEST_F(PpdPreferencesTest, LayoutWithoutDriverChoicesFollowsItsPrintMode) {
  // Each print mode maps to a Gutenprint quality keyword when the layout carries no driver
  // options.
  const struct {
    int16_t mode;
    const char* quality;
  } cases[] = {{kModePhoto, "HighPhoto"}, {kModeSpeed, "Standard"}, {kModeDraft, "Draft"}};
  for (const auto& c : cases) {
    DocumentPtr d = fixtures::NewDocument();
    d->AutoMode = c.mode;
    PrinterSettings settings;
    ASSERT_TRUE(PrinterSettingsLoad(*d, settings, kSheetQueue));
    ApplyDocumentSettings(*d, *settings.Extension);
    const PrintDevicePtr device = ExtensionCreateDC(*settings.Extension, *d);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(DeviceOption(*device, "StpQuality"), c.quality) << "mode " << c.mode;
    EXPECT_EQ(DeviceOption(*device, "StpInkSet"), "") << "an ink set the layout did not choose";
  }
}

// A landscape layout goes on the driver's portrait paper turned, at 100 %.
TEST_F(PpdPreferencesTest, LandscapeLayoutPrintsOnThePaperTurnedAtFullSize) {
  // Released into a function-local static, so the GUI application is created once and lives until
  // the process exits, across every test that needs it.
  static QGuiApplication* const application = EnsureGuiApplication().release();
  ASSERT_NE(application, nullptr);
  // Caches written while rendering go into the test's temporary folder instead of the user's.
  setenv("XDG_CACHE_HOME", folder_.File("").c_str(), 1);
  DocumentPtr d = fixtures::NewDocument();
  d->PrinterName = kSheetQueue;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*d, settings, kSheetQueue));
  d->Orientation = kLandscape;
  d->PaperOrient = 1;
  // 288 × 432 points is 4 × 6 inches, a portrait paper. With the layout landscape, the page must
  // come out wider than it is high.
  ASSERT_TRUE(ChoosePaper(*d, settings, 288, 432));
  EXPECT_GT(d->PageWidth, d->PageHeight);
  // Job ids grow on the server, so a larger last id after printing proves that a job was sent.
  const int before = server_->LastJobId();
  ASSERT_EQ(PrintDocument(*d, settings), PrintResult::Printed);
  const int job = server_->LastJobId();
  ASSERT_GT(job, before);
  DriverJob driver;
  ASSERT_TRUE(server_->WaitForDriver(job, driver));
  // The job is cancelled once the driver's settings are read, so it does not stay queued for later
  // tests.
  server_->Cancel(job);
  // The driver still sees the portrait 288 × 432 paper, within 1.5 points. `Shrink` false means
  // the page was not scaled down.
  EXPECT_NEAR(driver.PageWidth, 288, kPointTolerance);
  EXPECT_NEAR(driver.PageHeight, 432, kPointTolerance);
  EXPECT_FALSE(driver.Shrink);
}

// A queue of the server whose PPD the test writes.
bool AddVendorQueue(const CupsServer& server, const std::string& name, const std::string& ppdPath) {
  const std::string command = "lpadmin -h '" + server.Socket() + "' -p " + name + " -E -v file:///dev/null -P '" +
                              ppdPath + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool RemoveQueue(const CupsServer& server, const std::string& name) {
  return std::system(("lpadmin -h '" + server.Socket() + "' -x " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A minimal PPD with a single A4 size, two media types and three print qualities. The two
// `UIConstraints` lines forbid Film with High in either direction.
constexpr const char* kConstrainedPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTCON.PPD"
*Manufacturer: "Test"
*Product: "(Constrained)"
*ModelName: "Test Constrained"
*ShortNickName: "Test Constrained"
*NickName: "Test Constrained Photo"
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
*OpenUI *MediaType/Paper Type: PickOne
*OrderDependency: 10 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/Plain Paper: ""
*MediaType Film/Transparency Film: ""
*CloseUI: *MediaType
*OpenUI *cupsPrintQuality/Print Quality: PickOne
*OrderDependency: 10 AnySetup *cupsPrintQuality
*DefaultcupsPrintQuality: Normal
*cupsPrintQuality Draft/Draft: ""
*cupsPrintQuality Normal/Normal: ""
*cupsPrintQuality High/High: ""
*CloseUI: *cupsPrintQuality
*UIConstraints: *MediaType Film *cupsPrintQuality High
*UIConstraints: *cupsPrintQuality High *MediaType Film
)PPD";

TEST_F(PpdPreferencesTest, ClashingChoicesAndAVanishedQueueSendNothing) {
  const std::string ppdPath = folder_.File("constrained.ppd");
  // The temporary stream flushes and closes at the end of this statement, before `lpadmin` reads
  // the file.
  std::ofstream(ppdPath) << kConstrainedPpd;
  constexpr const char* kQueue = "Test_Constrained";
  ASSERT_TRUE(AddVendorQueue(*server_, kQueue, ppdPath));
  DocumentPtr d = fixtures::NewDocument();
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*d, settings, kQueue));
  // `MediaTypeNamed` gives 0 when no listed type has that text, which the next line rules out.
  d->MediaTypeID = MediaTypeNamed(*settings.Extension, "Transparency Film");
  ASSERT_NE(d->MediaTypeID, 0);
  d->AutoMode = kModePhoto;  // cupsPrintQuality High, which film refuses
  // The values are kept so the test can show that a refused job leaves the document as it was.
  const int32_t mediaBefore = d->MediaTypeID;
  const int32_t lengthBefore = d->PaperLength;
  const int lastJob = server_->LastJobId();
  PrintJob job;
  // The refusal happens before anything reaches the server, so the last job id must be unchanged.
  EXPECT_FALSE(PreparePrintJob(*d, settings, job));
  EXPECT_EQ(server_->LastJobId(), lastJob);
  ASSERT_FALSE(sink_.shown.empty());
  const std::string& refusal = sink_.shown.back().text;  // after the printable area's warning
  // The message must name both the queue and the clashing media type.
  EXPECT_NE(refusal.find(kQueue), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("Transparency Film"), std::string::npos) << refusal;
  EXPECT_EQ(d->MediaTypeID, mediaBefore);
  EXPECT_EQ(d->PaperLength, lengthBefore);

  // Another mode agrees with film.
  d->AutoMode = kModeSpeed;
  PrintJob speed;
  // The speed mode maps to `cupsPrintQuality` Normal, which no constraint forbids with Film.
  EXPECT_TRUE(PreparePrintJob(*d, settings, speed));
  EXPECT_EQ(DeviceOption(*speed.Device, "cupsPrintQuality"), "Normal");

  ASSERT_TRUE(RemoveQueue(*server_, kQueue));
  PrinterSettings gone;
  // Once the queue is deleted from the server, loading its settings fails instead of opening a
  // stale driver.
  EXPECT_FALSE(PrinterSettingsLoad(*d, gone, kQueue));
}

}  // namespace
}  // namespace tl::test
