#include "imaging/raw_reader.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "imaging/decode_limits.h"
#include "imaging/image_codes.h"
#include "imaging/jpeg_reader.h"

namespace tl {
namespace {

struct RawCloser {
  void operator()(libraw_data_t* raw) const { libraw_close(raw); }
};
using RawPtr = std::unique_ptr<libraw_data_t, RawCloser>;

struct ImageReleaser {
  void operator()(libraw_processed_image_t* image) const { libraw_dcraw_clear_mem(image); }
};
using ProcessedPtr = std::unique_ptr<libraw_processed_image_t, ImageReleaser>;

// LibRaw's output space 1 is sRGB; its curve is made the sRGB curve (power
// 1/2.4 with a linear toe of slope 12.92) instead of the BT.709 default,
// so that the pixels are what the sRGB profile says they are.
constexpr int kOutputSrgb = 1;
constexpr double kSrgbPower = 1.0 / 2.4;
constexpr double kSrgbToeSlope = 12.92;
constexpr int kOutputBits = 16;
constexpr int kRgbChannels = 3;
constexpr unsigned kMinimumRawMegabytes = 16;
constexpr int64_t kBytesPerRawPixel = 8;  // the four 16-bit channels LibRaw keeps per pixel
constexpr int64_t kMegabyte = int64_t(1) << 20;
constexpr size_t kDateBytes = 20;
// No camera stores its sensor data in less than a bit per pixel: a file
// smaller than that has lost it (pruned and stub files keep only their
// metadata), and LibRaw would make a picture of whatever it reads instead.
constexpr int64_t kMinimumPixelsPerByte = 8;

// LibRaw reports damaged sensor data through this callback and goes on
// with whatever it read; such a picture is refused, not shown as garbage.
void NoteDataError(void* failed, const char*, const int) { *static_cast<bool*>(failed) = true; }

struct OpenRaw {
  RawPtr raw;
  bool dataError = false;
};

bool OpenRawFile(const std::string& path, OpenRaw& open) {
  try {
    open.raw.reset(libraw_init(0));
    if (!open.raw) return false;
    libraw_set_dataerror_handler(open.raw.get(), NoteDataError, &open.dataError);
    const int64_t limitMegabytes = DecodePixelLimit() * kBytesPerRawPixel / kMegabyte;
    open.raw->params.max_raw_memory_mb =
        unsigned(std::clamp<int64_t>(limitMegabytes, kMinimumRawMegabytes, LIBRAW_MAX_ALLOC_MB_DEFAULT));
    return libraw_open_file(open.raw.get(), path.c_str()) == LIBRAW_SUCCESS;
  } catch (...) {
    return false;
  }
}

int16_t ExifOrientationOfFlip(int flip) {
  switch (flip) {
    case 3: return 3;
    case 5: return 8;
    case 6: return 6;
  }
  return 1;
}

// Exposure time as a fraction: 1/n below a second, whole tenths above.
void SetExposure(float seconds, ExifFields& exif) {
  if (!(seconds > 0) || seconds > 1e5f) return;
  if (seconds < 1) {
    exif.ExposureTimeNumerator = 1;
    exif.ExposureTimeDenominator = uint32_t(std::lround(1 / seconds));
  } else {
    exif.ExposureTimeNumerator = uint32_t(std::lround(seconds * 10));
    exif.ExposureTimeDenominator = 10;
  }
  exif.ExifPresence |= kExifHasExposureTime;
}

void FillCameraFacts(const libraw_data_t& raw, ExifFields& exif) {
  exif.ExifPresence = kExifBlockFound;
  exif.Maker.assign(raw.idata.make, strnlen(raw.idata.make, sizeof raw.idata.make));
  exif.Model.assign(raw.idata.model, strnlen(raw.idata.model, sizeof raw.idata.model));
  if (raw.other.timestamp > 0) {
    const time_t stamp = raw.other.timestamp;
    std::tm local = {};
    char text[kDateBytes] = {};
    // LibRaw turns the camera's local date into a time with mktime.
    if (localtime_r(&stamp, &local) && std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local))
      exif.DateTimeOriginal = text;
  }
  if (raw.other.iso_speed >= 1 && raw.other.iso_speed < 32768) {
    exif.IsoSpeed = int16_t(std::lround(raw.other.iso_speed));
    exif.ExifPresence |= kExifHasIsoSpeed;
  }
  SetExposure(raw.other.shutter, exif);
  if (raw.other.aperture > 0 && raw.other.aperture < 1000) {
    exif.FNumber = std::round(raw.other.aperture * 10) / 10;
    exif.FNumberNumerator = uint32_t(std::lround(raw.other.aperture * 10));
    exif.FNumberDenominator = 10;
    exif.ExifPresence |= kExifHasFNumber;
  }
}

// RGB 16-bit samples to the bitmap's blue, green, red, 0 bytes, rounded.
BitmapPtr BitmapOfProcessed(const libraw_processed_image_t& image) {
  if (image.type != LIBRAW_IMAGE_BITMAP || image.colors != kRgbChannels || image.bits != kOutputBits) return nullptr;
  BitmapPtr bitmap = OffscreenBitmapNew(image.width, image.height);
  if (!bitmap) return nullptr;
  const auto* samples = reinterpret_cast<const uint16_t*>(image.data);
  for (int32_t y = 0; y < bitmap->Height; ++y) {
    uint8_t* out = bitmap->Row(y);
    const uint16_t* in = samples + size_t(y) * size_t(image.width) * kRgbChannels;
    for (int32_t x = 0; x < bitmap->Width; ++x, in += kRgbChannels, out += OffscreenBitmap::kBytesPerPixel) {
      out[0] = uint8_t((in[2] * 255u + 32767u) / 65535u);
      out[1] = uint8_t((in[1] * 255u + 32767u) / 65535u);
      out[2] = uint8_t((in[0] * 255u + 32767u) / 65535u);
    }
  }
  return bitmap;
}

// An 8-bit RGB thumbnail (older cameras store one instead of a JPEG).
BitmapPtr BitmapOfThumbnail(const libraw_thumbnail_t& thumb) {
  const int64_t needed = int64_t(thumb.twidth) * thumb.theight * kRgbChannels;
  if (thumb.tcolors != kRgbChannels || needed <= 0 || int64_t(thumb.tlength) < needed) return nullptr;
  BitmapPtr bitmap = OffscreenBitmapNew(thumb.twidth, thumb.theight);
  if (!bitmap) return nullptr;
  const auto* in = reinterpret_cast<const uint8_t*>(thumb.thumb);
  for (int32_t y = 0; y < bitmap->Height; ++y) {
    uint8_t* out = bitmap->Row(y);
    for (int32_t x = 0; x < bitmap->Width; ++x, in += kRgbChannels, out += OffscreenBitmap::kBytesPerPixel) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return bitmap;
}

bool Covers(int64_t width, int64_t height, const LSize* requested) {
  return requested && width >= requested->cx && height >= requested->cy;
}

// The embedded preview when its own size covers the request, decoded at
// the JPEG reader's reduced scale for that request, as a JPEG file of the
// same picture would be; null otherwise.
BitmapPtr CoveringPreview(libraw_data_t& raw, const LSize* requested) {
  // The size the file states decides whether reading the preview is worth it.
  if (!Covers(raw.thumbnail.twidth, raw.thumbnail.theight, requested)) return nullptr;
  if (libraw_unpack_thumb(&raw) != LIBRAW_SUCCESS) return nullptr;
  const libraw_thumbnail_t& thumb = raw.thumbnail;
  if (!thumb.thumb) return nullptr;
  if (thumb.tformat == LIBRAW_THUMBNAIL_BITMAP)
    return Covers(thumb.twidth, thumb.theight, requested) ? BitmapOfThumbnail(thumb) : nullptr;
  if (thumb.tformat != LIBRAW_THUMBNAIL_JPEG) return nullptr;
  const auto* jpeg = reinterpret_cast<const uint8_t*>(thumb.thumb);
  // The JPEG's own size counts, not the stated one: stub files keep a tiny
  // JPEG in a big one's place.
  int32_t width = 0, height = 0;
  if (!ReadJpegMemorySize(jpeg, thumb.tlength, width, height) || !Covers(width, height, requested)) return nullptr;
  return DecodeJpegMemory(jpeg, thumb.tlength, DecodePixelLimit(), requested);
}

BitmapPtr Demosaic(OpenRaw& open, bool halfSize, int& message) {
  libraw_data_t& raw = *open.raw;
  raw.params.half_size = halfSize ? 1 : 0;
  raw.params.use_camera_wb = 1;
  raw.params.output_color = kOutputSrgb;
  raw.params.gamm[0] = kSrgbPower;
  raw.params.gamm[1] = kSrgbToeSlope;
  raw.params.output_bps = kOutputBits;
  raw.params.user_flip = 0;  // the program turns the picture by its orientation
  message = kMessageNotSupported;
  if (libraw_unpack(&raw) != LIBRAW_SUCCESS || open.dataError) return nullptr;
  if (libraw_dcraw_process(&raw) != LIBRAW_SUCCESS || open.dataError) return nullptr;
  int error = 0;
  ProcessedPtr image(libraw_dcraw_make_mem_image(&raw, &error));
  message = kMessageNotEnoughMemory;
  if (!image) return nullptr;
  // The sensor data is no longer needed while the bitmap is made.
  libraw_recycle(&raw);
  return BitmapOfProcessed(*image);
}

bool HoldsSensorData(const std::string& path, const libraw_data_t& raw) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  const int64_t pixels = int64_t(raw.sizes.raw_width) * raw.sizes.raw_height;
  return !error && int64_t(bytes) * kMinimumPixelsPerByte >= pixels;
}

BitmapPtr DecodeOpened(const std::string& path, OpenRaw& open, const LSize* requested, bool forPrint, int& message) {
  libraw_data_t& raw = *open.raw;
  const int32_t width = raw.sizes.width, height = raw.sizes.height;
  message = kMessageNotEnoughMemory;
  if (!WithinDecodeLimit(width, height)) return nullptr;
  if (BitmapPtr preview = CoveringPreview(raw, requested)) return preview;
  message = kMessageNotSupported;
  if (!HoldsSensorData(path, raw)) return nullptr;
  const bool half = !forPrint && Covers(width / 2, height / 2, requested);
  return Demosaic(open, half, message);
}

}  // namespace

