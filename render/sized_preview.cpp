#include "render/sized_preview.h"

#include <utility>

#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "layout/image_geometry.h"
#include "render/screen_previews.h"

namespace tl {
namespace {

CachedPreview Held(const ImageObject& image) { return {image.Preview, image.Preview ? image.PreviewMask : nullptr}; }

}  // namespace

CachedPreview SizedPreview(const ImageObject& image, QSizeF needed, int purpose) {
  const LSize held = image.Preview ? LSize{image.Preview->Width, image.Preview->Height} : LSize{0, 0};
  // A held preview in other colours than asked never serves as it is.
  const bool heldFits = image.Preview && ViewPreviewPurpose(image) == purpose;
  const LSize size = ScreenPreviewSize(ShownPixelSize(image), needed, heldFits ? held : LSize{0, 0});
  if (size.cx <= 0) return Held(image);
  // A matched picture also depends on the document's colour settings,
  // which the file's key leaves out: it is decoded for the dialog alone.
  if (purpose != kMatchNone) {
    CachedPreview decoded = DecodePreviewAt(image, size, purpose);
    return decoded ? decoded : Held(image);
  }
  PreviewKey key;
  if (!PreviewKeyOf(image, size, purpose, key)) return Held(image);
  if (CachedPreview found = SharedPreviewCache().Find(key)) return found;
  CachedPreview decoded = DecodePreviewAt(image, size, purpose);
  if (!decoded) return Held(image);
  SharedPreviewCache().Put(key, decoded);
  return decoded;
}

}  // namespace tl
