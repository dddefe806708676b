// The JPEG XL reader of the extended-formats importer, over libjxl: bare
// codestreams and container files, the first frame turned as the
// codestream says, the Exif box and the colour profile of the decoded
// pixels (the embedded ICC profile, or the one libjxl makes from the
// codestream's colour encoding).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/extended_facts.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

bool IsJxlSignature(const uint8_t* head, size_t size);

bool ReadJxlFacts(const std::string& path, ExtendedFacts& facts);

// The first frame at its full (turned) size, 8 bits a sample. With
// `alpha` each pixel's fourth byte holds its alpha (colours stored
// premultiplied come back straight), else 0. Null with `message` 10417,
// 10413 or 10401.
BitmapPtr DecodeJxlPixels(const std::string& path, bool alpha, int& message);

bool ReadJxlProfile(const std::string& path, std::vector<uint8_t>& profile);

}  // namespace tl
