// Output sharpening at the printer's pixels: the halo of an edge is as
// wide as the resolution and viewing distance ask, grain is left alone,
// grey stays grey, and Off changes nothing.
#include "imaging/print_sharpen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "document/layout_document.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {
namespace {

constexpr int32_t kSide = 160;
// The edge leans by this angle, so that the pixel centres sample its
// profile at every fraction of a pixel (the slanted-edge method).
constexpr double kEdgeAngle = 0.09;  // radians, about 5 degrees
constexpr int kDark = 90, kLight = 160;
// The limiter as the program describes it: differences up to 3 levels
// are left alone.
constexpr double kThreshold = 3.0;

BitmapPtr OffscreenBitmapCopy(const OffscreenBitmap& from) {
  BitmapPtr b = OffscreenBitmapNew(from.Width, from.Height);
  std::memcpy(b->Pixels.get(), from.Pixels.get(), from.ByteSize());
  return b;
}

// Signed distance of a point from the edge through the centre.
double Distance(double x, double y) {
  return (x - kSide / 2.0) * std::cos(kEdgeAngle) - (y - kSide / 2.0) * std::sin(kEdgeAngle);
}

// A grey step edge, each pixel the share of its area on the light side.
BitmapPtr SlantedEdge() {
  constexpr int kSub = 8;
  BitmapPtr b = OffscreenBitmapNew(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      int light = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) light += Distance(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) > 0;
      const auto v = uint8_t(std::lround(kDark + (kLight - kDark) * double(light) / (kSub * kSub)));
      uint8_t* p = b->Row(y) + 4 * x;
      p[0] = p[1] = p[2] = v;
      p[3] = 0x5A;
    }
  return b;
}

// Mean distance from the edge of the light side's halo, weighted by its
// overshoot.
double HaloWidth(const std::function<double(double)>& overshoot, double step, double reach) {
  double sum = 0, moment = 0;
  for (double s = step / 2; s < reach; s += step) {
    const double o = std::max(0.0, overshoot(s));
    sum += o;
    moment += o * s;
  }
  return moment / sum;
}

// The same for the sharpened picture: every pixel centre on the light
// side, away from the picture's borders.
double MeasuredHaloWidth(const OffscreenBitmap& before, const OffscreenBitmap& after) {
  double sum = 0, moment = 0;
  for (int y = 30; y < kSide - 30; ++y)
    for (int x = 30; x < kSide - 30; ++x) {
      const double s = Distance(x + 0.5, y + 0.5);
      if (s <= 0) continue;
      const double o = std::max(0, int(after.Row(y)[4 * x + 1]) - int(before.Row(y)[4 * x + 1]));
      sum += o;
      moment += o * s;
    }
  return moment / sum;
}

// A continuous unsharp mask of the same edge at `sigma` with the
// limiter's threshold: the halo the rule asks for.
double ExpectedHaloWidth(double sigma, double amount) {
  const auto edge = [](double s) { return kDark + (kLight - kDark) * std::clamp(s + 0.5, 0.0, 1.0); };
  const auto overshoot = [&](double s) {
    double blurred = 0, weights = 0;
    for (double t = -6 * sigma; t <= 6 * sigma; t += 0.01) {
      const double w = std::exp(-0.5 * t * t / (sigma * sigma));
      blurred += w * edge(s - t);
      weights += w;
    }
    return amount * std::max(0.0, edge(s) - blurred / weights - kThreshold);
  };
  return HaloWidth(overshoot, 0.02, 12 * sigma);
}

TEST(PrintSharpen, TheRadiusFollowsResolutionAndViewingDistance) {
  const struct {
    double ppi, width, height, distance, sigma;  // distance 0: automatic
  } cases[] = {
      {180, 4, 5, 0, 0.5},     // 180 x 12 / 4500 = 0.48, at least 0.5
      {300, 4, 5, 0, 0.8},     // a small print is seen from 12 inches
      {360, 4, 5, 0, 0.96},
      {720, 4, 5, 0, 1.92},
      {360, 8, 10, 0, 1.536},  // 1.5 x 12.8 inches
      {720, 16, 20, 0, 3.0},   // at most 3
      // A chosen distance stands for the automatic one, farther or nearer.
      {300, 4, 5, 36, 2.4},
      {360, 8, 10, 20, 1.6},
      {720, 4, 5, 6, 0.96},    // nearer than the automatic 12 inches
      {300, 16, 20, 12, 0.8},  // a large print seen close up, not from 38 inches
      {180, 4, 5, 8, 0.5},     // still at least 0.5
      {300, 4, 5, 120, 3.0},   // and at most 3
  };
  for (const auto& c : cases) {
    const SharpenSettings s =
        PrintSharpenSettings(kSharpenGlossy, kSharpenStandard, c.ppi, c.width, c.height, c.distance);
    EXPECT_NEAR(s.Sigma, c.sigma, 0.01) << c.ppi << " ppi, " << c.width << " x " << c.height << " from "
                                        << c.distance;
  }
  for (const double ppi : {72.0, 179.0, 721.0, 1440.0})
    EXPECT_FALSE(PrintSharpenSettings(kSharpenMatte, kSharpenHigh, ppi, 4, 5).On()) << ppi;
  for (const int paper : {int(kSharpenGlossy), int(kSharpenMatte)}) {
    EXPECT_FALSE(PrintSharpenSettings(paper, kSharpenOff, 300, 4, 5).On());
    EXPECT_LT(SharpenAmount(paper, kSharpenLow), SharpenAmount(paper, kSharpenStandard));
    EXPECT_LT(SharpenAmount(paper, kSharpenStandard), SharpenAmount(paper, kSharpenHigh));
  }
  for (const int strength : {int(kSharpenLow), int(kSharpenStandard), int(kSharpenHigh)})
    EXPECT_GT(SharpenAmount(kSharpenMatte, strength), SharpenAmount(kSharpenGlossy, strength));
  EXPECT_EQ(SharpenAmount(7, kSharpenHigh), 0);
  EXPECT_EQ(SharpenAmount(kSharpenGlossy, 9), 0);
}

