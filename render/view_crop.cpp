/*
 * Applies layout view gestures to the crop of a selected image's picture in its frame. A drag
 * applies the pointer's whole movement since the start to the crop saved in ViewDrag; wheel steps
 * zoom the current crop about the pointer and share one undo step while WheelCropRun shows they
 * continue a run.
 */
#include "render/view_crop.h"

#include <cmath>
#include <cstdlib>

#include "document/undo_store.h"
#include "layout/crop_in_frame.h"
#include "layout/image_geometry.h"
#include "render/view_hit_test.h"

namespace tl {
namespace {

// Whether a wheel step continues `run`: the same image, soon after and
// near the last step, with nothing recorded in between.
bool ContinuesRun(const WheelCropRun& run, const LayoutDocument& d, const ImageObject& image, QPoint point,
                  int64_t timeMs) {
  // A serial of 0 means no run yet; another open serial means something was recorded since the run
  // began.
  if (run.Image != &image || run.Serial == 0 || run.Serial != UndoOpenSerial(d)) return false;
  if (timeMs < run.LastMs || timeMs - run.LastMs >= kWheelRunPauseMs) return false;
  // Reach is measured from the run's first point, which later steps never move: from (100,100), a
  // step at (108,95) continues, one at (109,100) starts anew.
  return std::abs(point.x() - run.At.x()) <= kWheelRunReach && std::abs(point.y() - run.At.y()) <= kWheelRunReach;
}

}  // namespace

ImageObject* FrameCropTarget(const ViewGeometry& g, QPoint point) {
  const ViewHit hit = HitTest(g, point);
  ImageObject* image = AsImage(hit.object);
  return image && image->Selected ? image : nullptr;
}

bool BeginCropDrag(ViewDrag& drag, ImageObject& image, QPoint point) {
  drag = {};
  if (!image.Selected || !FrameCropOf(image, drag.CropFrom)) return false;
  drag.Kind = DragKind::Crop;
  drag.Grabbed = &image;
  drag.Code = kHitBody;
  drag.Start = drag.Limited = point;
  DragOrigin origin;
  origin.Object = &image;
  origin.Origin = image.Origin;
  origin.Size = image.Size;
  drag.Objects.push_back(origin);
  return true;
}

void CropDragStep(ViewDrag& drag, const ViewGeometry& g, QPoint point) {
  ImageObject* image = AsImage(drag.Grabbed);
  if (!image) return;
  // Moved from the crop saved at the start, not the last one, so rounding never adds up over the
  // steps.
  SetFrameCrop(*image, MovedFrameCrop(drag.CropFrom, g.DeltaToLayout(point - drag.Start)));
  drag.Limited = point;
}

bool WheelCrop(WheelCropRun& run, const ViewGeometry& g, ImageObject& image, QPoint point, int angle, int64_t timeMs,
               LayoutServices& labels) {
  LayoutDocument& d = g.Document();
  FrameCrop now;
  if (angle == 0 || !FrameCropOf(image, now)) return false;
  // The factor is 1.1 to the power angle/120: one notch forward zooms by 1.1, one notch back by
  // about 0.909.
  const LRect kept = ZoomedFrameCrop(now, g.ToLayout(point), std::pow(kWheelCropZoomPerNotch, double(angle) / kWheelNotch));
  if (image.CropMode == kCropCut && kept == ShownKeptRect(image)) return false;
  if (!ContinuesRun(run, d, image, point, timeMs)) {
    run = {};
    // On failure the run stays cleared, so the next step tries the snapshot again.
    if (!UndoRecord(d, kUndoImageGeometry)) return false;
    UndoNameStep(d, kUndoNameZoomPictureInFrame);
    run.Image = &image;
    run.At = point;
    run.Serial = UndoOpenSerial(d);
  }
  run.LastMs = timeMs;
  SetFrameCrop(image, kept);
  labels.ComposeLabel(image);
  d.Modified = 1;
  return true;
}

bool FitCropInFrame(LayoutDocument& d, ImageObject& image, EditServices& services) {
  if (image.CropMode == kCropNone || !UndoRecord(d, kUndoImageGeometry)) return false;
  UndoNameStep(d, kUndoNameFitPictureInFrame);
  FitWholePicture(image);
  services.RebuildLabels(d);
  services.Arrange(d);
  d.Modified = 1;
  return true;
}

}  // namespace tl
