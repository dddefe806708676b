// The frames a template arranges: image objects the template places, sized
// and cropped for a print, whose picture is the stock placeholder until a
// photograph goes in. A frame is empty while its file is the placeholder,
// so the layout file itself says which frames wait for a picture. Dropped
// pictures fill frames in order; a free layout whose frames are all taken
// repeats its page of frames, empty, for the pictures left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/layout_document.h"
#include "layout/layout_services.h"

namespace tl {

// The placeholder picture's file name, installed beside the stock templates.
inline constexpr std::string_view kEmptyFramePicture = "Empty Frame.jpg";

// Whether the image still shows the placeholder picture.
bool IsEmptyFrame(const ImageObject& image);

// The topmost image whose frame rectangle holds `point`, or null.
ImageObject* ImageAt(LayoutDocument& document, LPoint point);

// The frames pictures dropped on `target` (may be null: the paper) go
// into, in order: `target` first when it is an empty frame -- or, in a
// free layout that has frames, any image there, whose picture is then
// exchanged -- then the empty frames after it in the layout's order, then
// those before it. Empty when the drop is no frame drop: then the pictures
// are added as the layout adds them.
std::vector<ImageObject*> FramesToFill(LayoutDocument& document, ImageObject* target);

// Puts the picture at `path` into `frame`: the frame keeps its place, box,
// crop rule, frame widths and texts (Replace Image's rules, with the box
// the frame's rather than a square of its longer side). The new image, or
// null when the file cannot be read (the frame stays as it was). No undo
// step of its own: the caller takes one for the whole fill.
ImageObject* FillFrame(LayoutDocument& document, ImageObject& frame, const std::string& path, LayoutServices& services);

struct FrameFill {
  int Filled = 0;
  int Failed = 0;                   // files that could not be read
  std::vector<std::string> Unread;  // which, in file order
  size_t NextFile = 0;              // the first file no frame took
  int PagesAdded = 0;
  bool Recorded = false;  // an undo step was taken for the fill
};

// Fills FramesToFill(document, target) with `files` in order under one
// undo step, skipping files that do not read. In a free layout, files left
// when every frame is taken go onto new pages that repeat the frames of
// the first empty frame's page, all empty, as far as MaxPageCount allows. Files from
// NextFile on are for the caller to add the usual way.
FrameFill FillFrames(LayoutDocument& document, const std::vector<std::string>& files, ImageObject* target,
                     LayoutServices& services);

}  // namespace tl
