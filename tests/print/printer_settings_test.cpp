// Print settings over a real IPP printer: the lists a document's printer
// fills, the printer profile a media type recommends, the printable
// margins, and what the paper fields make of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "color/printer_profile.h"
#include "document/layout_document.h"
#include "layout/page_geometry.h"
#include "print/driver_items.h"
#include "print/printer_settings.h"
#include "tests/print/photo_printer_suite.h"

namespace tl::test {
namespace {

// Each test loads print settings for a new document on the suite's photo printer; the
// suite-printer check comes before the load.
class PrinterSettingsTest : public PhotoPrinterSuite {
 protected:
  void SetUp() override {
    TL_REQUIRE_SUITE_PRINTER();
    document_.reset(DocumentNew(nullptr, nullptr));
    ASSERT_TRUE(PrinterSettingsLoad(*document_, settings_, printer_->Uri()));
  }

  DocumentPtr document_;
  PrinterSettings settings_;
};

// Reduces a list to its ids so a whole list compares in one expectation.
std::vector<int32_t> Ids(const std::vector<IdName>& list) {
  std::vector<int32_t> ids;
  for (const IdName& entry : list) ids.push_back(entry.Id);
  return ids;
}

TEST_F(PrinterSettingsTest, ListsComeFromThePrinterAndPointAtItsProfiles) {
  // 9 is the id that A4 page dimensions map to in PageSetupFindsThePrintersPapers; 1 and 8 are the
  // ids the preferences tests use for Letter and A3.
  EXPECT_EQ(Ids(settings_.PaperSizes), (std::vector<int32_t>{9, 1, 8}));  // narrowest first
  EXPECT_EQ(Ids(settings_.PaperSources), (std::vector<int32_t>{7, 1, 4, 256}));
  ASSERT_EQ(settings_.MediaTypes.size(), 3u);
  EXPECT_EQ(settings_.MediaTypes[1].Name, "Photographic Glossy");
  ASSERT_EQ(settings_.MediaProfiles.size(), 1u);
  EXPECT_EQ(settings_.MediaProfiles[0].ProfileFile, "Glossy_Photo.icc");

  std::string name;
  // Media type 3, glossy, has a profile; id 1 has none, so the lookup fails.
  EXPECT_TRUE(FindPrinterProfile(MediaProfileQuery(settings_, 3), name));
  EXPECT_EQ(name, "Glossy_Photo.icc");
  EXPECT_FALSE(FindPrinterProfile(MediaProfileQuery(settings_, 1), name));

  // The built-in destinations close the list: the PDF file, then the lab files.
  const auto printers = settings_.Printers;
  ASSERT_GE(printers.size(), 2u);
  EXPECT_EQ(printers[printers.size() - 2].Name, "PDF file");
  EXPECT_EQ(printers.back().Name, "Image files for a lab");
}

TEST_F(PrinterSettingsTest, MarginsAreReadInLayoutUnits) {
  LRect margins{};
  ASSERT_TRUE(ReadPrintableMargins(*settings_.Extension, margins));
  // 3 mm = 30 tenths = 42.5 layout units, truncated.
  EXPECT_EQ(margins.left, 42);
  EXPECT_EQ(margins.top, 42);
  EXPECT_EQ(margins.right, 42);
  EXPECT_EQ(margins.bottom, 42);
}

TEST_F(PrinterSettingsTest, PaperFieldsMakeThePage) {
  LayoutDocument& d = *document_;
  // Each case gives orientation and banner, then the page size and page limit ApplyPaperFields
  // must give on A4; a banner allows one page.
  const struct {
    int16_t orientation;
    int32_t banner;
    int32_t width, height;
    int16_t limit;
  } cases[] = {
      {kPortrait, 0, 2976, 4209, 3367},
      {kLandscape, 0, 4209, 2976, 4762},
      {kPortrait, 1, 2976, 4209, 1},
  };
  for (const auto& c : cases) {
    d.Orientation = c.orientation;
    d.Banner = c.banner;
    // The page size is zeroed so each case shows it computed rather than kept.
    d.PageWidth = d.PageHeight = 0;
    ApplyPaperFields(d);
    EXPECT_EQ(d.PageWidth, c.width) << c.orientation << " " << c.banner;
    EXPECT_EQ(d.PageHeight, c.height) << c.orientation << " " << c.banner;
    EXPECT_EQ(d.MaxPageCount, c.limit);
    EXPECT_EQ(d.PrintableRect.right, d.PageWidth - d.PrinterMargins.right);
  }
  // A banner keeps the length it was given.
  d.PageHeight = 20000;
  ApplyPaperFields(d);
  EXPECT_EQ(d.PageHeight, 20000);
}

TEST_F(PrinterSettingsTest, PageSetupFindsThePrintersPapers) {
  const SettingsPaperList papers(*settings_.Extension);
  int32_t length = 0, width = 0;
  // Sizes are in layout units: 2976 by 4209 gives A4 (9), 4209 by 5953 gives A3 (8); 4600 wide
  // fits only the roll and gives kCustomPaperSize, and 4800 wide gives 0.
  EXPECT_EQ(PaperFromPageSize(papers, 2976, 4209, false, length, width), 9);
  EXPECT_EQ(PaperFromPageSize(papers, 4209, 5953, false, length, width), 8);
  // Larger than every sheet, but the roll takes it.
  EXPECT_EQ(PaperFromPageSize(papers, 4600, 20000, false, length, width), kCustomPaperSize);
  EXPECT_EQ(PaperFromPageSize(papers, 4800, 20000, false, length, width), 0);
}

TEST_F(PrinterSettingsTest, RestoreReopensFromTheStoredBlock) {
  // Size 8 is written before serializing, so the restored state shows that the block carried it.
  ASSERT_TRUE(ExtensionSetValue(*settings_.Extension, kItemPaperSize, 8));
  std::string block;
  ASSERT_GT(PrinterSettingsDevMode(settings_, block), 0u);

  PrinterSettings restored;
  ASSERT_TRUE(PrinterSettingsRestore(restored, printer_->Uri(), block));
  EXPECT_EQ(restored.Extension->State.PaperId, 8);
  EXPECT_EQ(restored.SettingBlock, block);
  EXPECT_EQ(Ids(restored.PaperSizes), Ids(settings_.PaperSizes));
  EXPECT_FALSE(PrinterSettingsRestore(restored, printer_->Uri(), "not a block"));
  EXPECT_EQ(restored.Extension->State.PaperId, 8);  // kept what it had
}

TEST_F(PrinterSettingsTest, ExtraPrinterUrisAreListed) {
  // The variable holds space-separated printer addresses; it is unset right after listing so later
  // tests list printers without it.
  setenv(kExtraPrintersVariable, (printer_->Uri() + " ipp://localhost:1/ipp/print").c_str(), 1);
  const std::vector<PrinterEntry> printers = ListPrinters();
  unsetenv(kExtraPrintersVariable);
  // The unreachable one is left out; the PDF file and lab files
  // destinations are always last.
  ASSERT_GE(printers.size(), 3u);
  EXPECT_EQ(printers[printers.size() - 3].Name, printer_->Uri());
  EXPECT_EQ(printers[printers.size() - 3].Model, "Tessaline Test Photo 1");
  EXPECT_EQ(printers[printers.size() - 2].Name, "PDF file");
  EXPECT_EQ(printers.back().Name, "Image files for a lab");
}

TEST(PrinterSettingsLoadTest, UnknownPrinterLeavesNoSettings) {
  DocumentPtr document(DocumentNew(nullptr, nullptr));
  PrinterSettings settings;
  // A failed load leaves no extension, and serializing such settings gives a block of size 0.
  EXPECT_FALSE(PrinterSettingsLoad(*document, settings, "ipp://localhost:1/ipp/print"));
  EXPECT_EQ(settings.Extension, nullptr);
  std::string block;
  EXPECT_EQ(PrinterSettingsDevMode(settings, block), 0u);
}

}  // namespace
}  // namespace tl::test
