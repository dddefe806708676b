/*
 * Recognises HEIF, AVIF, WebP, JPEG XL and camera RAW files, fills each one's image description
 * and Exif fields, and routes decoding and profile reads to the matching reader. The kind comes
 * from the first 64 bytes, tested against each signature in turn, with the RAW test last. A header
 * read takes its facts either from the RAW reader, plus an Exif pass over the file itself when it
 * is TIFF-shaped, or from a library reader's extended facts and their embedded Exif block.
 * Describe then turns the Exif resolution into dots per inch and picks a 24- or 32-bit depth.
 */
#include "imaging/camera_formats.h"

#include "document/layout_object.h"
#include "imaging/byte_source.h"
#include "imaging/exif_reader.h"
#include "imaging/extended_facts.h"
#include "imaging/extended_importer.h"
#include "imaging/file_handle.h"
#include "imaging/heif_reader.h"
#include "imaging/image_codes.h"
#include "imaging/image_resolution.h"
#include "imaging/jxl_reader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/raw_reader.h"
#include "imaging/webp_reader.h"

namespace tl {
namespace {

constexpr size_t kHeadBytes = 64;
constexpr int16_t kColorDepth = 24;
constexpr int16_t kColorAlphaDepth = 32;  // as PNG pictures with transparency
constexpr int16_t kExifPerCentimetre = 3;
constexpr int16_t kUprightOrientation = 1;

bool StartsLikeTiff(const uint8_t* head, size_t size) {
  // "II" marks little-endian TIFF and "MM" big-endian.
  return size >= 2 && ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M'));
}

size_t ReadHead(const std::string& path, uint8_t (&head)[kHeadBytes]) {
  FilePtr file = OpenForReading(path);
  // Returns the number of bytes actually read, 0 when the file cannot be opened, so the signature
  // tests can reject short or missing files.
  return file ? std::fread(head, 1, sizeof head, file.get()) : 0;
}

// The Exif resolution where the block gives one, else 72 dots per inch.
void ResolutionOf(const ExifFields& exif, int32_t& x, int32_t& y) {
  // Exif unit 3 means centimetres; any other value, including an absent 0, is treated as inches.
  const ResolutionUnit unit = exif.ResolutionUnit == kExifPerCentimetre ? ResolutionUnit::Centimetre : ResolutionUnit::Inch;
  x = exif.XResolution > 0 ? DotsPerInch(exif.XResolution, unit) : kDefaultResolution;
  y = exif.YResolution > 0 ? DotsPerInch(exif.YResolution, unit) : kDefaultResolution;
  // If either converted value is not positive, both fall back together so the pair stays
  // consistent.
  if (x <= 0 || y <= 0) x = y = kDefaultResolution;
}

bool Describe(ImageObject& image, uint32_t codec, int32_t width, int32_t height, const char* name,
              bool alpha = false) {
  // A size DescribableSize rejects leaves the description unfilled, and the header read fails.
  if (!DescribableSize(width, height)) return false;
  int32_t x = 0, y = 0;
  ResolutionOf(image.Exif, x, y);
  FillImporterDescription(image, codec, width, height, x, y, alpha ? kColorAlphaDepth : kColorDepth, name);
  return true;
}

// Most RAW formats are TIFF structures themselves; the others (CRW, CR3,
// RAF) get the camera facts LibRaw read from their own structures.
bool ReadRawHeader(ImageObject& image) {
  RawFacts facts;
  if (!ReadRawFacts(image.ImagePath, facts)) return false;
  uint8_t head[kHeadBytes] = {};
  if (StartsLikeTiff(head, ReadHead(image.ImagePath, head))) {
    FilePtr file = OpenForReading(image.ImagePath);
    FileByteSource source(file.get(), 0, UINT64_MAX);
    // The Exif pass starts at offset 0 because a TIFF-shaped RAW file is itself the TIFF
    // structure.
    if (file) ReadExif(source, image.Exif);
  }
  // Only when that pass found neither maker nor model is the whole Exif set replaced by LibRaw's
  // camera facts.
  if (image.Exif.Maker.empty() && image.Exif.Model.empty()) image.Exif = facts.Camera;
  // Orientation 0 means the Exif gave none.
  if (image.Exif.Orientation == 0) image.Exif.Orientation = facts.Orientation;
  return Describe(image, kCodecCameraRaw, facts.Width, facts.Height, "Camera RAW");
}

bool ReadFactsOf(const ImageObject& image, ExtendedFacts& facts) {
  switch (image.FileKind) {
    case kKindHeif:
    case kKindAvif: return ReadHeifFacts(image.ImagePath, facts);
    case kKindWebp: return ReadWebpFacts(image.ImagePath, facts);
    case kKindJpegXl: return ReadJxlFacts(image.ImagePath, facts);
  }
  // Any other kind, camera RAW included, has no extended facts.
  return false;
}

bool ReadLibraryHeader(ImageObject& image) {
  ExtendedFacts facts;
  if (!ReadFactsOf(image, facts)) return false;
  if (!facts.Exif.empty()) {
    MemoryByteSource source(facts.Exif.data(), facts.Exif.size());
    ReadExif(source, image.Exif);
  }
  // The library has turned the picture already.
  if (facts.Oriented && image.Exif.Orientation != 0) image.Exif.Orientation = kUprightOrientation;
  switch (image.FileKind) {
    case kKindHeif: return Describe(image, kCodecHeif, facts.Width, facts.Height, "HEIF", facts.HasAlpha);
    // AVIF shares the HEIF codec, so DecodeCameraFormat sends both to DecodeHeifPixels; only the
    // name differs.
    case kKindAvif: return Describe(image, kCodecHeif, facts.Width, facts.Height, "AVIF", facts.HasAlpha);
    case kKindWebp: return Describe(image, kCodecWebp, facts.Width, facts.Height, "WebP", facts.HasAlpha);
    case kKindJpegXl: return Describe(image, kCodecJpegXl, facts.Width, facts.Height, "JPEG XL", facts.HasAlpha);
  }
  return false;
}

}  // namespace

bool IsCameraFormatKind(uint32_t kind) {
  return kind == kKindCameraRaw || kind == kKindHeif || kind == kKindAvif || kind == kKindWebp ||
         kind == kKindJpegXl;
}

bool CameraFormatKindOf(const std::string& path, uint32_t& kind) {
  uint8_t head[kHeadBytes] = {};
  const size_t size = ReadHead(path, head);
  bool avif = false;
  if (IsHeifSignature(head, size, avif)) {
    kind = avif ? kKindAvif : kKindHeif;
    return true;
  }
  if (IsWebpSignature(head, size)) {
    kind = kKindWebp;
    return true;
  }
  if (IsJxlSignature(head, size)) {
    kind = kKindJpegXl;
    return true;
  }
  // The RAW test works from the path, not the bytes, and is tried only on a file that gave some
  // bytes.
  if (size > 0 && IsCameraRawFile(path)) {
    kind = kKindCameraRaw;
    return true;
  }
  return false;
}

bool ReadCameraFormatHeader(ImageObject& image) {
  const bool described = image.FileKind == kKindCameraRaw ? ReadRawHeader(image) : ReadLibraryHeader(image);
  if (!described) return false;
  std::vector<uint8_t> profile;
  // The profile bytes are read only to set the flag and are then dropped.
  image.HasEmbeddedProfile = ReadCameraFormatProfile(image, profile) ? 1 : 0;
  return true;
}

BitmapPtr DecodeCameraFormat(const ImageObject& image, const DecodeRequest& request, bool alpha, int& message) {
  switch (image.ImageDesc.CodecType()) {
    case kCodecCameraRaw:
      return DecodeRawPixels(image.ImagePath, request.Requested, request.Purpose == kMatchOutput, message);
    case kCodecHeif: return DecodeHeifPixels(image.ImagePath, alpha, message);
    case kCodecWebp: return DecodeWebpPixels(image.ImagePath, request.Requested, alpha, message);
    case kCodecJpegXl: return DecodeJxlPixels(image.ImagePath, alpha, message);
  }
  // An unlisted codec gives a null bitmap with kMessageNotSupported.
  message = kMessageNotSupported;
  return nullptr;
}

bool ReadCameraFormatProfile(const ImageObject& image, std::vector<uint8_t>& profile) {
  profile.clear();
  switch (image.FileKind) {
    case kKindHeif:
    case kKindAvif: return ReadHeifProfile(image.ImagePath, profile);
    case kKindWebp: return ReadWebpProfile(image.ImagePath, profile);
    case kKindJpegXl: return ReadJxlProfile(image.ImagePath, profile);
  }
  // RAW pixels come out in sRGB, the default RGB profile.
  return false;
}

}  // namespace tl
