#include "imaging/capture_tone.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// Luma weights in 256ths (0.30, 0.59, 0.11).
constexpr int kLumaRed = 77, kLumaGreen = 150, kLumaBlue = 29;
// Measured or analysed levels never stretch a narrower range than this.
constexpr int kMinLevelRange = 64;
constexpr int kMaxBlackPoint = 96;
constexpr int kMinWhitePoint = 160;
// The Exif rendering tags: small fixed changes, felt but never a new picture.
constexpr double kContrastAmplitude = 3.5;  // levels at the quarter tones
constexpr double kSaturationStep = 0.04;    // low / high saturation
constexpr double kLandscapeSaturation = 1.03;
constexpr double kPortraitSaturation = 0.98;
constexpr double kAutomaticSaturation = 1.03;
// The capture record's saturation is followed a tenth of the way.
constexpr double kRecordSaturationShare = 0.1;
constexpr double kMaxRecordSaturationChange = 0.05;
constexpr int kMinRecordMidTone = 96, kMaxRecordMidTone = 160;
constexpr int32_t kSharpenAmount = 154;  // 0.15 x 1024
constexpr int32_t kSoftenAmount = -102;  // 0.10 x 1024
constexpr int kMaxSharpenShift = 4;
constexpr int32_t kUnit = 1024;
constexpr double kPi = 3.14159265358979323846;

enum SceneType : int16_t { kSceneStandard = 0, kSceneLandscape = 1, kScenePortrait = 2, kSceneNight = 3 };
enum ExifRendering : int16_t { kRenderingNormal = 0, kRenderingLow = 1, kRenderingHigh = 2 };

int LumaOf(int r, int g, int b) { return (kLumaRed * r + kLumaGreen * g + kLumaBlue * b + 128) >> 8; }

// -1, 0 or +1 for the Exif values normal (0), low or soft (1), high or hard (2).
int Direction(int16_t value) { return value == kRenderingLow ? -1 : value == kRenderingHigh ? 1 : 0; }

// The value below which `share` of the histogram's pixels lie (from the top
// with `fromTop`).
int Percentile(const std::array<uint64_t, 256>& histogram, uint64_t count, double share, bool fromTop) {
  const uint64_t limit = uint64_t(double(count) * share);
  uint64_t seen = 0;
  for (int i = 0; i < 256; ++i) {
    const int v = fromTop ? 255 - i : i;
    seen += histogram[size_t(v)];
    if (seen > limit) return v;
  }
  return fromTop ? 0 : 255;
}

void ApplyScene(int16_t scene, ToneTargets& t) {
  switch (scene) {
    case kSceneLandscape: t.Saturation *= kLandscapeSaturation; break;
    case kScenePortrait: t.Saturation *= kPortraitSaturation; break;
    case kSceneNight: t.KeepShadows = true; break;
  }
}

// The Exif tags that tell how the picture is to be rendered.
void ApplyExifRendering(const ExifPrintFields& e, ToneTargets& t) {
  if (e.Presence & kPrintHasContrast) t.Contrast = Direction(e.Contrast);
  if (e.Presence & kPrintHasSaturation) t.Saturation *= 1.0 + kSaturationStep * Direction(e.Saturation);
  if (e.Presence & kPrintHasSharpness) t.Sharpness = Direction(e.Sharpness);
  if (e.Presence & kPrintHasSceneCaptureType) ApplyScene(e.SceneCaptureType, t);
}

// The capture record: the camera's measurement of the scene. Measured
// levels mean the picture was not rendered for display; they are used as
// measured, within the bound.
void ApplyRecord(const CaptureRecord& r, ToneTargets& t) {
  if (r.MidTone) t.MidTone = std::clamp(int(r.MidTone), kMinRecordMidTone, kMaxRecordMidTone);
  if (r.SaturationPercent) {
    const double change = (r.SaturationPercent / 100.0 - 1.0) * kRecordSaturationShare;
    t.Saturation *= 1.0 + std::clamp(change, -kMaxRecordSaturationChange, kMaxRecordSaturationChange);
  }
  ApplyScene(int16_t(r.Scene), t);
  if (r.Flags & kRecordLevelsMeasured) {
    t.Analyse = true;
    t.FixedLevels = true;
    t.FixedBlack = r.Black;
    t.FixedWhite = r.White;
  }
}

// The levels and mid-tone curve at `v` (0..1 in, 0..1 out), or v itself
// when nothing is known about the tones.
struct LevelsCurve {
  bool Active = false;
  double Black = 0, White = 255, Gamma = 1;

  double At(int v) const {
    if (!Active) return v / 255.0;
    return std::pow(std::clamp((v - Black) / (White - Black), 0.0, 1.0), 1.0 / Gamma);
  }
};

