// Cropping a picture where it sits, in its frame: the part of the picture
// the frame shows (its window), moving that window as the pointer drags the
// picture, zooming it about a point, fitting the whole picture again, and
// giving copies of one picture the same crop. The frame itself never
// changes: the window keeps the shape the frame shows it in and always
// stays on the picture.
//
// Picture coordinates are pixels of the picture as it is shown (turned and
// mirrored); layout points are page-absolute layout units.
#pragma once

#include <cstdint>

#include "document/layout_document.h"
#include "layout/layout_services.h"

namespace tl {

// The smaller side of a window a zoom may go down to, in picture pixels.
constexpr double kMinFrameWindowPixels = 16;

// A part of the picture, with fractions while a gesture works on it.
struct PictureWindow {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

// What a gesture starts from: the picture's shown size, the part of it the
// frame shows, and where on the page that part is drawn.
struct FrameCrop {
  LSize Picture;          // shown pixels
  PictureWindow Window;   // picture pixels
  PictureWindow Target;   // layout units the window fills
};

// The frame's crop of `image` as it is now; false when the image has no
// picture size or its frame no room inside.
bool FrameCropOf(const ImageObject& image, FrameCrop& crop);

// The kept part (picture pixels) after the picture was dragged by `delta`
// layout units from `start`: the window moves the opposite way by as many
// picture pixels as the drag covers on the page, its size unchanged, held
// on the picture.
LRect MovedFrameCrop(const FrameCrop& start, LSize delta);

// The kept part after zooming by `factor` (above 1 larger, below 1 smaller)
// about `at` (a layout point): the picture point under `at` stays there.
// The window keeps its shape; it grows at most to the largest window of
// that shape on the picture and shrinks to no less than
// kMinFrameWindowPixels on its smaller side.
LRect ZoomedFrameCrop(const FrameCrop& now, LPoint at, double factor);

// The kept part of `image` as shown (the whole picture without a crop).
LRect ShownKeptRect(const ImageObject& image);

// Keeps `kept` (picture pixels) of `image` as a cut crop. The frame stays:
// a relative size follows the new extent so that its box does not change.
void SetFrameCrop(ImageObject& image, const LRect& kept);

// The crop is taken off: the image's own fitting rule shows the picture in
// its frame as before it was cropped -- the whole picture inside the frame
// without a rule, the frame filled from the picture's middle with
// AutoCrop. An AutoFit frame, which stretches what it shows, takes the
// whole picture's proportions inside its old box (its centre kept in free
// layout), so the caller arranges afterwards. False when there was no crop.
bool FitWholePicture(ImageObject& image);

// True when the current image is selected with at least one other selected
// image of the same file.
bool SameCropPossible(const LayoutDocument& document);

// "Same Crop for All Copies": every selected copy of the current image's
// file keeps the same part of the picture as the current image -- the same
// centre and scale as a share of the picture, in the file's own
// orientation whatever each copy's turn -- narrowed to the shape its own
// frame shows, so that nothing cut away comes back. One undo step; false
// when there are no copies or the snapshot fails.
bool ApplySameCropToCopies(LayoutDocument& document, LayoutServices& services = NoLayoutServices());

}  // namespace tl
