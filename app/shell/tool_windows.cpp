/*
 * Keeps three floating tool windows (image information, image preview and direct print) parented
 * to the main frame and in step with the active document's current image. Each window's shown
 * state lives in the preferences, so OpenStored can reopen what was open, and the toggle commands
 * registered at the end read the same flags for their text and check mark. Document manager
 * changes rewire a Changed connection on each document, and both lead to Follow. A window the user
 * closes emits Closed, which runs the same hide path as the command and then refreshes the menus.
 */
#include "app/shell/tool_windows.h"

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/windows/direct_print_wnd.h"
#include "app/windows/image_info_wnd.h"
#include "app/windows/image_preview_wnd.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

// Menu text ids in show/hide pairs; each command's TextId picks one by the stored shown flag.
constexpr int kShowInformationText = 10607, kHideInformationText = 10608;
constexpr int kShowPreviewText = 10609, kHidePreviewText = 10610;
constexpr int kShowDirectPrintText = 40806, kHideDirectPrintText = 40807;

// Closes a window that may be the one asking (from its own close event):
// it goes once the event is done.
template <typename Window>
void Dismiss(QPointer<Window>& window) {
  // The pointer is cleared before hiding, so any call that comes back in meanwhile finds no
  // window; deleteLater keeps the object alive until the event loop regains control, which a
  // window asking from inside its own close event needs.
  if (Window* w = window.data()) {
    window = nullptr;
    w->hide();
    w->deleteLater();
  }
}

}  // namespace

CToolWindows::CToolWindows(CTessalineApp& app) : app_(app) {
  // The document set changed: each document gets its Changed connection and the windows take the
  // new active document's image.
  connect(&app.Documents(), &CGPDocManager::DocumentsChanged, this, [this] {
    WatchDocuments();
    Follow();
  });
  connect(&app, &CTessalineApp::ImagePreviewRequested, this, &CToolWindows::PreviewRequested);
}

// The QPointers are null for windows already deleted, and deleting null does nothing.
CToolWindows::~CToolWindows() {
  delete information_.data();
  delete preview_.data();
  delete directPrint_.data();
}

CImageInfoWnd* CToolWindows::Information() const { return information_; }
CImagePreviewWnd* CToolWindows::Preview() const { return preview_; }
CDirectPrintWnd* CToolWindows::DirectPrint() const { return directPrint_; }

// Runs on every documents change; UniqueConnection keeps documents already watched from gaining a
// second connection that would call Follow twice.
void CToolWindows::WatchDocuments() {
  for (CGPDoc* document : app_.Documents().Documents())
    connect(document, &CGPDoc::Changed, this, &CToolWindows::Follow, Qt::UniqueConnection);
}

void CToolWindows::UpdateMenus() {
  if (CMainFrame* frame = app_.MainFrame()) frame->Actions().Update();
}

// Null when there is no active document, it has no layout, or the layout has no current image.
const ImageObject* CToolWindows::CurrentImage() const {
  const CGPDoc* document = app_.Documents().Active();
  const LayoutDocument* layout = document ? document->Layout() : nullptr;
  return layout ? layout->CurrentImage : nullptr;
}

// Passes the image, possibly null, only to windows that are open.
void CToolWindows::Follow() {
  const ImageObject* image = CurrentImage();
  if (information_) information_->ShowImageInformation(image);
  if (preview_) preview_->Follow(image);
}

// Changes in a background document leave the windows alone.
void CToolWindows::CurrentImageChanged(CGPDoc& document) {
  if (&document == app_.Documents().Active()) Follow();
}

// The flag is stored first, so it records the request even when no window can be made yet for lack
// of a main frame; OpenStored acts on it later.
void CToolWindows::ShowInformation(bool shown) {
  PreferenceRecord& p = app_.Preferences();
  p.infoShow = shown ? 1 : 0;
  if (!shown) {
    Dismiss(information_);
    return;
  }
  // A second show while the window exists does nothing.
  if (information_ || !app_.MainFrame()) return;
  information_ = new CImageInfoWnd(app_.MainFrame(), p.infoOrigin);
  connect(information_, &CImageInfoWnd::Closed, this, [this] {
    ShowInformation(false);
    UpdateMenus();
  });
  information_->show();
  // Filled right after showing, since no Follow has reached a new window yet.
  information_->ShowImageInformation(CurrentImage());
}

