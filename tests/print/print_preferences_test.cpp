// The print preferences against real IPP printers (a photo printer with a
// roll and a borderless A4, a sheet printer without either that offers no
// glossy paper) and the PDF file destination: what the dialog lists and
// enables, what its controls write and read back, and what OK leaves in the
// document and its print settings.
#include "print/print_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/layout_document.h"
#include "layout/units.h"
#include "print/driver_items.h"
#include "tests/document/document_fixtures.h"
#include "tests/print/ipp_printer.h"

namespace tl::test {
namespace {

using fixtures::FakeView;
using fixtures::NewDocument;
using fixtures::RecordingSink;

// Message codes that the tests look for in the recording sink with Showed; here they are only
// compared, never read for meaning.
constexpr int kNoBannerMode = 40001;
constexpr int kLayoutExceedsPrintable = 10426;
constexpr int kOutOfRange = 10410;
// Media type and paper size ids passed to the Choose calls and set on the document; the tests that
// choose them expect the photo printer to list each one.
constexpr int32_t kGlossy = 3;
constexpr int32_t kLetter = 1;
constexpr int32_t kA3 = 8;
constexpr int32_t kStandardMargin = 42;  // 3 mm in layout units, truncated

// The sheet printer, offering matte paper first and no glossy paper.
std::string MatteSheetAttributes() {
  // Copies the shared sheet-printer attributes and rewrites only the media-type-supported entry;
  // if that exact text is not found, the attributes come back unchanged and the sheet printer
  // would still offer glossy paper.
  std::string attributes = SheetPrinterAttributes();
  const std::string types = "media-type-supported stationery,photographic-glossy,photographic-matte";
  if (const size_t at = attributes.find(types); at != std::string::npos)
    attributes.replace(at, types.size(), "media-type-supported photographic-matte,stationery");
  return attributes;
}

// Shares two IPP printers across the suite and gives each test a fresh document, print settings
// opened on the photo printer and its own configuration folder; messages the code under test shows
// go to sink_ while sinkScope_ lives.
class PrintPreferencesTest : public testing::Test {
 protected:
  // The printers start once per suite; if either fails, both are torn down so that each test fails
  // in SetUp with a message instead of running on a half-started pair.
  static void SetUpTestSuite() {
    photo_ = StartSuitePrinter(PhotoPrinterAttributes(), "Tessaline Photo");
    sheet_ = StartSuitePrinter(MatteSheetAttributes(), "Tessaline Sheet");
    if (!photo_ || !sheet_) TearDownTestSuite();
  }
  // Deleting a null pointer does nothing, so this also serves the partial start in SetUpTestSuite;
  // resetting to null is what SetUp checks.
  static void TearDownTestSuite() {
    delete photo_;
    delete sheet_;
    photo_ = sheet_ = nullptr;
  }

  void SetUp() override {
    // The skip comes before the null check, so a machine that cannot run IPP printers reports
    // skipped tests rather than failures.
    if (!IppPrinter::Available()) GTEST_SKIP() << kNoIppPrinter;
    // Only photo_ is checked: SetUpTestSuite nulls both pointers when either printer fails, so a
    // non-null photo_ means sheet_ started too.
    ASSERT_NE(photo_, nullptr) << "the IPP printers did not start";
    // mkdtemp replaces the XXXXXX in config_ in place, giving each test a new folder;
    // configuration that follows XDG_CONFIG_HOME then lands there, and TearDown removes it.
    ASSERT_NE(mkdtemp(config_), nullptr);
    setenv("XDG_CONFIG_HOME", config_, 1);
    // The document's print settings, as the document class makes them.
    ASSERT_TRUE(PrinterSettingsOpen(settings_, photo_->Uri()));
    // A fixed list of three: the sheet printer first, the photo printer, then the PDF file
    // destination. The order matters because a document whose printer is not listed falls to the
    // first entry, the sheet printer.
    settings_.Printers = {{sheet_->Uri(), "Tessaline Test Photo 1"},
                          {photo_->Uri(), "Tessaline Test Photo 1"},
                          {PdfFilePrinterName(), PdfFilePrinterName()}};
    // The document starts on the photo printer, so Open shows its lists unless a test sets
    // PrinterName first.
    d_->PrinterName = photo_->Uri();
  }
  void TearDown() override { std::filesystem::remove_all(config_); }