TEST(PrintSharpen, AnEdgesHaloIsAsWideAsTheRuleAsks) {
  const BitmapPtr edge = SlantedEdge();
  for (const double ppi : {180.0, 300.0, 360.0, 720.0}) {
    // A 4 x 5 inch print, seen from 12 inches.
    const SharpenSettings s = PrintSharpenSettings(kSharpenGlossy, kSharpenLow, ppi, 4, 5);
    BitmapPtr sharpened = OffscreenBitmapCopy(*edge);
    ASSERT_TRUE(SharpenLuminance(*sharpened, s));
    const double expected = ExpectedHaloWidth(SharpenSigma(ppi, 12), s.Amount);
    const double measured = MeasuredHaloWidth(*edge, *sharpened);
    EXPECT_NEAR(measured, expected, 0.2 * expected) << ppi << " ppi";
  }
  // The same print at 300 ppi set for 30 inches away: the halo the
  // distance asks for, not the automatic one's.
  const SharpenSettings far = PrintSharpenSettings(kSharpenGlossy, kSharpenLow, 300, 4, 5, 30);
  BitmapPtr sharpened = OffscreenBitmapCopy(*edge);
  ASSERT_TRUE(SharpenLuminance(*sharpened, far));
  const double expected = ExpectedHaloWidth(SharpenSigma(300, 30), far.Amount);
  EXPECT_NEAR(MeasuredHaloWidth(*edge, *sharpened), expected, 0.2 * expected) << "from 30 inches";
  EXPECT_GT(expected, 1.5 * ExpectedHaloWidth(SharpenSigma(300, 12), far.Amount));
}

TEST(PrintSharpen, GrainIsLeftAloneAndGreyStaysGrey) {
  BitmapPtr noisy = OffscreenBitmapNew(200, 150);
  std::mt19937 random(34);
  std::uniform_int_distribution<int> grain(-2, 2);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) {
      uint8_t* p = noisy->Row(y) + 4 * x;
      p[0] = uint8_t(120 + grain(random));
      p[1] = uint8_t(140 + grain(random));
      p[2] = uint8_t(150 + grain(random));
    }
  for (const int paper : {int(kSharpenGlossy), int(kSharpenMatte)}) {
    BitmapPtr sharpened = OffscreenBitmapCopy(*noisy);
    ASSERT_TRUE(SharpenLuminance(*sharpened, PrintSharpenSettings(paper, kSharpenHigh, 720, 4, 5)));
    int largest = 0;
    for (size_t i = 0; i < noisy->ByteSize(); ++i)
      largest = std::max(largest, std::abs(int(sharpened->Pixels[i]) - int(noisy->Pixels[i])));
    EXPECT_LE(largest, 1) << "paper " << paper;
  }

  // A neutral edge sharpened as hard as the program can: every pixel
  // stays neutral, and the edge does get its halo.
  const BitmapPtr edge = SlantedEdge();
  BitmapPtr sharpened = OffscreenBitmapCopy(*edge);
  ASSERT_TRUE(SharpenLuminance(*sharpened, PrintSharpenSettings(kSharpenMatte, kSharpenHigh, 720, 4, 5)));
  bool changed = false;
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) {
      const uint8_t* p = sharpened->Row(y) + 4 * x;
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
      EXPECT_EQ(p[3], 0x5A);
      changed = changed || p[1] != edge->Row(y)[4 * x + 1];
    }
  EXPECT_TRUE(changed);
}

TEST(PrintSharpen, OffAndTinyPicturesAreSafe) {
  const BitmapPtr edge = SlantedEdge();
  BitmapPtr same = OffscreenBitmapCopy(*edge);
  ASSERT_TRUE(SharpenLuminance(*same, PrintSharpenSettings(kSharpenMatte, kSharpenOff, 300, 4, 5)));
  EXPECT_EQ(std::memcmp(same->Pixels.get(), edge->Pixels.get(), edge->ByteSize()), 0);
  // Pictures narrower and shorter than the kernel, and one band's worth
  // of rows plus one.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 200}, std::pair{200, 2}, std::pair{17, 65}}) {
    BitmapPtr small = OffscreenBitmapNew(w, h);
    for (size_t i = 0; i < small->ByteSize(); ++i) small->Pixels[i] = uint8_t(i * 37);
    EXPECT_TRUE(SharpenLuminance(*small, PrintSharpenSettings(kSharpenMatte, kSharpenHigh, 720, 16, 20)));
  }
}

}  // namespace
}  // namespace tl
