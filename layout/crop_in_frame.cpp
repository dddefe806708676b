/*
 * Crops pictures inside their frames, working in pixels of the picture as shown (after rotation
 * and flip). FrameCropOf takes a snapshot: the window of the shown picture that is drawn and the
 * target area, in layout units, that it fills. MovedFrameCrop and ZoomedFrameCrop derive a new
 * kept rectangle from such a snapshot. SetFrameCrop stores that rectangle back into CropArea, in
 * the file's orientation, as insets from each edge. FitWholePicture removes the crop.
 * ApplySameCropToCopies carries the current image's crop over to the other selected images of its
 * file, scaled to each copy's file size and orientation.
 */
#include "layout/crop_in_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/arrange.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"

namespace tl {
namespace {

// `r` shrunk along one axis to the proportions width : height, centred.
PictureWindow ShrinkToShape(const PictureWindow& r, double width, double height) {
  // Degenerate shapes or windows come back unchanged.
  if (width <= 0 || height <= 0 || r.Width <= 0 || r.Height <= 0) return r;
  PictureWindow s = r;
  // The ratios are compared by cross-multiplying. For example, a 400x300 window shaped 2:1 gives
  // 600 > 400, so its height becomes 200 and its top moves down 50.
  if (width * r.Height > height * r.Width) {
    s.Height = r.Width * height / width;
    s.Top = r.Top + (r.Height - s.Height) / 2;
  } else {
    s.Width = r.Height * width / height;
    s.Left = r.Left + (r.Width - s.Width) / 2;
  }
  return s;
}

PictureWindow WindowOf(const LRect& r) { return {double(r.left), double(r.top), double(r.Width()), double(r.Height())}; }

// The frame's inside, layout units.
PictureWindow InnerOf(const ImageObject& image) {
  // FrameRect holds insets from the box's edges.
  const LRect& f = image.FrameRect;
  return {double(image.Origin.x) + f.left, double(image.Origin.y) + f.top,
          double(image.Size.cx) - f.left - f.right, double(image.Size.cy) - f.top - f.bottom};
}

// One side of a window in whole pixels: `from` + `extent`, held in [0, picture).
void Snap(double from, double extent, int32_t picture, int32_t& low, int32_t& high) {
  // The size stays within 1 to the picture's extent, and `low` is clamped so the window slides
  // back inside rather than shrinking. For example, from 90 with extent 20 in a 100-pixel picture
  // gives 80 to 100.
  const int32_t size = int32_t(std::clamp<double>(std::lround(extent), 1, std::max(1, picture)));
  low = int32_t(std::clamp<double>(std::lround(from), 0, std::max(0, picture - size)));
  high = low + size;
}

LRect Snapped(const PictureWindow& w, LSize picture) {
  LRect r;
  Snap(w.Left, w.Width, picture.cx, r.left, r.right);
  Snap(w.Top, w.Height, picture.cy, r.top, r.bottom);
  return r;
}

// The file's picture size.
LSize FileSize(const ImageObject& image) { return {image.ImageDesc.Width(), image.ImageDesc.Height()}; }

// A relative size follows the picture's new extent so that the box stays.
void KeepRelativeBox(ImageObject& image) {
  if (image.SizeMethod != kSizeRelative) return;
  const LSize extent = PictureExtent(image, true);
  // Relative sizes are stored in kRelativeFull units of the picture's extent.
  if (extent.cx > 0) image.SizeRelative.cx = int32_t(std::lround(double(image.Size.cx) * kRelativeFull / extent.cx));
  if (extent.cy > 0) image.SizeRelative.cy = int32_t(std::lround(double(image.Size.cy) * kRelativeFull / extent.cy));
}

// An AutoFit box takes the whole picture's proportions inside itself,
// about its centre.
void FitBoxToPicture(ImageObject& image) {
  const LSize box = image.Size;
  const LSize picture = PictureExtent(image, false);
  // Zero-sized pictures or boxes leave the box as it is.
  if (picture.cx <= 0 || picture.cy <= 0 || box.cx <= 0 || box.cy <= 0) return;
  const PictureWindow fitted = ShrinkToShape({0, 0, double(box.cx), double(box.cy)}, picture.cx, picture.cy);
  const LSize size = {std::max<int32_t>(1, int32_t(std::lround(fitted.Width))),
                      std::max<int32_t>(1, int32_t(std::lround(fitted.Height)))};
  // The origin moves by half the removed size, so the box shrinks about its centre.
  image.Origin.x += (box.cx - size.cx) / 2;
  image.Origin.y += (box.cy - size.cy) / 2;
  image.Size = size;
  ApplyAutomaticFrame(image);
  KeepRelativeBox(image);
}

const ImageObject* SelectedCurrent(const LayoutDocument& d) {
  // The current image counts only while it is selected.
  return d.CurrentImage && d.CurrentImage->Selected ? d.CurrentImage : nullptr;
}

// Another selected image of the source's file.
bool IsSelectedCopy(const LayoutObject* o, const ImageObject& source) {
  const ImageObject* image = AsImage(o);
  return image && image != &source && image->Selected && image->ImagePath == source.ImagePath;
}

// The source's crop (in the file's own orientation) as the same share of a
// copy's picture, as the copy shows it.
LRect CopyShownCrop(const ImageObject& source, const ImageObject& copy) {
  const LSize from = FileSize(source), to = FileSize(copy);
  const LRect& c = source.CropArea;
  // 64-bit products avoid overflow, and a zero source size gives 0. The far insets become edges
  // first. For example, a left inset of 1000 on a 4000-wide source becomes 500 on a 2000-wide
  // copy.
  const auto scale = [](int64_t v, int32_t num, int32_t den) { return int32_t(den > 0 ? v * num / den : 0); };
  const LRect inFile = {scale(c.left, to.cx, from.cx), scale(c.top, to.cy, from.cy),
                        scale(int64_t(from.cx) - c.right, to.cx, from.cx),
                        scale(int64_t(from.cy) - c.bottom, to.cy, from.cy)};
  // The crop is mapped into the copy's own shown orientation.
  return MapRect(OrientationOf(copy.RotateFlip), inFile, to);
}

// A copy whose frame stretches or fills keeps the part of the crop its
// frame's shape allows, about the crop's centre.
LRect NarrowToFrame(const ImageObject& copy, const LRect& kept) {
  // A copy drawn at the picture's own shape keeps the crop as it is.
  if (EffectiveImageOptionFor(copy) == kImageOptionNone) return kept;
  const PictureWindow inner = InnerOf(copy);
  return Snapped(ShrinkToShape(WindowOf(kept), inner.Width, inner.Height), ShownPixelSize(copy));
}

void GiveSameCrop(const ImageObject& source, ImageObject& copy) {
  // An uncropped source takes the copy's crop off too.
  if (source.CropMode == kCropNone) {
    FitWholePicture(copy);
    return;
  }
  const LRect shown = CopyShownCrop(source, copy);
  // A crop that maps to nothing leaves the copy untouched.
  if (shown.IsEmpty()) return;
  // A cut crop goes through SetFrameCrop, narrowed to the frame. Other modes store the
  // inverse-mapped insets and take the source's mode.
  if (source.CropMode == kCropCut) {
    SetFrameCrop(copy, NarrowToFrame(copy, shown));
  } else {
    const LRect inFile = MapRect(Inverse(OrientationOf(copy.RotateFlip)), shown, ShownPixelSize(copy));
    const LSize file = FileSize(copy);
    copy.CropArea = {inFile.left, inFile.top, file.cx - inFile.right, file.cy - inFile.bottom};
    copy.CropMode = source.CropMode;
  }
  copy.CropFrameColor = source.CropFrameColor;
}

}  // namespace

bool FrameCropOf(const ImageObject& image, FrameCrop& crop) {
  crop = {};
  crop.Picture = ShownPixelSize(image);
  const PictureWindow inner = InnerOf(image);
  if (crop.Picture.cx <= 0 || crop.Picture.cy <= 0 || inner.Width <= 0 || inner.Height <= 0) return false;
  // Only a cut crop narrows the window. Otherwise the whole shown picture is kept.
  const PictureWindow kept =
      image.CropMode == kCropCut ? WindowOf(ShownKeptRect(image)) : PictureWindow{0, 0, double(crop.Picture.cx), double(crop.Picture.cy)};
  switch (EffectiveImageOptionFor(image)) {
    // AutoCrop trims the window to the frame's shape, AutoFit stretches the whole window over the
    // inside, and the other options draw the window at its own shape, centred in the inside.
    case kAutoCrop:
      crop.Window = ShrinkToShape(kept, inner.Width, inner.Height);
      crop.Target = inner;
      break;
    case kAutoFit:
      crop.Window = kept;
      crop.Target = inner;
      break;
    default:
      crop.Window = kept;
      crop.Target = ShrinkToShape(inner, kept.Width, kept.Height);
      break;
  }
  return crop.Window.Width > 0 && crop.Window.Height > 0 && crop.Target.Width > 0 && crop.Target.Height > 0;
}

LRect MovedFrameCrop(const FrameCrop& start, LSize delta) {
  PictureWindow w = start.Window;
  // The drag, in layout units, becomes picture pixels through the window-to-target ratio. For
  // example, 1000 pixels over 250 units is 4 pixels per unit, so a 10-unit drag moves the window
  // by 40 pixels.
  w.Left -= delta.cx * start.Window.Width / start.Target.Width;
  w.Top -= delta.cy * start.Window.Height / start.Target.Height;
  return Snapped(w, start.Picture);
}

LRect ZoomedFrameCrop(const FrameCrop& now, LPoint at, double factor) {
  const PictureWindow& w = now.Window;
  // The negated test also catches NaN.
  if (!(factor > 0)) factor = 1;
  // Where the point lies in the window, as a share of it.
  const double fx = std::clamp((at.x - now.Target.Left) / now.Target.Width, 0.0, 1.0);
  const double fy = std::clamp((at.y - now.Target.Top) / now.Target.Height, 0.0, 1.0);
  double width = w.Width / factor, height = w.Height / factor;
  // `largest` is the growth at which the window reaches the picture's edge on one axis, so the
  // window never exceeds the picture. A window whose shorter side is under kMinFrameWindowPixels
  // is grown back toward that minimum, within the same bound.
  const double largest = std::min(now.Picture.cx / width, now.Picture.cy / height);
  double grow = std::min(1.0, largest);
  if (std::min(width, height) * grow < kMinFrameWindowPixels)
    grow = std::min(kMinFrameWindowPixels / std::min(width, height), largest);
  width *= grow;
  height *= grow;
  const PictureWindow zoomed = {w.Left + fx * (w.Width - width), w.Top + fy * (w.Height - height), width, height};
  return Snapped(zoomed, now.Picture);
}

LRect ShownKeptRect(const ImageObject& image) {
  const LSize file = FileSize(image);
  const LSize shown = ShownPixelSize(image);
  const LRect whole = {0, 0, shown.cx, shown.cy};
  if (image.CropMode == kCropNone) return whole;
  const LRect& c = image.CropArea;
  const LRect inFile = {c.left, c.top, file.cx - c.right, file.cy - c.bottom};
  // Insets that give an empty rectangle or one outside the file fall back to the whole picture.
  if (inFile.IsEmpty() || inFile.left < 0 || inFile.top < 0 || inFile.right > file.cx || inFile.bottom > file.cy)
    return whole;
  return MapRect(OrientationOf(image.RotateFlip), inFile, file);
}

void SetFrameCrop(ImageObject& image, const LRect& kept) {
  const LSize file = FileSize(image);
  // The shown rectangle is mapped back into the file's orientation and stored as distances from
  // each edge.
  const LRect inFile = MapRect(Inverse(OrientationOf(image.RotateFlip)), kept, ShownPixelSize(image));
  image.CropArea = {inFile.left, inFile.top, file.cx - inFile.right, file.cy - inFile.bottom};
  image.CropMode = kCropCut;
  // Relative sizes are recomputed so the box keeps its size.
  KeepRelativeBox(image);
  image.NeedsRedraw = 1;
}

bool FitWholePicture(ImageObject& image) {
  // False when there is no crop to remove.
  if (image.CropMode == kCropNone) return false;
  image.CropMode = kCropNone;
  image.CropArea = {};
  // An AutoFit box takes the whole picture's shape. Other boxes only update their relative size.
  if (EffectiveImageOptionFor(image) == kAutoFit) FitBoxToPicture(image);
  else KeepRelativeBox(image);
  image.NeedsRedraw = 1;
  return true;
}

bool SameCropPossible(const LayoutDocument& d) {
  const ImageObject* source = SelectedCurrent(d);
  if (!source) return false;
  for (const LayoutObject* o : d.Objects)
    if (IsSelectedCopy(o, *source)) return true;
  return false;
}

bool ApplySameCropToCopies(LayoutDocument& d, LayoutServices& services) {
  const ImageObject* source = SelectedCurrent(d);
  if (!source) return false;
  std::vector<ImageObject*> copies;
  for (LayoutObject* o : d.Objects)
    if (IsSelectedCopy(o, *source)) copies.push_back(AsImage(o));
  // One undo step covers every copy. With no copies, no step is recorded.
  if (copies.empty() || !services.RecordUndo(d, kChangeAddObject)) return false;
  for (ImageObject* copy : copies) {
    GiveSameCrop(*source, *copy);
    copy->NeedsRedraw = 1;
    services.ComposeLabel(*copy);
  }
  // The layout is arranged once, after all copies, since AutoFit boxes may have changed shape.
  ArrangeLayout(d);
  d.Modified = 1;
  return true;
}

}  // namespace tl
