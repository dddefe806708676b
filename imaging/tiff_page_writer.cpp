// The TIFF page writer: RGB strips of a few rows, LZW with the horizontal
// predictor, the profile in the ICC tag and the resolution in inches. The
// 16-bit file carries each 8-bit level widened to the full 16-bit range
// (v x 257), so white stays 65535.
#include <cmath>

#include "imaging/buffer.h"
#include "imaging/page_file_writer.h"
#include "imaging/tiff_library.h"

namespace tl {
namespace {

constexpr uint32_t kRowsPerStrip = 16;
constexpr uint16_t kWiden8To16 = 257;

class TiffPageWriter final : public PageFileWriter {
 public:
  bool Open(const std::string& path, const PageFileSetup& setup) {
    tiff_ = CreateTiffFile(path);
    wide_ = setup.Format == PageFileFormat::Tiff16;
    width_ = setup.Width;
    row_ = NewBuffer<uint8_t>(size_t(setup.Width) * 3 * (wide_ ? 2 : 1));
    if (!tiff_ || !row_) return false;
    TIFF* t = tiff_.get();
    bool set = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(setup.Width)) &&
               TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(setup.Height)) &&
               TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3)) &&
               TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(wide_ ? 16 : 8)) &&
               TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) &&
               TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
               TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT)) &&
               TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW)) &&
               TIFFSetField(t, TIFFTAG_PREDICTOR, uint16_t(PREDICTOR_HORIZONTAL)) &&
               TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip) &&
               TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH)) &&
               TIFFSetField(t, TIFFTAG_XRESOLUTION, float(setup.Ppi)) &&
               TIFFSetField(t, TIFFTAG_YRESOLUTION, float(setup.Ppi)) &&
               TIFFSetField(t, TIFFTAG_SOFTWARE, "Tessaline");
    if (set && setup.Profile && !setup.Profile->empty())
      set = TIFFSetField(t, TIFFTAG_ICCPROFILE, uint32_t(setup.Profile->size()), setup.Profile->data());
    return set;
  }

  bool WriteRows(const uint8_t* pixels, size_t stride, int32_t rows) override {
    for (int32_t y = 0; y < rows && !failed_; ++y, ++next_) {
      const uint8_t* in = pixels + size_t(y) * stride;
      if (wide_) {
        uint16_t* out = reinterpret_cast<uint16_t*>(row_.get());
        for (int32_t x = 0; x < width_; ++x, in += 4, out += 3)
          out[0] = uint16_t(in[2] * kWiden8To16), out[1] = uint16_t(in[1] * kWiden8To16),
          out[2] = uint16_t(in[0] * kWiden8To16);
      } else {
        BgrxToRgb(in, row_.get(), width_);
      }
      failed_ = TIFFWriteScanline(tiff_.get(), row_.get(), next_, 0) != 1;
    }
    return !failed_;
  }

  bool Finish() override {
    if (!tiff_) return false;
    // The flush writes the last strip and the directory, and says whether
    // they reached the file.
    if (!failed_) failed_ = TIFFFlush(tiff_.get()) != 1;
    tiff_.reset();
    return !failed_;
  }

 private:
  TiffPtr tiff_;
  Buffer<uint8_t> row_;
  int32_t width_ = 0;
  uint32_t next_ = 0;
  bool wide_ = false;
  bool failed_ = false;
};

}  // namespace

PageFileWriterPtr OpenTiffPageWriter(const std::string& path, const PageFileSetup& setup) {
  auto writer = std::make_unique<TiffPageWriter>();
  if (!writer->Open(path, setup)) return nullptr;
  return writer;
}

}  // namespace tl
