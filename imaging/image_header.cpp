/*
 * Fills an ImageObject from an image file's header. FindKind settles the file kind, trying the
 * built-in detection first and the extended-formats importer second. ReadImageHeader then resets
 * the object's header fields and ReadHeaderOfKind hands the object to the reader of that kind.
 * DetectColorSpace sets ColorSpace and BitsPerPixel from the codec named in the description block,
 * and JPEG and TIFF pictures in RGB also get a capture-matching level from the installed matcher.
 * A CMYK result is refused only after every field has been filled.
 */
#include "imaging/image_header.h"

#include <cerrno>
#include <cstring>

#include "document/layout_object.h"
#include "document/message_box.h"
#include "imaging/bmp_reader.h"
#include "imaging/camera_formats.h"
#include "imaging/eps_reader.h"
#include "imaging/file_facts.h"
#include "imaging/file_handle.h"
#include "imaging/file_kind.h"
#include "imaging/image_codes.h"
#include "imaging/import_extensions.h"
#include "imaging/jpeg_reader.h"
#include "imaging/tiff_reader.h"

namespace tl {
namespace {

constexpr int16_t kCmykDepth = 32;
constexpr int16_t kRgbDepth = 24;
constexpr int16_t kUnusableDepth = 16;
constexpr int16_t kCaptureLevelMinimum = 2;

// The kinds that are accepted only when the importer names them: Photoshop, PICT, PNG and every
// camera format kind.
bool IsExtendedKind(uint32_t kind) {
  return kind == kKindPhotoshop || kind == kKindPict || kind == kKindPng || IsCameraFormatKind(kind);
}

// The kind by the own detection, else by the importer. Most camera RAW
// files are TIFF structures: the importer is asked about those first.
bool FindKind(const std::string& path, uint32_t& kind) {
  ExtendedFormatImporter* importer = InstalledExtendedFormatImporter();
  // DetectFileKind reports success with 0. Here the importer is asked only to spot a
  // TIFF-structured camera RAW file, and its answer replaces the kind only when it is
  // kKindCameraRaw.
  if (DetectFileKind(path, kind) == 0) {
    uint32_t raw = 0;
    if (kind == kKindTiff && importer && importer->FileKindOf(path, raw) && raw == kKindCameraRaw) kind = raw;
    return true;
  }
  // A file the built-in detection cannot name counts only when the importer names one of the
  // extended kinds; any other kind it reports is refused.
  return importer && importer->FileKindOf(path, kind) && IsExtendedKind(kind);
}

bool ReadHeaderOfKind(ImageObject& image, uint32_t kind) {
  switch (kind) {
    case kKindBmp: return ReadBmpHeader(image);
    case kKindEff:
    case kKindJpeg: return ReadJpegHeader(image);
    case kKindEps: return ReadEpsHeader(image);
    case kKindTiff: return ReadTiffHeader(image);
  }
  // Kinds without a built-in reader go to the importer, but only the extended kinds; with no
  // importer installed the header read fails.
  ExtendedFormatImporter* importer = InstalledExtendedFormatImporter();
  return IsExtendedKind(kind) && importer && importer->ReadHeader(image);
}

bool EpsColorSpace(int16_t depth, uint32_t& space) {
  // Chooses by depth: 32 or more is CMYK, 24 to 31 is RGB, exactly 16 is refused, and anything
  // else (for example 8 or 1) is gray.
  if (depth >= kCmykDepth)
    space = kSpaceCmyk;
  else if (depth >= kRgbDepth)
    space = kSpaceRgb;
  else if (depth == kUnusableDepth)
    return false;
  else
    space = kSpaceGray;
  return true;
}

}  // namespace

bool DetectColorSpace(ImageObject& image) {
  // Starts from the object's current values, so the cases that set only the space (TIFF, EPS, EFF,
  // BMP) keep the depth their header reader stored.
  uint32_t space = image.ColorSpace;
  int16_t bits = image.ImageDesc.Depth();
  switch (image.ImageDesc.CodecType()) {
    // The importer sets the colour fields itself, and this case returns at once, so the
    // assignments after the switch never run for Photoshop files.
    case kCodecPhotoshop: {
      ExtendedFormatImporter* importer = InstalledExtendedFormatImporter();
      return importer && importer->ReadColorSpace(image);
    }
    case kCodecJpeg: {
      // The JPEG case reads the frame header again from the file and may change both the space and
      // the depth.
      FilePtr file = OpenForReading(image.ImagePath);
      if (!file || !ReadJpegColorSpace(file.get(), space, bits)) return false;
      break;
    }
    case kCodecTiff:
      if (!ReadTiffColorSpace(image, space)) return false;
      break;
    case kCodecEps:
      if (!EpsColorSpace(bits, space)) return false;
      break;
    case kCodecEff: space = kSpaceRgb; break;
    case kCodecBmp:
      // Only a gray palette makes a low-depth bitmap gray; 4-bit colour
      // bitmaps are colour pictures.
      space = bits < 8 && BmpHasGrayPalette(image) ? kSpaceGray : kSpaceRgb;
      break;
    // For any other codec, for example, a 1-bit image is gray and a 24-bit one is RGB.
    default: space = bits < 8 ? kSpaceGray : kSpaceRgb;
  }
  image.ColorSpace = space;
  image.BitsPerPixel = bits;
  return true;
}

bool ReadImageHeader(ImageObject& image, const std::string& path) {
  uint32_t kind = 0;
  if (!FindKind(path, kind)) return false;

  FileFacts facts;
  // The errno of the failed open or file-facts read is shown in a stop box.
  if (!OpenForReading(path) || !ReadFileFacts(path, facts)) {
    ShowMessageText(std::strerror(errno), MessageIcon::Stop);
    return false;
  }
  image.ImagePath = path;
  image.FileSize = facts.Size;
  image.CreationTime = facts.CreationTime;
  image.LastWriteTime = facts.LastWriteTime;
  image.FileKind = kind;
  // Every field a reader may set is reset first, so no value from a previous file survives a
  // reader that leaves it alone.
  image.HasEmbeddedProfile = 0;
  image.CaptureMatchingLevel = 0;
  image.ImageDesc = ImageDescBlock();
  image.ColorSpace = 0;
  image.BitsPerPixel = 0;
  image.Exif = ExifFields();

  // A reader's success is not enough: its description block must also be valid.
  if (!ReadHeaderOfKind(image, kind) || !image.ImageDesc.Valid()) return false;
  // A failure here is only remembered, so the capture level and the CMYK check still run before it
  // is returned.
  const bool known = DetectColorSpace(image);
  if ((kind == kKindJpeg || kind == kKindTiff) && image.ColorSpace == kSpaceRgb) {
    CaptureMatcher* matcher = InstalledCaptureMatcher();
    const int16_t level = matcher ? matcher->CaptureLevel(image) : 0;
    // Levels below 2 count as no match and are stored as 0.
    image.CaptureMatchingLevel = level >= kCaptureLevelMinimum ? level : 0;
  }
  // CMYK pictures are refused even though the object has been filled.
  if (image.ColorSpace == kSpaceCmyk) return false;
  return known;
}

}  // namespace tl
