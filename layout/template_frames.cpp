#include "layout/template_frames.h"

#include <algorithm>
#include <memory>

#include "document/selection.h"
#include "document/undo_store.h"
#include "layout/arrange.h"
#include "layout/image_geometry.h"
#include "layout/orientation.h"
#include "layout/replace_image.h"

namespace tl {
namespace {

// The Edit menu's name for the step: "Undo Fill Frames".
constexpr int32_t kFillFramesName = 41450;

// The fill takes one undo step for all its frames: the replacements inside
// it take none of their own.
class WithinOneStep final : public LayoutServices {
 public:
  explicit WithinOneStep(LayoutServices& services) : services_(services) {}
  bool RecordUndo(LayoutDocument&, int16_t) override { return true; }
  void SetUndoChangeCode(LayoutDocument&, int16_t) override {}
  void RestoreUndo(LayoutDocument&) override {}
  int16_t UndoChangeCode(const LayoutDocument& d) override { return services_.UndoChangeCode(d); }
  bool ReadImageHeader(ImageObject& image, const std::string& path) override {
    return services_.ReadImageHeader(image, path);
  }
  bool BuildPreview(ImageObject& image) override { return services_.BuildPreview(image); }
  void TurnPreview(ImageObject& image, int16_t from, int16_t to) override { services_.TurnPreview(image, from, to); }
  void ComposeLabel(ImageObject& image) override { services_.ComposeLabel(image); }
  void RebuildLabels(LayoutDocument& d) override { services_.RebuildLabels(d); }

