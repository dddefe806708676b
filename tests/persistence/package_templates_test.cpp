// The picture package templates installed with the program: a free layout
// whose frames are the package's prints, each the placeholder picture
// found beside the template, exactly the print's size, on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "layout/image_geometry.h"
#include "persistence/layout_reader.h"
#include "persistence/template_library.h"
#include "tests/persistence/persistence_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct PackageCase {
  const char* name;
  LSize page;
  std::vector<LSize> frames;  // in the layout's order
};

TEST(PackageTemplates, FramesAreThePackagesPrintsOnItsSheet) {
  const LSize passport = {496, 638}, fiveBySeven = {1800, 2520}, wallet = {900, 1260};
  const PackageCase cases[] = {
      {"Passport ID Sheet 10x15 cm", {2126, 1417}, std::vector<LSize>(8, passport)},
      {"Wallet Package 8x10 in", {3600, 2880}, {fiveBySeven, wallet, wallet, wallet, wallet}},
  };
  for (const PackageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = InstalledTemplateFolder() + "/" + c.name + ".qlt";
    ASSERT_TRUE(fs::exists(path)) << path;
    test::MessageLog messages;
    const DocumentPtr d = LoadLayoutFile(path);
    ASSERT_TRUE(d);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    EXPECT_FALSE(d->Modified);
    EXPECT_EQ(d->Free, 1);
    EXPECT_EQ(d->PrintableArea, 1);
    EXPECT_EQ((LSize{d->PageWidth, d->PageHeight}), c.page);
    std::vector<LSize> sizes;
    for (const LayoutObject* o : d->Objects) {
      const ImageObject* frame = AsImage(o);
      if (!frame) continue;
      sizes.push_back(frame->Size);
      // The placeholder beside the template, cropped to fill the print.
      EXPECT_EQ(fs::path(frame->ImagePath).parent_path(), fs::path(path).parent_path());
      EXPECT_TRUE(frame->Preview);
      EXPECT_EQ(frame->EffectiveImageOption, kAutoCrop);
      EXPECT_EQ(frame->FrameSetting, kFrameNone);
      EXPECT_GE(frame->Origin.x, 0);
      EXPECT_GE(frame->Origin.y, 0);
      EXPECT_LE(frame->Origin.x + frame->Size.cx, c.page.cx);
      EXPECT_LE(frame->Origin.y + frame->Size.cy, c.page.cy);
    }
    EXPECT_EQ(sizes, c.frames);
    EXPECT_EQ(d->PageNumber, 1);
  }
}

}  // namespace
}  // namespace tl
