/*
 * Decodes an image's pixels for a purpose and a size. DecodeImagePixels turns the requested size
 * into the file's stored orientation and caps it at the full size. DecodeByCodec then picks either
 * the capture matcher or the codec's own decoder. The resulting pixels and mask are turned by the
 * image's RotateFlip, and LoadImagePixels is the same call with any failure shown to the user.
 */
#include "imaging/image_loader.h"

#include <utility>

#include "document/layout_object.h"
#include "document/message_box.h"
#include "imaging/bitmap_orientation.h"
#include "imaging/bmp_reader.h"
#include "imaging/decode_finish.h"
#include "imaging/eps_reader.h"
#include "imaging/image_codes.h"
#include "imaging/import_extensions.h"
#include "imaging/jpeg_reader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/tiff_reader.h"

namespace tl {
namespace {

constexpr int16_t kAutomaticTuning = 1;

BitmapPtr DecodeByCodec(ImageObject& image, const DecodeRequest& request, int& message) {
  CaptureMatcher* capture = InstalledCaptureMatcher();
  // The capture matcher decodes whenever it is installed and the image uses source management or
  // automatic colour tuning; otherwise the codec's own decoder does.
  if (capture && (image.ImageSrcManagementMode != 0 || image.ColorTuneMode == kAutomaticTuning))
    return capture->Decode(image, request, message);
  return DecodeWithFileDecoder(image, request, message);
}

}  // namespace

BitmapPtr DecodeWithFileDecoder(const ImageObject& image, const DecodeRequest& request, int& message) {
  DecodeRequest withoutMask = request;
  withoutMask.Mask = nullptr;
  switch (image.ImageDesc.CodecType()) {
    case kCodecEff:
    case kCodecJpeg: return DecodeJpegFile(image, request, message);
    // The BMP decoder gets a request without the mask, so BMP files never fill the caller's mask.
    case kCodecBmp: return DecodeBmpFile(image, withoutMask, message);
    case kCodecEps: return DecodeEpsFile(image, request, message);
    case kCodecTiff: return DecodeTiffFile(image, request, message);
  }
  ExtendedFormatImporter* importer = InstalledExtendedFormatImporter();
  return importer ? importer->Decode(image, request, message) : nullptr;
}

BitmapPtr DecodeImagePixels(ImageObject& image, int purpose, const LSize* requested, BitmapPtr* mask,
                            PixelMatcher* matcher, int& message, const SharpenSettings& sharpen) {
  // Not-enough-memory stands as the message until a decoder reports another one, and the mask is
  // emptied so a failure never leaves an old mask behind.
  message = kMessageNotEnoughMemory;
  if (mask) mask->reset();
  const LSize full = {image.ImageDesc.Width(), image.ImageDesc.Height()};
  LSize size;
  if (requested) {
    size = *requested;
    // A quarter turn swaps the sides: asking for 600×400 on a picture shown turned asks the
    // decoder for 400×600.
    if (image.RotateFlip & kQuarterTurnMask) std::swap(size.cx, size.cy);
    // Without sharpening, a request larger in area than the picture decodes at full size:
    // 6000×4500 on a 4000×3000 file becomes 4000×3000. With sharpening the request stays as asked.
    if (!sharpen.On() && int64_t(size.cx) * size.cy > int64_t(full.cx) * full.cy) size = full;
    // A zero or negative side decodes nothing.
    if (size.cx < 1 || size.cy < 1) return nullptr;
  }
  DecodeRequest request;
  request.Purpose = purpose;
  request.Requested = requested ? &size : nullptr;
  request.Mask = mask;
  request.Matcher = matcher;
  // Printing takes the smallest reduced decode that still gives the
  // device's resolution.
  request.Covering = purpose == kMatchOutput;
  request.Sharpen = sharpen;
  BitmapPtr pixels = DecodeByCodec(image, request, message);
  if (!pixels) {
    if (mask) mask->reset();
    return nullptr;
  }
  // ApplyRotateFlip can return null for the pixels or for the mask; either one counts as lack of
  // memory and drops both.
  pixels = ApplyRotateFlip(std::move(pixels), image.RotateFlip);
  bool maskTurned = true;
  if (mask && *mask) {
    *mask = ApplyRotateFlip(std::move(*mask), image.RotateFlip);
    maskTurned = *mask != nullptr;
  }
  if (!pixels || !maskTurned) {
    if (mask) mask->reset();
    message = kMessageNotEnoughMemory;
    return nullptr;
  }
  return pixels;
}

BitmapPtr LoadImagePixels(ImageObject& image, int purpose, const LSize* requested, BitmapPtr* mask,
                          PixelMatcher* matcher) {
  // The sharpening settings take their default here.
  int message = kMessageNotEnoughMemory;
  BitmapPtr pixels = DecodeImagePixels(image, purpose, requested, mask, matcher, message);
  if (!pixels) ShowMessage(message, MessageIcon::Stop);
  return pixels;
}

}  // namespace tl
