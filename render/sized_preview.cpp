#include "render/sized_preview.h"

#include <utility>

#include "color/match_bitmap.h"
#include "color/matched_previews.h"
#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "render/screen_previews.h"

namespace tl {
namespace {

LSize ShownPictureSize(const ImageObject& image) {
  const LSize picture = {image.ImageDesc.Width(), image.ImageDesc.Height()};
  return image.RotateFlip & kQuarterTurnMask ? LSize{picture.cy, picture.cx} : picture;
}

CachedPreview Held(const ImageObject& image) { return {image.Preview, image.Preview ? image.PreviewMask : nullptr}; }

// A decode at `size` from a copy: the image and its preview stay as they
// are. Matching reads the document's settings through the copy's owner.
CachedPreview Decode(const ImageObject& image, const LSize& size, int purpose) {
  ImageObject copy(image);
  copy.Preview.reset();
  copy.PreviewMask.reset();
  ColorPixelMatcher matcher;
  BitmapPtr mask;
  int message = 0;
  BitmapPtr pixels = DecodeImagePixels(copy, purpose, &size, &mask, purpose == kMatchNone ? nullptr : &matcher, message);
  if (!pixels) return {};
  return {std::move(pixels), std::move(mask)};
}

}  // namespace

int ViewPreviewPurpose(const ImageObject& image) {
  return PreviewIsMatched(image.Preview.get()) ? kMatchScreenTuned : kMatchNone;
}

CachedPreview SizedPreview(const ImageObject& image, QSizeF needed, int purpose) {
  const LSize held = image.Preview ? LSize{image.Preview->Width, image.Preview->Height} : LSize{0, 0};
  // A held preview in other colours than asked never serves as it is.
  const bool heldFits = image.Preview && ViewPreviewPurpose(image) == purpose;
  const LSize size = ScreenPreviewSize(ShownPictureSize(image), needed, heldFits ? held : LSize{0, 0});
  if (size.cx <= 0) return Held(image);
  // A matched picture also depends on the document's colour settings,
  // which the file's key leaves out: it is decoded for the dialog alone.
  if (purpose != kMatchNone) {
    CachedPreview decoded = Decode(image, size, purpose);
    return decoded ? decoded : Held(image);
  }
  PreviewKey key;
  if (!PreviewKeyOf(image, size, purpose, key)) return Held(image);
  if (CachedPreview found = SharedPreviewCache().Find(key)) return found;
  CachedPreview decoded = Decode(image, size, purpose);
  if (!decoded) return Held(image);
  SharedPreviewCache().Put(key, decoded);
  return decoded;
}

}  // namespace tl
