// Which previews the colour-matched view rebuilt: they hold monitor
// colours rather than the file's, and a proof of them starts at the
// monitor profile. A preview is forgotten when it is freed.
#pragma once

#include <memory>

#include "imaging/offscreen_bitmap.h"

namespace tl {

void MarkPreviewMatched(const std::shared_ptr<OffscreenBitmap>& preview);
bool PreviewIsMatched(const OffscreenBitmap* preview);

}  // namespace tl
