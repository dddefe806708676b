/*
 * Implements the extended-formats importer for PNG, Photoshop and PICT files, and passes camera
 * and web formats to camera_formats. FileKindOf sniffs a path, and ReadHeader fills the image's
 * description record from the format's header. Decode then reads that record's codec type and
 * depth to choose a decoder and the alpha treatment, before FinishDecode sizes and matches the
 * pixels. Each call reads the file afresh; the object keeps only the reported version.
 */
#include "imaging/extended_importer.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "document/layout_object.h"
#include "imaging/alpha_mask.h"
#include "imaging/byte_source.h"
#include "imaging/camera_formats.h"
#include "imaging/file_handle.h"
#include "imaging/file_kind.h"
#include "imaging/image_codes.h"
#include "imaging/photoshop_resources.h"
#include "imaging/pict_reader.h"
#include "imaging/png_reader.h"
#include "imaging/psd_reader.h"
#include "imaging/resource_fork.h"

namespace tl {
namespace {

// Byte offsets within the description record: the frame count, a length-prefixed name of at most
// 31 characters, and the colour table id.
constexpr size_t kDescriptionRecordBytes = 86;
constexpr size_t kOffsetFrameCount = 48;
constexpr size_t kOffsetName = 50;
constexpr size_t kNameBytes = 32;
constexpr size_t kOffsetColorTable = 84;
constexpr int16_t kNoColorTable = -1;
// A description depth of 32 marks a picture whose alpha may go to a mask.
constexpr int16_t kMaskDepth = 32;

// The codecs whose decoders can deliver alpha; PICT is not among them.
bool CarriesAlpha(uint32_t codec) {
  return codec == kCodecPng || codec == kCodecPhotoshop || codec == kCodecHeif || codec == kCodecWebp ||
         codec == kCodecJpegXl;
}

}  // namespace

void FillImporterDescription(ImageObject& image, uint32_t codec, int32_t width, int32_t height, int32_t xDpi,
                             int32_t yDpi, int16_t depth, const char* name) {
  ImageDescBlock desc(ImageDescBlock::kExtendedSize);
  // The recorded block size is the record's 86 bytes, not the extended size the buffer is made
  // with.
  desc.SetBlockSize(kDescriptionRecordBytes);
  desc.SetCodecType(codec);
  // Width and height are stored in 16 bits; callers check DescribableSize first.
  desc.SetWidth(uint16_t(width));
  desc.SetHeight(uint16_t(height));
  desc.SetHResolution(xDpi);
  desc.SetVResolution(yDpi);
  desc.SetDepth(depth);
  uint8_t* bytes = desc.Data();
  const int16_t frames = 1, table = kNoColorTable;
  std::memcpy(bytes + kOffsetFrameCount, &frames, sizeof frames);
  // The name becomes a length byte followed by its characters, cut to 31: "PNG" gives 3 at offset
  // 50 and the letters at 51 to 53.
  const size_t length = std::min(std::strlen(name), kNameBytes - 1);
  bytes[kOffsetName] = uint8_t(length);
  std::memcpy(bytes + kOffsetName + 1, name, length);
  std::memcpy(bytes + kOffsetColorTable, &table, sizeof table);
  image.ImageDesc = std::move(desc);
}

// Both sides must be positive and no larger than the offscreen bitmap's largest side.
bool DescribableSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= OffscreenBitmap::kMaxSide && height <= OffscreenBitmap::kMaxSide;
}

