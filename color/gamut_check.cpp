#include "color/gamut_check.h"

#include <algorithm>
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
constexpr cmsUInt32Number kFlags = cmsFLAGS_NOCACHE;

cmsCIELab DecodeLab(const uint16_t* words) {
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, words);
  return lab;
}

double LabDistanceSquared(const cmsCIELab& a, const cmsCIELab& b) {
  const double dl = a.L - b.L, da = a.a - b.a, db = a.b - b.b;
  return dl * dl + da * da + db * db;
}

}  // namespace

double ClampGamutThreshold(double threshold) {
  if (!std::isfinite(threshold)) return kDefaultGamutThreshold;
  return std::clamp(threshold, kMinGamutThreshold, kMaxGamutThreshold);
}

std::unique_ptr<GamutCheck> GamutCheck::Build(const ProfileSteps& leading, cmsHPROFILE device) {
  const cmsUInt32Number deviceFormat = DeviceFormat(device, true);
  if (leading.Profiles.empty() || !device || !deviceFormat) return nullptr;
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  if (!lab) return nullptr;
  auto check = std::make_unique<GamutCheck>();
  check->deviceChannels_ = int(T_CHANNELS(deviceFormat));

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

  if (!check->toLab_ || !check->toDevice_ || !check->deviceToLab_) return nullptr;
  return check;
}

void GamutCheck::Classify(const uint8_t* bgra, size_t count, double threshold, uint8_t* outside,
                          float* deltaE) const {
  std::vector<uint16_t> own(3 * kRun), device(size_t(deviceChannels_) * kRun), back(3 * kRun);
  const double quick = threshold / kDeltaE2000OverLab;
  for (size_t start = 0; start < count; start += kRun) {
    const size_t n = std::min(kRun, count - start);
    const uint8_t* in = bgra + 4 * start;
    cmsDoTransform(toLab_.get(), in, own.data(), cmsUInt32Number(n));
    cmsDoTransform(toDevice_.get(), in, device.data(), cmsUInt32Number(n));
    cmsDoTransform(deviceToLab_.get(), device.data(), back.data(), cmsUInt32Number(n));
    for (size_t i = 0; i < n; ++i) {
      const cmsCIELab a = DecodeLab(&own[3 * i]), b = DecodeLab(&back[3 * i]);
      double difference = 0;
      if (LabDistanceSquared(a, b) > quick * quick) difference = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
      const bool out = difference > threshold;
      outside[start + i] = out ? 1 : 0;
      if (deltaE) deltaE[start + i] = out ? float(difference) : 0.0f;
    }
  }
}

GamutReport MeasureGamut(const GamutCheck& check, const OffscreenBitmap& bitmap, double threshold) {
  GamutReport report;
  if (!bitmap.Pixels || bitmap.Width <= 0 || bitmap.Height <= 0) return report;
  const size_t width = size_t(bitmap.Width);
  std::vector<uint8_t> outside(width);
  std::vector<float> deltaE(width);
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
  if (report.Outside == 0) return "in gamut";
  char text[80];
  std::snprintf(text, sizeof text, "%.1f %% out of gamut, max \u0394E %.1f", report.OutsidePercent(),
                report.MaxDeltaE);
  return text;
}

}  // namespace tl
