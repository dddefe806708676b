#include "imaging/print_sharpen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "document/layout_document.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {
namespace {

constexpr double kDistancePpiPerSigma = 4500;
constexpr double kMinSigma = 0.5;
constexpr double kMaxSigma = 3.0;
constexpr double kViewingDistancePerDiagonal = 1.5;
constexpr double kMinViewingDistance = 12;
// The kernel reaches this many sigmas either side.
constexpr double kRadiusInSigmas = 3.0;
constexpr int32_t kBandRows = 64;

// The limiter, in 8-bit levels of lightness: differences up to the
// threshold are grain and left alone; beyond it the change grows with the
// amount, up to the caps.
constexpr float kThreshold = 3.0f;
constexpr float kBrightenCap = 16.0f;
constexpr float kDarkenCap = 32.0f;

// Luma weights (ITU-R BT.709) of the encoded channels.
constexpr float kRedWeight = 0.2126f, kGreenWeight = 0.7152f, kBlueWeight = 0.0722f;

// Amounts by paper class (glossy, matte) and strength (off, low, standard,
// high).
constexpr double kAmounts[2][4] = {{0, 0.5, 0.9, 1.4}, {0, 0.8, 1.3, 2.0}};

using Floats = std::unique_ptr<float[]>;

Floats MakeFloats(size_t count) { return Floats(new (std::nothrow) float[count]); }

// The half kernel: centre weight first, normalised over both sides.
std::vector<float> HalfKernel(double sigma) {
  const int radius = std::max(1, int(std::ceil(kRadiusInSigmas * sigma)));
  std::vector<double> w(size_t(radius) + 1);
  double sum = 0;
  for (int k = 0; k <= radius; ++k) {
    w[size_t(k)] = std::exp(-0.5 * k * k / (sigma * sigma));
    sum += k == 0 ? w[0] : 2 * w[size_t(k)];
  }
  std::vector<float> half;
  for (double v : w) half.push_back(float(v / sum));
  return half;
}

void RowLightness(const uint8_t* row, int32_t width, float* out) {
  for (int32_t x = 0; x < width; ++x, row += OffscreenBitmap::kBytesPerPixel)
    out[x] = kBlueWeight * row[0] + kGreenWeight * row[1] + kRedWeight * row[2];
}

// out[x] = sum over k of w[|k|] * in[x + k], for `count` values; `in`
// reaches `radius` values before and after.
void Convolve(const float* __restrict in, float* __restrict out, int32_t count, const std::vector<float>& half,
              int32_t stride) {
  const int radius = int(half.size()) - 1;
  for (int32_t x = 0; x < count; ++x) out[x] = half[0] * in[x];
  for (int k = 1; k <= radius; ++k) {
    const float w = half[size_t(k)];
    const float* before = in - k * stride;
    const float* after = in + k * stride;
    for (int32_t x = 0; x < count; ++x) out[x] += w * (before[x] + after[x]);
  }
}

float Limited(float difference, float amount) {
  const float excess = std::fabs(difference) - kThreshold;
  if (excess <= 0) return 0;
  const float change = excess * amount;
  return difference < 0 ? -std::min(change, kDarkenCap) : std::min(change, kBrightenCap);
}

uint8_t Shifted(uint8_t value, int change) { return uint8_t(std::clamp(int(value) + change, 0, 255)); }

class BandSharpener {
 public:
  BandSharpener(OffscreenBitmap& bitmap, const SharpenSettings& s)
      : bitmap_(bitmap), half_(HalfKernel(s.Sigma)), amount_(float(s.Amount)),
        radius_(int32_t(half_.size()) - 1), width_(bitmap.Width) {}

  bool Run() {
    const size_t windowRows = size_t(kBandRows) + 2 * size_t(radius_);
    light_ = MakeFloats(windowRows * size_t(width_));
    vertical_ = MakeFloats(size_t(kBandRows) * size_t(width_));
    padded_ = MakeFloats(size_t(width_) + 2 * size_t(radius_));
    blurred_ = MakeFloats(size_t(width_));
    if (!light_ || !vertical_ || !padded_ || !blurred_) return false;
    for (int32_t top = 0; top < bitmap_.Height; top += kBandRows) Band(top);
    return true;
  }

