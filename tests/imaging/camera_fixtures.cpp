/*
 * Builds the test image files, all showing one synthetic picture: CameraPicturePixel gives its
 * colours and CameraPictureAlpha gives its alpha bands. MakeDng hands the picture to the DNG
 * writer together with a JPEG preview sampled from the same picture. The WebP, HEIF/AVIF and JPEG
 * XL writers each take an interleaved buffer from Samples and run it through that library's
 * encoder, adding any Exif and ICC data from the recipe. The PNG writer reads the pixels directly.
 * Each writer returns false as soon as a library call fails, and writes no file in that case.
 */
#include "tests/imaging/camera_fixtures.h"

#include <jxl/encode.h>
#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "tests/imaging/dng_writer.h"
#include "tests/imaging/extended_fixtures.h"

// x265 keeps a few small blocks of each encoder it makes until the process
// ends; only the tests encode HEIF files, and the leak is the library's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace tl::test {
namespace {

// Rows with y*100 < height*8 are white. For height 64, 64*8 = 512, so rows 0 to 5 are white.
constexpr int kWhiteBandPercent = 8;

// Each preview pixel reads the full picture at a scaled-down position, truncated. For a 120x80
// preview of 240x160, preview pixel (10, 5) reads (20, 10).
Bytes PreviewJpeg(const DngRecipe& r) {
  JpegRecipe jpeg;
  jpeg.Width = r.PreviewWidth;
  jpeg.Height = r.PreviewHeight;
  jpeg.Quality = 92;
  jpeg.Jfif = false;
  jpeg.Pixel = [r](int x, int y, uint8_t* c) {
    CameraPicturePixel(x * r.Width / r.PreviewWidth, y * r.Height / r.PreviewHeight, r.Width, r.Height, c);
  };
  return MakeJpeg(jpeg);
}

int Channels(const ModernRecipe& r) { return r.Alpha ? 4 : 3; }

// The recipe's samples: red, green, blue and, with alpha, the alpha (the
// colours multiplied by it when the recipe stores them premultiplied).
std::vector<uint8_t> Samples(const ModernRecipe& r) {
  const int channels = Channels(r);
  // Packed row-major with no padding, so a row is Width*channels bytes. The encoders below rely on
  // that stride. The size is computed in size_t.
  std::vector<uint8_t> samples(size_t(r.Width) * r.Height * channels);
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x) {
      uint8_t* p = &samples[(size_t(y) * r.Width + x) * channels];
      CameraPicturePixel(x, y, r.Width, r.Height, p);
      if (!r.Alpha) continue;
      // The alpha is stored before the colours because premultiplying reads it from p[3].
      p[3] = CameraPictureAlpha(x, r.Width);
      // Premultiplying rounds to nearest. Colour 200 at alpha 128 gives (25600+127)/255 = 100.
      if (r.Premultiplied)
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * p[3] + 127) / 255);
    }
  return samples;
}

}  // namespace

void CameraPicturePixel(int x, int y, int width, int height, uint8_t* rgb) {
  if (y * 100 < height * kWhiteBandPercent) {
    rgb[0] = rgb[1] = rgb[2] = 255;
    return;
  }
  // Red runs from 30 at x = 0 to 230 at the last column (for width 96, 30 + 95*200/95 = 230). The
  // max(1, …) keeps a one-pixel-wide picture from dividing by zero. Green follows the same rule
  // down the rows, and blue is fixed at 110.
  rgb[0] = uint8_t(30 + x * 200 / std::max(1, width - 1));
  rgb[1] = uint8_t(30 + y * 200 / std::max(1, height - 1));
  rgb[2] = 110;
}

Bytes MakeDng(const DngRecipe& r) {
  DngContent content;
  content.Width = r.Width;
  content.Height = r.Height;
  content.PreviewWidth = r.PreviewWidth;
  content.PreviewHeight = r.PreviewHeight;
  // With PreviewWidth 0, Preview stays empty.
  if (r.PreviewWidth > 0) content.Preview = PreviewJpeg(r);
  content.Orientation = r.Orientation;
  content.Make = r.Make;
  content.Model = r.Model;
  content.DateTimeOriginal = r.DateTimeOriginal;
  content.Pixel = [r](int x, int y, uint8_t* rgb) { CameraPicturePixel(x, y, r.Width, r.Height, rgb); };
  return MakeDngBytes(content);
}

Bytes CameraExif(const std::string& make, const std::string& model, const std::string& date, int orientation) {
  ExifBuilder exif(false);
  // 271 and 272 are the TIFF Make and Model tags and 274 is Orientation, all in IFD0. 36867 is
  // DateTimeOriginal, in the Exif directory.
  exif.Ascii(ExifBuilder::kIfd0, 271, make);
  exif.Ascii(ExifBuilder::kIfd0, 272, model);
  exif.Short(ExifBuilder::kIfd0, 274, uint16_t(orientation));
  exif.Ascii(ExifBuilder::kExifIfd, 36867, date);
  return exif.Tiff();
}

