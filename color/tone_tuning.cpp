/*
 * Backs the tone tuning dialog. It maps slider positions to stored levels, builds previews of a
 * choice without touching the image, and writes a confirmed choice into every selected image.
 * Previews work on a copy with its own preview removed. TunedPreview decodes the file again at a
 * fitted size and matches it, falling back to the image's old preview; TunedPreviewFrom starts
 * from pixels decoded once through ToneTuningSource. TuningSteps reads the stored mode and levels
 * back as the steps a conversion chain uses.
 */
#include "color/tone_tuning.h"

#include <algorithm>

#include "color/match_bitmap.h"
#include "color/selection_refusals.h"
#include "document/layout_document.h"
#include "document/message_box.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/resample_bitmap.h"

namespace tl {
namespace {

bool OneImageIsCurrent(const LayoutDocument& document) {
  return document.CurrentImage && document.SelectedImageCount == 1 && document.SelectedOtherCount == 0;
}

int LevelToSlider(int level) {
  // Level -3 gives slider 0 and level 0 gives the middle, 3; a level out of range, such as 5, is
  // clamped to 6.
  return std::clamp(level + kTuningSliderMiddle, 0, kTuningSliderMax);
}

int16_t ChosenMode(int16_t mode) {
  // Any mode other than custom or off, including an unknown stored value, becomes automatic.
  return mode == kTuningCustom ? kTuningCustom : mode == kTuningOff ? kTuningOff : kTuningAutomatic;
}

// Slider 6 gives level 3 and slider 0 gives -3; a slider of 9 is clamped to 6 first.
int16_t SliderLevel(int slider) { return int16_t(std::clamp(slider, 0, kTuningSliderMax) - kTuningSliderMiddle); }

// A copy of `source` no larger than `maxSide` on either side, sampled.
BitmapPtr SampledCopy(const OffscreenBitmap& source, int32_t maxSide) {
  const int32_t longer = std::max(source.Width, source.Height);
  // Both sides scale by maxSide / longer in 64-bit arithmetic: 4000×3000 with maxSide 1000 gives
  // 1000×750, and a 1×5000 strip gives 1×1000, since each side is at least 1.
  const int32_t width = longer > maxSide ? std::max(1, int32_t(int64_t(source.Width) * maxSide / longer)) : source.Width;
  const int32_t height =
      longer > maxSide ? std::max(1, int32_t(int64_t(source.Height) * maxSide / longer)) : source.Height;
  BitmapPtr copy = OffscreenBitmapNew(width, height);
  if (!copy) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    // Nearest sample: destination row y reads source row y × source height / height, so with 3000
    // rows into 750, row 1 reads source row 4.
    const uint8_t* from = source.Row(int32_t(int64_t(y) * source.Height / height));
    uint8_t* to = copy->Row(y);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* pixel = from + size_t(int64_t(x) * source.Width / width) * OffscreenBitmap::kBytesPerPixel;
      std::copy(pixel, pixel + OffscreenBitmap::kBytesPerPixel, to + size_t(x) * OffscreenBitmap::kBytesPerPixel);
    }
  }
  return copy;
}

// The picture's shown size (a quarter turn swaps the sides) brought within
// `maxSide` with its shape; empty when the image has no size.
LSize FittedPictureSize(const ImageObject& image, int32_t maxSide) {
  int64_t width = image.ImageDesc.Width(), height = image.ImageDesc.Height();
  // With a quarter turn, a 3000×4000 file is shown as 4000×3000 and fitted as such.
  if (image.RotateFlip & kQuarterTurnMask) std::swap(width, height);
  if (width < 1 || height < 1) return {};
  const int64_t longer = std::max(width, height);
  if (longer <= maxSide) return {int32_t(width), int32_t(height)};
  return {int32_t(std::max<int64_t>(1, width * maxSide / longer)), int32_t(std::max<int64_t>(1, height * maxSide / longer))};
}

// The image with the choice's mode and levels, without its preview.
ImageObject TunedCopy(const ImageObject& image, const ToneTuningChoice& choice) {
  ImageObject tuned = image;
  tuned.Preview.reset();
  tuned.PreviewMask.reset();
  tuned.ColorTuneMode = ChosenMode(choice.Mode);
  for (int i = 0; i < kTuningKindCount; ++i)
    tuned.ColorTune[size_t(i)] = tuned.ColorTuneMode == kTuningCustom ? SliderLevel(choice.Sliders[size_t(i)]) : 0;
  return tuned;
}

}  // namespace

ImageObject ToneTuningSource(const ImageObject& image) {
  ImageObject source = image;
  source.Preview.reset();
  source.PreviewMask.reset();
  // Off with all levels zero means the decode carries no tuning, which leaves all of it to the
  // later matching in TunedPreviewFrom.
  source.ColorTuneMode = kTuningOff;
  source.ColorTune = {0, 0, 0};
  return source;
}

