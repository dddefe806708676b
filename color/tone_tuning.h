// Colour tone tuning: the tuning mode and the three levels (brightness,
// contrast, vividness; -3..+3) of an image, and the operations of the
// "Color Tone Tuning" dialog on the selected images. Custom tuning puts a
// tuning profile per non-zero level into the colour conversion chain;
// automatic tuning is done by the capture-matching path.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "color/tuning_profile_name.h"
#include "document/layout_object.h"
#include "imaging/offscreen_bitmap.h"

namespace tl {

struct LayoutDocument;

enum ToneTuningMode : int16_t {
  kTuningOff = 0,
  kTuningAutomatic = 1,
  kTuningCustom = 2,
};

constexpr int kTuningNotExecutableMessage = 10400;  // "Color Tone Tuning is not executable ..."
constexpr int kTuningSliderMax = 6;
constexpr int kTuningSliderMiddle = 3;  // level 0

// What the dialog shows and confirms: the chosen mode and the three
// slider positions (0..6, level + 3).
struct ToneTuningChoice {
  int16_t Mode = kTuningAutomatic;
  std::array<int, kTuningKindCount> Sliders = {kTuningSliderMiddle, kTuningSliderMiddle, kTuningSliderMiddle};
};

// Whether the dialog may open for the selection: false, after the message
// (stop icon), when a selected image is grayscale (10449) or carries
// capture-matching data (10400).
bool ToneTuningAllowed(const LayoutDocument& document);

// The dialog's first state: the current image's mode and levels when
// exactly one image is current (an unknown mode shows as automatic), else
// automatic tuning with the sliders in the middle.
ToneTuningChoice InitialToneTuningChoice(const LayoutDocument& document);

// The sliders are live only for custom tuning.
inline bool ToneTuningSlidersEnabled(const ToneTuningChoice& choice) { return choice.Mode == kTuningCustom; }

// OK: every selected image takes the choice; off and automatic clear the
// levels. The caller records the undo snapshot first.
void ConfirmToneTuning(LayoutDocument& document, const ToneTuningChoice& choice);

// The dialog's preview: the picture decoded again from its file, with its
// shape, at most `maxSide` pixels on its longer side, matched for the
// screen the way it prints with the choice ("Off" untuned, automatic
// tuning through the capture-matching path, custom tuning with its
// levels), so that a tuning already in the image's preview is never
// applied twice. A file that cannot be read gives its preview, matched.
// Null when there is neither or the colours cannot be matched.
BitmapPtr TunedPreview(const ImageObject& image, const ToneTuningChoice& choice, int32_t maxSide);

// The same preview for "Off" and custom tuning made from a picture decoded
// before, so that moving a slider needs no decode: ToneTuningSource is
// what to decode, unmatched (kMatchNone) -- the image untuned, since the
// levels are applied by the matching alone, without its preview.
// TunedPreviewSize is the size TunedPreview decodes at (empty when the
// image has no size). TunedPreviewFrom brings `decoded` (of any size)
// within `maxSide` and matches it with the choice; null when the colours
// cannot be matched, and for automatic tuning, which changes the decode.
ImageObject ToneTuningSource(const ImageObject& image);
LSize TunedPreviewSize(const ImageObject& image, int32_t maxSide);
BitmapPtr TunedPreviewFrom(const OffscreenBitmap& decoded, const ImageObject& image, const ToneTuningChoice& choice,
                           int32_t maxSide);

// The tuning profiles an image's conversion uses, in chain order: one
// (kind, level) per non-zero level, only for custom tuning.
struct TuningStep {
  int Kind;
  int Level;
};
std::vector<TuningStep> TuningSteps(const ImageObject& image);

}  // namespace tl
