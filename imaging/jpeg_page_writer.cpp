// The JPEG page writer: libjpeg-turbo writing scanlines straight to the
// file, the profile in APP2 markers, the resolution in the JFIF header.
// At the qualities labs ask for, colour is kept at full resolution. The
// page's rows go in as they are drawn (blue, green, red, unused): the
// library reads that order itself, without a converted copy.
#include <algorithm>
#include <cmath>

#include "imaging/file_handle.h"
#include "imaging/jpeg_library.h"
#include "imaging/page_file_writer.h"

namespace tl {
namespace {

constexpr int kFullChromaQuality = 90;  // from here up, no chroma subsampling
constexpr int kDotsPerInch = 1;         // JFIF density unit
constexpr double kMaxDensity = 65535;

class JpegPageWriter final : public PageFileWriter {
 public:
  bool Open(const std::string& path, const PageFileSetup& setup) {
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) return false;
    return RunGuarded(jpeg_.Errors(), [&] {
      jpeg_stdio_dest(jpeg_.get(), file_.get());
      jpeg_->image_width = JDIMENSION(setup.Width);
      jpeg_->image_height = JDIMENSION(setup.Height);
      jpeg_->input_components = 4;
      jpeg_->in_color_space = JCS_EXT_BGRX;
      jpeg_set_defaults(jpeg_.get());
      jpeg_set_quality(jpeg_.get(), std::clamp(setup.Quality, 1, 100), TRUE);
      if (setup.Quality >= kFullChromaQuality)
        for (int c = 0; c < jpeg_->num_components; ++c)
          jpeg_->comp_info[c].h_samp_factor = jpeg_->comp_info[c].v_samp_factor = 1;
      jpeg_->density_unit = kDotsPerInch;
      jpeg_->X_density = jpeg_->Y_density = UINT16(std::min(kMaxDensity, std::round(setup.Ppi)));
      jpeg_start_compress(jpeg_.get(), TRUE);
      if (setup.Profile && !setup.Profile->empty())
        jpeg_write_icc_profile(jpeg_.get(), setup.Profile->data(), unsigned(setup.Profile->size()));
      return true;
    });
  }

  bool WriteRows(const uint8_t* pixels, size_t stride, int32_t rows) override {
    if (failed_) return false;
    failed_ = !RunGuarded(jpeg_.Errors(), [&] {
      for (int32_t y = 0; y < rows; ++y) {
        JSAMPROW row[1] = {const_cast<JSAMPLE*>(pixels + size_t(y) * stride)};
        if (jpeg_write_scanlines(jpeg_.get(), row, 1) != 1) return false;
      }
      return true;
    });
    return !failed_;
  }

  bool Finish() override {
    if (!file_) return false;
    if (!failed_) failed_ = !RunGuarded(jpeg_.Errors(), [&] {
      jpeg_finish_compress(jpeg_.get());
      return true;
    });
    const bool flushed = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    const bool closed = std::fclose(file_.release()) == 0;
    return !failed_ && flushed && closed;
  }

 private:
  JpegCompressor jpeg_;
  FilePtr file_;
  bool failed_ = false;
};

}  // namespace

PageFileWriterPtr OpenJpegPageWriter(const std::string& path, const PageFileSetup& setup) {
  auto writer = std::make_unique<JpegPageWriter>();
  if (!writer->Open(path, setup)) return nullptr;
  return writer;
}

}  // namespace tl
