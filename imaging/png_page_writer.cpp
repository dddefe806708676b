// The PNG page writer: 8-bit RGB rows straight to the file through
// libpng, the profile in the iCCP chunk and the resolution in pHYs.
#include <png.h>

#include <cmath>
#include <csetjmp>

#include "imaging/buffer.h"
#include "imaging/file_handle.h"
#include "imaging/page_file_writer.h"

namespace tl {
namespace {

// Turns pixels per inch into the per-metre unit that pHYs takes: 300 ppi gives lround(11811.02) =
// 11811.
constexpr double kMetresPerInch = 0.0254;
constexpr char kProfileName[] = "ICC profile";

// libpng's error handler must not return. This one jumps back to the setjmp of the guarded
// function that made the call and drops the message, so a failure shows only as a false result.
void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void SilentWarning(png_structp, png_const_charp) {}

class PngPageWriter final : public PageFileWriter {
 public:
  ~PngPageWriter() override { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }

  // All parts are made before any is checked, so the file is created or truncated even when
  // libpng's structs could not be made. The destructor frees whatever was made.
  bool Open(const std::string& path, const PageFileSetup& setup) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (png_) info_ = png_create_info_struct(png_);
    file_.reset(std::fopen(path.c_str(), "wb"));
    // One RGB row at three bytes a pixel: 2480 pixels take 7440 bytes.
    row_ = NewBuffer<uint8_t>(size_t(setup.Width) * 3);
    width_ = setup.Width;
    if (!png_ || !info_ || !file_ || !row_) return false;
    return WriteHeader(setup);
  }

  bool WriteRows(const uint8_t* pixels, size_t stride, int32_t rows) override {
    // failed_ is sticky: after one failure nothing more is written.
    if (failed_) return false;
    failed_ = !WriteRowsGuarded(pixels, stride, rows);
    return !failed_;
  }

  bool Finish() override {
    // file_ is released below, so a second Finish returns false.
    if (!file_) return false;
    if (!failed_) failed_ = !EndGuarded();
    // Flushing and closing run even after a failure, so the file is always closed here.
    const bool flushed = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    const bool closed = std::fclose(file_.release()) == 0;
    return !failed_ && flushed && closed;
  }

 private:
  // The functions below run library calls after a setjmp: an error jumps
  // back there, so they create nothing with a destructor.
  bool WriteHeader(const PageFileSetup& setup) {
    // setjmp returns nonzero when SilentError jumped back from a libpng call below.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_init_io(png_, file_.get());
    png_set_IHDR(png_, info_, png_uint_32(setup.Width), png_uint_32(setup.Height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = png_uint_32(std::lround(setup.Ppi / kMetresPerInch));
    png_set_pHYs(png_, info_, perMetre, perMetre, PNG_RESOLUTION_METER);
    if (setup.Profile && !setup.Profile->empty())
      png_set_iCCP(png_, info_, kProfileName, PNG_COMPRESSION_TYPE_BASE, setup.Profile->data(),
                   png_uint_32(setup.Profile->size()));
    // Writes the signature and header chunks, which must come before any row.
    png_write_info(png_, info_);
    return true;
  }

  bool WriteRowsGuarded(const uint8_t* pixels, size_t stride, int32_t rows) {
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int32_t y = 0; y < rows; ++y) {
      // Rows are converted one at a time, so the writer holds only one row of its own.
      BgrxToRgb(pixels + size_t(y) * stride, row_.get(), width_);
      png_write_row(png_, row_.get());
    }
    return true;
  }

  bool EndGuarded() {
    if (setjmp(png_jmpbuf(png_))) return false;
    // With null info, only the end chunk is written.
    png_write_end(png_, nullptr);
    return true;
  }

  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  FilePtr file_;
  Buffer<uint8_t> row_;
  int32_t width_ = 0;
  bool failed_ = false;
};

}  // namespace

PageFileWriterPtr OpenPngPageWriter(const std::string& path, const PageFileSetup& setup) {
  auto writer = std::make_unique<PngPageWriter>();
  if (!writer->Open(path, setup)) return nullptr;
  return writer;
}

}  // namespace tl
