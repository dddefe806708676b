/*
 * Replaces one image object of a layout document with a new object read from a file, keeping the
 * old object's texts, colour settings, frame, crop and sizing rule. ReplaceImageFile builds the
 * new object from the document's default image settings and inserts it before the old one. It then
 * reads the file's header, copies the settings across, sizes the box and builds the preview. If
 * any of these steps fails, the new object is freed and the old one stays where it was. On success
 * the old object is unlinked and handed to the undo store. ReplaceSelectedImages repeats this for
 * every selected image with the same file.
 */
#include "layout/replace_image.h"

#include <algorithm>

#include "document/selection.h"
#include "document/undo_store.h"
#include "document/view_link.h"
#include "layout/arrange.h"
#include "layout/image_geometry.h"

namespace tl {
namespace {

constexpr int16_t kChangeReplaceImage = kUndoReplaceImage;
// The ColorSpace code of RGB pictures ("RGB ").
constexpr uint32_t kRgbSpace = uint32_t('R') << 24 | uint32_t('G') << 16 | uint32_t('B') << 8 | uint32_t(' ');

// Copies the label items rather than a finished label: ReplaceImageFile calls ComposeLabel only
// after this copy, so the label is built for the new picture.
void TakeTextSettings(ImageObject& to, const ImageObject& from) {
  to.LabelItems = from.LabelItems;
  to.LabelLocation = from.LabelLocation;
  to.LabelUpsideDown = from.LabelUpsideDown;
  to.LabelAlign = from.LabelAlign;
  to.LabelFontName = from.LabelFontName;
  to.LabelFontSize = from.LabelFontSize;
  to.LabelAutoSize = from.LabelAutoSize;
  to.LabelFontColor = from.LabelFontColor;
  to.CaptionAlign = from.CaptionAlign;
  to.CaptionLocation = from.CaptionLocation;
  to.CaptionUpsideDown = from.CaptionUpsideDown;
  to.CaptionString = from.CaptionString;
  to.CaptionFontName = from.CaptionFontName;
  to.CaptionFontSize = from.CaptionFontSize;
  to.CaptionAutoSize = from.CaptionAutoSize;
  to.CaptionFontColor = from.CaptionFontColor;
}

// Tuning and simulation settings always carry over. By the time ReplaceImageFile calls this, the
// new object has been through ReadImageHeader, so the colour-space test below compares the new
// picture with the old one.
void TakeColorSettings(ImageObject& to, const ImageObject& from) {
  to.ColorTune = from.ColorTune;
  to.ColorTuneMode = from.ColorTuneMode;
  to.ImageSimMethod = from.ImageSimMethod;
  to.SimProfileState = from.SimProfileState;
  to.ImageSimProfile = from.ImageSimProfile;
  to.ImageSimIntent = from.ImageSimIntent;
  // Source profiles and capture matching only carry over between
  // pictures of the same colour space.
  if (to.ColorSpace != from.ColorSpace || from.ColorSpace != kRgbSpace) return;
  to.ImageSrcUseEmbedProfile = from.ImageSrcUseEmbedProfile;
  to.SrcProfileState = from.SrcProfileState;
  to.ImageSrcProfile = from.ImageSrcProfile;
  to.ImageSrcIntent = from.ImageSrcIntent;
  to.ImageSrcManagementMode = from.ImageSrcManagementMode;
}

// `free` is true for a free layout. Only there does the old position carry over; otherwise
// ReplaceImageFile runs ArrangeLayout, which places the object.
void TakeShapeSettings(ImageObject& to, const ImageObject& from, bool free) {
  to.FrameSetting = from.FrameSetting;
  to.FrameRect = from.FrameRect;
  to.FrameColor = from.FrameColor;
  to.FrameColorValid = from.FrameColorValid;
  to.FrameRotation = from.FrameRotation;
  to.CropArea = from.CropArea;
  to.CropMode = from.CropMode;
  to.CropFrameColor = from.CropFrameColor;
  to.CropFixedRatio = from.CropFixedRatio;
  to.CropDialogUnit = from.CropDialogUnit;
  to.CropDialogResolution = from.CropDialogResolution;
  to.CropDialogState = from.CropDialogState;
  to.CropDialogSize = from.CropDialogSize;
  to.RotateFlip = from.RotateFlip;
  to.FrameRotate = from.FrameRotate;
  to.SizeMethod = from.SizeMethod;
  to.SizeRelative = from.SizeRelative;
  if (free) to.Origin = from.Origin;
}

// The new box: a given size fits the new picture into a square of the old
// box's longer side; a relative size follows the new picture.
bool SizeReplacement(ImageObject& image, const ImageObject& old) {
  LSize box;
  // Example: an old box of 400 x 300 gives side 400, so a fixed-size picture is fitted into 400 x
  // 400. If ImageBoxSize fails, nothing is changed here and the caller frees the new object.
  const int32_t side = std::max(old.Size.cx, old.Size.cy);
  const bool sized = image.SizeMethod == kSizeFixed ? ImageBoxSize(image, side, side, box)
                                                    : ImageBoxSize(image, 0, 0, box);
  if (!sized) return false;
  image.SizeAbsolute = box;
  image.Size = box;
  UpdateEffectiveImageOption(image);
  return true;
}

}  // namespace

bool ReplaceImageFile(LayoutDocument& d, ImageObject& old, const std::string& path, LayoutServices& services) {
  // The old object must still be in the document's list: it is the insertion point, and it is
  // unlinked at the end.
  if (!d.DefaultImageSettings || !ObjectInList(d.Objects, &old)) return false;
  // The undo step is taken before anything in the document changes.
  if (!services.RecordUndo(d, kChangeReplaceImage)) return false;
  ImageObject* image = ImageObjectNew(d.DefaultImageSettings, nullptr);
  if (!image) return false;
  image->Owner = &d;
  image->ObjectRole = kRoleListMember;
  image->Selected = 0;
  image->ImageNumber = old.ImageNumber;
  // Inserting before the old object lets the replacement take its place in list order once the old
  // object is unlinked; it also takes over the old image number above.
  ObjectInsertBefore(d.Objects, &old, image);
  if (!services.ReadImageHeader(*image, path)) {
    ObjectFree(image, &d.Objects);
    return false;
  }
  // The settings are copied after the header read, so the new object's own values from the file
  // are in place first.
  TakeTextSettings(*image, old);
  TakeColorSettings(*image, old);
  TakeShapeSettings(*image, old, d.Free != 0);
  if (!SizeReplacement(*image, old)) {
    ObjectFree(image, &d.Objects);
    return false;
  }
  services.ComposeLabel(*image);
  if (!services.BuildPreview(*image)) {
    // Without a picture to show the old image stays.
    ObjectFree(image, &d.Objects);
    return false;
  }
  // The old object is unlinked only after every step that can fail has succeeded. It is then kept
  // for undo rather than freed, and CurrentImage is moved off it so that it does not point at an
  // object outside the list.
  ObjectUnlink(d.Objects, &old);
  UndoKeepRemoved(d, old);
  if (d.CurrentImage == &old) d.CurrentImage = image;
  // The new object starts unselected, so the selection count can change even though nothing else
  // is selected or cleared.
  RecountSelection(d);
  d.Modified = 1;
  image->NeedsRedraw = 1;
  // In an arranged layout the new box size may differ from the old one, so the labels are rebuilt
  // and the layout is arranged again.
  if (!d.Free) {
    services.RebuildLabels(d);
    ArrangeLayout(d);
  }
  if (d.View) d.View->Invalidate();
  return true;
}

// Each pass through the loop either replaces a selected image with an unselected one or clears the
// selection of a failed one. The number of selected images therefore drops by one per pass, and
// the loop ends. Example: with three images selected and the second failing, the function returns
// 2, and the second image is left unselected.
int ReplaceSelectedImages(LayoutDocument& d, const std::string& path, LayoutServices& services) {
  int replaced = 0;
  // Each replacement changes the list; the walk starts again from its head
  // and finds the next image still selected (replacements are not).
  for (bool found = true; found;) {
    found = false;
    for (LayoutObject* o : d.Objects) {
      ImageObject* image = AsImage(o);
      if (!image || !image->Selected) continue;
      found = true;
      if (ReplaceImageFile(d, *image, path, services)) ++replaced;
      else image->Selected = 0;  // not tried again
      break;
    }
  }
  // Failed images were deselected directly, without a recount, so the count is brought up to date
  // here.
  RecountSelection(d);
  return replaced;
}

}  // namespace tl
