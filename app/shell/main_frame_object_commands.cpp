// The main frame's commands for the objects and decorations of the active
// layout: Insert and Edit Free Text, Insert and Edit Free Line, and
// Header/Footer; and Automatic Rotation of the application default layout
// while no layout is open.
#include <QDateTime>

#include "app/dialogs/auto_rotation_dlg.h"
#include "app/dialogs/free_line_dlg.h"
#include "app/dialogs/free_text_dlg.h"
#include "app/dialogs/header_footer_dlg.h"
#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "document/delete_selection.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "layout/auto_rotation_setting.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

// A new free text starts from the document's text style when it has one.
FreeTextObject NewFreeTextSeed(const LayoutDocument& d) {
  // A style counts only when its font size is positive and its font name is set. With size 0 or an
  // empty name, the seed keeps FreeTextObject's default style.
  FreeTextObject seed;
  if (d.DocumentTextStyle.FontSize > 0 && !d.DocumentTextStyle.FontName.empty()) seed.Style = d.DocumentTextStyle;
  return seed;
}

// Every accepted object dialog ends here. If the document still has a layout, PullCurrentPageBack
// is applied to it first, and then all views of the document are updated.
void AfterObjectChange(CGPDoc& doc) {
  if (LayoutDocument* d = doc.Layout()) PullCurrentPageBack(*d);
  doc.UpdateAllViews();
}

}  // namespace

void CMainFrame::RegisterObjectCommands() {
  // Each Add pairs a run function with an enabled predicate. The predicates test only the active
  // layout, not the busy state, so a command stays enabled during a long operation and beeps when
  // run.
  CommandHandlerMap& commands = app_.Router().FrameHandlers();
  // The active layout, when one is open and nothing long runs (else a beep).
  const auto editable = [this]() -> CGPDoc* {
    CChildFrame* child = ActiveChild();
    if (!child || !child->Document().Layout()) return nullptr;
    // The busy test comes after the layout test, so the beep sounds only when a layout is open.
    if (app_.DocumentBusy()) {
      ErrorBeep();
      return nullptr;
    }
    return &child->Document();
  };
  const auto hasLayout = [this] { return ActiveChild() && ActiveChild()->Document().Layout(); };

  commands.Add(kCmdInsertFreeText, [this, editable] {
    CGPDoc* doc = editable();
    if (!doc) return;
    LayoutDocument& d = *doc->Layout();
    // The dialog applies its values through this callback. The insert counts as done when
    // InsertFreeText returns an object. The callback holds `d` by reference, which is fine because
    // the dialog runs modally inside this scope.
    CFreeTextDlg dialog(app_.Prompts(), OpenFreeText(NewFreeTextSeed(d)), [doc, &d](const FreeTextValues& v, int& bad) {
      return InsertFreeText(d, v, bad, doc->Services().Import()) != nullptr;
    }, this);
    // A rejected dialog skips the view update.
    if (dialog.exec() == QDialog::Accepted) AfterObjectChange(*doc);
  }, hasLayout);

  commands.Add(kCmdEditFreeText, [this, editable] {
    CGPDoc* doc = editable();
    // Editing needs SoleSelectedFreeText to find an object. When there is no editable layout or no
    // such selection, the command returns without a message.
    FreeTextObject* text = doc ? SoleSelectedFreeText(*doc->Layout()) : nullptr;
    if (!text) return;
    LayoutDocument& d = *doc->Layout();
    CFreeTextDlg dialog(app_.Prompts(), OpenFreeText(*text), [doc, &d, text](const FreeTextValues& v, int& bad) {
      return EditFreeText(d, *text, v, bad, doc->Services().Import());
    }, this);
    if (dialog.exec() == QDialog::Accepted) AfterObjectChange(*doc);
  }, [this] { return ActiveChild() && ActiveChild()->Document().Layout() &&
                     SoleSelectedFreeText(*ActiveChild()->Document().Layout()); });

  commands.Add(kCmdInsertFreeLine, [this, editable] {
    CGPDoc* doc = editable();
    if (!doc) return;
    LayoutDocument& d = *doc->Layout();
    // A new line starts from a default FreeLineObject, shown in the document's display unit.
    FreeLineObject seed;
    CFreeLineDlg dialog(app_.Prompts(), OpenFreeLine(seed, d.DisplayUnit), [doc, &d](const FreeLineValues& v, int& bad) {
      return InsertFreeLine(d, v, bad, doc->Services().Import()) != nullptr;
    }, this);
    if (dialog.exec() == QDialog::Accepted) AfterObjectChange(*doc);
  }, hasLayout);

  commands.Add(kCmdEditFreeLine, [this, editable] {
    CGPDoc* doc = editable();
    FreeLineObject* line = doc ? SoleSelectedFreeLine(*doc->Layout()) : nullptr;
    if (!line) return;
    LayoutDocument& d = *doc->Layout();
    CFreeLineDlg dialog(app_.Prompts(), OpenFreeLine(*line, d.DisplayUnit), [doc, &d, line](const FreeLineValues& v, int& bad) {
      return EditFreeLine(d, *line, v, bad, doc->Services().Import());
    }, this);
    if (dialog.exec() == QDialog::Accepted) AfterObjectChange(*doc);
  }, [this] { return ActiveChild() && ActiveChild()->Document().Layout() &&
                     SoleSelectedFreeLine(*ActiveChild()->Document().Layout()); });

  commands.Add(kCmdHeaderFooter, [this, editable] {
    CGPDoc* doc = editable();
    if (!doc) return;
    LayoutDocument& d = *doc->Layout();
    // The undo record is taken before the dialog opens. If recording fails, no dialog is shown.
    if (!UndoRecord(d, kUndoHeaderFooter)) return;
    // The dialog gets today's date in UTC, not in local time.
    CHeaderFooterDlg dialog(app_.Prompts(), OpenHeaderFooter(d), QDateTime::currentDateTimeUtc().date(),
                            [&d](HeaderFooterValues& v, int& bad) { return ApplyHeaderFooter(v, d, bad); }, this);
    if (dialog.exec() != QDialog::Accepted) {
      // A cancelled dialog drops the record just taken, so no empty undo step is left behind.
      UndoDropLatest(d);
      return;
    }
    AfterObjectChange(*doc);
  }, hasLayout);

  // With no layout open, Automatic Rotation sets up the layouts to come.
  commands.Add(kCmdAutoRotation, [this] {
    // The dialog changes the preferences' application default document, not the active layout. Its
    // enabled predicate only checks that this default document exists.
    LayoutDocument* defaults = app_.Preferences().ApplicationDefaultDocument.get();
    if (!defaults) return;
    CAutoRotationDlg dialog(defaults->AutoRotation, this);
    if (dialog.exec() == QDialog::Accepted) ApplyAutoRotation(*defaults, dialog.Mode());
  }, [this] { return app_.Preferences().ApplicationDefaultDocument != nullptr; });
}

}  // namespace tl
