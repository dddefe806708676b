/*
 * Rebuilds the preview of each image the document picks for the matched view through a colour
 * pixel matcher, then records each rebuilt preview as matched, flags it for redraw and invalidates
 * its area. Returns how many previews were rebuilt.
 */
#include "color/matched_view.h"

#include "color/match_bitmap.h"
#include "color/matched_previews.h"
#include "color/selection_refusals.h"
#include "document/layout_document.h"
#include "document/view_link.h"
#include "imaging/preview.h"

namespace tl {

int RunColorMatchedView(LayoutDocument& document, MatchedViewProgress* progress, const ColorMatchHooks& hooks) {
  const std::vector<ImageObject*> images = ImagesForMatchedView(document);
  if (images.empty()) return 0;
  if (progress) progress->Start(int(images.size()));
  ColorPixelMatcher matcher(hooks);
  int rebuilt = 0, done = 0;
  for (ImageObject* image : images) {
    // Cancellation is checked only after the first image, so a non-empty list always has at least
    // one image attempted.
    if (done > 0 && progress && progress->CancelRequested()) break;
    if (MatchPreview(*image, &matcher)) {
      ++rebuilt;
      MarkPreviewMatched(image->Preview);
      image->NeedsRedraw = 1;
      if (document.View) document.View->InvalidateArea(image->OuterRect);
    }
    // Progress advances for failed rebuilds too, so it always reaches the count given to Start
    // unless cancelled.
    if (progress) progress->Advance(++done);
  }
  return rebuilt;
}

}  // namespace tl
