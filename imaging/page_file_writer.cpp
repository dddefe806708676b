/*
 * Checks a page setup and hands it to the writer for its format. Also gives each format its file
 * extension and converts rows of 32-bit blue-green-red-unused pixels to packed RGB.
 */
#include "imaging/page_file_writer.h"

namespace tl {

PageFileWriterPtr OpenPageFileWriter(const std::string& path, const PageFileSetup& setup) {
  // `!(Ppi > 0)` also refuses NaN.
  if (setup.Width < 1 || setup.Height < 1 || !(setup.Ppi > 0)) return nullptr;
  switch (setup.Format) {
    case PageFileFormat::Jpeg: return OpenJpegPageWriter(path, setup);
    case PageFileFormat::Tiff8:
    case PageFileFormat::Tiff16: return OpenTiffPageWriter(path, setup);
    case PageFileFormat::Png: return OpenPngPageWriter(path, setup);
  }
  return nullptr;
}

const char* PageFileExtension(PageFileFormat format) {
  switch (format) {
    case PageFileFormat::Jpeg: return ".jpg";
    case PageFileFormat::Tiff8:
    case PageFileFormat::Tiff16: return ".tif";
    case PageFileFormat::Png: return ".png";
  }
  return "";
}

void BgrxToRgb(const uint8_t* in, uint8_t* out, int32_t width) {
  // Each pixel takes four bytes in and three out: 10,20,30,0 becomes 30,20,10.
  for (int32_t x = 0; x < width; ++x, in += 4, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
}

}  // namespace tl
