// The stock templates installed with the program open as layouts without
// a message and give the layouts they promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "layout/add_image.h"
#include "layout/arrange.h"
#include "layout/image_geometry.h"
#include "persistence/image_services.h"
#include "persistence/layout_reader.h"
#include "persistence/template_library.h"
#include "tests/persistence/persistence_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Gathers the summaries of the .qlt files in the installed template folder, keyed by file name
// without its extension, so tests look templates up by their names; a later file with the same
// stem replaces an earlier one.
std::map<std::string, TemplateSummary> InstalledTemplates() {
  TemplateArray found;
  LoadTemplateSummaryFolder(InstalledTemplateFolder(), "qlt", 0, found);
  std::map<std::string, TemplateSummary> byName;
  // Each summary is moved into the map, leaving found with moved-from entries that are discarded
  // on return.
  for (TemplateSummary& t : found) byName[fs::path(t.Path).stem().string()] = std::move(t);
  return byName;
}

TEST(StockTemplates, EveryOneOpensCleanly) {
  const auto templates = InstalledTemplates();
  for (const char* name : {"Contact Sheet A4", "Contact Sheet Letter", "Contact Sheet A3", "Contact Sheet 13x19 in",
                           "Proof A4", "Proof 1-up with Caption A4", "Proof 1-up with Caption Letter", "Cards 2-up A4",
                           "Cards 4-up A4", "Banner Roll 210 mm", "Banner Roll 329 mm", "Banner Roll 432 mm",
                           "Borderless 10x15 cm", "Borderless 4x6 in", "Borderless 13x18 cm", "Borderless 5x7 in",
                           "Borderless 20x25 cm", "Borderless 8x10 in", "Borderless A4", "Borderless A3+ 13x19 in"}) {
    // count is checked first because at() would throw for a name that is missing.
    ASSERT_TRUE(templates.count(name)) << name << " is not installed in " << InstalledTemplateFolder();
    const TemplateSummary& t = templates.at(name);
    EXPECT_FALSE(t.Comment.empty()) << name;
    // The stated preview size must match the bytes actually held, and must be positive.
    EXPECT_EQ(t.PreviewSize, int32_t(t.Preview.size()));
    EXPECT_GT(t.PreviewSize, 0) << name;
    const std::vector<std::string> genres = TemplateGenres();
    // The genre must be one of the names that TemplateGenres lists.
    EXPECT_NE(std::find(genres.begin(), genres.end(), t.Genre), genres.end()) << name;

    test::MessageLog messages;
    const DocumentPtr d = LoadLayoutFile(t.Path);
    ASSERT_TRUE(d) << name;
    // The streamed message is only built when the expectation fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(messages.texts.empty()) << name << ": " << messages.texts.front();
    EXPECT_FALSE(d->Modified) << name;
    // Templates carry settings only: no objects are placed on the page.
    EXPECT_TRUE(d->Objects.Empty()) << name;
  }
  // Banner and PaperSize come from the summary alone, without loading the layout.
  EXPECT_EQ(InstalledTemplates().at("Banner Roll 210 mm").Banner, 1);
  EXPECT_EQ(InstalledTemplates().at("Contact Sheet Letter").PaperSize, "US Letter");
}

