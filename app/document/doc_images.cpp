// Bringing images into a layout: Get Image, files and folders dropped on
// the layout window (into a template's frames where it has them) or handed
// over by another program, and Replace Image.
#include <QCoreApplication>
#include <QEventLoop>

#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/app_prompts.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "imaging/import_extensions.h"
#include "layout/replace_image.h"
#include "layout/template_frames.h"
#include "render/frame_drop.h"
#include "render/image_add_loop.h"
#include "render/status_text.h"

namespace tl {
namespace {

// The add loop's progress on the status line; pending events are
// dispatched after each file, and Ctrl+. asks the loop to stop.
class StatusProgress final : public ImageAddProgress {
 public:
  StatusProgress(CGPDoc& document, CMainFrame* frame) : document_(document), frame_(frame) {}

  void FilesFound(int32_t total) override {
    total_ = total;
    if (frame_) frame_->ShowProgress(0, total);
  }
  void FileStarting(int32_t added, int32_t failed) override {
    // "Loading 59 / 240": the files started so far and the total.
    if (CGPView* view = document_.View()) view->Status().A = added - failed, view->Status().B = total_;
    document_.ShowStatus(kStatusLoading);
    if (frame_) frame_->ShowProgress(added - failed, total_);
  }
  bool Pump() override {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return frame_ && frame_->StopRequested();
  }

 private:
  CGPDoc& document_;
  CMainFrame* frame_;
  int32_t total_ = 0;
};

}  // namespace

void CGPDoc::RunAddLoop(const std::vector<std::string>& names) {
  CMainFrame* frame = app_.MainFrame();
  BusyScope busy(app_);
  if (frame) {
    frame->SetStopRequested(0);
    frame->Refresh();
  }
  StatusProgress progress(*this, frame);
  const ImageAddCounts counts = AddImageFiles(*layout_, names, progress, 0, app_.Preferences().rawJpegPairs);
  if (frame) frame->ShowProgress(0, 0);
  if (CGPView* view = View()) {
    view->Status().A = counts.Added;
    view->Status().B = counts.Failed;
    view->PageCountChanged();
  }
  // A later drop or Get Image is a step of its own.
  UndoCloseSeries(*layout_);
  UpdateAllViews();
  if (counts.Failed < 0) ShowStatus(kStatusFailures);
}

bool CGPDoc::AddImages(const std::vector<std::string>& names, std::optional<LPoint> dropPoint) {
  if (!layout_) return false;
  if (Busy()) {
    ErrorBeep();
    return false;
  }
  UndoCloseSeries(*layout_);
  if (!AddIntoFrames(names, dropPoint)) RunAddLoop(names);
  return true;
}

bool CGPDoc::AddIntoFrames(const std::vector<std::string>& names, std::optional<LPoint> dropPoint) {
  ImageObject* target = dropPoint ? ImageAt(*layout_, *dropPoint) : nullptr;
  if (FramesToFill(*layout_, target).empty()) return false;
  CMainFrame* frame = app_.MainFrame();
  BusyScope busy(app_);
  StatusProgress progress(*this, frame);
  const FrameDropResult result = AddImagesToFrames(*layout_, names, target, services_->Import(), progress,
                                                   app_.Preferences().rawJpegPairs);
  if (frame) frame->ShowProgress(0, 0);
  const int32_t failed = result.Added.Failed - result.Fill.Failed;
  if (CGPView* view = View()) {
    view->Status().A = result.Fill.Filled + result.Added.Added;
    view->Status().B = failed;
    view->PageCountChanged();
  }
  // A later drop is a step of its own.
  UndoCloseSeries(*layout_);
  UpdateAllViews();
  if (failed < 0) ShowStatus(kStatusFailures);
  return true;
}

void CGPDoc::GetImage() {
  if (!layout_) return;
  if (Busy()) {
    ErrorBeep();
    return;
  }
  UndoCloseSeries(*layout_);
  // Busy from the dialog on: nothing may close the layout under it.
  BusyScope busy(app_);
  const std::vector<std::string> names = app_.Prompts().ImageFiles(frame_.data(), QuickTimeAvailable());
  if (names.empty()) return;
  if (CGPView* view = View()) view->Status().A = view->Status().B = 0;
  if (!UndoRecord(*layout_, kUndoGetImages)) return;
  const int before = ObjectCount(layout_->Objects);
  RunAddLoop(names);
  // Nothing came in: no step to undo.
  if (ObjectCount(layout_->Objects) == before) UndoDropLatest(*layout_);
  // Quick print needs something new to print.
  if (app_.Preferences().quickPrint && !layout_->Free && ObjectCount(layout_->Objects) > before) QuickPrintImported();
}

void CGPDoc::ReplaceImage() {
  if (!layout_) return;
  if (Busy()) {
    ErrorBeep();
    return;
  }
  // The replacements of this command make one step of their own.
  UndoCloseSeries(*layout_);
  BusyScope busy(app_);
  const std::string path = app_.Prompts().ReplacementImage(frame_.data(), QuickTimeAvailable());
  if (path.empty()) return;
  ReplaceSelectedImages(*layout_, path, services_->Import());
  UndoCloseSeries(*layout_);
  UpdateAllViews();
}

}  // namespace tl
