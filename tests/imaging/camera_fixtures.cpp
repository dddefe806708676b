#include "tests/imaging/camera_fixtures.h"

#include <jxl/encode.h>
#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

// x265 keeps a few small blocks of each encoder it makes until the process
// ends; only the tests encode HEIF files, and the leak is the library's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace tl::test {
namespace {

constexpr uint16_t kShort = 3, kLong = 4, kRational = 5, kByte = 1, kAscii = 2, kSRational = 10, kUndefined = 7;
constexpr int kWhiteBandPercent = 8;
constexpr uint32_t kMatrixDenominator = 10000;
// XYZ (D65) to linear sRGB: the colour matrix of a camera whose native
// primaries are sRGB's.
constexpr int32_t kXyzToSrgb[9] = {32406, -15372, -4986, -9689, 18758, 415, 557, -2040, 10570};

double SrgbToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// A little-endian TIFF written directory by directory; values that do not
// fit an entry go right after their directory.
class TiffBuilder {
 public:
  TiffBuilder() : out_{'I', 'I', 42, 0, 0, 0, 0, 0} {}
  void Field(uint16_t tag, uint16_t type, uint32_t count, const Bytes& value) { fields_[tag] = {type, count, value}; }
  void Shorts(uint16_t tag, std::initializer_list<uint16_t> values) {
    Bytes b;
    for (uint16_t v : values) Put16(b, v);
    Field(tag, kShort, uint32_t(values.size()), b);
  }
  void Long(uint16_t tag, uint32_t value) {
    Bytes b;
    Put32(b, value);
    Field(tag, kLong, 1, b);
  }
  void Ascii(uint16_t tag, const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    Field(tag, kAscii, uint32_t(b.size()), b);
  }
  void Rationals(uint16_t tag, uint16_t type, const std::vector<std::pair<int32_t, uint32_t>>& values) {
    Bytes b;
    for (const auto& [n, d] : values) {
      Put32(b, uint32_t(n));
      Put32(b, d);
    }
    Field(tag, type, uint32_t(values.size()), b);
  }
  uint32_t Data(const Bytes& data) {
    Align();
    const uint32_t at = uint32_t(out_.size());
    out_.insert(out_.end(), data.begin(), data.end());
    return at;
  }
  // Writes the fields set since the last directory; returns its offset.
  uint32_t Directory() {
    Align();
    const uint32_t at = uint32_t(out_.size());
    uint32_t values = at + 2 + uint32_t(fields_.size()) * 12 + 4;
    Bytes dir, extra;
    Put16(dir, uint16_t(fields_.size()));
    for (const auto& [tag, f] : fields_) {
      Put16(dir, tag);
      Put16(dir, f.type);
      Put32(dir, f.count);
      if (f.value.size() <= 4) {
        Bytes inline4 = f.value;
        inline4.resize(4, 0);
        dir.insert(dir.end(), inline4.begin(), inline4.end());
      } else {
        Put32(dir, values + uint32_t(extra.size()));
        extra.insert(extra.end(), f.value.begin(), f.value.end());
        if (extra.size() % 2) extra.push_back(0);
      }
    }
    Put32(dir, 0);
    out_.insert(out_.end(), dir.begin(), dir.end());
    out_.insert(out_.end(), extra.begin(), extra.end());
    fields_.clear();
    return at;
  }
  Bytes Finish(uint32_t first) {
    std::memcpy(out_.data() + 4, &first, 4);
    return out_;
  }
  static void Put16(Bytes& b, uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  static void Put32(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }

 private:
  struct Entry {
    uint16_t type;
    uint32_t count;
    Bytes value;
  };
  void Align() {
    while (out_.size() % 4) out_.push_back(0);
  }
  Bytes out_;
  std::map<uint16_t, Entry> fields_;
};

Bytes CfaData(const DngRecipe& r) {
  Bytes data;
  data.reserve(size_t(r.Width) * r.Height * 2);
  uint8_t rgb[3];
  for (int y = 0; y < r.Height; ++y) {
    for (int x = 0; x < r.Width; ++x) {
      CameraPicturePixel(x, y, r.Width, r.Height, rgb);
      const int channel = (y % 2) + (x % 2);  // RGGB
      const uint16_t v = uint16_t(std::lround(SrgbToLinear(rgb[channel] / 255.0) * 65535));
      TiffBuilder::Put16(data, v);
    }
  }
  return data;
}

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

std::vector<uint8_t> RgbPixels(const ModernRecipe& r) {
  std::vector<uint8_t> rgb(size_t(r.Width) * r.Height * 3);
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x) CameraPicturePixel(x, y, r.Width, r.Height, &rgb[(size_t(y) * r.Width + x) * 3]);
  return rgb;
}

}  // namespace

