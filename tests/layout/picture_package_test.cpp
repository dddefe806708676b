#include "layout/picture_package.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "resources/string_table.h"

namespace tl {
namespace {

const PicturePackage& Package(int nameString) {
  for (const PicturePackage& p : PicturePackages())
    if (p.NameString == nameString) return p;
  ADD_FAILURE() << "no package " << nameString;
  return PicturePackages().front();
}

constexpr int kFiveBySevenAndTwo = 41420;
constexpr int kFiveBySevenAndWallets = 41421;
constexpr int kEightWallets = 41423;
constexpr int kPassports = 41428;
constexpr int kUsPassports = 41429;

LSize Turned(LSize s) { return {s.cy, s.cx}; }
LRect Whole(LSize paper) { return {0, 0, paper.cx, paper.cy}; }
LRect Inset(LSize paper, int32_t margin) { return {margin, margin, paper.cx - margin, paper.cy - margin}; }

int32_t Distance(const LRect& a, const LRect& b) {
  const int32_t dx = std::max(a.left - b.right, b.left - a.right);
  const int32_t dy = std::max(a.top - b.bottom, b.top - a.bottom);
  return std::max(dx, dy);
}

// What every arrangement keeps to: each print exactly its package size
// (turned or not), inside the printable area, the package's gap apart.
void ExpectSound(const PicturePackage& p, const LRect& printable, const std::vector<PackageFrame>& frames) {
  int total = 0;
  for (const PackagePrints& prints : p.Prints) total += prints.Count;
  ASSERT_EQ(int(frames.size()), total);
  for (size_t i = 0; i < frames.size(); ++i) {
    const PackageFrame& f = frames[i];
    const LSize want = f.Turned ? Turned(p.Prints[f.Group].Size) : p.Prints[f.Group].Size;
    EXPECT_EQ(f.Rect.Width(), want.cx) << i;
    EXPECT_EQ(f.Rect.Height(), want.cy) << i;
    EXPECT_GE(f.Rect.left, printable.left) << i;
    EXPECT_GE(f.Rect.top, printable.top) << i;
    EXPECT_LE(f.Rect.right, printable.right) << i;
    EXPECT_LE(f.Rect.bottom, printable.bottom) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_GE(Distance(f.Rect, frames[j].Rect), p.Gap) << i << " and " << j;
  }
}

TEST(PicturePackage, SizesAreExactToALayoutUnit) {
  // 35 x 45 mm is 496.06 x 637.80 units; 2 mm 28.35; 10 x 15 cm 1417.32 x 2125.98.
  const PicturePackage& passports = Package(kPassports);
  EXPECT_EQ(passports.Prints[0].Size, (LSize{496, 638}));
  EXPECT_EQ(passports.Gap, 28);
  EXPECT_EQ(passports.Paper, (LSize{1417, 2126}));
  const PicturePackage& wallets = Package(kEightWallets);
  EXPECT_EQ(wallets.Prints[0].Size, (LSize{900, 1260}));
  EXPECT_EQ(wallets.Paper, (LSize{2880, 3600}));
  EXPECT_EQ(Package(kUsPassports).Prints[0].Size, (LSize{720, 720}));
  for (const PicturePackage& p : PicturePackages()) EXPECT_FALSE(StringText(p.NameString).empty()) << p.NameString;
}

struct PlacedCase {
  int package;
  bool landscape;  // the paper turned
  std::vector<PackageFrame> frames;
};

// Borderless sheets, both ways round: where each print goes and which are
// turned. The passport sheet only takes eight across the long side, so on
// an upright sheet they lie turned; on a turned sheet they stand.
TEST(PicturePackage, PlacesTheNamedPackagesOnTheirPaperBothWaysRound) {
  const PlacedCase cases[] = {
      {kPassports, false, {{{56, 29, 694, 525}, true, 0},     {{722, 29, 1360, 525}, true, 0},
                           {{56, 553, 694, 1049}, true, 0},   {{722, 553, 1360, 1049}, true, 0},
                           {{56, 1077, 694, 1573}, true, 0},  {{722, 1077, 1360, 1573}, true, 0},
                           {{56, 1601, 694, 2097}, true, 0},  {{722, 1601, 1360, 2097}, true, 0}}},
      {kPassports, true, {{{29, 56, 525, 694}, false, 0},    {{553, 56, 1049, 694}, false, 0},
                          {{1077, 56, 1573, 694}, false, 0}, {{1601, 56, 2097, 694}, false, 0},
                          {{29, 722, 525, 1360}, false, 0},  {{553, 722, 1049, 1360}, false, 0},
                          {{1077, 722, 1573, 1360}, false, 0}, {{1601, 722, 2097, 1360}, false, 0}}},
      {kEightWallets, false, {{{180, 0, 1440, 900}, true, 0},     {{1440, 0, 2700, 900}, true, 0},
                              {{180, 900, 1440, 1800}, true, 0},  {{1440, 900, 2700, 1800}, true, 0},
                              {{180, 1800, 1440, 2700}, true, 0}, {{1440, 1800, 2700, 2700}, true, 0},
                              {{180, 2700, 1440, 3600}, true, 0}, {{1440, 2700, 2700, 3600}, true, 0}}},
      {kEightWallets, true, {{{0, 180, 900, 1440}, false, 0},    {{900, 180, 1800, 1440}, false, 0},
                             {{1800, 180, 2700, 1440}, false, 0}, {{2700, 180, 3600, 1440}, false, 0},
                             {{0, 1440, 900, 2700}, false, 0},   {{900, 1440, 1800, 2700}, false, 0},
                             {{1800, 1440, 2700, 2700}, false, 0}, {{2700, 1440, 3600, 2700}, false, 0}}},
      // The 5x7 lies across the top, the two 3.5x5 stand below it.
      {kFiveBySevenAndTwo, false, {{{180, 0, 2700, 1800}, true, 0},
                                   {{180, 1800, 1440, 3600}, false, 1},
                                   {{1440, 1800, 2700, 3600}, false, 1}}},
      {kFiveBySevenAndTwo, true, {{{0, 180, 1800, 2700}, false, 0},
                                  {{1800, 180, 3600, 1440}, true, 1},
                                  {{1800, 1440, 3600, 2700}, true, 1}}},
      {kUsPassports, false, {{{0, 0, 720, 720}, false, 0},     {{720, 0, 1440, 720}, false, 0},
                             {{0, 720, 720, 1440}, false, 0},  {{720, 720, 1440, 1440}, false, 0},
                             {{0, 1440, 720, 2160}, false, 0}, {{720, 1440, 1440, 2160}, false, 0}}},
  };
  for (const PlacedCase& c : cases) {
    const PicturePackage& p = Package(c.package);
    SCOPED_TRACE(std::string(StringText(c.package)) + (c.landscape ? " landscape" : " portrait"));
    const LSize paper = c.landscape ? Turned(p.Paper) : p.Paper;
    std::vector<PackageFrame> frames;
    ASSERT_TRUE(ArrangePackage(paper, Whole(paper), p, frames));
    ExpectSound(p, Whole(paper), frames);
    EXPECT_EQ(frames, c.frames);
  }
}

// Every package fits its own borderless sheet both ways round.
TEST(PicturePackage, EveryPackageFitsItsOwnSheet) {
  for (const PicturePackage& p : PicturePackages()) {
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::string(StringText(p.NameString)) + (landscape ? " landscape" : " portrait"));
      const LSize paper = landscape ? Turned(p.Paper) : p.Paper;
      std::vector<PackageFrame> frames;
      ASSERT_TRUE(ArrangePackage(paper, Whole(paper), p, frames));
      ExpectSound(p, Whole(paper), frames);
    }
  }
}

