/*
 * Makes a working copy of an image whose Owner is a private copy of its document's settings,
 * decodes that copy either raw or matched for the tuned screen, and builds the key that tells when
 * a shown picture is out of date. MakePreviewSource comes first. DecodePreviewPicture changes the
 * copy's tuning fields only for the length of one decode.
 */
#include "render/image_preview_decode.h"

#include <new>
#include <utility>

#include "color/match_bitmap.h"
#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"

namespace tl {
namespace {

// The ColorTuneMode value that a raw decode switches off, so that automatic tuning does not run on
// unmatched pixels.
constexpr int16_t kAutomaticTuning = 1;

}  // namespace

std::shared_ptr<PreviewSource> MakePreviewSource(const ImageObject& image) {
  // With nothrow, a failed allocation gives an empty pointer instead of an exception, so the
  // caller gets null.
  auto source = std::shared_ptr<PreviewSource>(new (std::nothrow) PreviewSource{image, nullptr});
  if (!source) return nullptr;
  if (image.Owner) {
    source->Settings.reset(DocumentNew(image.Owner, nullptr));
    if (!source->Settings) return nullptr;
    source->Settings->RecordState = 0;  // a copy of settings: nothing arranges it
  }
  // Without an owner, Settings stays empty and the copy is left with no owner at all.
  source->Image.Owner = source->Settings.get();
  return source;
}

bool PreviewColorManageable(const ImageObject& image) { return image.ColorSpace != kSpaceGray; }

LSize PreviewPictureSize(const ImageObject& image) {
  LSize size = {image.ImageDesc.Width(), image.ImageDesc.Height()};
  // For example, a 4000 by 3000 file under a quarter turn reports 3000 by 4000.
  if (image.RotateFlip & kQuarterTurnMask) std::swap(size.cx, size.cy);
  return size;
}

PreviewPicture DecodePreviewPicture(PreviewSource& source, bool colorManaged, const LSize* size) {
  ImageObject& image = source.Image;
  const int16_t tuneMode = image.ColorTuneMode;
  const int16_t sourceMode = image.ImageSrcManagementMode;
  // Unmatched pixels come from the file's own decoder as they are stored,
  // not through the capture-matching path (automatic tuning or a mode).
  if (!colorManaged) {
    if (tuneMode == kAutomaticTuning) image.ColorTuneMode = 0;
    image.ImageSrcManagementMode = 0;
  }
  ColorPixelMatcher matcher;
  PreviewPicture picture;
  const int purpose = colorManaged ? kMatchScreenTuned : kMatchNone;
  picture.Pixels = DecodeImagePixels(image, purpose, size, &picture.Mask, &matcher,
                                     picture.Message);
  // The tuning mode always goes back to what it was before the decode.
  image.ColorTuneMode = tuneMode;
  // The decode may have settled the mode the file allows; keep that when matched.
  if (!colorManaged) image.ImageSrcManagementMode = sourceMode;
  // A decode that produced pixels reports no message, even if the loader set one.
  if (picture.Pixels) picture.Message = 0;
  return picture;
}

PreviewKey PreviewKeyOf(const ImageObject* image) {
  PreviewKey key;
  if (!image) return key;
  key.Object = image;
  key.Path = image->ImagePath;
  key.LastWriteTime = image->LastWriteTime;
  key.FileSize = image->FileSize;
  key.RotateFlip = image->RotateFlip;
  key.ColorSpace = image->ColorSpace;
  key.SourceMode = image->ImageSrcManagementMode;
  key.UseEmbeddedProfile = image->ImageSrcUseEmbedProfile;
  key.SourceProfile = image->ImageSrcProfile;
  key.SourceIntent = image->ImageSrcIntent;
  key.SimulationMethod = image->ImageSimMethod;
  key.SimulationProfile = image->ImageSimProfile;
  key.SimulationIntent = image->ImageSimIntent;
  key.Tune = image->ColorTune;
  key.TuneMode = image->ColorTuneMode;
  return key;
}

}  // namespace tl