// For width 96: columns 0 to 31 are clear (96 > 93), 32 to 63 are half and 64 to 95 are opaque.
uint8_t CameraPictureAlpha(int x, int width) {
  if (x * 3 < width) return 0;
  return x * 3 < width * 2 ? kHalfAlpha : 255;
}

bool WriteWebpFile(const std::string& path, const ModernRecipe& r) {
  const std::vector<uint8_t> samples = Samples(r);
  const uint8_t* p = samples.data();
  const int stride = r.Width * Channels(r);
  uint8_t* encoded = nullptr;
  size_t size = 0;
  // Lossy encodes use quality 90.
  if (r.Alpha)
    size = r.Lossless ? WebPEncodeLosslessRGBA(p, r.Width, r.Height, stride, &encoded)
                      : WebPEncodeRGBA(p, r.Width, r.Height, stride, 90, &encoded);
  else
    size = r.Lossless ? WebPEncodeLosslessRGB(p, r.Width, r.Height, stride, &encoded)
                      : WebPEncodeRGB(p, r.Width, r.Height, stride, 90, &encoded);
  // Ownership is taken before the size check, so the encoded buffer is freed on every return path.
  std::unique_ptr<uint8_t, void (*)(void*)> owned(encoded, WebPFree);
  if (size == 0) return false;
  std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
  const WebPData image = {encoded, size};
  // The final argument 1 makes the mux copy the image data, so `owned` may free its buffer
  // independently.
  if (!mux || WebPMuxSetImage(mux.get(), &image, 1) != WEBP_MUX_OK) return false;
  if (!r.Exif.empty()) {
    const WebPData exif = {r.Exif.data(), r.Exif.size()};
    if (WebPMuxSetChunk(mux.get(), "EXIF", &exif, 1) != WEBP_MUX_OK) return false;
  }
  if (!r.Icc.empty()) {
    const WebPData icc = {r.Icc.data(), r.Icc.size()};
    if (WebPMuxSetChunk(mux.get(), "ICCP", &icc, 1) != WEBP_MUX_OK) return false;
  }
  WebPData out;
  WebPDataInit(&out);
  if (WebPMuxAssemble(mux.get(), &out) != WEBP_MUX_OK) return false;
  // The result is kept so that `out` is still cleared before returning.
  const bool written = WriteBytes(path, Bytes(out.bytes, out.bytes + out.size));
  WebPDataClear(&out);
  return written;
}

