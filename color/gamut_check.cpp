/*
 * Decides which 8-bit RGB colours a device profile cannot reproduce within a delta E 2000
 * threshold, and measures bitmaps by that test. Build makes three transforms: pixels to Lab,
 * pixels to the device, and the device back to Lab. A colour's difference is the delta E between
 * its direct Lab value and its round trip. BuildGrid measures that difference exactly at the grid
 * nodes and cell centres. Mark interpolates it per pixel, trusts clear cases, settles doubtful
 * ones with Classify, and remembers each settled colour per threshold. MeasureGamut classifies
 * every pixel exactly.
 */
#include "color/gamut_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "imaging/offscreen_bitmap.h"

namespace tl {
namespace {

// Pixels are checked in runs of this many, so the work buffers stay small.
constexpr size_t kRun = 4096;
// Delta E 2000 never exceeds delta E 1976 by more than this factor (the a*
// stretch of neutral colours, 1.5, times the rotation term's widening,
// below 1.5), so a round trip shorter than threshold / factor in plain Lab
// distance is inside without computing the costly formula.
constexpr double kDeltaE2000OverLab = 2.25;
// Turns off LittleCMS's one-pixel cache for every transform built here.
constexpr cmsUInt32Number kFlags = cmsFLAGS_NOCACHE;
// How far the grid's interpolated difference may lie from the exact one
// before a pixel is looked at exactly: a little everywhere, plus a multiple
// of what interpolation missed at the cell's centre. Over the whole 8-bit
// cube against a small-gamut matte paper this decides a few colours in
// ten million otherwise than the exact check, and leaves about one in
// twenty to it.
constexpr float kBaseMargin = 0.25f;
constexpr float kCentreErrorFactor = 4.0f;

// Where an 8-bit level lies in the grid: its cell and how far across it.
struct Axis {
  uint8_t Cell = 0;
  float Fraction = 0;
};

// Capped at 255, so the last node is always the top level even when 255 is not a multiple of the
// step.
constexpr int NodeLevel(int node) { return std::min(node * GamutCheck::kGridStep, 255); }

// Built once: each level's cell, clamped to the last cell, and its fraction from that cell's low
// node to its high node. Level 255 always has fraction 1.
const std::array<Axis, 256>& Axes() {
  static const std::array<Axis, 256> axes = [] {
    std::array<Axis, 256> a{};
    for (int v = 0; v < 256; ++v) {
      const int cell = std::min(v / GamutCheck::kGridStep, GamutCheck::kGridCells - 1);
      const int low = NodeLevel(cell), high = NodeLevel(cell + 1);
      a[size_t(v)] = {uint8_t(cell), float(v - low) / float(high - low)};
    }
    return a;
  }();
  return axes;
}

// Two bits per 24-bit colour: not decided yet, inside, outside.
constexpr uint8_t kUndecided = 0, kInside = 1, kOutside = 2;
// 2^24 colours at four per byte gives a table of kColours / 4 bytes for each threshold.
constexpr size_t kColours = size_t(1) << 24;

// Red in the high byte and blue in the low byte. The fourth byte is ignored, so pixels that differ
// only there share one state.
uint32_t ColourOf(const uint8_t* bgra) { return uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0]; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// BGRA pixels of the given levels on each axis, blue fastest.
std::vector<uint8_t> CubePixels(const std::vector<int>& levels) {
  // Yields n^3 pixels in (r·n + g)·n + b order, the same order Interpolate uses to index nodes_
  // and margin_.
  const size_t n = levels.size();
  std::vector<uint8_t> pixels(4 * n * n * n);
  uint8_t* p = pixels.data();
  for (int r : levels)
    for (int g : levels)
      for (int b : levels) {
        p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r), p[3] = 0;
        p += 4;
      }
  return pixels;
}

cmsCIELab DecodeLab(const uint16_t* words) {
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, words);
  return lab;
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = 180.0 / kPi;
constexpr double kRadians = kPi / 180.0;
constexpr double k25To7 = 6103515625.0;  // 25^7

double Seventh(double x) {
  // Computes x^7 with four multiplications.
  const double x2 = x * x;
  return x2 * x2 * x2 * x;
}

// Hue angle in degrees, 0..360.
double Hue(double a, double b) {
  // An achromatic colour is given hue 0.
  if (a == 0 && b == 0) return 0;
  const double h = std::atan2(b, a) * kDegrees;
  return h < 0 ? h + 360 : h;
}

}  // namespace

