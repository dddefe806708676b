// The DNG generator of the tests and benchmarks: a DNG 1.4 file written tag
// by tag, its CFA data (RGGB, 16 bits, linear, from a picture given as sRGB
// bytes; camera primaries are sRGB's and the white balance neutral) in the
// first directory, an embedded JPEG preview in its sub-directory, camera,
// date and exposure facts and an orientation. Needs no test framework.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tl::test {

struct DngContent {
  int Width = 0;  // stored orientation
  int Height = 0;
  std::function<void(int x, int y, uint8_t* rgb)> Pixel;
  std::vector<uint8_t> Preview;  // a baseline JPEG, or empty for none
  int PreviewWidth = 0;
  int PreviewHeight = 0;
  int Orientation = 1;
  std::string Make, Model, DateTimeOriginal;
};

std::vector<uint8_t> MakeDngBytes(const DngContent& content);

}  // namespace tl::test