// Uses the AV1 encoder when avif is set and HEVC otherwise. Returns false when libheif offers no
// encoder for that format.
bool WriteHeifFile(const std::string& path, const ModernRecipe& r, bool avif) {
  std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* rawEncoder = nullptr;
  if (!context || heif_context_get_encoder_for_format(context.get(), avif ? heif_compression_AV1 : heif_compression_HEVC,
                                                      &rawEncoder)
                          .code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(rawEncoder, heif_encoder_release);
  // Lossy quality 90 is set in every case; r.Lossless is not read in this function.
  heif_encoder_set_lossy_quality(rawEncoder, 90);
  heif_image* rawImage = nullptr;
  const heif_chroma chroma = r.Alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
  if (heif_image_create(r.Width, r.Height, heif_colorspace_RGB, chroma, &rawImage).code != heif_error_Ok) return false;
  std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawImage, heif_image_release);
  if (heif_image_add_plane(rawImage, heif_channel_interleaved, r.Width, r.Height, 8).code != heif_error_Ok) return false;
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(rawImage, heif_channel_interleaved, &stride);
  const std::vector<uint8_t> samples = Samples(r);
  const size_t row = size_t(r.Width) * Channels(r);
  // The copy goes row by row because the plane's stride may be wider than a packed row.
  for (int y = 0; y < r.Height; ++y) std::memcpy(plane + size_t(y) * stride, &samples[size_t(y) * row], row);
  // Tells the file that the colours from Samples are already multiplied by alpha.
  if (r.Premultiplied) heif_image_set_premultiplied_alpha(rawImage, 1);
  if (!r.Icc.empty()) heif_image_set_raw_color_profile(rawImage, "prof", r.Icc.data(), r.Icc.size());
  std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(heif_encoding_options_alloc(),
                                                                                   heif_encoding_options_free);
  // The Exif value is cast directly, since heif_orientation uses the Exif numbering.
  options->image_orientation = heif_orientation(r.Orientation);
  heif_image_handle* handle = nullptr;
  if (heif_context_encode_image(context.get(), rawImage, rawEncoder, options.get(), &handle).code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> owned(handle, heif_image_handle_release);
  // The Exif block is attached to this image's handle. It must follow heif_context_encode_image,
  // which creates the handle.
  if (!r.Exif.empty() &&
      heif_context_add_exif_metadata(context.get(), handle, r.Exif.data(), int(r.Exif.size())).code != heif_error_Ok)
    return false;
  return heif_context_write_to_file(context.get(), path.c_str()).code == heif_error_Ok;
}

bool WriteJxlFile(const std::string& path, const ModernRecipe& r) {
  // libjxl 0.7's encoder stops the process on premultiplied alpha (its own
  // check of the extra channel fails), so no such file is written here.
  if (r.Premultiplied) return false;
  std::unique_ptr<JxlEncoder, void (*)(JxlEncoder*)> encoder(JxlEncoderCreate(nullptr), JxlEncoderDestroy);
  JxlEncoder* e = encoder.get();
  // The container and box support are needed for the Exif box added below.
  if (!e || JxlEncoderUseContainer(e, JXL_TRUE) != JXL_ENC_SUCCESS || JxlEncoderUseBoxes(e) != JXL_ENC_SUCCESS)
    return false;
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = uint32_t(r.Width);
  info.ysize = uint32_t(r.Height);
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  info.orientation = JxlOrientation(r.Orientation);
  // Lossless frames need the original colour profile kept, so this follows r.Lossless.
  info.uses_original_profile = r.Lossless ? JXL_TRUE : JXL_FALSE;
  if (r.Alpha) {
    info.num_extra_channels = 1;
    info.alpha_bits = 8;
    info.alpha_premultiplied = r.Premultiplied ? JXL_TRUE : JXL_FALSE;
  }
  if (JxlEncoderSetBasicInfo(e, &info) != JXL_ENC_SUCCESS) return false;
  if (!r.Icc.empty()) {
    if (JxlEncoderSetICCProfile(e, r.Icc.data(), r.Icc.size()) != JXL_ENC_SUCCESS) return false;
  } else {
    JxlColorEncoding srgb;
    // With no ICC profile the picture is declared sRGB; JXL_FALSE means colour, not grey.
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    if (JxlEncoderSetColorEncoding(e, &srgb) != JXL_ENC_SUCCESS) return false;
  }
  if (!r.Exif.empty()) {
    Bytes box = {0, 0, 0, 0};  // the TIFF header's offset in the box
    box.insert(box.end(), r.Exif.begin(), r.Exif.end());
    if (JxlEncoderAddBox(e, "Exif", box.data(), box.size(), JXL_FALSE) != JXL_ENC_SUCCESS) return false;
  }
  JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(e, nullptr);
  if (r.Lossless) JxlEncoderSetFrameLossless(settings, JXL_TRUE);
  // The channel count and packing match Samples. An alignment of 0 means rows follow each other
  // with no padding.
  const JxlPixelFormat format = {uint32_t(Channels(r)), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  const std::vector<uint8_t> samples = Samples(r);
  if (JxlEncoderAddImageFrame(settings, &format, samples.data(), samples.size()) != JXL_ENC_SUCCESS) return false;
  // Input must be closed before output is drained, or the encoder keeps waiting for more frames.
  JxlEncoderCloseInput(e);
  Bytes out(4096);
  uint8_t* next = out.data();
  size_t avail = out.size();
  JxlEncoderStatus status;
  // The buffer doubles (4096, 8192, …) each time the encoder runs out of room. The write position
  // is kept as an offset because resizing may move the data.
  while ((status = JxlEncoderProcessOutput(e, &next, &avail)) == JXL_ENC_NEED_MORE_OUTPUT) {
    const size_t used = size_t(next - out.data());
    out.resize(out.size() * 2);
    next = out.data() + used;
    avail = out.size() - used;
  }
  if (status != JXL_ENC_SUCCESS) return false;
  // Trims the buffer to the bytes actually written.
  out.resize(size_t(next - out.data()));
  return WriteBytes(path, out);
}

bool WritePngFile(const std::string& path, const ModernRecipe& r) {
  PngRecipe png;
  png.Width = r.Width;
  png.Height = r.Height;
  png.ColorType = r.Alpha ? 6 : 2;  // RGBA or RGB
  // Alpha comes straight from CameraPictureAlpha and colours are never multiplied, so
  // Premultiplied has no effect on PNG files.
  png.Sample = [r](int x, int y, int c) -> uint32_t {
    if (c == 3) return CameraPictureAlpha(x, r.Width);
    uint8_t rgb[3];
    CameraPicturePixel(x, y, r.Width, r.Height, rgb);
    return rgb[c];
  };
  return WriteBytes(path, MakePng(png));
}

}  // namespace tl::test
