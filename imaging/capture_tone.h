// The rendering of the capture-matching engine: what the capture data of a
// picture asks for, turned into a per-channel tone curve, a saturation
// change around each pixel's luma and a mild sharpening along the row.
// The engine interprets the data, it does not edit the picture: the Exif
// rendering tags and the scene type give small fixed changes, and the
// tones are analysed only where the data says the camera did not render
// the picture for display (a capture record with measured levels) or the
// user asked for automatic tuning. No channel value ever moves by more
// than kMaxLevelShift.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/capture_data.h"

namespace tl {

// The matching modes (ImageSrcManagementMode values; 0 is automatic tuning
// without capture data).
enum CaptureMode : int {
  kModeAutomaticTuning = 0,
  kModeExif = 2,
  kModeVividex = 4,
  kModeVividexExif = 6,
};

// The most any channel value moves, whatever the data and the strength:
// with room below 25 levels for the print's own rounding and compression.
inline constexpr int kMaxLevelShift = 22;

struct ToneStatistics {
  std::array<uint64_t, 256> Luma{};
  uint64_t Count = 0;

  void Add(uint8_t r, uint8_t g, uint8_t b);
};

// What a mode asks for.
struct ToneTargets {
  bool Analyse = false;           // tones taken from the picture's statistics
  double ClipShadows = 0.002;     // share of pixels let go to black ...
  double ClipHighlights = 0.002;  // ... and to white when the levels are found
  int MidTone = 118;              // the mean luma aimed at by the analysis
  double MaxGamma = 1.25;         // the mid-tone change stays within 1/x .. x
  bool KeepShadows = false;       // night scenes: never lift the mid-tones
  bool FixedLevels = false;       // levels measured by the camera, not analysed
  int FixedBlack = 0;
  int FixedWhite = 255;
  int Contrast = 0;               // -1 soft, 0 normal, +1 hard
  double Saturation = 1.0;
  int Sharpness = 0;              // -1 soft, 0 normal, +1 hard

  // Whether the rows are looked at before they are converted.
  bool NeedsAnalysis() const { return Analyse && !FixedLevels; }
};

// The targets of `mode` for a file with `facts`.
ToneTargets TargetsForMode(int mode, const CaptureFacts& facts);

struct ToneCorrection {
  std::array<std::array<uint8_t, 256>, 3> Curve{};  // red, green, blue
  int32_t Saturation = 1024;                        // x 1024
  int32_t Sharpen = 0;                              // x 1024; negative softens
};

inline constexpr int kStandardStrength = 5;
inline constexpr int kMaxStrength = 10;

// The correction for `targets` (statistics may be null: no levels are
// analysed). `strength` scales the change (5 as made, 0 none, 10 twice,
// still within kMaxLevelShift); `levels` is the number of output levels of
// the curves (256: all).
ToneCorrection BuildCorrection(const ToneTargets& targets, const ToneStatistics* statistics,
                               int strength = kStandardStrength, int levels = 256);

// Whether `correction` leaves every pixel as it is.
bool IsIdentity(const ToneCorrection& correction);

// One row, 3 bytes a pixel: `in` red, green, blue (or blue, green, red
// with `bgrIn`), `out` red, green, blue. `in` and `out` must not overlap.
void ApplyCorrection(const ToneCorrection& correction, const uint8_t* in, bool bgrIn, uint8_t* out, int32_t width);

}  // namespace tl
