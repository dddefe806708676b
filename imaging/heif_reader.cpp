/*
 * Reads the primary image of a HEIF or AVIF file through libheif: its size, alpha and Exif for the
 * importer's facts, its pixels as a 32-bit bitmap, and its colour as an ICC profile. Each reader
 * of a file opens it anew through OpenPrimary. OpenPrimary caps the image size before reading and
 * checks the primary image's size against the decode limit afterwards. The smart pointers return
 * each libheif object to the matching free or release call.
 */
#include "imaging/heif_reader.h"

#include <libheif/heif.h>

#include <memory>

#include "imaging/alpha_mask.h"
#include "imaging/decode_limits.h"
#include "imaging/image_codes.h"
#include "imaging/nclx_profile.h"

namespace tl {
namespace {

struct ContextFreer {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleReleaser {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageReleaser {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFreer {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
struct NclxFreer {
  void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};
using ContextPtr = std::unique_ptr<heif_context, ContextFreer>;
using HandlePtr = std::unique_ptr<heif_image_handle, HandleReleaser>;
using HeifImagePtr = std::unique_ptr<heif_image, ImageReleaser>;

// The transfer-characteristic value that this code treats as unspecified.
constexpr int kTransferUnspecified = 2;
constexpr int kRgbBytes = 3;
constexpr int kRgbaBytes = 4;
constexpr uint8_t kOpaque = 255;

struct OpenHeif {
  // Declared before primary, so the handle is released before its context is freed.
  ContextPtr context;
  HandlePtr primary;
};

bool Succeeded(const heif_error& error) { return error.code == heif_error_Ok; }

bool OpenPrimary(const std::string& path, OpenHeif& open) {
  open.context.reset(heif_context_alloc());
  if (!open.context) return false;
  // A side beyond the decode limit's is refused before any decoding.
  const int64_t limit = DecodePixelLimit();
  // The library's size limit is the smaller of the decode limit and the bitmap's largest side, so
  // no side larger than a bitmap can hold gets through.
  heif_context_set_maximum_image_size_limit(open.context.get(), int(std::min<int64_t>(limit, OffscreenBitmap::kMaxSide)));
  if (!Succeeded(heif_context_read_from_file(open.context.get(), path.c_str(), nullptr))) return false;
  heif_image_handle* handle = nullptr;
  if (!Succeeded(heif_context_get_primary_image_handle(open.context.get(), &handle))) return false;
  open.primary.reset(handle);
  // On failure, open still owns whatever was made, and its destruction releases it.
  return WithinDecodeLimit(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

std::vector<uint8_t> ExifBlockOf(const heif_image_handle* handle) {
  heif_item_id id = 0;
  // Only the first Exif block is asked for; a file with none yields an empty block.
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return {};
  std::vector<uint8_t> block(heif_image_handle_get_metadata_size(handle, id));
  if (block.empty() || !Succeeded(heif_image_handle_get_metadata(handle, id, block.data()))) return {};
  KeepTiffStructure(block);
  return block;
}

// Interleaved RGB (3 bytes, the fourth byte `fill`) or RGBA (4 bytes, the
// alpha kept) samples to the bitmap's blue, green, red and fourth bytes.
BitmapPtr BitmapOfInterleaved(const heif_image& image, int width, int height, int bytes, uint8_t fill) {
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(&image, heif_channel_interleaved, &stride);
  // A stride shorter than a row's samples would make the loop read past each row, so such a plane
  // is refused.
  if (!plane || stride < width * bytes) return nullptr;
  BitmapPtr bitmap = OffscreenBitmapNew(width, height);
  if (!bitmap) return nullptr;
  const bool withAlpha = bytes == kRgbaBytes;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = plane + size_t(y) * size_t(stride);
    uint8_t* out = bitmap->Row(y);
    for (int32_t x = 0; x < width; ++x, in += bytes, out += OffscreenBitmap::kBytesPerPixel) {
      // The library's R, G, B order is reversed: input 10, 20, 30 gives 30, 20, 10, then the alpha
      // or fill byte.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = withAlpha ? in[3] : fill;
    }
  }
  return bitmap;
}

// nclx descriptions of plain sRGB need no profile of their own.
bool IsPlainSrgb(const heif_color_profile_nclx& nclx) {
  // The unspecified values count as sRGB for both the curve and the primaries, so a description
  // that specifies nothing needs no profile.
  const bool srgbCurve = nclx.transfer_characteristics == heif_transfer_characteristic_IEC_61966_2_1 ||
                         nclx.transfer_characteristics == kTransferUnspecified;
  const bool srgbPrimaries = nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5 ||
                             nclx.color_primaries == heif_color_primaries_unspecified;
  return srgbCurve && srgbPrimaries;
}

std::vector<uint8_t> ProfileOfNclx(const heif_color_profile_nclx& nclx) {
  if (IsPlainSrgb(nclx)) return {};
  ColorDescription d;
  d.Red[0] = nclx.color_primary_red_x;
  d.Red[1] = nclx.color_primary_red_y;
  d.Green[0] = nclx.color_primary_green_x;
  d.Green[1] = nclx.color_primary_green_y;
  d.Blue[0] = nclx.color_primary_blue_x;
  d.Blue[1] = nclx.color_primary_blue_y;
  d.White[0] = nclx.color_primary_white_x;
  d.White[1] = nclx.color_primary_white_y;
  // An unspecified curve with named primaries is taken as sRGB's.
  d.Transfer = nclx.transfer_characteristics == kTransferUnspecified ? kTransferSrgb
                                                                     : int(nclx.transfer_characteristics);
  return MakeDescribedProfile(d);
}

}  // namespace

bool IsHeifSignature(const uint8_t* head, size_t size, bool& avif) {
  // At most the first 64 bytes go to the library's checks.
  const int length = int(std::min<size_t>(size, 64));
  if (heif_check_filetype(head, length) != heif_filetype_yes_supported) return false;
  const heif_brand brand = heif_main_brand(head, length);
  // avif is written only when the file is accepted; a plain HEIF brand sets it false.
  avif = brand == heif_avif || brand == heif_avis;
  return true;
}

bool ReadHeifFacts(const std::string& path, ExtendedFacts& facts) {
  OpenHeif open;
  if (!OpenPrimary(path, open)) return false;
  facts.Width = heif_image_handle_get_width(open.primary.get());
  facts.Height = heif_image_handle_get_height(open.primary.get());
  facts.HasAlpha = heif_image_handle_has_alpha_channel(open.primary.get()) != 0;
  facts.Exif = ExifBlockOf(open.primary.get());
  // True because DecodeHeifPixels decodes with the transformations applied.
  facts.Oriented = true;
  // A zero or negative size from the handle makes the facts fail.
  return facts.Width > 0 && facts.Height > 0;
}

BitmapPtr DecodeHeifPixels(const std::string& path, bool alpha, int& message) {
  OpenHeif open;
  message = kMessageNotSupported;
  if (!OpenPrimary(path, open)) return nullptr;
  // Alpha is decoded only when it is asked for and present in the file.
  const bool withAlpha = alpha && heif_image_handle_has_alpha_channel(open.primary.get()) != 0;
  std::unique_ptr<heif_decoding_options, OptionsFreer> options(heif_decoding_options_alloc());
  if (!options) return nullptr;
  // The container's rotation and mirroring are part of the picture.
  options->ignore_transformations = 0;
  // Deeper samples are reduced to 8 bits, since the bitmap holds one byte per sample.
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_chroma chroma = withAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
  if (!Succeeded(heif_decode_image(open.primary.get(), &decoded, heif_colorspace_RGB, chroma, options.get())))
    return nullptr;
  HeifImagePtr image(decoded);
  const int width = heif_image_get_width(decoded, heif_channel_interleaved);
  const int height = heif_image_get_height(decoded, heif_channel_interleaved);
  // Decode failures report not supported. From here on a failure reports lack of memory, including
  // a decoded size beyond the limit.
  message = kMessageNotEnoughMemory;
  if (!WithinDecodeLimit(width, height)) return nullptr;
  // Alpha asked of a file that has none (replaced since its header was
  // read) is opaque, as libwebp and libjxl give it.
  const uint8_t fill = alpha ? kOpaque : 0;
  BitmapPtr bitmap = BitmapOfInterleaved(*decoded, width, height, withAlpha ? kRgbaBytes : kRgbBytes, fill);
  // The library hands premultiplied colours over as the file stores them.
  if (bitmap && withAlpha && heif_image_is_premultiplied_alpha(decoded)) UnpremultiplyAlpha(*bitmap);
  return bitmap;
}

bool ReadHeifProfile(const std::string& path, std::vector<uint8_t>& profile) {
  profile.clear();
  OpenHeif open;
  if (!OpenPrimary(path, open)) return false;
  const heif_image_handle* handle = open.primary.get();
  // An embedded raw profile wins; if reading it fails, the nclx description is tried instead.
  const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
  if (size > 0) {
    profile.resize(size);
    if (Succeeded(heif_image_handle_get_raw_color_profile(handle, profile.data()))) return true;
    profile.clear();
  }
  heif_color_profile_nclx* nclx = nullptr;
  const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &nclx);
  // The library may hand over a description even when it reports an error.
  std::unique_ptr<heif_color_profile_nclx, NclxFreer> owned(nclx);
  if (!Succeeded(error) || !nclx) return false;
  profile = ProfileOfNclx(*nclx);
  // A plain-sRGB description yields an empty profile, and so false.
  return !profile.empty();
}

}  // namespace tl
