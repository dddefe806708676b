/*
 * Default behaviour for LayoutServices. The undo calls forward to the document's undo store.
 * Header reading fails, preview building succeeds without work, and turning and labelling do
 * nothing. RebuildLabels calls the virtual ComposeLabel, so a derived class that overrides only
 * ComposeLabel still relabels every image.
 */
#include "layout/layout_services.h"

#include "document/layout_document.h"
#include "layout/edit_services.h"

namespace tl {

bool LayoutServices::RecordUndo(LayoutDocument& document, int16_t changeCode) {
  return UndoRecord(document, changeCode);
}
void LayoutServices::SetUndoChangeCode(LayoutDocument& document, int16_t changeCode) {
  UndoSetChangeCode(document, changeCode);
}
void LayoutServices::RestoreUndo(LayoutDocument& document) {
  // UndoAbandon takes edit services, so this object is wrapped in a LayoutEditServices for the
  // call.
  LayoutEditServices edit(*this);
  UndoAbandon(document, edit);
}
int16_t LayoutServices::UndoChangeCode(const LayoutDocument& document) { return tl::UndoChangeCode(document); }

// Without a reader nothing can be learnt from a file.
bool LayoutServices::ReadImageHeader(ImageObject&, const std::string&) { return false; }
bool LayoutServices::BuildPreview(ImageObject&) { return true; }
void LayoutServices::TurnPreview(ImageObject&, int16_t, int16_t) {}

void LayoutServices::ComposeLabel(ImageObject&) {}

void LayoutServices::RebuildLabels(LayoutDocument& document) {
  for (LayoutObject* o : document.Objects)
    if (ImageObject* image = AsImage(o)) ComposeLabel(*image);
}

LayoutServices& NoLayoutServices() {
  // A function-local static, built once on the first call and shared by every caller after that.
  static LayoutServices defaults;
  return defaults;
}

}  // namespace tl
