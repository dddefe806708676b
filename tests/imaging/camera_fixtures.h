// Camera and web format files made by the tests: DNG files written tag by
// tag (an uncompressed CFA picture with an embedded JPEG preview, camera
// facts and an orientation), and HEIF/AVIF, WebP and JPEG XL files written
// with the libraries' own encoders, each carrying an Exif block.
#pragma once

#include <cstdint>
#include <string>

#include "tests/imaging/fixtures.h"

namespace tl::test {

// The picture every fixture shows, as sRGB bytes: the gradient of
// GradientPixel scaled to the picture's size, with a white band along the
// top (so that a raw converter's automatic brightness leaves it as it is).
void CameraPicturePixel(int x, int y, int width, int height, uint8_t* rgb);

// The alpha of the fixtures with transparency: clear in the left third of
// the picture, half (128) in the middle third, opaque in the right third.
uint8_t CameraPictureAlpha(int x, int width);
inline constexpr uint8_t kHalfAlpha = 128;

struct DngRecipe {
  int Width = 240;  // the sensor's picture, stored orientation
  int Height = 160;
  int PreviewWidth = 240;  // 0: no preview
  int PreviewHeight = 160;
  int Orientation = 1;
  std::string Make = "Tessaline Test";
  std::string Model = "Synthetic DNG";
  std::string DateTimeOriginal = "2026:05:17 09:41:07";
};
// A DNG 1.4 file: the CFA data (RGGB, 16 bits, linear sRGB primaries and a
// neutral white balance) in the first directory, the preview (a baseline
// JPEG) in its sub-directory, date and exposure in the Exif directory.
Bytes MakeDng(const DngRecipe& recipe);

// An Exif block (a TIFF structure) with maker, model, date and orientation.
Bytes CameraExif(const std::string& make, const std::string& model, const std::string& date, int orientation);

struct ModernRecipe {
  int Width = 96;
  int Height = 64;
  Bytes Exif;  // empty: none
  Bytes Icc;   // empty: none
  // HEIF/AVIF: the rotation the container records (irot/imir), as an Exif
  // orientation value; JPEG XL: the codestream's orientation field.
  int Orientation = 1;
  bool Lossless = true;
  // An alpha channel of CameraPictureAlpha; with Premultiplied (HEIF only:
  // libjxl 0.7 cannot write such files) the colours are stored multiplied
  // by it, as the file says.
  bool Alpha = false;
  bool Premultiplied = false;
};
// False when the library has no encoder for the format.
bool WriteWebpFile(const std::string& path, const ModernRecipe& recipe);
bool WriteHeifFile(const std::string& path, const ModernRecipe& recipe, bool avif);
bool WriteJxlFile(const std::string& path, const ModernRecipe& recipe);

// A PNG file (RGBA when recipe.Alpha) of the same picture and alpha.
bool WritePngFile(const std::string& path, const ModernRecipe& recipe);

}  // namespace tl::test
