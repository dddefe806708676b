/*
 * Leaves the pixels alone where the image or document rules out matching; otherwise builds the
 * image's profile chain for the purpose and applies it to the bitmap in place, failing if either
 * step fails.
 */
#include "color/match_bitmap.h"

#include "color/chain_transform.h"
#include "color/profile_roles.h"
#include "document/layout_document.h"

namespace tl {

bool MatchBitmap(OffscreenBitmap& bitmap, const ImageObject& image, int purpose, const ColorMatchHooks& hooks) {
  if (image.ColorSpace != kRoleRgb && image.ColorSpace != kRoleCmyk) return true;
  const LayoutDocument* document = image.Owner;
  // Without an owner document neither output skip applies, so such an image is always matched by
  // its chain; management mode non-zero marks the capture-matched images.
  if (purpose == kMatchOutput && image.ImageSrcManagementMode != 0 && document &&
      document->LeaveCaptureMatchedUnmatched)
    return true;
  // A profiling target's pixels go to the printer as they are.
  if (purpose == kMatchOutput && document && document->TargetPrint) return true;
  ProfileChain chain;
  return BuildProfileChain(image, purpose, hooks, chain) && ApplyProfileChain(chain, bitmap);
}

}  // namespace tl