void CameraPicturePixel(int x, int y, int width, int height, uint8_t* rgb) {
  if (y * 100 < height * kWhiteBandPercent) {
    rgb[0] = rgb[1] = rgb[2] = 255;
    return;
  }
  rgb[0] = uint8_t(30 + x * 200 / std::max(1, width - 1));
  rgb[1] = uint8_t(30 + y * 200 / std::max(1, height - 1));
  rgb[2] = 110;
}

Bytes MakeDng(const DngRecipe& r) {
  TiffBuilder tiff;
  const Bytes cfa = CfaData(r);
  const uint32_t cfaAt = tiff.Data(cfa);
  uint32_t previewIfd = 0;
  if (r.PreviewWidth > 0) {
    const Bytes jpeg = PreviewJpeg(r);
    const uint32_t jpegAt = tiff.Data(jpeg);
    tiff.Long(254, 1);
    tiff.Long(256, uint32_t(r.PreviewWidth));
    tiff.Long(257, uint32_t(r.PreviewHeight));
    tiff.Shorts(258, {8, 8, 8});
    tiff.Shorts(259, {7});
    tiff.Shorts(262, {6});
    tiff.Long(273, jpegAt);
    tiff.Shorts(277, {3});
    tiff.Long(278, uint32_t(r.PreviewHeight));
    tiff.Long(279, uint32_t(jpeg.size()));
    previewIfd = tiff.Directory();
  }
  tiff.Rationals(33434, kRational, {{1, 250}});
  tiff.Rationals(33437, kRational, {{56, 10}});
  tiff.Shorts(34855, {400});
  tiff.Field(36864, kUndefined, 4, {'0', '2', '3', '0'});
  tiff.Ascii(36867, r.DateTimeOriginal);
  const uint32_t exifIfd = tiff.Directory();

  tiff.Long(254, 0);
  tiff.Long(256, uint32_t(r.Width));
  tiff.Long(257, uint32_t(r.Height));
  tiff.Shorts(258, {16});
  tiff.Shorts(259, {1});
  tiff.Shorts(262, {32803});
  tiff.Ascii(271, r.Make);
  tiff.Ascii(272, r.Model);
  tiff.Long(273, cfaAt);
  tiff.Shorts(274, {uint16_t(r.Orientation)});
  tiff.Shorts(277, {1});
  tiff.Long(278, uint32_t(r.Height));
  tiff.Long(279, uint32_t(cfa.size()));
  tiff.Shorts(284, {1});
  tiff.Ascii(306, r.DateTimeOriginal);
  if (previewIfd) tiff.Long(330, previewIfd);
  tiff.Shorts(33421, {2, 2});
  tiff.Field(33422, kByte, 4, {0, 1, 1, 2});
  tiff.Long(34665, exifIfd);
  tiff.Field(50706, kByte, 4, {1, 4, 0, 0});
  tiff.Field(50707, kByte, 4, {1, 1, 0, 0});
  tiff.Ascii(50708, r.Make + " " + r.Model);
  tiff.Long(50717, 65535);
  std::vector<std::pair<int32_t, uint32_t>> matrix;
  for (int32_t v : kXyzToSrgb) matrix.push_back({v, kMatrixDenominator});
  tiff.Rationals(50721, kSRational, matrix);
  tiff.Rationals(50728, kRational, {{1, 1}, {1, 1}, {1, 1}});
  tiff.Shorts(50778, {21});
  const uint32_t first = tiff.Directory();
  return tiff.Finish(first);
}

Bytes CameraExif(const std::string& make, const std::string& model, const std::string& date, int orientation) {
  ExifBuilder exif(false);
  exif.Ascii(ExifBuilder::kIfd0, 271, make);
  exif.Ascii(ExifBuilder::kIfd0, 272, model);
  exif.Short(ExifBuilder::kIfd0, 274, uint16_t(orientation));
  exif.Ascii(ExifBuilder::kExifIfd, 36867, date);
  return exif.Tiff();
}

