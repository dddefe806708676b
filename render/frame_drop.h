// Pictures given to a layout whose template arranged frames -- dropped on
// its page, handed over, or named on the command line: they go into the
// frames first (the one under the drop, then the empty ones in order) and
// what the frames do not take is added as Get Image adds pictures, all of
// it one undo step.
#pragma once

#include <string>
#include <vector>

#include "layout/template_frames.h"
#include "render/image_add_loop.h"

namespace tl {

struct FrameDropResult {
  bool Framed = false;  // frames took part; otherwise nothing was done
  FrameFill Fill;
  ImageAddCounts Added;  // the files the frames left, added the usual way
};

// Fills the frames FramesToFill(document, target) names with the files
// `names` stand for (folders walked as Get Image walks them), then adds the
// files left through the add loop, joined to the fill's undo step where
// the fill added no page. Framed is false, and the document untouched,
// when no frame is there to fill: the caller then adds as before.
FrameDropResult AddImagesToFrames(LayoutDocument& document, const std::vector<std::string>& names, ImageObject* target,
                                  LayoutServices& services, ImageAddProgress& progress,
                                  RawJpegPairs pairs = RawJpegPairs::Both);

}  // namespace tl
