/*
 * Builds an ICC RGB matrix profile in memory from a numeric colour description. CurveOf turns the
 * H.273 transfer code into a LittleCMS tone curve. MakeDescribedProfile checks the chromaticities,
 * pairs that one curve with the white point and primaries, and serialises the result to bytes. Any
 * unusable part gives an empty vector, never a partial profile.
 */
#include "imaging/nclx_profile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tl {
namespace {

struct ProfileCloser {
  void operator()(cmsHPROFILE profile) const { cmsCloseProfile(profile); }
};
struct CurveFreer {
  void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using CurvePtr = std::unique_ptr<cmsToneCurve, CurveFreer>;

// BT.709's and BT.2020's camera curve: power 0.45 above a linear toe.
constexpr double kBt709Parameters[5] = {1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};
constexpr double kSrgbParameters[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
// LittleCMS type 4 curves are (a·x+b)^g above d and c·x below it, with the five values ordered g,
// a, b, c, d. The two pieces meet at d: at 0.081 for BT.709 both give about 0.018.
constexpr int kParametricWithToe = 4;

// PQ code values to light, with the BT.2408 reference white (203 cd/m²) as
// the profile's white: brighter highlights clip, as on a print.
constexpr double kPqM1 = 2610.0 / 16384, kPqM2 = 2523.0 / 4096 * 128;
constexpr double kPqC1 = 3424.0 / 4096, kPqC2 = 2413.0 / 4096 * 32, kPqC3 = 2392.0 / 4096 * 32;
constexpr double kPqPeak = 10000, kReferenceWhite = 203;
constexpr int kPqTableEntries = 1024;

// Maps a PQ code value in 0..1 to light relative to the reference white. Code 0 gives 0. Code 1
// gives (1−c1)/(c2−c3) = 1, so 10000 cd/m², about 49 times 203, and is clipped to 1.
float PqToLight(double code) {
  const double p = std::pow(std::clamp(code, 0.0, 1.0), 1 / kPqM2);
  const double light = std::pow(std::max(p - kPqC1, 0.0) / (kPqC2 - kPqC3 * p), 1 / kPqM1);
  return float(std::min(1.0, light * kPqPeak / kReferenceWhite));
}

CurvePtr CurveOf(int transfer) {
  switch (transfer) {
    case kTransferBt709:
    case kTransferBt601:
    case kTransferBt2020Ten:
    case kTransferBt2020Twelve: return CurvePtr(cmsBuildParametricToneCurve(nullptr, kParametricWithToe, kBt709Parameters));
    case kTransferSrgb: return CurvePtr(cmsBuildParametricToneCurve(nullptr, kParametricWithToe, kSrgbParameters));
    case kTransferGamma22: return CurvePtr(cmsBuildGamma(nullptr, 2.2));
    case kTransferGamma28: return CurvePtr(cmsBuildGamma(nullptr, 2.8));
    case kTransferLinear: return CurvePtr(cmsBuildGamma(nullptr, 1.0));
    case kTransferPq: {
      float table[kPqTableEntries];
      // Samples are spaced evenly over 0..1: sample i is taken at i/1023.
      for (int i = 0; i < kPqTableEntries; ++i) table[i] = PqToLight(double(i) / (kPqTableEntries - 1));
      return CurvePtr(cmsBuildTabulatedToneCurveFloat(nullptr, kPqTableEntries, table));
    }
  }
  // Transfer codes not listed give null, which MakeDescribedProfile turns into an empty profile.
  return nullptr;
}

// Values must lie strictly inside 0..1, so the zeros of an unset ColorDescription fail.
bool Plausible(const double (&xy)[2]) { return xy[0] > 0 && xy[0] < 1 && xy[1] > 0 && xy[1] < 1; }

}  // namespace

std::vector<uint8_t> MakeDescribedProfile(const ColorDescription& d) {
  if (!Plausible(d.Red) || !Plausible(d.Green) || !Plausible(d.Blue) || !Plausible(d.White)) return {};
  CurvePtr curve = CurveOf(d.Transfer);
  if (!curve) return {};
  const cmsCIExyY white = {d.White[0], d.White[1], 1};
  const cmsCIExyYTRIPLE primaries = {{d.Red[0], d.Red[1], 1}, {d.Green[0], d.Green[1], 1}, {d.Blue[0], d.Blue[1], 1}};
  // One curve serves all three channels. Because `curve` is declared before `profile`, the profile
  // is closed before the curve is freed.
  cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
  std::unique_ptr<void, ProfileCloser> profile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsUInt32Number size = 0;
  // The first save, with a null buffer, only asks for the size.
  if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0) return {};
  std::vector<uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size)) return {};
  return bytes;
}

}  // namespace tl