bool WriteWebpFile(const std::string& path, const ModernRecipe& r) {
  const std::vector<uint8_t> rgb = RgbPixels(r);
  uint8_t* encoded = nullptr;
  const size_t size = r.Lossless ? WebPEncodeLosslessRGB(rgb.data(), r.Width, r.Height, r.Width * 3, &encoded)
                                 : WebPEncodeRGB(rgb.data(), r.Width, r.Height, r.Width * 3, 90, &encoded);
  std::unique_ptr<uint8_t, void (*)(void*)> owned(encoded, WebPFree);
  if (size == 0) return false;
  std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
  const WebPData image = {encoded, size};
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
  const bool written = WriteBytes(path, Bytes(out.bytes, out.bytes + out.size));
  WebPDataClear(&out);
  return written;
}

bool WriteHeifFile(const std::string& path, const ModernRecipe& r, bool avif) {
  std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* rawEncoder = nullptr;
  if (!context || heif_context_get_encoder_for_format(context.get(), avif ? heif_compression_AV1 : heif_compression_HEVC,
                                                      &rawEncoder)
                          .code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(rawEncoder, heif_encoder_release);
  heif_encoder_set_lossy_quality(rawEncoder, 90);
  heif_image* rawImage = nullptr;
  if (heif_image_create(r.Width, r.Height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &rawImage).code !=
      heif_error_Ok)
    return false;
  std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawImage, heif_image_release);
  if (heif_image_add_plane(rawImage, heif_channel_interleaved, r.Width, r.Height, 8).code != heif_error_Ok) return false;
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(rawImage, heif_channel_interleaved, &stride);
  const std::vector<uint8_t> rgb = RgbPixels(r);
  for (int y = 0; y < r.Height; ++y) std::memcpy(plane + size_t(y) * stride, &rgb[size_t(y) * r.Width * 3], size_t(r.Width) * 3);
  if (!r.Icc.empty()) heif_image_set_raw_color_profile(rawImage, "prof", r.Icc.data(), r.Icc.size());
  std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(heif_encoding_options_alloc(),
                                                                                   heif_encoding_options_free);
  options->image_orientation = heif_orientation(r.Orientation);
  heif_image_handle* handle = nullptr;
  if (heif_context_encode_image(context.get(), rawImage, rawEncoder, options.get(), &handle).code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> owned(handle, heif_image_handle_release);
  if (!r.Exif.empty() &&
      heif_context_add_exif_metadata(context.get(), handle, r.Exif.data(), int(r.Exif.size())).code != heif_error_Ok)
    return false;
  return heif_context_write_to_file(context.get(), path.c_str()).code == heif_error_Ok;
}

bool WriteJxlFile(const std::string& path, const ModernRecipe& r) {
  std::unique_ptr<JxlEncoder, void (*)(JxlEncoder*)> encoder(JxlEncoderCreate(nullptr), JxlEncoderDestroy);
  JxlEncoder* e = encoder.get();
  if (!e || JxlEncoderUseContainer(e, JXL_TRUE) != JXL_ENC_SUCCESS || JxlEncoderUseBoxes(e) != JXL_ENC_SUCCESS)
    return false;
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = uint32_t(r.Width);
  info.ysize = uint32_t(r.Height);
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  info.orientation = JxlOrientation(r.Orientation);
  info.uses_original_profile = r.Lossless ? JXL_TRUE : JXL_FALSE;
  if (JxlEncoderSetBasicInfo(e, &info) != JXL_ENC_SUCCESS) return false;
  if (!r.Icc.empty()) {
    if (JxlEncoderSetICCProfile(e, r.Icc.data(), r.Icc.size()) != JXL_ENC_SUCCESS) return false;
  } else {
    JxlColorEncoding srgb;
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
  const JxlPixelFormat format = {3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  const std::vector<uint8_t> rgb = RgbPixels(r);
  if (JxlEncoderAddImageFrame(settings, &format, rgb.data(), rgb.size()) != JXL_ENC_SUCCESS) return false;
  JxlEncoderCloseInput(e);
  Bytes out(4096);
  uint8_t* next = out.data();
  size_t avail = out.size();
  JxlEncoderStatus status;
  while ((status = JxlEncoderProcessOutput(e, &next, &avail)) == JXL_ENC_NEED_MORE_OUTPUT) {
    const size_t used = size_t(next - out.data());
    out.resize(out.size() * 2);
    next = out.data() + used;
    avail = out.size() - used;
  }
  if (status != JXL_ENC_SUCCESS) return false;
  out.resize(size_t(next - out.data()));
  return WriteBytes(path, out);
}

}  // namespace tl::test
