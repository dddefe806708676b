// The WebP reader of the extended-formats importer, over libwebp: lossy,
// lossless and extended files (the picture of an animation's first frame),
// scaled by the decoder itself, with the ICC profile and the Exif block of
// the container's chunks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/geometry.h"
#include "imaging/extended_facts.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

// "RIFF", a length, "WEBP".
bool IsWebpSignature(const uint8_t* head, size_t size);

bool ReadWebpFacts(const std::string& path, ExtendedFacts& facts);

// The picture scaled by the decoder to at most `requested` (null: its own
// size), keeping its proportions. With `alpha` each pixel's fourth byte
// holds its (straight) alpha, else 0. Null with `message` 10417, 10413 or
// 10401.
BitmapPtr DecodeWebpPixels(const std::string& path, const LSize* requested, bool alpha, int& message);

// The ICCP chunk; false when there is none.
bool ReadWebpProfile(const std::string& path, std::vector<uint8_t>& profile);

}  // namespace tl
