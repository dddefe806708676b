/*
 * Reads JPEG XL files through libjxl. Each public function reads the whole file into memory and
 * runs RunPass once, with a JxlPass naming what to collect: the facts (turned size, alpha, Exif),
 * the colour profile of the decoded pixels, or the first frame's pixels. RunPass subscribes only
 * to the decoder events those need and handles them in the order libjxl emits them. A BoxReader
 * gathers the Exif box piece by piece, and BitmapOfRgba turns the first full frame into a bitmap.
 * Each pass makes its own decoder.
 */
#include "imaging/jxl_reader.h"

#include <jxl/decode.h>

#include <cstring>
#include <memory>

#include "imaging/decode_limits.h"
#include "imaging/image_codes.h"

namespace tl {
namespace {

struct DecoderDestroyer {
  void operator()(JxlDecoder* decoder) const { JxlDecoderDestroy(decoder); }
};
using DecoderPtr = std::unique_ptr<JxlDecoder, DecoderDestroyer>;

constexpr uint32_t kRgbaChannels = 4;
constexpr size_t kExifChunkBytes = 64 * 1024;
constexpr size_t kMaxExifBytes = 4 * 1024 * 1024;
constexpr uint32_t kFirstQuarterTurnOrientation = 5;  // 5..8 swap the sides

// What one pass over a file is asked to find.
struct JxlPass {
  ExtendedFacts* Facts = nullptr;           // size and Exif
  std::vector<uint8_t>* Profile = nullptr;  // colour profile of the pixels
  bool WantPixels = false;
  bool WantAlpha = false;  // the alpha into the pixels' fourth bytes
  BitmapPtr Pixels;
  // Not-supported by default; RunPass switches it to not-enough-memory only around the checks
  // whose failure means lack of memory.
  int Message = kMessageNotSupported;
};

// The Exif box arrives in pieces into a buffer that grows as it fills.
struct BoxReader {
  std::vector<uint8_t> bytes;
  // True while the decoder holds a buffer from this reader, so Finish trims the bytes only once.
  bool active = false;

  bool Start(JxlDecoder* decoder) {
    active = true;
    // The first piece gets 64 KiB.
    bytes.resize(kExifChunkBytes);
    return JxlDecoderSetBoxBuffer(decoder, bytes.data(), bytes.size()) == JXL_DEC_SUCCESS;
  }
  bool Grow(JxlDecoder* decoder) {
    // The decoder hands back the buffer and reports how much of it went unwritten. The written
    // part stays and the rest of the doubled buffer is handed on, so sizes run 64 KiB, 128 KiB and
    // so on up to 4 MiB; a box needing more fails.
    const size_t unused = JxlDecoderReleaseBoxBuffer(decoder);
    const size_t used = bytes.size() - unused;
    if (bytes.size() * 2 > kMaxExifBytes) return false;
    bytes.resize(bytes.size() * 2);
    return JxlDecoderSetBoxBuffer(decoder, bytes.data() + used, bytes.size() - used) == JXL_DEC_SUCCESS;
  }
  void Finish(JxlDecoder* decoder) {
    if (!active) return;
    // Trims the buffer to the bytes actually written.
    bytes.resize(bytes.size() - JxlDecoderReleaseBoxBuffer(decoder));
    active = false;
  }
};

BitmapPtr BitmapOfRgba(const std::vector<uint8_t>& rgba, int32_t width, int32_t height, bool alpha) {
  BitmapPtr bitmap = OffscreenBitmapNew(width, height);
  if (!bitmap) return nullptr;
  const uint8_t* in = rgba.data();
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* out = bitmap->Row(y);
    for (int32_t x = 0; x < width; ++x, in += kRgbaChannels, out += OffscreenBitmap::kBytesPerPixel) {
      // libjxl gives red, green, blue, alpha; the bitmap wants blue, green, red, then the alpha or
      // 0.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = alpha ? in[3] : 0;
    }
  }
  return bitmap;
}

int Subscriptions(const JxlPass& pass) {
  int events = JXL_DEC_BASIC_INFO;
  if (pass.Profile) events |= JXL_DEC_COLOR_ENCODING;
  if (pass.WantPixels) events |= JXL_DEC_FULL_IMAGE;
  if (pass.Facts) events |= JXL_DEC_BOX;
  return events;
}

// TARGET_DATA asks for the profile that describes the pixels as decoded.
bool ReadProfile(JxlDecoder* decoder, std::vector<uint8_t>& profile) {
  size_t size = 0;
  if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS ||
      size == 0)
    return true;  // no profile is not an error
  profile.resize(size);
  return JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, profile.data(), size) ==
         JXL_DEC_SUCCESS;
}

