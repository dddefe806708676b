/*
 * Reads WebP files through libwebp. It recognises the RIFF/WEBP signature, reports a picture's
 * size, alpha and Exif block, decodes pixels straight into an offscreen bitmap (scaled by the
 * decoder when asked), and pulls out the ICC profile. Every entry point first reads the whole file
 * into memory. ChunkOf parses the container to copy out one named chunk. DecoderConfig holds the
 * decode settings so that the output buffer is freed on every return path.
 */
#include "imaging/webp_reader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "imaging/decode_limits.h"
#include "imaging/image_codes.h"

namespace tl {
namespace {

constexpr size_t kRiffHeaderBytes = 12;

// Lets a unique_ptr delete the demuxer on each early return.
struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
using DemuxPtr = std::unique_ptr<WebPDemuxer, DemuxDeleter>;

// Frees the decoder's output buffer however the decode ended.
struct DecoderConfig {
  // `ready` records whether libwebp accepted the config, and DecodeWebpPixels refuses to decode
  // without it.
  DecoderConfig() { ready = WebPInitDecoderConfig(&config) != 0; }
  ~DecoderConfig() { WebPFreeDecBuffer(&config.output); }
  // Copies are deleted because the destructor frees the output buffer, so a copy would free it a
  // second time.
  DecoderConfig(const DecoderConfig&) = delete;
  DecoderConfig& operator=(const DecoderConfig&) = delete;
  WebPDecoderConfig config;
  bool ready = false;
};

// Copies out the first chunk tagged `fourcc` (index 1 is the first) so the result outlives the
// demuxer. The result is empty when the container cannot be parsed or has no such chunk.
std::vector<uint8_t> ChunkOf(const std::vector<uint8_t>& file, const char fourcc[5]) {
  const WebPData data = {file.data(), file.size()};
  DemuxPtr demux(WebPDemux(&data));
  if (!demux) return {};
  WebPChunkIterator chunk;
  std::vector<uint8_t> bytes;
  if (WebPDemuxGetChunk(demux.get(), fourcc, 1, &chunk))
    bytes.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);
  return bytes;
}

// The largest size within `requested` with the picture's proportions.
void ScaleInto(int width, int height, const LSize& requested, int& outWidth, int& outHeight) {
  outWidth = width;
  outHeight = height;
  // Never enlarges. For example, 4000x3000 into 1000x1000 gives a scale of min(0.25, 0.333) =
  // 0.25, so the result is 1000x750.
  if (requested.cx >= width && requested.cy >= height) return;
  const double scale = std::min(double(requested.cx) / width, double(requested.cy) / height);
  // The floor of 1 keeps a thin picture from vanishing. For example, 5000x2 into 100x100 would
  // round its height to 0.
  outWidth = std::max(1, int(width * scale + 0.5));
  outHeight = std::max(1, int(height * scale + 0.5));
}

}  // namespace

bool IsWebpSignature(const uint8_t* head, size_t size) {
  // The signature is compared only once all 12 header bytes are known to be present.
  return size >= kRiffHeaderBytes && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0;
}

bool ReadWebpFacts(const std::string& path, ExtendedFacts& facts) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(path, file)) return false;
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) return false;
  facts.Width = features.width;
  facts.Height = features.height;
  facts.HasAlpha = features.has_alpha != 0;
  facts.Exif = ChunkOf(file, "EXIF");
  KeepTiffStructure(facts.Exif);
  // The facts are filled in even when the picture is over the decode limit and false is returned.
  return WithinDecodeLimit(facts.Width, facts.Height);
}

BitmapPtr DecodeWebpPixels(const std::string& path, const LSize* requested, bool alpha, int& message) {
  std::vector<uint8_t> file;
  // The message is set before each stage, so a null return carries the message of the stage that
  // failed: opening, parsing or memory.
  message = kMessageFailedToOpen;
  if (!ReadWholeFile(path, file)) return nullptr;
  message = kMessageNotSupported;
  DecoderConfig decoder;
  WebPDecoderConfig& config = decoder.config;
  if (!decoder.ready || WebPGetFeatures(file.data(), file.size(), &config.input) != VP8_STATUS_OK) return nullptr;
  int width = config.input.width, height = config.input.height;
  message = kMessageNotEnoughMemory;
  // The limit is checked against the full picture, before any scaling.
  if (!WithinDecodeLimit(width, height)) return nullptr;
  if (requested && requested->cx > 0 && requested->cy > 0) {
    ScaleInto(width, height, *requested, width, height);
    // The decoder scales only when the fitted size actually differs from the picture's.
    config.options.use_scaling = width != config.input.width || height != config.input.height;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
  }
  BitmapPtr bitmap = OffscreenBitmapNew(width, height);
  if (!bitmap) return nullptr;
  // The decoder writes straight into the bitmap's rows; MODE_BGRA keeps
  // the colours unpremultiplied, as the mask beside them expects.
  config.output.colorspace = MODE_BGRA;
  // With external memory the decoder writes into the bitmap's own rows, bounded by the given
  // stride and size.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = bitmap->Pixels.get();
  config.output.u.RGBA.stride = int(bitmap->RowBytes());
  config.output.u.RGBA.size = bitmap->ByteSize();
  // A failed decode is reported as an unsupported file.
  message = kMessageNotSupported;
  if (WebPDecode(file.data(), file.size(), &config) != VP8_STATUS_OK) return nullptr;
  if (alpha) return bitmap;
  // Without alpha, the fourth byte of every pixel is cleared.
  for (int32_t y = 0; y < bitmap->Height; ++y) {
    uint8_t* p = bitmap->Row(y);
    for (int32_t x = 0; x < bitmap->Width; ++x) p[x * OffscreenBitmap::kBytesPerPixel + 3] = 0;
  }
  return bitmap;
}

bool ReadWebpProfile(const std::string& path, std::vector<uint8_t>& profile) {
  std::vector<uint8_t> file;
  // The profile is cleared first, so a file that cannot be read leaves it empty.
  profile.clear();
  if (!ReadWholeFile(path, file)) return false;
  profile = ChunkOf(file, "ICCP");
  return !profile.empty();
}

}  // namespace tl