LSize TunedPreviewSize(const ImageObject& image, int32_t maxSide) {
  return maxSide > 0 ? FittedPictureSize(image, maxSide) : LSize{};
}

BitmapPtr TunedPreview(const ImageObject& image, const ToneTuningChoice& choice, int32_t maxSide) {
  if (maxSide <= 0) return nullptr;
  // A working copy with the choice: the image and its preview stay as they
  // are (the automatic tuning preview call finds no preview to change).
  ImageObject tuned = TunedCopy(image, choice);
  // From the file, untuned, the way it prints: the preview may already
  // carry a tuning (the colour-matched view) and may be drawn to its
  // frame's shape.
  const LSize fitted = FittedPictureSize(image, maxSide);
  // fitted.cx is 0 only for an image with no size; such an image skips the decode and uses its
  // preview.
  if (fitted.cx > 0) {
    ColorPixelMatcher matcher;
    int message = 0;
    BitmapPtr decoded = DecodeImagePixels(tuned, kMatchScreenTuned, &fitted, nullptr, &matcher, message);
    // The decoded bitmap is sampled once more, so the result is within maxSide whatever size the
    // decoder returns.
    if (decoded) return SampledCopy(*decoded, maxSide);
  }
  // A file that cannot be read: its preview stands in.
  if (!image.Preview || !image.Preview->Pixels) return nullptr;
  BitmapPtr preview = SampledCopy(*image.Preview, maxSide);
  // The old preview gets only the matching with the tuned copy; if that match fails, the result is
  // null rather than an unmatched preview.
  return preview && MatchBitmap(*preview, tuned, kMatchScreenTuned) ? std::move(preview) : nullptr;
}

BitmapPtr TunedPreviewFrom(const OffscreenBitmap& decoded, const ImageObject& image, const ToneTuningChoice& choice,
                           int32_t maxSide) {
  // Automatic tuning changes the decode itself.
  if (ChosenMode(choice.Mode) == kTuningAutomatic) return nullptr;
  const LSize fitted = FittedPictureSize(image, maxSide);
  if (fitted.cx <= 0 || !decoded.Pixels) return nullptr;
  // It is resampled to the same fitted size TunedPreview decodes at, so both paths give the same
  // dimensions.
  BitmapPtr preview = ResampledCopy(decoded, fitted.cx, fitted.cy);
  return preview && MatchBitmap(*preview, TunedCopy(image, choice), kMatchScreenTuned) ? std::move(preview) : nullptr;
}

bool ToneTuningAllowed(const LayoutDocument& document) {
  if (!SelectionAllowsColorDialog(document)) return false;
  for (const LayoutObject* object : document.Objects) {
    const ImageObject* image = AsImage(object);
    // Any selected image with a nonzero capture-matching level stops the dialog after one message.
    if (image && image->Selected && image->CaptureMatchingLevel != 0) {
      ShowMessage(kTuningNotExecutableMessage, MessageIcon::Stop);
      return false;
    }
  }
  return true;
}

ToneTuningChoice InitialToneTuningChoice(const LayoutDocument& document) {
  ToneTuningChoice choice;
  // With no current image, several selected images, or another object selected, the default choice
  // is returned: automatic, with the sliders at 3.
  if (!OneImageIsCurrent(document)) return choice;
  const ImageObject& image = *document.CurrentImage;
  switch (image.ColorTuneMode) {
    case kTuningOff:
      choice.Mode = kTuningOff;
      break;
    case kTuningCustom:
      choice.Mode = kTuningCustom;
      for (int i = 0; i < kTuningKindCount; ++i) choice.Sliders[i] = LevelToSlider(image.ColorTune[i]);
      break;
    default:
      choice.Mode = kTuningAutomatic;
      break;
  }
  return choice;
}

void ConfirmToneTuning(LayoutDocument& document, const ToneTuningChoice& choice) {
  for (LayoutObject* object : document.Objects) {
    ImageObject* image = AsImage(object);
    // Non-image objects and unselected images are left alone; the document is marked modified even
    // when no image was selected.
    if (!image || !image->Selected) continue;
    image->ColorTuneMode = ChosenMode(choice.Mode);
    for (int i = 0; i < kTuningKindCount; ++i)
      image->ColorTune[i] = image->ColorTuneMode == kTuningCustom ? SliderLevel(choice.Sliders[i]) : 0;
    image->NeedsRedraw = 1;
  }
  document.Modified = 1;
}

std::vector<TuningStep> TuningSteps(const ImageObject& image) {
  std::vector<TuningStep> steps;
  if (image.ColorTuneMode != kTuningCustom) return steps;
  for (int i = 0; i < kTuningKindCount; ++i)
    if (image.ColorTune[i] != 0) steps.push_back({kTuneBright + i, image.ColorTune[i]});
  return steps;
}

}  // namespace tl