namespace {

bool HasPictExtension(const std::string& path) {
  const std::string extension = PathExtension(path);
  return strcasecmp(extension.c_str(), "pct") == 0 || strcasecmp(extension.c_str(), "pict") == 0;
}

// A file opened as a bounded source for the readers that follow offsets.
struct OpenFile {
  // A file that fails to open leaves file null; callers test file before using source.
  explicit OpenFile(const std::string& path) : file(OpenForReading(path)), source(file.get(), 0, UINT64_MAX) {}
  FilePtr file;
  FileByteSource source;
};

bool ReadPhotoshop(const OpenFile& open, PhotoshopLayout& layout) {
  return open.file && ReadPhotoshopLayout(open.source, layout);
}

// The picture of a PICT file, from its size word on.
struct PictFile {
  explicit PictFile(const std::string& path) : open(path) {
    found = open.file && FindPictInFile(open.source, start);
    if (found) picture.emplace(open.source, start, UINT64_MAX);
  }
  OpenFile open;
  bool found = false;
  uint64_t start = 0;
  std::optional<SubByteSource> picture;
};

bool ReadPngHeader(ImageObject& image) {
  PngFacts facts;
  if (!ReadPngFacts(image.ImagePath, facts) || !DescribableSize(facts.Width, facts.Height)) return false;
  FillImporterDescription(image, kCodecPng, facts.Width, facts.Height, facts.XResolution, facts.YResolution, facts.Depth,
                  "PNG");
  return true;
}

bool ReadPhotoshopHeader(ImageObject& image) {
  OpenFile open(image.ImagePath);
  PhotoshopLayout layout;
  if (!ReadPhotoshop(open, layout) || !DescribableSize(layout.Header.Width, layout.Header.Height)) return false;
  int32_t x = 0, y = 0;
  PhotoshopResolution(open.source, layout, x, y);
  FillImporterDescription(image, kCodecPhotoshop, int32_t(layout.Header.Width), int32_t(layout.Header.Height), x, y,
                  PhotoshopDrawingDepth(layout), "Photoshop");
  return true;
}

bool ReadPictHeader(ImageObject& image) {
  PictFile pict(image.ImagePath);
  PictFacts facts;
  if (!pict.found || !ReadPictFacts(*pict.picture, facts)) return false;
  // The sides come from the picture frame, widened to 64 bits. A frame whose right lies below its
  // left then gives a negative width, which fails DescribableSize.
  const int64_t width = int64_t(facts.Frame.right) - facts.Frame.left;
  const int64_t height = int64_t(facts.Frame.bottom) - facts.Frame.top;
  if (!DescribableSize(width, height)) return false;
  FillImporterDescription(image, kCodecPict, int32_t(width), int32_t(height), facts.XResolution, facts.YResolution,
                  facts.Depth, "PICT");
  return true;
}

BitmapPtr DrawPictFile(const std::string& path, int& message) {
  PictFile pict(path);
  // The message starts as not supported, so a file with no PICT found reports that; DrawPict may
  // change it.
  message = kMessageNotSupported;
  return pict.found ? DrawPict(*pict.picture, message) : nullptr;
}

// The alpha a camera-format reader left in the fourth bytes, into `mask`
// or cleared, as PNG's rows are.
bool SplitCameraAlpha(OffscreenBitmap& pixels, AlphaRows alpha, BitmapPtr& mask, int& message) {
  bool failed = false;
  // A true second argument asks for a mask; a failed split is reported as the memory message.
  mask = SplitAlphaMask(pixels, alpha == AlphaRows::Mask, failed);
  if (failed) message = kMessageNotEnoughMemory;
  return !failed;
}

BitmapPtr DrawPreviewPicture(const std::string& path) {
  std::vector<uint8_t> picture;
  if (!ReadPreviewPicture(path, picture)) return nullptr;
  MemoryByteSource source(picture.data(), picture.size());
  int message = 0;
  BitmapPtr preview = DrawPict(source, message);
  // A failed canvas is tried once more: the first try may have met a
  // passing shortage of memory.
  if (!preview && message == kMessageNotEnoughMemory) preview = DrawPict(source, message);
  return preview;
}

}  // namespace

LSize LimitNaturalBounds(LSize natural) {
  // Each side is capped on its own, so 12000 x 8000 becomes 10000 x 8000 and the aspect ratio is
  // not kept.
  return {std::min(natural.cx, kMaxNaturalSide), std::min(natural.cy, kMaxNaturalSide)};
}

bool BuiltInFormatImporter::FileKindOf(const std::string& path, uint32_t& kind) {
  OpenFile open(path);
  if (!open.file) return false;
  uint8_t head[kPngSignatureBytes] = {};
  // The tests run in order: PNG signature, Photoshop signature, camera formats, then PICT. PICT is
  // taken when a picture is found in the file, or else by a .pct or .pict extension.
  if (open.source.Read(0, head, sizeof head) && IsPngSignature(head)) {
    kind = kKindPng;
    return true;
  }
  if (HasPhotoshopSignature(open.source)) {
    kind = kKindPhotoshop;
    return true;
  }
  if (CameraFormatKindOf(path, kind)) return true;
  uint64_t start = 0;
  if (FindPictInFile(open.source, start) || HasPictExtension(path)) {
    kind = kKindPict;
    return true;
  }
  return false;
}

bool BuiltInFormatImporter::ReadHeader(ImageObject& image) {
  bool described = false;
  switch (image.FileKind) {
    case kKindPng: described = ReadPngHeader(image); break;
    case kKindPhotoshop: described = ReadPhotoshopHeader(image); break;
    case kKindPict: described = ReadPictHeader(image); break;
    default:
      // Camera kinds return their header reader's result directly and skip the profile probe
      // below; other kinds leave described false.
      if (IsCameraFormatKind(image.FileKind)) return ReadCameraFormatHeader(image);
  }
  if (!described) return false;
  std::vector<uint8_t> profile;
  // The profile is read in full only to learn whether there is one; the bytes are then dropped.
  image.HasEmbeddedProfile = ReadProfile(image, profile) ? 1 : 0;
  return true;
}

