// Cropping in the frame from the layout view: the picture of a selected
// image is dragged inside its frame (a drag of kind Crop, run by
// view_drag's steps, so Escape, the right button and the repaint work as
// for any drag), zoomed about the pointer by the wheel, and fitted whole
// again by a double click. Each gesture is one undo step; a run of wheel
// steps on one image at one spot is one step too.
#pragma once

#include <QPoint>
#include <cstdint>

#include "document/edit_services.h"
#include "document/layout_document.h"
#include "layout/layout_services.h"
#include "render/view_drag.h"
#include "render/view_geometry.h"

namespace tl {

// What the Edit menu calls the gestures' steps (string ids).
constexpr int32_t kUndoNameMovePictureInFrame = 41400;
constexpr int32_t kUndoNameZoomPictureInFrame = 41401;
constexpr int32_t kUndoNameFitPictureInFrame = 41402;

// One wheel notch (120 units of the wheel's angle) zooms the picture by this.
constexpr double kWheelCropZoomPerNotch = 1.1;
constexpr int kWheelNotch = 120;
// Wheel steps closer together in time and place than this are one run.
constexpr int64_t kWheelRunPauseMs = 1500;
constexpr int kWheelRunReach = 8;  // device pixels

// The image a crop gesture at `point` works on: the topmost image whose
// body lies under the point, when it is selected; null otherwise.
ImageObject* FrameCropTarget(const ViewGeometry& geometry, QPoint point);

// Starts dragging `image`'s picture in its frame from `point`. False when
// the image has no picture or its frame no room.
bool BeginCropDrag(ViewDrag& drag, ImageObject& image, QPoint point);
// The pointer moved: the crop follows the whole movement since the start.
void CropDragStep(ViewDrag& drag, const ViewGeometry& geometry, QPoint point);

// The wheel steps of one run.
struct WheelCropRun {
  const ImageObject* Image = nullptr;
  QPoint At;
  int64_t LastMs = 0;
  uint64_t Serial = 0;  // the undo step the run changes under
};

// A wheel step of `angle` units (forward: the picture larger) at `point`
// over `image` at `timeMs`. The first step of a run takes the undo
// snapshot; false when it fails or nothing changes.
bool WheelCrop(WheelCropRun& run, const ViewGeometry& geometry, ImageObject& image, QPoint point, int angle,
               int64_t timeMs, LayoutServices& labels);

// The double click: the whole picture in the frame again. False when the
// image had no crop or the snapshot fails.
bool FitCropInFrame(LayoutDocument& document, ImageObject& image, EditServices& services);

}  // namespace tl
