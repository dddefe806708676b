/*
 * Keeps the open layout documents, owned in documents_, with their child windows. New and Open
 * load a document inside a BusyScope, then Show gives it a new child frame in the main frame.
 * CloseOthers then asks the other loaded layouts to close, so normally one layout stays open.
 * Opening a file that is already shown reads it again into that window after a question, and
 * closing checks for unsaved changes and deletes the document only once the current event is done.
 */
#include "app/document/doc_manager.h"

#include <QApplication>
#include <QMdiArea>
#include <algorithm>
#include <filesystem>

#include "app/document/gp_doc.h"
#include "app/shell/app_prompts.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "document/message_box.h"
#include "persistence/layout_paths.h"
#include "render/layout_io.h"

namespace tl {
namespace {

constexpr int kFailedToOpen = 10417;        // "Failed to open file."
constexpr int kDiscardQuestion = 10421;     // "Discard the current layout?"

// weakly_canonical also accepts paths whose tail does not exist; on any filesystem error the path
// comes back unchanged, so callers always get a string to compare.
std::string LongPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : full.string();
}

}  // namespace

CGPDocManager::CGPDocManager(CTessalineApp& app) : app_(app) {}

CGPDocManager::~CGPDocManager() = default;

std::vector<CGPDoc*> CGPDocManager::Documents() const {
  std::vector<CGPDoc*> list;
  for (const auto& d : documents_) list.push_back(d.get());
  return list;
}

CGPDoc* CGPDocManager::Active() const {
  CMainFrame* frame = app_.MainFrame();
  // Without a main frame, the document shown last counts as active.
  if (!frame) return documents_.empty() ? nullptr : documents_.back().get();
  CChildFrame* child = frame->ActiveChild();
  return child ? &child->Document() : nullptr;
}

CGPDoc* CGPDocManager::FindByPath(const std::string& path) const {
  for (const auto& d : documents_)
    if (d->Layout() && !d->IsUntitled() && SameFilePath(d->Layout()->DocumentPath, path)) return d.get();
  return nullptr;
}

CGPDoc* CGPDocManager::Show(std::unique_ptr<CGPDoc> document) {
  CGPDoc* shown = document.get();
  documents_.push_back(std::move(document));
  CChildFrame* child = new CChildFrame(*shown);
  shown->SetFrame(child);
  if (CMainFrame* frame = app_.MainFrame()) frame->AddChild(child);
  shown->UpdateAllViews();
  emit DocumentsChanged();
  return shown;
}

CGPDoc* CGPDocManager::NewDocument(const std::string& offeredTemplate) {
  if (app_.DocumentBusy()) {
    ErrorBeep();
    return nullptr;
  }
  // Untitled layouts count from 1 again once no layout window is open.
  CGPDoc* active = Active();
  // Covers both no document at all and a document whose layout never loaded.
  if (!active || !active->Layout()) app_.UntitledCounter() = 0;

  std::unique_ptr<CGPDoc> made;
  {
    BusyScope busy(app_);
    std::string templatePath = offeredTemplate;
    QWidget* parent = app_.MainFrame();
    if (app_.Prompts().ChooseTemplate(parent, templatePath)) {
      auto document = std::make_unique<CGPDoc>(app_);
      // The number is proposed before the counter rises, and the counter rises only on success:
      // with a counter of 2 the layout is Untitled-3 and the counter becomes 3, while a failed
      // template leaves it at 2.
      if (document->MakeFromTemplate(templatePath, app_.UntitledCounter() + 1)) {
        ++app_.UntitledCounter();
        made = std::move(document);
      }
    }
  }
  CGPDoc* shown = made ? Show(std::move(made)) : nullptr;
  // This also runs when nothing was made: with a null keep and an empty keepPath, every loaded
  // layout is asked to close.
  CloseOthers(shown, {});
  return shown;
}

void CGPDocManager::CloseOthers(CGPDoc* keep, const std::string& keepPath) {
  // Iterates over a copy from Documents(), because CloseDocument erases from documents_ during the
  // loop.
  for (CGPDoc* d : Documents()) {
    if (d == keep || !d->Layout()) continue;
    // A titled layout of the file being opened survives, so OpenFile can then reload it in place.
    if (!keepPath.empty() && !d->IsUntitled() && SameFilePath(d->Layout()->DocumentPath, keepPath)) continue;
    CloseDocument(d);
  }
}

bool CGPDocManager::ReloadAfterAsking(CGPDoc& document, const std::string& path) {
  if (ShowMessage(kDiscardQuestion, MessageIcon::Exclamation, MessageButtons::OkCancel, MessageAnswer::Cancel) !=
      MessageAnswer::Ok)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DocumentPtr layout = LoadRenderedLayoutFile(path, document.ReadOptions());
  // The cursor is restored before the null check, so a file that fails to read does not leave the
  // wait cursor on.
  QApplication::restoreOverrideCursor();
  if (!layout) return false;
  layout->DocumentPath = LongPath(path);
  document.ReplaceLayout(std::move(layout));
  return true;
}

bool CGPDocManager::OpenFile(const std::string& requested) {
  const std::string path = LongPath(requested);
  if (app_.DocumentBusy()) {
    ErrorBeep();
    return false;
  }
  // A file that is no layout leaves the open layout alone.
  if (!IsLayoutFileName(path)) {
    ShowMessage(kFailedToOpen, MessageIcon::Stop);
    return false;
  }
  CloseOthers(nullptr, path);
  // After CloseOthers only a layout of this same path can match, and it is reread instead of
  // getting a second window.
  if (CGPDoc* shown = FindByPath(path)) {
    BusyScope busy(app_);
    return ReloadAfterAsking(*shown, path);
  }
  std::unique_ptr<CGPDoc> document;
  {
    BusyScope busy(app_);
    document = std::make_unique<CGPDoc>(app_);
    if (!document->ReadLayout(path)) return false;
  }
  Show(std::move(document));
  return true;
}

bool CGPDocManager::CloseDocument(CGPDoc* document) {
  const auto it = std::find_if(documents_.begin(), documents_.end(),
                               [document](const auto& d) { return d.get() == document; });
  if (it == documents_.end()) return true;
  if (app_.DocumentBusy()) {
    ErrorBeep();
    return false;
  }
  // A refused or cancelled save keeps the document in the list and stops CloseAll.
  if (!document->SaveModified()) return false;
  // The document and its window go once the current event is done: a
  // command of the document may be what closes it.
  std::unique_ptr<CGPDoc> closing = std::move(*it);
  documents_.erase(it);
  closing->Detach();
  // Ownership passes to Qt's deferred deletion; Detach has already unhooked the layout's view and
  // hidden the window.
  closing.release()->deleteLater();
  emit DocumentsChanged();
  return true;
}

bool CGPDocManager::CloseAll() {
  for (CGPDoc* d : Documents())
    if (!CloseDocument(d)) return false;
  return true;
}

void CGPDocManager::RedrawAll() {
  for (const auto& d : documents_) d->UpdateAllViews();
}

}  // namespace tl