 private:
  LayoutServices& services_;
};

struct CloneDeleter {
  void operator()(ImageObject* image) const { ObjectFree(image, nullptr); }
};
using ImageCopy = std::unique_ptr<ImageObject, CloneDeleter>;

ImageCopy CloneImage(const ImageObject& image) { return ImageCopy(AsImage(ObjectClone(image))); }

LayoutObject* Before(LayoutDocument& d, const LayoutObject* object) {
  LayoutObject* previous = nullptr;
  for (LayoutObject* o : d.Objects) {
    if (o == object) return previous;
    previous = o;
  }
  return nullptr;
}

// The frame's fitting rule stays with it. A picture that keeps its
// proportions sits in the middle of the frame's box; one cropped to fill
// takes the box itself.
struct FrameShape {
  LPoint Origin;
  LSize Box;
  int32_t SizeRatio;
  int16_t SizeImageOption;
};

void FitIntoFrame(LayoutDocument& d, ImageObject& image, const FrameShape& frame) {
  image.SizeRatio = frame.SizeRatio;
  image.SizeImageOption = frame.SizeImageOption;
  UpdateEffectiveImageOption(image);
  const LSize frameBox = frame.Box;
  const LPoint frameOrigin = frame.Origin;
  LSize box;
  if (image.SizeMethod != kSizeFixed || !ImageBoxSize(image, frameBox.cx, frameBox.cy, box)) return;
  image.SizeAbsolute = box;
  image.Size = box;
  if (d.Free) image.Origin = {frameOrigin.x + (frameBox.cx - box.cx) / 2, frameOrigin.y + (frameBox.cy - box.cy) / 2};
}

// An empty frame in the place and shape of `frame`, made from `empty`.
ImageCopy EmptyLike(const ImageObject& empty, const ImageObject& frame) {
  ImageCopy copy = CloneImage(empty);
  if (!copy) return copy;
  copy->Origin = frame.Origin;
  copy->Size = frame.Size;
  copy->SizeAbsolute = frame.SizeAbsolute;
  copy->SizeRatio = frame.SizeRatio;
  copy->SizeImageOption = frame.SizeImageOption;
  copy->FrameSetting = frame.FrameSetting;
  copy->FrameRect = frame.FrameRect;
  copy->FrameColor = frame.FrameColor;
  copy->FrameColorValid = frame.FrameColorValid;
  UpdateEffectiveImageOption(*copy);
  return copy;
}

// The frames of the page of the first empty frame to fill, all of them
// empty: the arrangement a new page repeats.
std::vector<ImageCopy> PagePattern(LayoutDocument& d, const std::vector<ImageObject*>& order, int32_t& page) {
  std::vector<ImageCopy> pattern;
  const auto first = std::find_if(order.begin(), order.end(), [](const ImageObject* f) { return IsEmptyFrame(*f); });
  if (!d.Free || first == order.end()) return pattern;
  const ImageObject& empty = **first;
  page = PageOfY(d, empty.Origin.y);
  for (LayoutObject* o : d.Objects) {
    const ImageObject* frame = AsImage(o);
    if (!frame || PageOfY(d, frame->Origin.y) != page) continue;
    if (ImageCopy copy = IsEmptyFrame(*frame) ? CloneImage(*frame) : EmptyLike(empty, *frame))
      pattern.push_back(std::move(copy));
  }
  return pattern;
}

// Appends a page holding copies of `pattern`; the new frames, or none when
// the layout has all the pages it may have.
std::vector<ImageObject*> AddPatternPage(LayoutDocument& d, const std::vector<ImageCopy>& pattern, int32_t page) {
  std::vector<ImageObject*> frames;
  if (pattern.empty() || d.PageNumber >= d.MaxPageCount) return frames;
  const int64_t shift = int64_t(d.PageNumber - page) * d.PageHeight;
  ++d.PageNumber;
  for (const ImageCopy& source : pattern) {
    ImageCopy copy = CloneImage(*source);
    if (!copy) break;
    copy->Origin.y = int32_t(copy->Origin.y + shift);
    copy->Owner = &d;
    copy->Selected = 0;
    copy->NeedsRedraw = 1;
    copy->ImageNumber = NextImageNumber(d.Objects);
    frames.push_back(copy.get());
    ObjectAppend(d.Objects, copy.release());
  }
  return frames;
}

}  // namespace

bool IsEmptyFrame(const ImageObject& image) { return FileNameOf(image.ImagePath) == kEmptyFramePicture; }

ImageObject* ImageAt(LayoutDocument& d, LPoint point) {
  ImageObject* found = nullptr;
  for (LayoutObject* o : d.Objects) {
    ImageObject* image = AsImage(o);
    if (!image) continue;
    const bool inside = point.x >= o->Origin.x && point.x < int64_t(o->Origin.x) + o->Size.cx &&
                        point.y >= o->Origin.y && point.y < int64_t(o->Origin.y) + o->Size.cy;
    // Later objects are drawn over earlier ones.
    if (inside) found = image;
  }
  return found;
}

std::vector<ImageObject*> FramesToFill(LayoutDocument& d, ImageObject* target) {
  const bool targetTakes = target && ObjectInList(d.Objects, target) && (IsEmptyFrame(*target) || d.Free);
  std::vector<ImageObject*> order, before;
  if (targetTakes) order.push_back(target);
  // From the frame dropped on onwards, then round to those before it.
  bool passed = !targetTakes;
  for (LayoutObject* o : d.Objects) {
    if (o == target) {
      passed = true;
      continue;
    }
    ImageObject* image = AsImage(o);
    if (image && IsEmptyFrame(*image)) (passed ? order : before).push_back(image);
  }
  order.insert(order.end(), before.begin(), before.end());
  return order;
}

ImageObject* FillFrame(LayoutDocument& d, ImageObject& frame, const std::string& path, LayoutServices& services) {
  LayoutObject* previous = Before(d, &frame);
  // The old frame goes to the undo store, which may free it at once.
  const FrameShape shape{frame.Origin, frame.Size, frame.SizeRatio, frame.SizeImageOption};
  const bool wasEmpty = IsEmptyFrame(frame);
  WithinOneStep inStep(services);
  if (!ReplaceImageFile(d, frame, path, inStep)) return nullptr;
  ImageObject* image = AsImage(previous ? previous->Next : d.Objects.Head);
  if (!image) return nullptr;
  // A crop of the placeholder's pixels means nothing for the photograph.
  if (wasEmpty) {
    image->CropMode = kCropNone;
    image->CropArea = {};
  }
  // The frame's turn belonged to the picture it held: the photograph shows
  // the way the camera was held.
  const int16_t upright = ApplyOrientationCommand(0, AutoRotationFor(*image, kAutoRotationExif));
  if (image->RotateFlip != upright) {
    services.TurnPreview(*image, image->RotateFlip, upright);
    image->RotateFlip = upright;
  }
  FitIntoFrame(d, *image, shape);
  if (!d.Free) ArrangeLayout(d);
  return image;
}

FrameFill FillFrames(LayoutDocument& d, const std::vector<std::string>& files, ImageObject* target,
                     LayoutServices& services) {
  FrameFill fill;
  std::vector<ImageObject*> frames = FramesToFill(d, target);
  if (frames.empty() || files.empty()) return fill;
  int32_t patternPage = 0;
  const std::vector<ImageCopy> pattern = PagePattern(d, frames, patternPage);
  // A free layout may gain pages, which only a page step puts back.
  if (!services.RecordUndo(d, d.Free ? kUndoPage : kUndoReplaceImage)) return fill;
  fill.Recorded = true;
  UndoNameStep(d, kFillFramesName);

  size_t next = 0;
  for (size_t f = 0; next < files.size(); ++f) {
    if (f == frames.size()) {
      const std::vector<ImageObject*> added = AddPatternPage(d, pattern, patternPage);
      if (added.empty()) break;
      ++fill.PagesAdded;
      frames.insert(frames.end(), added.begin(), added.end());
    }
    // A file that does not read leaves the frame for the next one.
    while (next < files.size()) {
      if (FillFrame(d, *frames[f], files[next++], services)) {
        ++fill.Filled;
        break;
      }
      ++fill.Failed;
      fill.Unread.push_back(files[next - 1]);
    }
  }
  fill.NextFile = next;
  if (fill.Filled == 0) {
    // Nothing read: no step, no pages of empty frames.
    services.RestoreUndo(d);
    fill.Recorded = false;
    fill.PagesAdded = 0;
    return fill;
  }
  RecountSelection(d);
  d.Modified = 1;
  return fill;
}

}  // namespace tl
