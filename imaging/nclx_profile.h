// ICC profiles for pictures whose colour is described by numbers instead
// of a profile (HEIF/AVIF nclx boxes): primaries, white point and a
// transfer curve made into an RGB matrix profile with LittleCMS.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

struct ColorDescription {
  double Red[2] = {}, Green[2] = {}, Blue[2] = {}, White[2] = {};  // CIE xy
  int Transfer = 0;  // the ITU-T H.273 transfer characteristics code
};

// The transfer codes this profile maker knows.
inline constexpr int kTransferBt709 = 1;
inline constexpr int kTransferGamma22 = 4;
inline constexpr int kTransferGamma28 = 5;
inline constexpr int kTransferBt601 = 6;
inline constexpr int kTransferLinear = 8;
inline constexpr int kTransferSrgb = 13;
inline constexpr int kTransferBt2020Ten = 14;
inline constexpr int kTransferBt2020Twelve = 15;
inline constexpr int kTransferPq = 16;

// The profile's bytes; empty when the description is unusable.
std::vector<uint8_t> MakeDescribedProfile(const ColorDescription& description);

}  // namespace tl
