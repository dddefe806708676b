// Reading exported lab files back with the libraries themselves (libjpeg,
// libtiff, libpng): size, bits, resolution, the embedded ICC profile and
// the pixels as 16-bit values (8-bit files keep their 0..255 levels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl::test {

struct LabFile {
  int Width = 0, Height = 0, Bits = 0;
  double Ppi = 0;
  std::vector<uint8_t> Icc;
  std::vector<uint16_t> Rgb;  // when pixels were asked for: Width x Height x 3

  uint16_t At(int x, int y, int c) const { return Rgb[(size_t(y) * Width + x) * 3 + c]; }
};

// By the file's extension (.jpg, .tif, .png); false when it does not read.
bool ReadLabFile(const std::string& path, LabFile& file, bool pixels = true);

}  // namespace tl::test
