/*
 * Reads a JPEG, TIFF or PNG file back through libjpeg, libtiff or libpng, picked by the path's
 * extension, and fills a LabFile with the size, bit depth, inch resolution, any embedded ICC
 * profile and, on request, the interleaved RGB samples. ReadLabFile resets the LabFile before
 * dispatching, so fields a reader leaves alone stay at their defaults. Each reader opens its own
 * file and releases it on every return. The JPEG and PNG readers send library errors through
 * setjmp/longjmp back to a cleanup branch that returns false.
 */
#include "tests/render/lab_file_reader.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tl::test {
namespace {

// Turns pixels per metre into pixels per inch: 11811 px/m times 0.0254 gives about 300 ppi.
constexpr double kMetresPerInch = 0.0254;

// The suffix test is case-sensitive, so "photo.JPG" matches no reader. The size check runs before
// compare so the offset cannot underflow on a short path.
bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// pub must stay the first member. libjpeg hands back a pointer to it through info->err, and
// JumpOut casts that pointer to Jump to reach buf.
struct Jump {
  jpeg_error_mgr pub;
  jmp_buf buf;
};

// Replaces libjpeg's default error_exit, which ends the process, with a jump back to the setjmp in
// ReadJpeg.
void JumpOut(j_common_ptr info) { longjmp(reinterpret_cast<Jump*>(info->err)->buf, 1); }

bool ReadJpeg(const std::string& path, LabFile& out, bool pixels) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct info;
  Jump err;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JumpOut;
  JOCTET* icc = nullptr;
  unsigned iccLength = 0;
  // Any libjpeg error lands here through JumpOut. The decompressor and file are released and the
  // read fails, possibly leaving out partly filled (for example Icc already set).
  if (setjmp(err.buf)) {
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  // Keeps the APP2 markers that carry ICC chunks so jpeg_read_icc_profile can join them; this has
  // to happen before the header is read.
  jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  if (jpeg_read_icc_profile(&info, &icc, &iccLength)) out.Icc.assign(icc, icc + iccLength);
  // The profile buffer is malloc'd by libjpeg. Freeing it here covers both outcomes, since free of
  // null does nothing.
  std::free(icc);
  out.Width = int(info.image_width), out.Height = int(info.image_height), out.Bits = 8;
  // density_unit 1 is dots per inch. Dots per centimetre and unitless aspect ratios leave Ppi at
  // 0.
  out.Ppi = info.density_unit == 1 ? info.X_density : 0;
  if (pixels) {
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.Rgb.resize(size_t(out.Width) * out.Height * 3);
    std::vector<JSAMPLE> row(size_t(out.Width) * 3);
    while (info.output_scanline < info.output_height) {
      // Taken before jpeg_read_scanlines, which advances output_scanline.
      const size_t y = info.output_scanline;
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&info, rows, 1);
      for (size_t i = 0; i < row.size(); ++i) out.Rgb[y * row.size() + i] = row[i];
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return true;
}

bool ReadTiff(const std::string& path, LabFile& out, bool pixels) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return false;
  uint32_t w = 0, h = 0, iccLength = 0;
  uint16_t bits = 0, samples = 0, unit = 0;
  float xres = 0;
  void* icc = nullptr;
  // A missing tag leaves its zero default, so a file without resolution tags reports Ppi 0.
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
  if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &iccLength, &icc))
    out.Icc.assign(static_cast<uint8_t*>(icc), static_cast<uint8_t*>(icc) + iccLength);
  out.Width = int(w), out.Height = int(h), out.Bits = bits;
  out.Ppi = unit == RESUNIT_INCH ? xres : 0;
  // Only 3-sample files at 8 or 16 bits are decoded. Others still report their header fields but
  // return false.
  bool ok = samples == 3 && (bits == 8 || bits == 16);
  if (ok && pixels) {
    out.Rgb.resize(size_t(w) * h * 3);
    std::vector<uint8_t> row(size_t(TIFFScanlineSize(t)));
    for (uint32_t y = 0; y < h && ok; ++y) {
      // A failed scanline ends the loop after this row and makes the reader return false.
      ok = TIFFReadScanline(t, row.data(), y, 0) == 1;
      // 16-bit rows are read as uint16 words. 8-bit samples are copied unscaled, so they stay in
      // 0..255.
      for (size_t i = 0; i < size_t(w) * 3; ++i)
        out.Rgb[size_t(y) * w * 3 + i] = bits == 16 ? reinterpret_cast<uint16_t*>(row.data())[i] : row[i];
    }
  }
  TIFFClose(t);
  return ok;
}

bool ReadPng(const std::string& path, LabFile& out, bool pixels) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Arms the libpng error jump. A later error returns here nonzero, and the branch frees both
  // structs and closes the file; the same branch covers a failed create.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out.Width = int(png_get_image_width(png, info)), out.Height = int(png_get_image_height(png, info));
  out.Bits = png_get_bit_depth(png, info);
  png_charp name = nullptr;
  int compression = 0;
  png_bytep icc = nullptr;
  png_uint_32 iccLength = 0;
  if (png_get_iCCP(png, info, &name, &compression, &icc, &iccLength)) out.Icc.assign(icc, icc + iccLength);
  png_uint_32 xppm = 0, yppm = 0;
  int unit = 0;
  // Only a metre-based pHYs chunk sets Ppi. An unknown unit or no chunk leaves it at 0.
  if (png_get_pHYs(png, info, &xppm, &yppm, &unit) && unit == PNG_RESOLUTION_METER) out.Ppi = xppm * kMetresPerInch;
  // Only 8-bit RGB without alpha is decoded. Palette, grey, alpha or 16-bit files report their
  // header fields and return false.
  const bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && out.Bits == 8;
  if (ok && pixels) {
    out.Rgb.resize(size_t(out.Width) * out.Height * 3);
    std::vector<uint8_t> row(size_t(out.Width) * 3);
    for (int y = 0; y < out.Height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (size_t i = 0; i < row.size(); ++i) out.Rgb[size_t(y) * row.size() + i] = row[i];
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

}  // namespace

// Clearing first means a failed or unmatched read never keeps values from an earlier call. An
// unknown extension returns false with file empty.
bool ReadLabFile(const std::string& path, LabFile& file, bool pixels) {
  file = {};
  if (EndsWith(path, ".jpg")) return ReadJpeg(path, file, pixels);
  if (EndsWith(path, ".tif")) return ReadTiff(path, file, pixels);
  if (EndsWith(path, ".png")) return ReadPng(path, file, pixels);
  return false;
}

}  // namespace tl::test
