// What the camera and web format readers (RAW, HEIF/AVIF, WebP, JPEG XL)
// tell the extended-formats importer about a file before any decode: the
// picture's size as their decode delivers it and the Exif block it carries;
// and the whole-file read of the readers whose libraries take memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

struct ExtendedFacts {
  int32_t Width = 0;   // as the decode delivers it
  int32_t Height = 0;
  bool HasAlpha = false;
  // The Exif block as a TIFF structure (from its byte-order mark); empty
  // when the file carries none.
  std::vector<uint8_t> Exif;
  // The library turns the picture as the file says (HEIF's irot/imir, JPEG
  // XL's orientation field): an Exif orientation must not turn it again.
  bool Oriented = false;
};

// Skips what may stand before the TIFF header of an Exif block ("Exif\0\0"
// or an offset word): keeps the bytes from the first "II*\0" or "MM\0*"
// within the first few bytes; empties `block` when there is none.
void KeepTiffStructure(std::vector<uint8_t>& block);

// Files beyond this size are not read whole: no WebP or JPEG XL picture a
// printer is given comes near it.
inline constexpr int64_t kMaxWholeFileBytes = int64_t(1) << 30;

// The bytes of the file; false when it does not open or read, or is larger
// than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int64_t maxBytes = kMaxWholeFileBytes);

}  // namespace tl