// CIE delta E 2000 (kL = kC = kH = 1), as LittleCMS' cmsCIE2000DeltaE
// computes it, with the seventh powers multiplied out: the checks call it
// for every colour near a paper's limits.
double DeltaE2000(const cmsCIELab& one, const cmsCIELab& two) {
  const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
  const double meanC7 = Seventh((c1 + c2) / 2);
  const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + k25To7)));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
  const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
  const double hp1 = Hue(a1, one.b), hp2 = Hue(a2, two.b);

  double dh = 0;
  // The hue difference counts only when both chromas are nonzero, and it is wrapped into
  // −180..180.
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = two.L - one.L, dC = cp2 - cp1;
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(dh / 2 * kRadians);

  const double meanL = (one.L + two.L) / 2, meanC = (cp1 + cp2) / 2;
  double meanH = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    // When the hues lie more than 180° apart, 360 is added or taken away before halving, so the
    // mean hue lies between them around the circle.
    if (std::fabs(hp1 - hp2) > 180) meanH += meanH < 360 ? 360 : -360;
    meanH /= 2;
  }
  const double t = 1 - 0.17 * std::cos((meanH - 30) * kRadians) + 0.24 * std::cos(2 * meanH * kRadians) +
                   0.32 * std::cos((3 * meanH + 6) * kRadians) - 0.20 * std::cos((4 * meanH - 63) * kRadians);
  const double l50 = (meanL - 50) * (meanL - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * meanC, sh = 1 + 0.015 * meanC * t;
  const double rotation = 30 * std::exp(-((meanH - 275) / 25) * ((meanH - 275) / 25));
  const double meanCp7 = Seventh(meanC);
  const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + k25To7));
  const double rt = -std::sin(2 * rotation * kRadians) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

namespace {

// Squared, so no square root is taken; Classify compares it with the square of its quick bound.
double LabDistanceSquared(const cmsCIELab& a, const cmsCIELab& b) {
  const double dl = a.L - b.L, da = a.a - b.a, db = a.b - b.b;
  return dl * dl + da * da + db * db;
}

}  // namespace

double ClampGamutThreshold(double threshold) {
  // NaN or an infinity gives the default threshold; any other value is clamped to the allowed
  // range.
  if (!std::isfinite(threshold)) return kDefaultGamutThreshold;
  return std::clamp(threshold, kMinGamutThreshold, kMaxGamutThreshold);
}

std::unique_ptr<GamutCheck> GamutCheck::Build(const ProfileSteps& leading, cmsHPROFILE device) {
  const cmsUInt32Number deviceFormat = DeviceFormat(device, true);
  // A device whose DeviceFormat is 0, or an empty leading chain, cannot be checked.
  if (leading.Profiles.empty() || !device || !deviceFormat) return nullptr;
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  if (!lab) return nullptr;
  auto check = std::make_unique<GamutCheck>();
  check->deviceChannels_ = int(T_CHANNELS(deviceFormat));

  // Both forward chains copy `leading` and end relative colorimetric, so the direct and round-trip
  // Lab values share every earlier step.
  ProfileSteps toLab = leading;
  toLab.Add(lab.get(), INTENT_RELATIVE_COLORIMETRIC);
  check->toLab_ = toLab.Build(TYPE_BGRA_8, TYPE_Lab_16, kFlags);

  ProfileSteps toDevice = leading;
  toDevice.Add(device, INTENT_RELATIVE_COLORIMETRIC);
  check->toDevice_ = toDevice.Build(TYPE_BGRA_8, deviceFormat, kFlags);

  ProfileSteps back;
  back.Add(device, INTENT_RELATIVE_COLORIMETRIC);
  back.Add(lab.get(), INTENT_RELATIVE_COLORIMETRIC);
  check->deviceToLab_ = back.Build(deviceFormat, TYPE_Lab_16, kFlags);

  // A failure of any one of the three transforms gives null, and the grid is built only once all
  // three exist.
  if (!check->toLab_ || !check->toDevice_ || !check->deviceToLab_) return nullptr;
  check->BuildGrid();
  return check;
}

// `own` receives the direct Lab value and `back` the value after the trip through the device.
// `device` holds deviceChannels_ words per pixel.
void GamutCheck::RoundTrip(const uint8_t* bgra, size_t n, uint16_t* own, uint16_t* device, uint16_t* back) const {
  cmsDoTransform(toLab_.get(), bgra, own, cmsUInt32Number(n));
  cmsDoTransform(toDevice_.get(), bgra, device, cmsUInt32Number(n));
  cmsDoTransform(deviceToLab_.get(), device, back, cmsUInt32Number(n));
}

