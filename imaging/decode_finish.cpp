/*
 * Ends every pixel decode in a fixed order: resize to the requested bounds, then sharpen, then
 * colour-match, then hand over the mask. Sharpening therefore works on pixels already at the
 * printer's size, and matching sees the sharpened result. Any failed step sets message and returns
 * null.
 */
#include "imaging/decode_finish.h"

#include <utility>

#include "document/layout_object.h"
#include "imaging/image_codes.h"
#include "imaging/pixel_matcher.h"
#include "imaging/resample_bitmap.h"

namespace tl {
namespace {

// A null bitmap, such as an absent mask, or one already at the size counts as done. A failed
// resample leaves bitmap null and returns false.
bool Resize(BitmapPtr& bitmap, const LSize& size) {
  if (!bitmap || (bitmap->Width == size.cx && bitmap->Height == size.cy)) return true;
  bitmap = ResampledCopy(*bitmap, size.cx, size.cy);
  return bitmap != nullptr;
}

}  // namespace

BitmapPtr FinishDecode(const ImageObject& image, const DecodeRequest& request, BitmapPtr pixels, BitmapPtr mask,
                       int& message) {
  if (!pixels) return nullptr;
  const bool sharpen = request.Sharpen.On() && request.Requested && image.ColorSpace != kSpaceCmyk;
  // Sharpening rules out covering, so sharpened pixels are always resampled to exactly the
  // requested size.
  const bool covers = request.Covering && !sharpen && request.Requested && pixels->Width >= request.Requested->cx &&
                      pixels->Height >= request.Requested->cy;
  if (request.Requested && !covers &&
      (!Resize(pixels, *request.Requested) || !Resize(mask, *request.Requested))) {
    message = kMessageNotEnoughMemory;
    return nullptr;
  }
  if (sharpen && !SharpenLuminance(*pixels, request.Sharpen)) {
    message = kMessageNotEnoughMemory;
    return nullptr;
  }
  // Colour images need no conversion for the raw preview; CMYK data
  // always does, to be shown at all.
  const bool match = request.Purpose != kMatchNone || image.ColorSpace == kSpaceCmyk;
  if (request.Matcher && match && !request.Matcher->MatchPixels(image, *pixels, request.Purpose)) {
    message = kMessageMissingProfiles;
    return nullptr;
  }
  if (request.Mask) *request.Mask = std::move(mask);
  return pixels;
}

}  // namespace tl