  // Fills prefs_ from the document and the settings; tests change d_ before calling it, and may
  // call it again to reopen with new document values.
  void Open() { ASSERT_TRUE(OpenPrintPreferences(*d_, settings_, prefs_)); }

  static IppPrinter* photo_;
  static IppPrinter* sheet_;
  // Template for mkdtemp; the six trailing X's are replaced by a unique name.
  char config_[32] = "/tmp/tl-prefs-XXXXXX";
  DocumentPtr d_ = NewDocument();
  PrinterSettings settings_;
  PrintPreferences prefs_;
  // Declared after sink_, so sinkScope_ is built after and destroyed before the sink it points to.
  RecordingSink sink_;
  ScopedMessageSink sinkScope_{&sink_};
};
IppPrinter* PrintPreferencesTest::photo_ = nullptr;
IppPrinter* PrintPreferencesTest::sheet_ = nullptr;

// Glossy media and duotint ink are kept on open because the photo printer offers both.
TEST_F(PrintPreferencesTest, OpensWithWhatThePrinterOffers) {
  d_->MediaTypeID = kGlossy;
  d_->Color = kInkDuotint;
  Open();
  const PrintFields& f = prefs_.Fields;
  EXPECT_EQ(f.PrinterName, photo_->Uri());
  EXPECT_EQ(f.PaperSizeID, kA4PaperId);
  EXPECT_EQ(f.MediaTypeID, kGlossy);
  EXPECT_EQ(f.Color, kInkDuotint);
  EXPECT_EQ(prefs_.Settings.Printers.size(), 3u);
  // The driver's user-defined size is never a choice.
  for (const IdName& size : prefs_.Settings.PaperSizes) EXPECT_NE(size.Id, kCustomPaperSize) << size.Name;
  // The custom size is refused as a choice as well as left out of the list.
  EXPECT_FALSE(ChoosePaperSize(prefs_, kCustomPaperSize));

  const PrintControls& e = prefs_.Enabled;
  EXPECT_TRUE(e.AreaChoice && e.Centerd && !e.AreaCleared);  // A4 has a borderless form
  EXPECT_TRUE(e.PaperSize && e.PaperSource);
  EXPECT_TRUE(e.MediaType && e.Color && e.Black && e.Duotint);
  EXPECT_TRUE(e.Photo && e.Quality && e.Speed);
  // Paper length stays off until roll paper is chosen as the source, as
  // RollPaperTakesALengthWithinTheRoll shows.
  EXPECT_FALSE(e.PaperLength);
  // IPP has no high speed setting: the control is off and cannot be set.
  EXPECT_FALSE(e.HighSpeed);
  EXPECT_FALSE(ChooseHighSpeed(prefs_, true));
  // The refused choice leaves the field at zero.
  EXPECT_EQ(f.HighSpeed, 0);

  const PrintPreferencesTexts& t = prefs_.Texts;
  // Each label is compared with its exact text, spaces before colons included.
  const std::pair<const std::string&, const char*> texts[] = {
      {t.Title, "Print Preferences"}, {t.Printer, "Printer :"}, {t.PaperSource, "Paper Source:"},
      {t.PaperSize, "Paper Size:"}, {t.PaperLength, "Paper Length :"}, {t.Millimetre, "mm"}, {t.Inch, "inch"},
      {t.Orientation, "Orientation:"}, {t.PrintableArea, "Printable Area :"}, {t.Standard, "Standard"},
      {t.Maximum, "Maximum"}, {t.Centerd, "Centerd"}, {t.MediaType, "Media Type:"}, {t.Ink, "Ink :"},
      {t.Color, "Color"}, {t.Black, "Black"}, {t.Duotint, "Duotint"}, {t.Mode, "Mode :"}, {t.Photo, "Photo"},
      {t.Quality, "Quality"}, {t.Speed, "Speed"}, {t.HighSpeed, "High Speed"},
      {t.OptimizeResolution, "Optimize Print Resolution"}, {t.DriverSettings, "Printer Driver Settings"},
  };
  for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}

TEST_F(PrintPreferencesTest, HeldValuesNotListedBecomeTheFirstEntry) {
  // The document's driver holds other settings than the printer's defaults,
  // so a value the driver merely refused would show those instead.
  DriverExtension& held = *settings_.Extension;
  // The driver holds A3, manual feed, black ink and glossy media while the document asks for B4,
  // the alternate source, transparency and ink code 3; the checks below require each first list
  // entry to differ from the driver's value, so a fallback to the driver would be caught.
  ASSERT_TRUE(ExtensionSetValue(held, kItemPaperSize, kA3));
  ASSERT_TRUE(ExtensionSetValue(held, kItemPaperSource, kSourceManual));
  // The ink record is read, changed in three fields and written back, so its other fields keep the
  // driver's values.
  ItemRecord ink;
  ASSERT_TRUE(ExtensionGetData(held, kItemInk, ink));
  ink.Fields[kInkSetFlag] = 1;
  ink.Fields[kInkCode] = kInkBlack;
  ink.Fields[kInkMediaType] = kGlossy;
  ASSERT_TRUE(ExtensionSetData(held, kItemInk, ink));
  d_->PaperSizeID = 12;  // B4
  d_->PaperSourceID = kSourceAlternate;
  d_->MediaTypeID = kMediaTransparency;
  // Ink code 3 is refused by ChooseInk (see InkAndModeStoreTheirCodes), and the field ends at
  // kInkColor rather than at a list entry.
  d_->Color = 3;
  Open();
  const PrinterSettings& lists = prefs_.Settings;
  EXPECT_EQ(prefs_.Fields.PaperSizeID, lists.PaperSizes.front().Id);
  EXPECT_NE(lists.PaperSizes.front().Id, kA3);
  EXPECT_EQ(prefs_.Fields.PaperSourceID, lists.PaperSources.front().Id);
  EXPECT_NE(lists.PaperSources.front().Id, kSourceManual);
  EXPECT_EQ(prefs_.Fields.MediaTypeID, lists.MediaTypes.front().Id);
  EXPECT_NE(lists.MediaTypes.front().Id, kGlossy);
  EXPECT_EQ(prefs_.Fields.Color, kInkColor);

  // A printer that is no longer listed: the first one.
  d_->PrinterName = "Printer Gone Away";
  // Reopening with an unknown printer name picks the first listed printer, which SetUp made the
  // sheet printer.
  Open();
  EXPECT_EQ(prefs_.Fields.PrinterName, sheet_->Uri());
}

TEST_F(PrintPreferencesTest, MaximumAreaChangesTheMarginsAndThePrintableRect) {
  // Starting with layout margins equal to the printer margins lets the apply step check that they
  // follow the printer margins down to zero.
  d_->LayoutMargin = d_->PrinterMargins;
  Open();
  EXPECT_EQ(prefs_.PrinterMargins, (LRect{kStandardMargin, kStandardMargin, kStandardMargin, kStandardMargin}));
  // Area 1 is Maximum: the dialog's printer margins drop from 42 to 0 at once, before OK.
  ASSERT_TRUE(ChoosePrintableArea(prefs_, 1));
  EXPECT_EQ(prefs_.Fields.PrintableArea, 1);
  EXPECT_EQ(prefs_.PrinterMargins, (LRect{0, 0, 0, 0}));
  ASSERT_TRUE(ChooseCentered(prefs_, true));
  EXPECT_EQ(prefs_.Fields.Centerd, 1);

  ASSERT_TRUE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_EQ(d_->PrintableArea, 1);
  EXPECT_EQ(d_->Centerd, 1);
  EXPECT_EQ(d_->PrinterMargins, (LRect{0, 0, 0, 0}));
  // With zero margins the printable rect covers the whole page, from the origin to PageWidth by
  // PageHeight.
  EXPECT_EQ(d_->PrintableRect, (LRect{0, 0, d_->PageWidth, d_->PageHeight}));
  EXPECT_EQ(d_->LayoutMargin, d_->PrinterMargins);  // "Use current printer margin settings"

  // Back to standard: margins the user set keep their values, and the
  // area the layout flows into and prints stays inside them (they are
  // wider than the printer's).
  d_->LayoutMarginMode = 1;
  d_->LayoutMargin = {100, 100, 100, 100};
  ASSERT_TRUE(ChoosePrintableArea(prefs_, 0));
  ASSERT_TRUE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_EQ(d_->LayoutMargin, (LRect{100, 100, 100, 100}));
  // 100 is wider than the standard 42, so the printable rect is inset by 100 on every side, the
  // right edge at PageWidth - 100.
  EXPECT_EQ(d_->PrintableRect, (LRect{100, 100, d_->PageWidth - 100, d_->PageHeight - 100}));

  // Letter has one set of margins: the area controls are off and cleared.
  ASSERT_TRUE(ChooseCentered(prefs_, true));
  // Centered was just set to true, yet choosing Letter clears it, and Maximum can no longer be
  // chosen.
  ASSERT_TRUE(ChoosePaperSize(prefs_, kLetter));
  EXPECT_TRUE(prefs_.Enabled.AreaCleared);
  EXPECT_FALSE(prefs_.Enabled.AreaChoice || prefs_.Enabled.Centerd);
  EXPECT_EQ(prefs_.Fields.Centerd, 0);
  EXPECT_FALSE(ChoosePrintableArea(prefs_, 1));
}

TEST_F(PrintPreferencesTest, ANewPrinterKeepsWhatItOffersAndGivesFirstEntriesForTheRest) {
  d_->MediaTypeID = kGlossy;
  Open();
  ASSERT_TRUE(ChoosePaperSize(prefs_, kA3));
  ASSERT_TRUE(ChoosePaperSource(prefs_, kSourceRoll));
  ASSERT_TRUE(ChooseInk(prefs_, kInkBlack));
  // Saved on the photo printer; after the switch below the preset field must be empty.
  ASSERT_TRUE(SaveUserPresetAs(prefs_, "Glossy A3"));

  // The sheet printer offers A3 and black ink, so both stay, while glossy media and the roll
  // source fall to its first list entries.
  ASSERT_TRUE(ChoosePrinter(prefs_, sheet_->Uri()));
  const PrintFields& f = prefs_.Fields;
  EXPECT_EQ(f.PrinterName, sheet_->Uri());
  EXPECT_EQ(f.PaperSizeID, kA3);
  EXPECT_EQ(f.Color, kInkBlack);
  EXPECT_NE(f.MediaTypeID, kGlossy);
  EXPECT_EQ(f.MediaTypeID, prefs_.Settings.MediaTypes.front().Id);
  EXPECT_EQ(f.PaperSourceID, prefs_.Settings.PaperSources.front().Id);
  EXPECT_FALSE(prefs_.Enabled.PaperLength);
  EXPECT_TRUE(f.UserPreset.empty());  // the preset belongs to the photo printer
  EXPECT_EQ(prefs_.Settings.Printers.size(), 3u);

  // Nothing reaches the document or its print settings before OK.
  EXPECT_EQ(d_->PrinterName, photo_->Uri());
  EXPECT_EQ(d_->MediaTypeID, kGlossy);
  EXPECT_EQ(settings_.Extension->PrinterName, photo_->Uri());

  // A printer at this address cannot be opened: the choice is refused, the field keeps the sheet
  // printer and exactly one message, naming the address, is shown.
  EXPECT_FALSE(ChoosePrinter(prefs_, "ipp://localhost:1/ipp/print"));
  EXPECT_EQ(prefs_.Fields.PrinterName, sheet_->Uri());
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_NE(sink_.shown[0].text.find("ipp://localhost:1/ipp/print"), std::string::npos);
}

TEST_F(PrintPreferencesTest, BannerModeNeedsRollPaper) {
  d_->PrinterName = sheet_->Uri();
  Open();
  // The sheet printer has no roll, so banner mode is refused with an exclamation message and
  // Banner stays 0.
  EXPECT_FALSE(ChooseBannerMode(prefs_, true));
  EXPECT_EQ(prefs_.Fields.Banner, 0);
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_TRUE(sink_.Showed(kNoBannerMode));
  EXPECT_EQ(sink_.shown[0].icon, MessageIcon::Exclamation);

  // A banner cannot move to a printer without a roll either.
  ASSERT_TRUE(ChoosePrinter(prefs_, photo_->Uri()));
  ASSERT_TRUE(ChooseBannerMode(prefs_, true));
  EXPECT_EQ(prefs_.Fields.Banner, 1);
  // With banner on, moving to the sheet printer is refused with a second message and the choice
  // stays on the photo printer.
  EXPECT_FALSE(ChoosePrinter(prefs_, sheet_->Uri()));
  EXPECT_EQ(prefs_.Fields.PrinterName, photo_->Uri());
  EXPECT_EQ(sink_.shown.size(), 2u);

  // A banner layout that meets the sheet printer is not given to it.
  d_->Banner = 1;
  d_->PrinterName = sheet_->Uri();
  Open();
  EXPECT_FALSE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_EQ(sink_.shown.size(), 3u);
  EXPECT_EQ(settings_.Extension->PrinterName, photo_->Uri());
}

TEST_F(PrintPreferencesTest, OkCopiesTheValuesAndReopensFromTheBlock) {
  FakeView view;
  d_->View = &view;
  Open();
  ASSERT_TRUE(ChoosePaperSize(prefs_, kA3));
  ASSERT_TRUE(ChooseOrientation(prefs_, kLandscape));
  ASSERT_TRUE(ChooseMediaType(prefs_, kGlossy));
  ASSERT_TRUE(ChooseInk(prefs_, kInkDuotint));
  ASSERT_TRUE(ChoosePrintMode(prefs_, kModePhoto));
  ASSERT_TRUE(SaveUserPresetAs(prefs_, "Duotint proofs"));
  // Kept to show that OK replaces the extension object rather than changing it in place.
  const DriverExtension* before = settings_.Extension.get();

  ASSERT_TRUE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_EQ(d_->PrinterName, photo_->Uri());
  EXPECT_EQ(d_->PaperSizeID, kA3);
  EXPECT_EQ(d_->Orientation, kLandscape);
  // Landscape A3: PaperOrient is 1 and the paper stays 2970 by 4200 tenths of a millimetre, while
  // the page swaps them, its width from 4200 and its height from 2970.
  EXPECT_EQ(d_->PaperOrient, 1);
  EXPECT_EQ(d_->PaperWidth, 2970);
  EXPECT_EQ(d_->PaperLength, 4200);
  EXPECT_EQ(d_->MediaTypeID, kGlossy);
  EXPECT_EQ(d_->Color, kInkDuotint);
  EXPECT_EQ(d_->UserPreset, "Duotint proofs");
  EXPECT_EQ(d_->PageWidth, TenthMillimetresToLayout(4200));
  EXPECT_EQ(d_->PageHeight, TenthMillimetresToLayout(2970));
  EXPECT_FALSE(d_->PaperSize.empty());
  // The model text comes from the printer list SetUp built.
  EXPECT_EQ(d_->PrinterModel, "Tessaline Test Photo 1");
  // OK marks the document modified and invalidates the attached view.
  EXPECT_EQ(d_->Modified, 1);
  EXPECT_GT(view.invalidations, 0);

  // The print settings were opened again from the dialog's block: the
  // print mode, which no document field holds, came through it.
  ASSERT_NE(settings_.Extension, nullptr);
  EXPECT_NE(settings_.Extension.get(), before);
  std::string block;
  // The block the dialog's settings serialize to must equal the block the document's settings now
  // hold.
  ASSERT_GT(PrinterSettingsDevMode(prefs_.Settings, block), 0u);
  EXPECT_EQ(settings_.SettingBlock, block);
  EXPECT_EQ(settings_.Extension->State.PrintMode, kModePhoto);
  EXPECT_EQ(settings_.Extension->State.Preset, "Duotint proofs");

  // Opening again shows what OK stored.
  PrintPreferences again;
  ASSERT_TRUE(OpenPrintPreferences(*d_, settings_, again));
  // A new dialog opened from the stored settings shows the same fields and print mode.
  EXPECT_EQ(again.Fields, prefs_.Fields);
  EXPECT_EQ(again.PrintMode, kModePhoto);
  // Detaches the view, a local of this test body, because d_ belongs to the fixture and outlives
  // it.
  d_->View = nullptr;
}

TEST_F(PrintPreferencesTest, OkIsRefusedWhenTheLayoutLeavesThePrintableArea) {
  d_->Free = 1;
  ImageObject* tall = ImageObjectNew(d_->DefaultImageSettings, &d_->Objects);
  // The image spans y from 100 to 3100 layout units; landscape A4 is only 2976 high, so OK must
  // refuse.
  tall->Size = {600, 3000};
  tall->Origin = {100, 100};
  Open();
  ASSERT_TRUE(ChooseOrientation(prefs_, kLandscape));  // the page becomes 2976 high
  EXPECT_FALSE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_TRUE(sink_.Showed(kLayoutExceedsPrintable));
  EXPECT_EQ(sink_.shown.back().icon, MessageIcon::Exclamation);
  // A refused OK leaves the document's orientation, page height and modified flag, and the
  // driver's orientation of 1, as they were.
  EXPECT_EQ(d_->Orientation, kPortrait);
  EXPECT_EQ(d_->PageHeight, kA4PageHeight);
  EXPECT_EQ(d_->Modified, 0);
  EXPECT_EQ(settings_.Extension->State.Orientation, 1);

  // On A3 the image fits the landscape page again.
  ASSERT_TRUE(ChoosePaperSize(prefs_, kA3));
  EXPECT_TRUE(ApplyPrintPreferences(prefs_, *d_, settings_));
  EXPECT_EQ(tall->Origin, (LPoint{100, 100}));
}

TEST_F(PrintPreferencesTest, UserPresetsApplyAllTheirSettings) {
  Open();
  ASSERT_TRUE(ChoosePaperSize(prefs_, kA3));
  ASSERT_TRUE(ChooseMediaType(prefs_, kGlossy));
  ASSERT_TRUE(SaveUserPresetAs(prefs_, "Glossy A3"));
  // Saving lists the preset and enables the preset control.
  EXPECT_EQ(prefs_.UserPresets, std::vector<std::string>{"Glossy A3"});
  EXPECT_TRUE(prefs_.Enabled.UserPresets);

  // Size and media move away from the preset's values, then choosing the preset brings both back.
  ASSERT_TRUE(ChoosePaperSize(prefs_, kA4PaperId));
  ASSERT_TRUE(ChooseMediaType(prefs_, 1));
  ASSERT_TRUE(ChooseUserPreset(prefs_, "Glossy A3"));
  EXPECT_EQ(prefs_.Fields.PaperSizeID, kA3);
  EXPECT_EQ(prefs_.Fields.MediaTypeID, kGlossy);
  EXPECT_EQ(prefs_.Fields.UserPreset, "Glossy A3");
  // An unknown name is refused and leaves the chosen preset in place.
  EXPECT_FALSE(ChooseUserPreset(prefs_, "Missing"));
  EXPECT_EQ(prefs_.Fields.UserPreset, "Glossy A3");
}

TEST_F(PrintPreferencesTest, InkAndModeStoreTheirCodes) {
  Open();
  for (const int16_t ink : {kInkBlack, kInkDuotint, kInkColor}) {
    ASSERT_TRUE(ChooseInk(prefs_, ink));
    EXPECT_EQ(prefs_.Fields.Color, ink);
    // Each ink choice reaches both the dialog field and the driver state of the dialog's own copy
    // of the settings.
    EXPECT_EQ(prefs_.Settings.Extension->State.Ink, ink);
  }
  for (const int32_t mode : {kModePhoto, kModeSpeed, kModeQuality}) {
    ASSERT_TRUE(ChoosePrintMode(prefs_, mode));
    EXPECT_EQ(prefs_.PrintMode, mode);
    ItemRecord management;
    // The mode is read back from the driver's colour management record.
    ASSERT_TRUE(ExtensionGetData(*prefs_.Settings.Extension, kItemColorManagement, management));
    EXPECT_EQ(management.Fields[kManagementPrintMode], mode);
  }
  // Snapshot to show that the invalid codes 3 and 7 change nothing: the ink stays and the mode
  // stays at the last one chosen, quality.
  const DriverState before = prefs_.Settings.Extension->State;
  EXPECT_FALSE(ChooseInk(prefs_, 3));
  EXPECT_FALSE(ChoosePrintMode(prefs_, 7));
  EXPECT_EQ(prefs_.Settings.Extension->State.Ink, before.Ink);
  EXPECT_EQ(prefs_.PrintMode, kModeQuality);
}

TEST_F(PrintPreferencesTest, RollPaperTakesALengthWithinTheRoll) {
  Open();
  ASSERT_TRUE(ChoosePaperSource(prefs_, kSourceRoll));
  EXPECT_TRUE(prefs_.Enabled.PaperLength);
  // The first length shown is 297 mm, the A4 sheet's length; the 1000 mm entered is stored in
  // tenths, 10000.
  EXPECT_EQ(RollPaperLengthText(prefs_), "297");
  ASSERT_TRUE(SetRollPaperLength(prefs_, "1000"));
  EXPECT_EQ(prefs_.Fields.PaperLength, 10000);
  ChoosePaperLengthUnit(prefs_, kUnitInch);
  // 10000 tenths = 1000 mm = 39.370 inches, shown with three decimals; 20 inches is stored as 20 ×
  // 254 = 5080 tenths, and the page height follows.
  EXPECT_EQ(RollPaperLengthText(prefs_), "39.370");
  ASSERT_TRUE(SetRollPaperLength(prefs_, "20"));
  EXPECT_EQ(prefs_.Fields.PaperLength, 5080);
  EXPECT_EQ(prefs_.PageSize.cy, TenthMillimetresToLayout(5080));
  const std::string summary = PrintPreferencesSummary(prefs_);
  for (const char* line : {"Paper Source: Roll\n", "Paper Length : 20 inch\n", "Printable Area : Standard\n",
                           "Ink : Color\n", "Mode : Quality\n"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << " in\n" << summary;

  // Longer than the 15 m roll, or nothing left between the margins.
  ChoosePaperLengthUnit(prefs_, kUnitMillimetre);
  // 6 mm equals the top and bottom 3 mm margins together and leaves zero; 0 and -300 leave less,
  // 15001 mm passes 15000 mm, and abc is no number. Each refusal keeps 5080.
  for (const char* refused : {"15001", "0", "6", "-300", "abc"}) {
    EXPECT_FALSE(SetRollPaperLength(prefs_, refused)) << refused;
    EXPECT_EQ(prefs_.Fields.PaperLength, 5080);
  }
  EXPECT_TRUE(sink_.Showed(kOutOfRange));

  // The sheet keeps its length through the other choices; sheets have their own.
  ASSERT_TRUE(ChooseOrientation(prefs_, kLandscape));
  // Changing orientation does not reset the roll length.
  EXPECT_EQ(prefs_.Fields.PaperLength, 5080);
  ASSERT_TRUE(ChoosePaperSource(prefs_, kSourceAuto));
  EXPECT_FALSE(prefs_.Enabled.PaperLength);
  // Leaving the roll restores the sheet length, 2970 tenths for A4, and length entry is refused
  // again.
  EXPECT_EQ(prefs_.Fields.PaperLength, 2970);
  EXPECT_FALSE(SetRollPaperLength(prefs_, "1000"));
}

TEST_F(PrintPreferencesTest, PdfFileOffersPaperAndColourOnly) {
  d_->PrinterName = PdfFilePrinterName();
  Open();
  const PrintControls& e = prefs_.Enabled;
  EXPECT_FALSE(e.MediaType || e.Black || e.Duotint || e.Photo || e.Quality || e.Speed || e.HighSpeed);
  EXPECT_TRUE(e.Color);
  EXPECT_TRUE(e.AreaCleared);
  EXPECT_EQ(prefs_.PrinterMargins, (LRect{0, 0, 0, 0}));
  // The PDF destination's summary holds only printer, size, source and ink, with the size text
  // padded exactly as shown.
  EXPECT_EQ(PrintPreferencesSummary(prefs_),
            "Printer : PDF file\nPaper Size: A4 (  210 x 297 mm )\nPaper Source: Automatic\nInk : Color\n");
}

}  // namespace
}  // namespace tl::test
