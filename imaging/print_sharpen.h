// Output sharpening for print: a luminance unsharp mask with a limiter,
// applied to a picture resampled to the printer's pixels and before any
// profile conversion. Only lightness is sharpened (the same change is
// added to red, green and blue), so edges get no colour fringes and grey
// stays grey. The limiter leaves small differences (noise, grain) alone
// and caps the change, brightening less than darkening, as light halos
// show more on paper than dark ones.
//
// The radius follows the output resolution and the viewing distance D
// (inches): sigma = clamp(ppi x D / 4500, 0.5, 3.0) device pixels, D by
// default 1.5 x the print's diagonal and at least 12 inches. The amount
// comes from the paper class and the strength; matte paper, which softens
// more, sharpens more. Outside 180..720 ppi nothing is sharpened.
//
// The picture is sharpened in place, in bands of rows: besides the
// bitmap only a few bands of lightness are held.
#pragma once

#include <cstdint>

namespace tl {

struct OffscreenBitmap;

constexpr double kMinSharpenPpi = 180;
constexpr double kMaxSharpenPpi = 720;

struct SharpenSettings {
  double Sigma = 0;   // device pixels
  double Amount = 0;  // 0: off

  bool On() const { return Amount > 0 && Sigma > 0; }
  bool operator==(const SharpenSettings&) const = default;
};

// 1.5 x the diagonal of a print of that size, at least 12 inches.
double DefaultViewingDistance(double widthInches, double heightInches);

// clamp(ppi x distance / 4500, 0.5, 3.0).
double SharpenSigma(double ppi, double viewingDistanceInches);

// The amount of a paper class (SharpenPaperCode) and strength
// (SharpenStrengthCode); 0 for Off and for codes out of range.
double SharpenAmount(int paper, int strength);

// What a print of the given size at `ppi` gets: off outside 180..720 ppi
// and for strength Off. A viewing distance of 0 is the default one.
SharpenSettings PrintSharpenSettings(int paper, int strength, double ppi, double widthInches, double heightInches,
                                     double viewingDistanceInches = 0);

// Sharpens the RGB pixels of `bitmap` in place (the fourth byte is kept).
// False, with the bitmap unchanged, when memory for the bands cannot be
// had; true without change when the settings are off.
bool SharpenLuminance(OffscreenBitmap& bitmap, const SharpenSettings& settings);

}  // namespace tl