bool BuiltInFormatImporter::ReadColorSpace(ImageObject& image) {
  OpenFile open(image.ImagePath);
  PhotoshopLayout layout;
  uint32_t space = 0;
  int16_t bits = 0;
  // Only files whose Photoshop layout reads get a colour space from here, whatever their kind.
  if (!ReadPhotoshop(open, layout) || !PhotoshopColorSpace(layout.Header, space, bits)) return false;
  image.ColorSpace = space;
  image.BitsPerPixel = bits;
  return true;
}

BitmapPtr BuiltInFormatImporter::ReadPreview(ImageObject& image) {
  // Their previews are decodes at the size asked for (a RAW file's from its
  // embedded JPEG where that covers it).
  if (IsCameraFormatKind(image.FileKind)) return nullptr;
  // The resource-fork preview comes first. Photoshop files without one fall back to the thumbnail
  // in their image resources section.
  if (BitmapPtr preview = DrawPreviewPicture(image.ImagePath)) return preview;
  if (image.FileKind != kKindPhotoshop) return nullptr;
  OpenFile open(image.ImagePath);
  PhotoshopLayout layout;
  if (!ReadPhotoshop(open, layout)) return nullptr;
  return ReadPhotoshopThumbnail(SubByteSource(open.source, layout.ResourcesOffset, layout.ResourcesSize));
}

BitmapPtr BuiltInFormatImporter::Decode(const ImageObject& image, const DecodeRequest& request, int& message) {
  OpenFile open(image.ImagePath);
  if (!open.file) {
    message = kMessageFailedToOpen;
    return nullptr;
  }
  const uint32_t codec = image.ImageDesc.CodecType();
  // Without requested bounds the capped natural size is used. In both cases the decoders and
  // FinishDecode work to this one size.
  const LSize size = request.Requested ? *request.Requested
                                       : LimitNaturalBounds({image.ImageDesc.Width(), image.ImageDesc.Height()});
  // The alpha of pictures with transparency goes into their mask, which
  // only versions from 6.0 on make; PICT pictures never have one.
  const bool transparent = CarriesAlpha(codec) && image.ImageDesc.Depth() == kMaskDepth;
  // Versions below kQuickTimeAlphaVersion make no mask even when one is asked for, so the alpha is
  // cleared.
  const bool makeMask = request.Mask && version_ >= kQuickTimeAlphaVersion;
  // A depth-32 PNG gets AlphaRows::Mask when a mask is asked for and can be made, and
  // AlphaRows::Clear otherwise. A picture that is not transparent gets AlphaRows::Keep.
  const AlphaRows alpha = !transparent ? AlphaRows::Keep : makeMask ? AlphaRows::Mask : AlphaRows::Clear;
  BitmapPtr pixels, mask;
  switch (codec) {
    case kCodecPng: pixels = DecodePngPixels(image.ImagePath, size, alpha, mask, message); break;
    case kCodecPhotoshop: {
      PhotoshopLayout layout;
      message = kMessageNotSupported;
      if (ReadPhotoshop(open, layout)) pixels = DecodePhotoshopPixels(open.source, layout, size, alpha, mask, message);
      break;
    }
    // PICT is drawn at its own size and without a mask; FinishDecode then resamples it.
    case kCodecPict: pixels = DrawPictFile(image.ImagePath, message); break;
    default:
      if (IsCameraFormatKind(image.FileKind)) {
        DecodeRequest sized = request;
        // Requested points at the local size, so both copies of the request are valid only inside
        // this call.
        sized.Requested = &size;
        pixels = DecodeCameraFormat(image, sized, transparent, message);
        // Camera decoders leave alpha in the fourth bytes, and it is split off here. A failed
        // split returns null with the memory message set.
        if (pixels && transparent && !SplitCameraAlpha(*pixels, alpha, mask, message)) return nullptr;
      } else {
        message = kMessageNotSupported;
      }
  }
  if (!pixels) return nullptr;
  DecodeRequest sized = request;
  sized.Requested = &size;
  return FinishDecode(image, sized, std::move(pixels), std::move(mask), message);
}

bool BuiltInFormatImporter::ReadProfile(const ImageObject& image, std::vector<uint8_t>& profile) {
  profile.clear();
  switch (image.FileKind) {
    case kKindPng: return ReadPngProfile(image.ImagePath, profile);
    case kKindPhotoshop: {
      OpenFile open(image.ImagePath);
      PhotoshopLayout layout;
      return ReadPhotoshop(open, layout) && ReadPhotoshopProfile(open.source, layout, profile);
    }
  }
  // Kinds other than PNG and Photoshop have a profile only through the camera formats.
  return IsCameraFormatKind(image.FileKind) && ReadCameraFormatProfile(image, profile);
}

}  // namespace tl