LevelsCurve FindLevels(const ToneTargets& targets, const ToneStatistics* statistics) {
  LevelsCurve curve;
  const bool analysed = statistics && statistics->Count > 0;
  if (!targets.FixedLevels && !(targets.Analyse && analysed)) return curve;
  int black = targets.FixedBlack, white = targets.FixedWhite;
  if (!targets.FixedLevels) {
    black = Percentile(statistics->Luma, statistics->Count, targets.ClipShadows, false);
    white = Percentile(statistics->Luma, statistics->Count, targets.ClipHighlights, true);
  }
  black = std::min(black, kMaxBlackPoint);
  white = std::max(white, kMinWhitePoint);
  if (white - black < kMinLevelRange) {
    const int middle = (white + black) / 2;
    black = std::max(0, middle - kMinLevelRange / 2);
    white = std::min(255, black + kMinLevelRange);
  }
  curve.Active = true;
  curve.Black = black;
  curve.White = white;
  if (analysed) {
    // The gamma that brings the mean luma after the levels to the aim.
    double sum = 0;
    for (int v = 0; v < 256; ++v) sum += double(statistics->Luma[size_t(v)]) * curve.At(v);
    const double mean = std::clamp(sum / double(statistics->Count), 0.02, 0.98);
    double gamma = std::log(targets.MidTone / 255.0) / std::log(mean);
    gamma = std::clamp(gamma, 1.0 / targets.MaxGamma, targets.MaxGamma);
    if (targets.KeepShadows) gamma = std::max(gamma, 1.0);
    curve.Gamma = gamma;
  }
  return curve;
}

// A gentle S around the middle: darker quarter tones and lighter three
// quarter tones for hard contrast, the other way for soft; the ends stay.
double ContrastShift(int contrast, int v) {
  return contrast * kContrastAmplitude * std::sin(2 * kPi * (v / 255.0 - 0.5));
}

int Bounded(int value, int original) {
  return std::clamp(value, std::max(0, original - kMaxLevelShift), std::min(255, original + kMaxLevelShift));
}

}  // namespace

void ToneStatistics::Add(uint8_t r, uint8_t g, uint8_t b) {
  ++Luma[size_t(LumaOf(r, g, b))];
  ++Count;
}

ToneTargets TargetsForMode(int mode, const CaptureFacts& facts) {
  ToneTargets t;
  switch (mode) {
    case kModeExif:
      ApplyExifRendering(facts.Exif, t);
      break;
    case kModeVividex:
    case kModeVividexExif:
      ApplyRecord(facts.Record, t);
      if (mode == kModeVividexExif && facts.HasExif) ApplyExifRendering(facts.Exif, t);
      break;
    default:  // automatic tuning: asked for by the user
      t.Analyse = true;
      t.Saturation = kAutomaticSaturation;
      break;
  }
  return t;
}

ToneCorrection BuildCorrection(const ToneTargets& targets, const ToneStatistics* statistics, int strength,
                               int levels) {
  const LevelsCurve tones = FindLevels(targets, statistics);
  const double weight = double(std::clamp(strength, 0, kMaxStrength)) / kStandardStrength;
  const int steps = std::clamp(levels, 2, 256) - 1;
  ToneCorrection correction;
  for (int v = 0; v < 256; ++v) {
    const double corrected = tones.At(v) * 255.0 + ContrastShift(targets.Contrast, v);
    const double blended = std::clamp(v + (corrected - v) * weight, 0.0, 255.0);
    const int quantized = int(std::lround(std::round(blended * steps / 255.0) * 255.0 / steps));
    const uint8_t out = uint8_t(Bounded(quantized, v));
    for (auto& channel : correction.Curve) channel[size_t(v)] = out;
  }
  correction.Saturation = int32_t(std::lround((1.0 + (targets.Saturation - 1.0) * weight) * kUnit));
  const int32_t sharpen = targets.Sharpness > 0 ? kSharpenAmount : targets.Sharpness < 0 ? kSoftenAmount : 0;
  correction.Sharpen = int32_t(std::lround(sharpen * weight));
  return correction;
}

bool IsIdentity(const ToneCorrection& k) {
  if (k.Saturation != kUnit || k.Sharpen != 0) return false;
  for (const auto& channel : k.Curve)
    for (int v = 0; v < 256; ++v)
      if (channel[size_t(v)] != v) return false;
  return true;
}

void ApplyCorrection(const ToneCorrection& k, const uint8_t* in, bool bgrIn, uint8_t* out, int32_t width) {
  const int ri = bgrIn ? 2 : 0, bi = bgrIn ? 0 : 2;
  const uint8_t* pixel = in;
  uint8_t* to = out;
  for (int32_t x = 0; x < width; ++x, pixel += 3, to += 3) {
    const int original[3] = {pixel[ri], pixel[1], pixel[bi]};
    const int r = k.Curve[0][size_t(original[0])], g = k.Curve[1][size_t(original[1])],
              b = k.Curve[2][size_t(original[2])];
    const int y = LumaOf(r, g, b);
    const int tuned[3] = {y + (((r - y) * k.Saturation) >> 10), y + (((g - y) * k.Saturation) >> 10),
                          y + (((b - y) * k.Saturation) >> 10)};
    for (int c = 0; c < 3; ++c) to[c] = uint8_t(Bounded(tuned[c], original[c]));
  }
  if (k.Sharpen == 0 || width < 3) return;
  // Along the row: each value against the mean of its neighbours, a few
  // levels at most, so that edges are crisper (or softer) and flat areas
  // stay as they are.
  const int order[3] = {ri, 1, bi};
  uint8_t previous[3] = {out[0], out[1], out[2]};
  for (int32_t x = 1; x + 1 < width; ++x) {
    uint8_t* p = out + size_t(x) * 3;
    const uint8_t* source = in + size_t(x) * 3;
    for (int c = 0; c < 3; ++c) {
      const int here = p[c];
      const int around = (previous[c] + p[3 + c] + 1) / 2;
      const int shift = std::clamp(((here - around) * k.Sharpen) >> 10, -kMaxSharpenShift, kMaxSharpenShift);
      previous[c] = p[c];
      p[c] = uint8_t(Bounded(here + shift, source[order[c]]));
    }
  }
}

}  // namespace tl
