// Gamut checks computed by the program rather than LittleCMS' coarse
// built-in one: a colour lies outside a device's gamut when its round trip
// (into the device colorimetrically, held to the device's own values, and
// back) lands more than a threshold away from it, in delta E 2000. The
// printer check drives the gamut warning and the gamut report; the same
// check against the monitor profile finds the colours the screen cannot
// show.
//
// The warnings on screen ask for many pixels at once, so the check keeps,
// beside the transforms, the exact difference at the nodes of a grid over
// the source's 8-bit cube and how far interpolating it may stray in each
// cell: a pixel whose interpolated difference lies clearly on one side of
// the threshold is decided from the grid, only the others exactly, and
// those colours are remembered for the next pictures (the dark and pale
// colours near a paper's limits recur in most photographs).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "color/lcms_handles.h"
#include "color/profile_steps.h"
#include "document/geometry.h"

namespace tl {

struct OffscreenBitmap;

// The threshold the user chooses in the preferences, delta E 2000.
constexpr double kDefaultGamutThreshold = 2.0;
constexpr double kMinGamutThreshold = 0.5;
constexpr double kMaxGamutThreshold = 10.0;

// The colours the warnings paint, until the user chooses others.
constexpr ColorRef kDefaultGamutWarningColor = MakeColor(128, 128, 128);
constexpr ColorRef kDefaultMonitorWarningColor = MakeColor(0, 255, 255);

double ClampGamutThreshold(double threshold);

// CIE delta E 2000 between two colours.
double DeltaE2000(const cmsCIELab& one, const cmsCIELab& two);

// What the check found on a picture's pixels.
struct GamutReport {
  int64_t Pixels = 0;
  int64_t Outside = 0;
  double MaxDeltaE = 0;  // the largest difference among the pixels outside
  double OutsidePercent() const { return Pixels > 0 ? 100.0 * double(Outside) / double(Pixels) : 0.0; }
};

class GamutCheck {
 public:
  // `leading` brings 8-bit BGRA pixels into the connection space (the
  // source and whatever follows it before the device); `device` is the
  // device profile. Null when a transform cannot be built or the device's
  // colour space is neither RGB nor CMYK.
  static std::unique_ptr<GamutCheck> Build(const ProfileSteps& leading, cmsHPROFILE device);

  // Marks each of `count` BGRA pixels whose round trip moves it more than
  // `threshold` (`outside` gets 1 or 0). `deltaE`, when given, receives the
  // difference of each pixel marked; pixels far inside get 0 there, as
  // their exact difference is not worth its cost.
  void Classify(const uint8_t* bgra, size_t count, double threshold, uint8_t* outside, float* deltaE) const;

  // The same marks as Classify, decided from the grid wherever it leaves
  // no doubt: for the warnings painted over whole pages.
  void Mark(const uint8_t* bgra, size_t count, double threshold, uint8_t* outside) const;

  // The grid has a node every kGridStep levels on each axis (and one at
  // 255): 33 per axis.
  static constexpr int kGridStep = 8;
  static constexpr int kGridCells = 256 / kGridStep;
  static constexpr int kGridNodes = kGridCells + 1;

 private:
  // The round trip's full difference of each pixel.
  void Measure(const uint8_t* bgra, size_t count, float* deltaE) const;
  // The Lab of `n` pixels (`own`) and of their round trip (`back`).
  void RoundTrip(const uint8_t* bgra, size_t n, uint16_t* own, uint16_t* device, uint16_t* back) const;
  void BuildGrid();
  // The interpolated difference of a pixel and the cell it lies in.
  float Interpolate(const uint8_t* bgra, size_t& cell) const;

  // The colours decided exactly for one threshold, two bits each.
  struct Decided {
    double Threshold = 0;
    std::unique_ptr<std::atomic<uint8_t>[]> States;
    uint8_t Get(uint32_t colour) const;
    void Set(uint32_t colour, bool outside);
  };
  std::shared_ptr<Decided> DecidedFor(double threshold) const;

  TransformPtr toLab_;        // the pixel's own colour
  TransformPtr toDevice_;     // into the device, relative colorimetric
  TransformPtr deviceToLab_;  // and back
  int deviceChannels_ = 3;
  std::vector<float> nodes_;   // kGridNodes^3 differences, blue fastest
  std::vector<float> margin_;  // kGridCells^3: how far interpolation may stray
  mutable std::mutex decidedMutex_;
  mutable std::shared_ptr<Decided> decided_;
};

// The check over a whole bitmap (the fourth byte of each pixel is not
// looked at).
GamutReport MeasureGamut(const GamutCheck& check, const OffscreenBitmap& bitmap, double threshold);

// The report as the image information window shows it:
// "3.2 % out of gamut, max ΔE 12.4"; "in gamut" when nothing lies outside.
std::string GamutReportText(const GamutReport& report);

}  // namespace tl