bool IsCameraRawFile(const std::string& path) {
  OpenRaw open;
  return OpenRawFile(path, open);
}

bool ReadRawFacts(const std::string& path, RawFacts& facts) {
  OpenRaw open;
  if (!OpenRawFile(path, open)) return false;
  try {
    libraw_data_t& raw = *open.raw;
    facts.Orientation = ExifOrientationOfFlip(raw.sizes.flip);
    FillCameraFacts(raw, facts.Camera);
    raw.params.user_flip = 0;
    if (libraw_adjust_sizes_info_only(&raw) != LIBRAW_SUCCESS) return false;
    facts.Width = raw.sizes.iwidth;
    facts.Height = raw.sizes.iheight;
    facts.PreviewWidth = raw.thumbnail.twidth;
    facts.PreviewHeight = raw.thumbnail.theight;
  } catch (...) {
    return false;
  }
  return WithinDecodeLimit(facts.Width, facts.Height) && facts.Width <= OffscreenBitmap::kMaxSide &&
         facts.Height <= OffscreenBitmap::kMaxSide;
}

BitmapPtr DecodeRawPixels(const std::string& path, const LSize* requested, bool forPrint, int& message) {
  OpenRaw open;
  message = kMessageNotSupported;
  if (!OpenRawFile(path, open)) return nullptr;
  try {
    return DecodeOpened(path, open, requested, forPrint, message);
  } catch (const std::bad_alloc&) {
    message = kMessageNotEnoughMemory;
  } catch (...) {
    message = kMessageNotSupported;
  }
  return nullptr;
}

}  // namespace tl