// With a printer's margins the sheet loses room: the 5x7 and four wallets
// still fit (the wallets split into a standing and a lying pair), the 5x7
// with two 3.5x5 needs the whole sheet, and nothing is put where it
// cannot be printed.
TEST(PicturePackage, KeepsToThePrintableAreaOrRefuses) {
  const LSize paper = {2880, 3600};
  const LRect printable = Inset(paper, 45);
  std::vector<PackageFrame> frames;
  ASSERT_TRUE(ArrangePackage(paper, printable, Package(kFiveBySevenAndWallets), frames));
  ExpectSound(Package(kFiveBySevenAndWallets), printable, frames);
  int turnedWallets = 0;
  for (const PackageFrame& f : frames) turnedWallets += f.Group == 1 && f.Turned;
  EXPECT_EQ(turnedWallets, 2);

  EXPECT_FALSE(ArrangePackage(paper, printable, Package(kFiveBySevenAndTwo), frames));
  EXPECT_TRUE(frames.empty());
  // A printable area reaching past the paper is cut to it.
  EXPECT_FALSE(ArrangePackage({2500, 3600}, Whole(paper), Package(kFiveBySevenAndTwo), frames));
}

// Packages that cannot fit say so without a long search: the three sizes
// together need 105 square inches of an 80 square inch sheet, and nine
// wallets of 2.5x3.5 leave room on paper but have no arrangement on 8x10.
TEST(PicturePackage, RefusesWhatCannotFitAndBadPackages) {
  const LSize sheet = {2880, 3600};
  const LSize fiveBySeven = {1800, 2520}, threeBy5 = {1260, 1800}, wallet = {900, 1260};
  const PicturePackage cases[] = {
      {0, sheet, 0, {{1, fiveBySeven}, {2, threeBy5}, {4, wallet}}},
      {0, sheet, 0, {{9, wallet}}},
      {0, sheet, 0, {}},
      {0, sheet, 0, {{0, wallet}}},
      {0, sheet, 0, {{-3, wallet}}},
      {0, sheet, 0, {{2, {0, 100}}}},
      {0, sheet, -5, {{1, wallet}}},
      {0, sheet, 0, {{1, {4000, 100}}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<PackageFrame> frames;
    EXPECT_FALSE(ArrangePackage(sheet, Whole(sheet), cases[i], frames)) << i;
    EXPECT_TRUE(frames.empty()) << i;
  }
  std::vector<PackageFrame> frames;
  EXPECT_FALSE(ArrangePackage(sheet, {100, 100, 100, 3000}, Package(kEightWallets), frames));
  EXPECT_FALSE(ArrangePackage({0, 0}, Whole(sheet), Package(kEightWallets), frames));
}

}  // namespace
}  // namespace tl
