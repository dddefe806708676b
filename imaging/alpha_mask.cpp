/*
 * Splits a picture's fourth bytes into an optional separate mask and turns premultiplied colours
 * back into straight ones. When both are wanted, UnpremultiplyAlpha must run before
 * SplitAlphaMask, because the split zeroes the alpha bytes the division reads.
 */
#include "imaging/alpha_mask.h"

#include <algorithm>

namespace tl {
namespace {

constexpr unsigned kOpaque = 255;

uint8_t Unpremultiplied(uint8_t colour, unsigned alpha) {
  // Adding alpha / 2 rounds to the nearest value, e.g. colour 100 at alpha 128 gives (25500 + 64)
  // / 128 = 199. The clamp keeps a colour above its alpha within 255.
  return uint8_t(std::min(kOpaque, (colour * kOpaque + alpha / 2) / alpha));
}

}  // namespace

BitmapPtr SplitAlphaMask(OffscreenBitmap& pixels, bool makeMask, bool& failed) {
  failed = false;
  BitmapPtr mask;
  if (makeMask) {
    mask = OffscreenBitmapNew(pixels.Width, pixels.Height);
    if (!mask) {
      failed = true;
      return nullptr;
    }
  }
  // The product is taken in size_t so that large sides cannot overflow int32_t.
  const size_t count = size_t(pixels.Width) * size_t(pixels.Height);
  uint8_t* p = pixels.Pixels.get();
  uint8_t* m = mask ? mask->Pixels.get() : nullptr;
  for (size_t i = 0; i < count; ++i, p += OffscreenBitmap::kBytesPerPixel) {
    if (m) {
      // Alpha 200, for example, gives mask bytes of 55; the mask's own fourth byte is left as
      // allocated.
      m[0] = m[1] = m[2] = uint8_t(255 - p[3]);
      m += OffscreenBitmap::kBytesPerPixel;
    }
    p[3] = 0;
  }
  return mask;
}

void UnpremultiplyAlpha(OffscreenBitmap& pixels) {
  for (int32_t y = 0; y < pixels.Height; ++y) {
    uint8_t* p = pixels.Row(y);
    for (int32_t x = 0; x < pixels.Width; ++x, p += OffscreenBitmap::kBytesPerPixel) {
      const unsigned alpha = p[3];
      // Alpha 0 is skipped to avoid dividing by zero, and 255 is already straight.
      if (alpha == 0 || alpha == kOpaque) continue;
      for (int c = 0; c < 3; ++c) p[c] = Unpremultiplied(p[c], alpha);
    }
  }
}

}  // namespace tl