 private:
  // The window of lightness holds rows top - radius .. top + band + radius
  // of the picture as it was before sharpening: the rows above the band
  // were sharpened already, their lightness comes from the band before.
  void FillWindow(int32_t top, int32_t rows) {
    int32_t first = 0;
    if (top > 0) {
      std::memmove(light_.get(), light_.get() + size_t(kBandRows) * size_t(width_),
                   2 * size_t(radius_) * size_t(width_) * sizeof(float));
      first = 2 * radius_;
    }
    for (int32_t j = first; j < rows + 2 * radius_; ++j) {
      const int32_t y = std::clamp(top - radius_ + j, 0, bitmap_.Height - 1);
      RowLightness(bitmap_.Row(y), width_, light_.get() + size_t(j) * size_t(width_));
    }
  }

  void Band(int32_t top) {
    const int32_t rows = std::min(kBandRows, bitmap_.Height - top);
    FillWindow(top, rows);
    for (int32_t i = 0; i < rows; ++i)
      Convolve(light_.get() + size_t(i + radius_) * size_t(width_), vertical_.get() + size_t(i) * size_t(width_),
               width_, half_, width_);
    for (int32_t i = 0; i < rows; ++i) SharpenRow(top + i, i);
  }

  void SharpenRow(int32_t y, int32_t i) {
    const float* v = vertical_.get() + size_t(i) * size_t(width_);
    float* p = padded_.get();
    std::fill(p, p + radius_, v[0]);
    std::copy(v, v + width_, p + radius_);
    std::fill(p + radius_ + width_, p + 2 * radius_ + width_, v[width_ - 1]);
    Convolve(p + radius_, blurred_.get(), width_, half_, 1);
    const float* original = light_.get() + size_t(i + radius_) * size_t(width_);
    uint8_t* px = bitmap_.Row(y);
    for (int32_t x = 0; x < width_; ++x, px += OffscreenBitmap::kBytesPerPixel) {
      // The channels are whole levels: rounding the change rounds each sum.
      const int change = int(std::lround(Limited(original[x] - blurred_[x], amount_)));
      if (change == 0) continue;
      px[0] = Shifted(px[0], change);
      px[1] = Shifted(px[1], change);
      px[2] = Shifted(px[2], change);
    }
  }

  OffscreenBitmap& bitmap_;
  std::vector<float> half_;
  float amount_;
  int32_t radius_;
  int32_t width_;
  Floats light_, vertical_, padded_, blurred_;
};

}  // namespace

double DefaultViewingDistance(double widthInches, double heightInches) {
  return std::max(kMinViewingDistance, kViewingDistancePerDiagonal * std::hypot(widthInches, heightInches));
}

double SharpenSigma(double ppi, double viewingDistanceInches) {
  return std::clamp(ppi * viewingDistanceInches / kDistancePpiPerSigma, kMinSigma, kMaxSigma);
}

double SharpenAmount(int paper, int strength) {
  if (paper < kSharpenGlossy || paper > kSharpenMatte || strength < kSharpenOff || strength > kSharpenHigh) return 0;
  return kAmounts[paper][strength];
}

SharpenSettings PrintSharpenSettings(int paper, int strength, double ppi, double widthInches, double heightInches,
                                     double viewingDistanceInches) {
  SharpenSettings s;
  if (ppi < kMinSharpenPpi || ppi > kMaxSharpenPpi) return s;
  s.Amount = SharpenAmount(paper, strength);
  if (s.Amount <= 0) return {};
  const double distance =
      viewingDistanceInches > 0 ? viewingDistanceInches : DefaultViewingDistance(widthInches, heightInches);
  s.Sigma = SharpenSigma(ppi, distance);
  return s;
}

bool SharpenLuminance(OffscreenBitmap& bitmap, const SharpenSettings& settings) {
  if (!settings.On() || !bitmap.Pixels || bitmap.Width <= 0 || bitmap.Height <= 0) return true;
  return BandSharpener(bitmap, settings).Run();
}

}  // namespace tl