// Runs the decoder over the whole file until it has what the pass asks.
bool RunPass(const std::vector<uint8_t>& file, JxlPass& pass) {
  DecoderPtr decoder(JxlDecoderCreate(nullptr));
  if (!decoder) return false;
  JxlDecoder* d = decoder.get();
  if (JxlDecoderSubscribeEvents(d, Subscriptions(pass)) != JXL_DEC_SUCCESS) return false;
  // Compressed boxes are decompressed, so a compressed Exif box arrives as plain bytes and reports
  // its type as Exif.
  if (pass.Facts) JxlDecoderSetDecompressBoxes(d, JXL_TRUE);
  // The mask made from the alpha expects straight colours beside it.
  if (pass.WantAlpha && JxlDecoderSetUnpremultiplyAlpha(d, JXL_TRUE) != JXL_DEC_SUCCESS) return false;
  if (JxlDecoderSetInput(d, file.data(), file.size()) != JXL_DEC_SUCCESS) return false;
  // The whole file is given and the input is closed, so a file that ends too early surfaces as an
  // error instead of a request for more input.
  JxlDecoderCloseInput(d);
  JxlBasicInfo info = {};
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  BoxReader exif;
  const JxlPixelFormat format = {kRgbaChannels, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(d);
    switch (status) {
      case JXL_DEC_BASIC_INFO: {
        if (JxlDecoderGetBasicInfo(d, &info) != JXL_DEC_SUCCESS) return false;
        // Orientations 5 to 8 swap width and height: a 4000×3000 codestream with orientation 6
        // gives 3000×4000.
        const bool turned = info.orientation >= kFirstQuarterTurnOrientation;
        width = int32_t(turned ? info.ysize : info.xsize);
        height = int32_t(turned ? info.xsize : info.ysize);
        // Failing size checks report lack of memory; after them the default message is restored.
        pass.Message = kMessageNotEnoughMemory;
        if (!WithinDecodeLimit(width, height) || width > OffscreenBitmap::kMaxSide || height > OffscreenBitmap::kMaxSide)
          return false;
        pass.Message = kMessageNotSupported;
        if (pass.Facts) {
          pass.Facts->Width = width;
          pass.Facts->Height = height;
          pass.Facts->HasAlpha = info.alpha_bits > 0;
          pass.Facts->Oriented = true;
        }
        break;
      }
      case JXL_DEC_COLOR_ENCODING:
        if (!ReadProfile(d, *pass.Profile)) return false;
        // A pass asking only for the profile stops here, before any pixels are decoded.
        if (!pass.WantPixels && !pass.Facts) return true;
        break;
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        size_t size = 0;
        if (JxlDecoderImageOutBufferSize(d, &format, &size) != JXL_DEC_SUCCESS ||
            size != size_t(width) * size_t(height) * kRgbaChannels)
          return false;
        rgba.resize(size);
        if (JxlDecoderSetImageOutBuffer(d, &format, rgba.data(), rgba.size()) != JXL_DEC_SUCCESS) return false;
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        pass.Pixels = BitmapOfRgba(rgba, width, height, pass.WantAlpha);
        // This message matters only when BitmapOfRgba returns null, the one failure at this point.
        pass.Message = kMessageNotEnoughMemory;
        return pass.Pixels != nullptr;  // the first frame is the picture
      case JXL_DEC_BOX: {
        // Closes the previous box's buffer before looking at this one.
        exif.Finish(d);
        JxlBoxType type = {};
        if (JxlDecoderGetBoxType(d, type, JXL_TRUE) != JXL_DEC_SUCCESS) return false;
        // Only the first Exif box is buffered; later Exif boxes and boxes of other types are
        // passed over.
        if (std::memcmp(type, "Exif", 4) == 0 && pass.Facts->Exif.empty() && exif.bytes.empty() && !exif.Start(d))
          return false;
        break;
      }
      case JXL_DEC_BOX_NEED_MORE_OUTPUT:
        if (!exif.Grow(d)) return false;
        break;
      case JXL_DEC_SUCCESS:
        exif.Finish(d);
        if (pass.Facts) {
          pass.Facts->Exif = std::move(exif.bytes);
          KeepTiffStructure(pass.Facts->Exif);
        }
        // Reaching the end counts as success only for passes that ask for no pixels, and only once
        // basic info gave a size; a pixel pass that never saw a full frame fails here.
        return !pass.WantPixels && width > 0;
      default: return false;  // errors, and input that ends too early
    }
  }
}

}  // namespace

bool IsJxlSignature(const uint8_t* head, size_t size) {
  const JxlSignature signature = JxlSignatureCheck(head, size);
  // Accepts both a bare codestream and the container format; too few bytes or an unknown start are
  // refused.
  return signature == JXL_SIG_CODESTREAM || signature == JXL_SIG_CONTAINER;
}

bool ReadJxlFacts(const std::string& path, ExtendedFacts& facts) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, file)) return false;
  JxlPass pass;
  pass.Facts = &facts;
  return RunPass(file, pass);
}

BitmapPtr DecodeJxlPixels(const std::string& path, bool alpha, int& message) {
  std::vector<uint8_t> file;
  // Failed-to-open is the message when the file cannot be read; after that the pass's own message
  // is handed on.
  message = kMessageFailedToOpen;
  if (!ReadWholeFile(path, file)) return nullptr;
  JxlPass pass;
  pass.WantPixels = true;
  pass.WantAlpha = alpha;
  const bool decoded = RunPass(file, pass);
  message = pass.Message;
  return decoded ? std::move(pass.Pixels) : nullptr;
}

bool ReadJxlProfile(const std::string& path, std::vector<uint8_t>& profile) {
  std::vector<uint8_t> file;
  // Cleared first, so a failure never leaves an earlier profile behind.
  profile.clear();
  if (!ReadWholeFile(path, file)) return false;
  JxlPass pass;
  pass.Profile = &profile;
  return RunPass(file, pass) && !profile.empty();
}

}  // namespace tl
