/*
 * Makes raw previews: a format's stored thumbnail when one can be read, else a decode sized from
 * the frame and screen resolution. That decode is served from and stored into the disk cache when
 * one is installed. PreviewRequestSize derives the decode size, and PreviewKeyOf turns everything
 * the decode depends on into a cache key. MakePreview then measures the preview into the image's
 * AverageBrightness and ColorSpace. MatchPreview decodes again with matching and does not go
 * through the disk cache.
 */
#include "imaging/preview.h"

#include <algorithm>
#include <utility>

#include "document/layout_object.h"
#include "imaging/bitmap_orientation.h"
#include "imaging/eps_reader.h"
#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/import_extensions.h"
#include "imaging/jpeg_reader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview_disk_cache.h"
#include "imaging/tiff_reader.h"

namespace tl {
namespace {

constexpr int64_t kBorderPercent = 15;
constexpr int16_t kCropShown = 1;

// An installed extended-format importer is asked first. Only when it gives nothing does the file
// kind choose a reader; other kinds give null, so MakePreview decodes instead.
BitmapPtr StoredThumbnail(ImageObject& image) {
  if (ExtendedFormatImporter* importer = InstalledExtendedFormatImporter())
    if (BitmapPtr preview = importer->ReadPreview(image)) return preview;
  switch (image.FileKind) {
    case kKindJpeg:
    case kKindEff: return ReadJpegThumbnail(image);
    case kKindEps: return ReadEpsPreview(image);
    case kKindTiff: return ReadTiffThumbnail(image);
  }
  return nullptr;
}

// Layout units at `pixelsPerInch`, rounded up, at least one pixel.
int32_t ScreenPixels(int32_t units, int32_t pixelsPerInch) {
  return int32_t(std::max<int64_t>(1, (int64_t(units) * pixelsPerInch + kLayoutUnitsPerInch - 1) / kLayoutUnitsPerInch));
}

// A raw decode at `request`, from the disk cache when it holds one; a new
// decode without a mask goes into it.
BitmapPtr DecodePreview(ImageObject& image, const LSize& request, BitmapPtr* mask) {
  PreviewDiskCache* disk = SharedPreviewDiskCache();
  PreviewKey key;
  // With no disk cache, or a file that cannot be looked at, the decode runs without the cache.
  const bool keyed = disk && PreviewKeyOf(image, request, kMatchNone, key);
  if (keyed)
    if (BitmapPtr kept = disk->Read(key)) return kept;
  BitmapPtr localMask;
  // localMask gives the loader a place for a mask when the caller passed none, so the check below
  // still sees one.
  BitmapPtr preview = LoadImagePixels(image, kMatchNone, &request, mask ? mask : &localMask, nullptr);
  const bool hasMask = (mask && *mask) || localMask;
  // Only maskless previews are stored, because a disk entry keeps three bytes a pixel and no mask.
  if (preview && keyed && !hasMask) disk->Write(key, *preview);
  return preview;
}

}  // namespace

// Example: a 192x144 request with no rotation, purpose 0, crop mode 1 and 10 cut on the left and
// right gives a request text starting "192x144 r0 p0 c1:10,0,10,0".
bool PreviewKeyOf(const ImageObject& image, const LSize& request, int purpose, PreviewKey& key) {
  if (!ReadFileIdentity(image.ImagePath, key.File)) return false;
  const LRect& c = image.CropArea;
  const auto& t = image.ColorTune;
  // Capture matching and automatic tuning change even the raw decode.
  key.Request = std::to_string(request.cx) + 'x' + std::to_string(request.cy) + " r" + std::to_string(image.RotateFlip) +
                " p" + std::to_string(purpose) + " c" + std::to_string(image.CropMode) + ':' + std::to_string(c.left) +
                ',' + std::to_string(c.top) + ',' + std::to_string(c.right) + ',' + std::to_string(c.bottom) + " m" +
                std::to_string(image.ImageSrcManagementMode) + " t" + std::to_string(image.ColorTuneMode) + ':' +
                std::to_string(t[0]) + ',' + std::to_string(t[1]) + ',' + std::to_string(t[2]);
  return true;
}

LSize PreviewRequestSize(const ImageObject& image, int32_t pixelsPerInch) {
  const bool quarter = image.RotateFlip & kQuarterTurnMask;
  const int64_t width = image.ImageDesc.Width(), height = image.ImageDesc.Height();
  LSize request = {ScreenPixels(image.Size.cx, pixelsPerInch), ScreenPixels(image.Size.cy, pixelsPerInch)};
  if (quarter) std::swap(request.cx, request.cy);  // now in stored orientation
  // A frame needing at least as many pixels as the picture has asks for the picture's own size. A
  // 4000x3000 picture in a 2 by 1.5 inch frame at 96 ppi asks for 192x144.
  if (int64_t(request.cx) * request.cy >= width * height) request = {int32_t(width), int32_t(height)};
  if (image.CropMode == kCropShown) {
    const int64_t shownWidth = width - image.CropArea.left - image.CropArea.right;
    const int64_t shownHeight = height - image.CropArea.top - image.CropArea.bottom;
    // The request is widened so the visible part gets the pixels asked for, never beyond the
    // picture: 4000 wide with 2000 cut shows 2000, so 192 becomes 384.
    if (shownWidth > 0 && shownHeight > 0) {
      request.cx = int32_t(std::min(width, request.cx * width / shownWidth));
      request.cy = int32_t(std::min(height, request.cy * height / shownHeight));
    }
  }
  // Back to the shown orientation.
  if (quarter) std::swap(request.cx, request.cy);
  return request;
}

BitmapPtr MakePreview(ImageObject& image, BitmapPtr* mask) {
  // Cleared first, so a thumbnail result leaves no old mask behind.
  if (mask) mask->reset();
  BitmapPtr preview = StoredThumbnail(image);
  if (preview) {
    // Only the stored thumbnail is turned by RotateFlip in this function.
    preview = ApplyRotateFlip(std::move(preview), image.RotateFlip);
  } else {
    preview = DecodePreview(image, PreviewRequestSize(image), mask);
  }
  if (!preview) return nullptr;
  image.AverageBrightness = AverageBrightness(*preview);
  // Only 8-bit RGB images become gray; other depths and spaces keep theirs even when the preview
  // is gray.
  if (image.BitsPerPixel == 8 && image.ColorSpace == kSpaceRgb && IsGrayBitmap(*preview))
    image.ColorSpace = kSpaceGray;
  return preview;
}

bool MatchPreview(ImageObject& image, PixelMatcher* matcher) {
  const LSize request = PreviewRequestSize(image);
  BitmapPtr mask;
  // The preview and mask are assigned only after success, so on failure the old ones stay.
  BitmapPtr matched = LoadImagePixels(image, kMatchScreenTuned, &request, &mask, matcher);
  if (!matched) return false;
  image.Preview = std::move(matched);
  image.PreviewMask = std::move(mask);
  return true;
}

int16_t AverageBrightness(const OffscreenBitmap& preview) {
  // A 100x80 preview gives dx 15 and dy 12, so columns 15..84 and rows 12..67, 70×56 pixels, are
  // averaged. Below 7 pixels across, the border is zero and the whole width counts; an empty
  // bitmap gives 0.
  const int32_t dx = int32_t(int64_t(preview.Width) * kBorderPercent / 100);
  const int32_t dy = int32_t(int64_t(preview.Height) * kBorderPercent / 100);
  const int32_t left = dx, right = preview.Width - dx, top = dy, bottom = preview.Height - dy;
  if (right <= left || bottom <= top) return 0;
  uint64_t sum = 0;
  for (int32_t y = top; y < bottom; ++y) {
    const uint8_t* p = preview.Row(y) + size_t(left) * OffscreenBitmap::kBytesPerPixel;
    // p[1] is the green byte of a blue-green-red-unused pixel.
    for (int32_t x = left; x < right; ++x, p += OffscreenBitmap::kBytesPerPixel) sum += p[1];
  }
  return int16_t(sum / (uint64_t(right - left) * uint64_t(bottom - top)));
}

bool IsGrayBitmap(const OffscreenBitmap& bitmap) {
  // An empty bitmap counts as gray.
  for (int32_t y = 0; y < bitmap.Height; ++y) {
    const uint8_t* p = bitmap.Row(y);
    for (int32_t x = 0; x < bitmap.Width; ++x, p += OffscreenBitmap::kBytesPerPixel)
      if (p[0] != p[1] || p[1] != p[2]) return false;
  }
  return true;
}

}  // namespace tl
