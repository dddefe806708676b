/*
 * Registers the crop-in-frame commands with the frame handlers; both act on the view found through
 * main frame, active child and its view, and only when that view's document has a layout. "Crop in
 * Frame" flips the view's mode and shows it as checked; "Same Crop for All Copies" is enabled only
 * when SameCropPossible allows it for the layout.
 */
#include "app/view/crop_commands.h"

#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "document/message_box.h"
#include "layout/crop_in_frame.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

CGPView* ActiveView(CTessalineApp& app) {
  CMainFrame* frame = app.MainFrame();
  CChildFrame* child = frame ? frame->ActiveChild() : nullptr;
  CGPView* view = child ? child->View() : nullptr;
  return view && view->Document().Layout() ? view : nullptr;
}

// Beeps instead of acting while the document is busy, and refreshes views only when
// ApplySameCropToCopies reports a change.
void SameCropForAllCopies(CTessalineApp& app) {
  CGPView* view = ActiveView(app);
  if (!view) return;
  if (app.DocumentBusy()) {
    ErrorBeep();
    return;
  }
  CGPDoc& document = view->Document();
  if (ApplySameCropToCopies(*document.Layout(), document.Services().Import())) document.UpdateAllViews();
}

}  // namespace

void RegisterCropCommands(CTessalineApp& app) {
  CommandHandlerMap& handlers = app.Router().FrameHandlers();

  CommandHandler tool;
  tool.Run = [&app] {
    if (CGPView* view = ActiveView(app)) view->SetCropInFrame(!view->CropInFrame());
  };
  // With no active layout view the tool is disabled and unchecked.
  tool.Enabled = [&app] { return ActiveView(app) != nullptr; };
  tool.Checked = [&app] {
    const CGPView* view = ActiveView(app);
    return view && view->CropInFrame();
  };
  handlers.Add(kCmdCropInFrame, tool);

  // The second lambda is the enable test.
  handlers.Add(kCmdSameCropForAllCopies, [&app] { SameCropForAllCopies(app); },
               [&app] {
                 const CGPView* view = ActiveView(app);
                 return view && SameCropPossible(*view->Document().Layout());
               });
}

}  // namespace tl