// Borderless prints: the page is the paper to the layout unit, the printer
// is asked for its maximum area, and the picture covers the whole page;
// banners are as wide as their rolls.
TEST(StockTemplates, PapersAreTheSizesTheirNamesSay) {
  struct Case {
    const char* name;
    LSize page;
  };
  // Pages in layout units at 360 to the inch, for example 4 x 6 in gives 1440 x 2160. The default
  // picture size equals the page, so an added picture covers the whole page.
  const Case cases[] = {
      {"Borderless 10x15 cm", {1417, 2126}}, {"Borderless 4x6 in", {1440, 2160}},
      {"Borderless 13x18 cm", {1843, 2551}}, {"Borderless 5x7 in", {1800, 2520}},
      {"Borderless 20x25 cm", {2835, 3543}}, {"Borderless 8x10 in", {2880, 3600}},
      {"Borderless A4", {2976, 4209}},       {"Borderless A3+ 13x19 in", {4663, 6846}},
  };
  const auto templates = InstalledTemplates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MessageLog messages;
    const DocumentPtr d = LoadLayoutFile(templates.at(c.name).Path);
    ASSERT_TRUE(d);
    EXPECT_EQ((LSize{d->PageWidth, d->PageHeight}), c.page);
    EXPECT_EQ(d->PrintableArea, 1);
    EXPECT_EQ(d->DefaultImageSettings->Size, c.page);
    EXPECT_EQ(d->DefaultImageSettings->EffectiveImageOption, kAutoCrop);
  }
  // Banners are checked for page width and the banner flag only.
  for (const auto& [name, width] : {std::pair{"Banner Roll 329 mm", 4663}, std::pair{"Banner Roll 432 mm", 6123}}) {
    const DocumentPtr d = LoadLayoutFile(templates.at(name).Path);
    ASSERT_TRUE(d) << name;
    EXPECT_EQ(d->PageWidth, width) << name;
    EXPECT_EQ(d->Banner, 1) << name;
  }
}

// How many pictures of one shape a template puts on its first page.
int ImagesOnFirstPage(const std::string& name, int count) {
  // Returns -1 when the template will not load or a picture cannot be added, so a failure never
  // looks like a count.
  const DocumentPtr d = LoadLayoutFile(InstalledTemplates().at(name).Path);
  if (!d) return -1;
  test::TempFolder dir;
  ImageImportServices services;
  ImageAddSession session;
  for (int i = 0; i < count; ++i) {
    // Each picture is a new JPEG file in a temporary folder, so all count-many pictures share one
    // shape.
    const std::string path = dir.File("p" + std::to_string(i) + ".jpg");
    test::WriteJpeg(path);
    ImageToAdd image;
    image.Path = path;
    if (!AddImageFile(*d, image, services, &session)) return -1;
  }
  // Arranging places the pictures; then only the images whose top edge lies on page 0, according
  // to PageOfY, are counted.
  ArrangeLayout(*d);
  int onFirst = 0;
  for (const LayoutObject* o : d->Objects)
    if (IsImage(o) && PageOfY(*d, o->Origin.y) == 0) ++onFirst;
  return onFirst;
}

TEST(StockTemplates, PagesHoldWhatTheirCommentsSay) {
  // More pictures are added than a page holds, for example 40 for a sheet of 30, so the result is
  // the page's capacity and not the number added.
  EXPECT_EQ(ImagesOnFirstPage("Contact Sheet A4", 40), 30);
  EXPECT_EQ(ImagesOnFirstPage("Contact Sheet Letter", 40), 30);
  EXPECT_EQ(ImagesOnFirstPage("Proof A4", 3), 1);
  EXPECT_EQ(ImagesOnFirstPage("Cards 2-up A4", 5), 2);
  EXPECT_EQ(ImagesOnFirstPage("Cards 4-up A4", 5), 4);
  EXPECT_EQ(ImagesOnFirstPage("Contact Sheet A3", 80), 48);
  EXPECT_EQ(ImagesOnFirstPage("Contact Sheet 13x19 in", 80), 63);
  EXPECT_EQ(ImagesOnFirstPage("Proof 1-up with Caption A4", 3), 1);
  EXPECT_EQ(ImagesOnFirstPage("Proof 1-up with Caption Letter", 3), 1);
  EXPECT_EQ(ImagesOnFirstPage("Borderless 4x6 in", 3), 1);
  EXPECT_EQ(ImagesOnFirstPage("Borderless A3+ 13x19 in", 3), 1);
}

}  // namespace
}  // namespace tl
