// The gamut warning's quick marks (grid, then exact where the grid leaves
// doubt, remembered per colour) against the exact check the gamut report
// uses, over a lattice through the whole 8-bit cube and the saturated
// ramps, on a small and a wide paper and at the ends of the threshold's
// range.
#include "color/gamut_check.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "color/profile_steps.h"
#include "tests/color/paper_profiles.h"

namespace tl {
namespace {

// Every fifth level and 255 on each axis: 52^3 colours, nodes and cell
// interiors alike.
std::vector<uint8_t> Lattice() {
  std::vector<int> levels;
  for (int v = 0; v < 255; v += 5) levels.push_back(v);
  levels.push_back(255);
  std::vector<uint8_t> bgra;
  for (int r : levels)
    for (int g : levels)
      for (int b : levels) bgra.insert(bgra.end(), {uint8_t(b), uint8_t(g), uint8_t(r), 0});
  return bgra;
}

// Ramps from mid grey to each primary and secondary, every level.
std::vector<uint8_t> SaturatedRamps() {
  const int ends[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
  std::vector<uint8_t> bgra;
  for (const auto& end : ends)
    for (int x = 0; x < 256; ++x) {
      uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = uint8_t(128 + (end[c] - 128) * x / 255);
      bgra.insert(bgra.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
  return bgra;
}

struct Check {
  ProfilePtr Source{cmsCreate_sRGBProfile()};
  ProfilePtr Printer;
  std::unique_ptr<GamutCheck> Gamut;
  explicit Check(const test::PaperModel& paper) {
    const std::vector<uint8_t> bytes = test::PaperProfileBytes(paper);
    Printer.reset(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
    ProfileSteps leading;
    leading.Add(Source.get(), INTENT_RELATIVE_COLORIMETRIC);
    Gamut = GamutCheck::Build(leading, Printer.get());
  }
};

struct Marks {
  std::vector<uint8_t> Exact, Quick;
  size_t Outside = 0, Differ = 0;
};

// Marks in rows of 256, as the view asks for them.
Marks Compare(const GamutCheck& check, const std::vector<uint8_t>& bgra, double threshold) {
  const size_t count = bgra.size() / 4;
  Marks m;
  m.Exact.resize(count);
  m.Quick.resize(count);
  check.Classify(bgra.data(), count, threshold, m.Exact.data(), nullptr);
  for (size_t start = 0; start < count; start += 256)
    check.Mark(bgra.data() + 4 * start, std::min<size_t>(256, count - start), threshold, m.Quick.data() + start);
  for (size_t i = 0; i < count; ++i) {
    m.Outside += m.Exact[i];
    m.Differ += m.Exact[i] != m.Quick[i];
  }
  return m;
}

TEST(GamutCheckTest, DeltaE2000IsLittleCmsOwn) {
  std::mt19937 random(35);
  std::uniform_real_distribution<double> lightness(0, 100), axis(-128, 127), near(-2, 2);
  // Random pairs, pairs close together (the checks' usual case), and grey
  // against colour (no hue on one side).
  for (int i = 0; i < 20000; ++i) {
    const cmsCIELab one = {lightness(random), axis(random), axis(random)};
    const cmsCIELab close = {one.L + near(random), one.a + near(random), one.b + near(random)};
    const cmsCIELab other = {lightness(random), axis(random), axis(random)};
    const cmsCIELab grey = {lightness(random), 0, 0};
    for (const cmsCIELab& two : {close, other, grey}) {
      cmsCIELab a = one, b = two;
      EXPECT_NEAR(DeltaE2000(a, b), cmsCIE2000DeltaE(&a, &b, 1, 1, 1), 1e-9);
      EXPECT_NEAR(DeltaE2000(b, a), cmsCIE2000DeltaE(&b, &a, 1, 1, 1), 1e-9);
    }
  }
}

TEST(GamutCheckTest, QuickMarksAgreeWithTheExactCheck) {
  const struct {
    const char* Name;
    test::PaperModel Paper;
  } papers[] = {{"matte", test::MattePaper()}, {"glossy", test::GlossyPaper()}};
  const std::vector<uint8_t> lattice = Lattice(), ramps = SaturatedRamps();
  for (const auto& paper : papers) {
    const Check check(paper.Paper);
    ASSERT_TRUE(check.Gamut) << paper.Name;
    for (double threshold : {kMinGamutThreshold, kDefaultGamutThreshold, 5.0, kMaxGamutThreshold}) {
      SCOPED_TRACE(std::string(paper.Name) + " at " + std::to_string(threshold));
      const Marks onLattice = Compare(*check.Gamut, lattice, threshold);
      // At most one colour in ten thousand may land on the other side, and
      // only where its difference lies within the grid's margin of the
      // threshold: no visible change to the warning.
      EXPECT_LE(onLattice.Differ * 10000, onLattice.Exact.size());
      const Marks onRamps = Compare(*check.Gamut, ramps, threshold);
      EXPECT_LE(onRamps.Differ * 10000, onRamps.Exact.size() * 5) << "within 0.05 points of the ramps' share";
    }
  }
  // The lattice reaches outside the small paper's gamut and inside it.
  const Check matte(test::MattePaper());
  const Marks m = Compare(*matte.Gamut, lattice, kDefaultGamutThreshold);
  EXPECT_GT(m.Outside * 10, m.Exact.size());
  EXPECT_LT(m.Outside * 10, m.Exact.size() * 9);
}

TEST(GamutCheckTest, RememberedColoursFollowTheThreshold) {
  const Check check(test::MattePaper());
  ASSERT_TRUE(check.Gamut);
  const std::vector<uint8_t> lattice = Lattice();
  // The same colours asked again, then under other thresholds and back:
  // what was decided for one threshold never answers for another.
  for (double threshold : {kDefaultGamutThreshold, kDefaultGamutThreshold, 5.0, kDefaultGamutThreshold,
                           kMaxGamutThreshold, kMinGamutThreshold}) {
    SCOPED_TRACE(threshold);
    const Marks m = Compare(*check.Gamut, lattice, threshold);
    EXPECT_LE(m.Differ * 10000, m.Exact.size());
  }
}

}  // namespace
}  // namespace tl
