// The camera and web formats of the extended-formats importer: camera RAW
// (LibRaw), HEIF and AVIF (libheif), WebP (libwebp) and JPEG XL (libjxl).
// Each file's kind comes from its content; its Exif block goes through the
// program's own Exif reader, so that labels, captions, automatic rotation
// and the image information show the same facts as for a JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/geometry.h"
#include "imaging/decode_finish.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

struct ImageObject;

// Whether `kind` is one of these formats.
bool IsCameraFormatKind(uint32_t kind);

// The kind of a HEIF, AVIF, WebP or JPEG XL file by its first bytes, or of
// a file LibRaw reads as camera RAW. False when it is none of them.
bool CameraFormatKindOf(const std::string& path, uint32_t& kind);

// The description, Exif fields and profile flag of such a file.
bool ReadCameraFormatHeader(ImageObject& image);

// The pixels of such a file for `request` (before FinishDecode). With
// `alpha` (a picture described with transparency) the fourth bytes hold
// its straight alpha, else 0.
BitmapPtr DecodeCameraFormat(const ImageObject& image, const DecodeRequest& request, bool alpha, int& message);

bool ReadCameraFormatProfile(const ImageObject& image, std::vector<uint8_t>& profile);

}  // namespace tl