void GamutCheck::Measure(const uint8_t* bgra, size_t count, float* deltaE) const {
  // Buffers are sized for min(kRun, count); with a count of 0 the loop never runs.
  const size_t run = std::min(kRun, count);
  std::vector<uint16_t> own(3 * run), device(size_t(deviceChannels_) * run), back(3 * run);
  for (size_t start = 0; start < count; start += run) {
    const size_t n = std::min(run, count - start);
    const uint8_t* in = bgra + 4 * start;
    RoundTrip(in, n, own.data(), device.data(), back.data());
    for (size_t i = 0; i < n; ++i) {
      const cmsCIELab a = DecodeLab(&own[3 * i]), b = DecodeLab(&back[3 * i]);
      deltaE[start + i] = float(DeltaE2000(a, b));
    }
  }
}

void GamutCheck::BuildGrid() {
  std::vector<int> nodes(kGridNodes), centres(kGridCells);
  for (int i = 0; i < kGridNodes; ++i) nodes[size_t(i)] = NodeLevel(i);
  for (int i = 0; i < kGridCells; ++i) centres[size_t(i)] = (NodeLevel(i) + NodeLevel(i + 1)) / 2;
  const std::vector<uint8_t> nodePixels = CubePixels(nodes);
  nodes_.resize(nodePixels.size() / 4);
  Measure(nodePixels.data(), nodes_.size(), nodes_.data());

  const std::vector<uint8_t> centrePixels = CubePixels(centres);
  std::vector<float> exact(centrePixels.size() / 4);
  Measure(centrePixels.data(), exact.size(), exact.data());
  // Each centre lies in the cell of the same index, so each cell's margin is set once. For
  // example, an exact value of 3.0 with a guess of 2.5 gives a margin of 0.25 + 4 × 0.5 = 2.25.
  margin_.assign(exact.size(), kBaseMargin);
  for (size_t i = 0; i < exact.size(); ++i) {
    size_t cell = 0;
    const float guess = Interpolate(&centrePixels[4 * i], cell);
    margin_[cell] = kBaseMargin + kCentreErrorFactor * std::fabs(exact[i] - guess);
  }
}

float GamutCheck::Interpolate(const uint8_t* bgra, size_t& cell) const {
  // Offsets to neighbouring nodes: +1 is the next blue, kG the next green, kR the next red. The
  // eight corners are blended along blue, then green, then red.
  constexpr size_t kG = kGridNodes, kR = size_t(kGridNodes) * kGridNodes;
  const Axis& b = Axes()[bgra[0]];
  const Axis& g = Axes()[bgra[1]];
  const Axis& r = Axes()[bgra[2]];
  cell = (size_t(r.Cell) * kGridCells + g.Cell) * kGridCells + b.Cell;
  const float* n = &nodes_[(size_t(r.Cell) * kGridNodes + g.Cell) * kGridNodes + b.Cell];
  const float lowRed = Lerp(Lerp(n[0], n[1], b.Fraction), Lerp(n[kG], n[kG + 1], b.Fraction), g.Fraction);
  const float highRed =
      Lerp(Lerp(n[kR], n[kR + 1], b.Fraction), Lerp(n[kR + kG], n[kR + kG + 1], b.Fraction), g.Fraction);
  return Lerp(lowRed, highRed, r.Fraction);
}

uint8_t GamutCheck::Decided::Get(uint32_t colour) const {
  // colour >> 2 selects the byte and colour & 3 the bit pair within it; colour 6, for example, is
  // byte 1, bits 4–5.
  return uint8_t(States[colour >> 2].load(std::memory_order_relaxed) >> (2 * (colour & 3)) & 3);
}

void GamutCheck::Decided::Set(uint32_t colour, bool outside) {
  const uint8_t state = outside ? kOutside : kInside;
  // fetch_or only ever sets bits, so a decided colour is never reset to undecided.
  States[colour >> 2].fetch_or(uint8_t(state << (2 * (colour & 3))), std::memory_order_relaxed);
}

std::shared_ptr<GamutCheck::Decided> GamutCheck::DecidedFor(double threshold) const {
  const std::lock_guard lock(decidedMutex_);
  // The threshold is compared exactly. A new threshold replaces the table with a fresh,
  // all-undecided one, and callers still holding the old shared_ptr keep using it safely.
  if (!decided_ || decided_->Threshold != threshold) {
    auto fresh = std::make_shared<Decided>();
    fresh->Threshold = threshold;
    fresh->States = std::make_unique<std::atomic<uint8_t>[]>(kColours / 4);
    decided_ = std::move(fresh);
  }
  return decided_;
}