// Same pattern as ShowInformation, keeping the preview's position and size in the scope
// preferences.
void CToolWindows::ShowPreview(bool shown) {
  PreferenceRecord& p = app_.Preferences();
  p.scopeShow = shown ? 1 : 0;
  if (!shown) {
    Dismiss(preview_);
    return;
  }
  if (preview_ || !app_.MainFrame()) return;
  preview_ = new CImagePreviewWnd(app_.MainFrame(), p.scopeOrigin, p.scopeSize);
  connect(preview_, &CImagePreviewWnd::Closed, this, [this] {
    ShowPreview(false);
    UpdateMenus();
  });
  preview_->show();
  preview_->Follow(CurrentImage());
}

void CToolWindows::ShowDirectPrint(bool shown) {
  PreferenceRecord& p = app_.Preferences();
  p.directPrintShow = shown ? 1 : 0;
  if (!shown) {
    // A print under way stops after its page; the window goes once it has.
    if (directPrint_) directPrint_->Close();
    // Clearing the pointer at once lets a later show make a fresh window while the old one
    // finishes.
    directPrint_ = nullptr;
    return;
  }
  if (directPrint_ || !app_.MainFrame()) return;
  directPrint_ = new CDirectPrintWnd(app_.MainFrame(), app_, p.directPrintPos);
  connect(directPrint_, &CDirectPrintWnd::Closed, this, [this] {
    ShowDirectPrint(false);
    UpdateMenus();
  });
  directPrint_->show();
}

// Each Show*(true) writes its flag back as 1; without a main frame nothing opens and the flags
// stay as stored.
void CToolWindows::OpenStored() {
  const PreferenceRecord& p = app_.Preferences();
  if (p.infoShow) ShowInformation(true);
  if (p.scopeShow) ShowPreview(true);
  if (p.directPrintShow) ShowDirectPrint(true);
}

// The Return key asks with false, which raises and refreshes an open preview but opens none; a
// double click on a sole selected image asks with true.
void CToolWindows::PreviewRequested(bool createIfClosed) {
  if (!preview_) {
    if (createIfClosed) ShowPreview(true);
    UpdateMenus();
    return;
  }
  preview_->raise();
  preview_->Follow(CurrentImage());
}

void CToolWindows::DirectPrintersChanged() {
  if (directPrint_) directPrint_->SetPrinters(app_.Preferences().directPrintPrinter);
}

// Each Run passes the negated flag, so the command toggles; only the information command reports a
// check state. The lambdas capture the preferences by reference and so read the current flags each
// time.
void CTessalineApp::RegisterToolWindowCommands() {
  CommandHandlerMap& commands = router_.ApplicationHandlers();
  const PreferenceRecord& p = preferences_;

  CommandHandler information;
  information.Run = [this] { ToolWindows().ShowInformation(!preferences_.infoShow); };
  information.Checked = [&p] { return p.infoShow != 0; };
  information.TextId = [&p] { return p.infoShow ? kHideInformationText : kShowInformationText; };
  commands.Add(kCmdShowImageInformation, information);

  CommandHandler preview;
  preview.Run = [this] { ToolWindows().ShowPreview(!preferences_.scopeShow); };
  preview.TextId = [&p] { return p.scopeShow ? kHidePreviewText : kShowPreviewText; };
  commands.Add(kCmdShowImagePreview, preview);

  CommandHandler directPrint;
  directPrint.Run = [this] { ToolWindows().ShowDirectPrint(!preferences_.directPrintShow); };
  directPrint.TextId = [&p] { return p.directPrintShow ? kHideDirectPrintText : kShowDirectPrintText; };
  commands.Add(kCmdShowDirectPrint, directPrint);
}

}  // namespace tl
