// The preview of an image for a picture shown at a wanted pixel size, at
// once, for the dialogs that show one: the image's own preview when it is
// large enough, else the memory cache's for the smallest reduced size that
// covers the wanted one, else a decode at that size kept in the cache
// under the key the view's decodes use, so that the two share. Pictures
// matched for the screen are decoded for the asker alone: they depend on
// the document's colour settings too.
#pragma once

#include <QSizeF>

#include "document/layout_object.h"
#include "imaging/preview_cache.h"
#include "render/screen_previews.h"

namespace tl {

// The preview to show the whole picture of `image` (in its shown
// orientation) `needed` device pixels large, in the colours of `purpose`
// (kMatchNone or kMatchScreenTuned). When no larger one can be had (the
// file is gone or unreadable), the image's own preview; empty when the
// image has none either. Decodes on the calling thread.
CachedPreview SizedPreview(const ImageObject& image, QSizeF needed, int purpose);

}  // namespace tl
