// The camera RAW reader of the extended-formats importer, over LibRaw: the
// facts of a file (size, orientation, camera), its pixels from the largest
// embedded JPEG that covers a request or from a demosaic of the sensor
// data (half size for previews, full size for printing), always in the
// sensor's stored orientation. The demosaic uses the camera's white
// balance and LibRaw's sRGB output space, whose profile is the program's
// default RGB profile; 16-bit samples become 8-bit at the very end.
#pragma once

#include <cstdint>
#include <string>

#include "document/exif_fields.h"
#include "document/geometry.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

struct RawFacts {
  int32_t Width = 0;  // the full demosaic's size, stored orientation
  int32_t Height = 0;
  int16_t Orientation = 1;  // as an Exif orientation value
  // The camera facts LibRaw reads from any maker's structure, for files
  // whose Exif is not a TIFF structure of their own (CRW, CR3, RAF).
  ExifFields Camera;
  int32_t PreviewWidth = 0;  // the embedded preview, 0 when there is none
  int32_t PreviewHeight = 0;
};

// Whether LibRaw takes the file as a camera RAW file.
bool IsCameraRawFile(const std::string& path);

// False when LibRaw cannot read the file or its size exceeds the decode limit.
bool ReadRawFacts(const std::string& path, RawFacts& facts);

// The picture covering `requested` (null: the full size): the embedded JPEG
// when it covers that, else a half-size demosaic when that covers it and
// `forPrint` is false, else the full demosaic. Null with `message` 10417
// (the file does not open), 10413 (memory or the decode limit) or 10401
// (the data does not decode).
BitmapPtr DecodeRawPixels(const std::string& path, const LSize* requested, bool forPrint, int& message);

}  // namespace tl