void GamutCheck::Mark(const uint8_t* bgra, size_t count, double threshold, uint8_t* outside) const {
  const std::shared_ptr<Decided> decided = DecidedFor(threshold);
  std::vector<size_t> doubtful;
  for (size_t i = 0; i < count; ++i) {
    size_t cell = 0;
    const double guess = Interpolate(bgra + 4 * i, cell), margin = margin_[cell];
    // For example, with threshold 2 and margin 0.5: a guess of 3 marks the pixel outside at once,
    // 1.4 leaves it inside, and 2.2 is doubtful and looked up in the table.
    outside[i] = guess - margin > threshold ? 1 : 0;
    if (guess + margin <= threshold || guess - margin > threshold) continue;
    const uint8_t state = decided->Get(ColourOf(bgra + 4 * i));
    if (state == kUndecided)
      doubtful.push_back(i);
    else
      outside[i] = state == kOutside ? 1 : 0;
  }
  if (doubtful.empty()) return;
  std::vector<uint8_t> pixels(4 * doubtful.size()), marks(doubtful.size());
  // Doubtful pixels are copied together so that Classify converts them in runs.
  for (size_t k = 0; k < doubtful.size(); ++k) std::copy_n(bgra + 4 * doubtful[k], 4, &pixels[4 * k]);
  Classify(pixels.data(), doubtful.size(), threshold, marks.data(), nullptr);
  for (size_t k = 0; k < doubtful.size(); ++k) {
    outside[doubtful[k]] = marks[k];
    // Each exact result is kept, so later calls with the same threshold skip the round trip for
    // that colour.
    decided->Set(ColourOf(&pixels[4 * k]), marks[k] != 0);
  }
}

void GamutCheck::Classify(const uint8_t* bgra, size_t count, double threshold, uint8_t* outside,
                          float* deltaE) const {
  const size_t run = std::min(kRun, count);
  std::vector<uint16_t> own(3 * run), device(size_t(deviceChannels_) * run), back(3 * run);
  // For example, a threshold of 2.25 gives a quick bound of 1.0; a plain Lab distance within it
  // leaves the difference at 0, so the pixel counts as inside.
  const double quick = threshold / kDeltaE2000OverLab;
  for (size_t start = 0; start < count; start += run) {
    const size_t n = std::min(run, count - start);
    const uint8_t* in = bgra + 4 * start;
    RoundTrip(in, n, own.data(), device.data(), back.data());
    for (size_t i = 0; i < n; ++i) {
      const cmsCIELab a = DecodeLab(&own[3 * i]), b = DecodeLab(&back[3 * i]);
      double difference = 0;
      if (LabDistanceSquared(a, b) > quick * quick) difference = DeltaE2000(a, b);
      const bool out = difference > threshold;
      outside[start + i] = out ? 1 : 0;
      // A difference is reported only for pixels found outside; inside pixels get 0.
      if (deltaE) deltaE[start + i] = out ? float(difference) : 0.0f;
    }
  }
}

GamutReport MeasureGamut(const GamutCheck& check, const OffscreenBitmap& bitmap, double threshold) {
  GamutReport report;
  // An empty bitmap returns the default report.
  if (!bitmap.Pixels || bitmap.Width <= 0 || bitmap.Height <= 0) return report;
  const size_t width = size_t(bitmap.Width);
  std::vector<uint8_t> outside(width);
  std::vector<float> deltaE(width);
  // Classified row by row, so the work buffers are one row wide.
  for (int32_t y = 0; y < bitmap.Height; ++y) {
    check.Classify(bitmap.Row(y), width, threshold, outside.data(), deltaE.data());
    for (size_t x = 0; x < width; ++x) {
      if (!outside[x]) continue;
      ++report.Outside;
      report.MaxDeltaE = std::max(report.MaxDeltaE, double(deltaE[x]));
    }
  }
  report.Pixels = int64_t(width) * bitmap.Height;
  return report;
}

std::string GamutReportText(const GamutReport& report) {
  // Only a count of exactly zero outside pixels reads "in gamut"; any other count gives the
  // percentage and the largest difference, each to one decimal.
  if (report.Outside == 0) return "in gamut";
  char text[80];
  std::snprintf(text, sizeof text, "%.1f %% out of gamut, max \u0394E %.1f", report.OutsidePercent(),
                report.MaxDeltaE);
  return text;
}

}  // namespace tl
