// The HEIF and AVIF reader of the extended-formats importer, over libheif:
// the primary image of a file, turned as its container says (irot, imir),
// its Exif block, and its colour as an ICC profile (the embedded one, or
// one made from the nclx colour description).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/geometry.h"
#include "imaging/extended_facts.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

// What the first bytes say: a HEIF-family file the library reads (HEIF
// or AVIF), and whether it is an AVIF one.
bool IsHeifSignature(const uint8_t* head, size_t size, bool& avif);

// False when the file does not read or its size exceeds the decode limit.
bool ReadHeifFacts(const std::string& path, ExtendedFacts& facts);

// The primary image at its (turned) size, 8 bits a sample (deeper samples
// scaled down). With `alpha` each pixel's fourth byte holds the alpha of
// the image's alpha plane (colours unpremultiplied), else 0. Null with
// `message` 10417, 10413 or 10401.
BitmapPtr DecodeHeifPixels(const std::string& path, bool alpha, int& message);

// The embedded ICC profile, else one made from an nclx description that
// is not plain sRGB; false when the file gives neither.
bool ReadHeifProfile(const std::string& path, std::vector<uint8_t>& profile);

}  // namespace tl
