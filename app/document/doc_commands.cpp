// The command handlers of a layout document: each command id of the
// document's command table with its engine operation and enabled rule.
#include <QSplitter>

#include "app/dialogs/template_dialogs.h"
#include "app/dialogs/undo_history_dlg.h"
#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/app_prompts.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/document/doc_manager.h"
#include "app/view/gp_view.h"
#include "document/clipboard.h"
#include "document/delete_selection.h"
#include "document/duplicate.h"
#include "document/message_box.h"
#include "document/overlap_order.h"
#include "document/page_commands.h"
#include "document/selection.h"
#include "document/sort_images.h"
#include "document/undo_names.h"
#include "document/undo_store.h"
#include "layout/layout_mode.h"
#include "layout/orientation.h"
#include "layout/rotate_commands.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// State texts of the toggling commands: the text while off, then while on.
constexpr int kShowPrintMargins = 15013, kHidePrintMargins = 15014;
constexpr int kShowLayoutMargins = 15015, kHideLayoutMargins = 15016;
constexpr int kShowRuler = 15017, kHideRuler = 15018;
constexpr int kSnapAtGrid = 15023, kFreeFromGrid = 15024;
constexpr int kShowLayoutMenu = 15025, kHideLayoutMenu = 15026;

// Paper colours for the two fixed Paper commands; any other colour goes through the colour
// chooser.
constexpr ColorRef kPaperWhite = 0xFFFFFF;
constexpr ColorRef kPaperBlack = 0x000000;

// Each table below pairs a command id with the value its operation takes. The registrars loop over
// these tables, so every entry gets the same handler shape and enabled rule.
struct SelectCommand {
  int Id;
  int16_t Mode;
};
constexpr SelectCommand kSelectCommands[] = {
    {kCmdSelectAll, kSelectAll},           {kCmdSelectAllImages, kSelectAllImages},
    {kCmdSelectImagesInPage, kSelectImagesInPage}, {kCmdSelectImagesInFolder, kSelectImagesInFolder},
    {kCmdSelectFreeTexts, kSelectFreeTexts}, {kCmdSelectFreeLines, kSelectFreeLines},
    {kCmdSelectInverse, kSelectInverse},   {kCmdSelectNone, kSelectNone},
};

struct OverlapCommand {
  int Id;
  int16_t Mode;
};
constexpr OverlapCommand kOverlapCommands[] = {
    {kCmdOverlapToTop, kOverlapToTop},
    {kCmdOverlapForward, kOverlapForward},
    {kCmdOverlapBackward, kOverlapBackward},
    {kCmdOverlapToBottom, kOverlapToBottom},
};

struct SortCommand {
  int Id;
  int16_t Order;
};
constexpr SortCommand kSortCommands[] = {
    {kCmdSortFileName, kSortFileName},       {kCmdSortFolderName, kSortFolderName},
    {kCmdSortOriginatedDate, kSortCreationTime}, {kCmdSortModifiedDate, kSortLastWriteTime},
    {kCmdSortWidth, kSortWidth},             {kCmdSortHeight, kSortHeight},
    {kCmdSortFileType, kSortFileKind},       {kCmdSortFileSize, kSortFileSize},
    {kCmdSortReverse, kSortReverse},
};

struct RotateCommand {
  int Id;
  int16_t Command;
};
constexpr RotateCommand kRotateCommands[] = {
    {kCmdRotate180, kTurnHalf},
    {kCmdRotate90CW, kTurnClockwise},
    {kCmdRotate90CCW, kTurnCounterClockwise},
    {kCmdFlipHorizontal, kMirrorHorizontal},
    {kCmdFlipVertical, kMirrorVertical},
    {kCmdOriginalDirection, kToOriginalDirection},
};

}  // namespace

// Fills handlers_ one command group at a time.
void CGPDoc::RegisterCommands() {
  RegisterFileCommands();
  RegisterEditCommands();
  RegisterLayoutCommands();
  RegisterImageCommands();
  RegisterViewCommands();
  RegisterNavigationCommands();
  RegisterColorCommands();
  RegisterDialogCommands();
  RegisterPackageCommands();
}

// Refuses the same way RunEdit does: silently without a layout, and with a beep while busy.
// askName picks SaveTemplateAs over SaveTemplate.
void CGPDoc::SaveAsTemplate(bool askName) {
  if (!layout_) return;
  if (Busy()) {
    ErrorBeep();
    return;
  }
  // busy lasts until the function returns, covering the save, the undo call and the redraw.
  BusyScope busy(app_);
  if (askName) SaveTemplateAs(frame_.data(), *layout_);
  else SaveTemplate(frame_.data(), *layout_);
  UndoCloseSeries(*layout_);
  UpdateAllViews();
}

// Returns false when there is no layout, so handlers can use it as an enabled rule without
// checking layout_ first.
bool CGPDoc::ImagesSelected() const { return layout_ && layout_->SelectedImageCount > 0; }

// The common path of the editing commands. Enabled rules such as hasLayout do not check Busy, so a
// busy app is refused here, with a beep. After the operation, PullCurrentPageBack runs and then
// every view redraws, even when the operation changed nothing.
void CGPDoc::RunEdit(const std::function<void(LayoutDocument&)>& operation) {
  if (!layout_) return;
  if (Busy()) {
    ErrorBeep();
    return;
  }
  operation(*layout_);
  PullCurrentPageBack(*layout_);
  UpdateAllViews();
}

void CGPDoc::RegisterFileCommands() {
  const auto notBusy = [this] { return !Busy(); };
  const auto layoutNotBusy = [this] { return HasLayout() && !Busy(); };
  // Closing is refused while busy but needs no layout.
  handlers_.Add(kCmdFileClose, [this] { app_.Documents().CloseDocument(this); }, notBusy);
  // Save stays greyed until the layout is modified.
  handlers_.Add(kCmdFileSave, [this] { Save(); }, [this, layoutNotBusy] { return layoutNotBusy() && layout_->Modified; });
  handlers_.Add(kCmdFileSaveAs, [this] { SaveAs(); }, layoutNotBusy);
  handlers_.Add(kCmdGetImage, [this] { GetImage(); }, layoutNotBusy);
  handlers_.Add(kCmdReplaceImage, [this] { ReplaceImage(); }, [this] { return ImagesSelected(); });
  handlers_.Add(kCmdSaveTemplate, [this] { SaveAsTemplate(false); }, layoutNotBusy);
  handlers_.Add(kCmdSaveTemplateAs, [this] { SaveAsTemplate(true); }, layoutNotBusy);
  // Print is greyed while the quickPrint preference is set.
  handlers_.Add(kCmdFilePrint, [this] { Print(); },
                [this] { return HasLayout() && !app_.Preferences().quickPrint; });
}

void CGPDoc::RegisterEditCommands() {
  const auto hasLayout = [this] { return HasLayout(); };
  // Commands that work on the selection are grey while nothing is selected.
  const auto selection = [this] {
    // Selected images and other selected objects both count.
    return HasLayout() && layout_->SelectedImageCount + layout_->SelectedOtherCount > 0;
  };
  // Undo and redo are registered with the edit group.
  RegisterUndoCommands();
  handlers_.Add(kCmdEditClear, [this] { RunEdit([this](LayoutDocument& d) { DeleteSelection(d, *services_); }); },
                selection);
  handlers_.Add(kCmdEditCut, [this] { RunEdit([this](LayoutDocument& d) { CutSelection(d, *services_); }); },
                selection);
  handlers_.Add(kCmdEditCopy, [this] { RunEdit([](LayoutDocument& d) { CopySelection(d); }); }, selection);
  handlers_.Add(kCmdEditPaste, [this] { RunEdit([this](LayoutDocument& d) { PasteClipboard(d, *services_); }); },
                [this] { return HasLayout() && PasteEnabled(); });
  handlers_.Add(kCmdDuplicate,
                [this] { RunEdit([this](LayoutDocument& d) { DuplicateSelection(d, *services_); }); }, selection);
  handlers_.Add(kCmdInsertPageInFront,
                [this] { RunEdit([this](LayoutDocument& d) { InsertPage(d, true, *services_); }); },
                [this] { return HasLayout() && InsertPageEnabled(*layout_); });
  handlers_.Add(kCmdInsertPageBehind,
                [this] { RunEdit([this](LayoutDocument& d) { InsertPage(d, false, *services_); }); },
                [this] { return HasLayout() && InsertPageEnabled(*layout_); });
  handlers_.Add(kCmdDeletePage, [this] { RunEdit([this](LayoutDocument& d) { DeletePage(d, *services_); }); },
                [this] { return HasLayout() && DeletePageEnabled(*layout_); });
  // mode is captured per entry, so each select command keeps its own mode after the loop ends.
  for (const SelectCommand& c : kSelectCommands)
    handlers_.Add(c.Id, [this, mode = c.Mode] { RunEdit([mode](LayoutDocument& d) { SelectObjects(d, mode); }); },
                  hasLayout);
  // All overlap commands share one enabled rule, OverlapCommandsEnabled.
  for (const OverlapCommand& c : kOverlapCommands)
    handlers_.Add(c.Id, [this, mode = c.Mode] { RunEdit([mode](LayoutDocument& d) { ChangeOverlap(d, mode); }); },
                  [this] { return HasLayout() && OverlapCommandsEnabled(*layout_); });
}

void CGPDoc::RegisterUndoCommands() {
  // Built as a full CommandHandler because undo also needs a Text and a Refused action, which a
  // plain run-and-enabled pair does not give.
  CommandHandler undo;
  undo.Run = [this] { RunEdit([this](LayoutDocument& d) { UndoRestore(d, *services_); }); };
  undo.Enabled = [this] { return HasLayout() && UndoAvailable(*layout_); };
  // The menu text names the step to undo through UndoTitle. With nothing to undo, the text is an
  // empty string.
  undo.Text = [this] {
    return HasLayout() && UndoAvailable(*layout_) ? StringWith(kUndoMenuText, {UndoTitle(*layout_)}) : std::string();
  };
  // Nothing to undo: the key beeps.
  undo.Refused = [] { ErrorBeep(); };
  // One handler serves both command ids, so the two always agree on text and state.
  handlers_.Add(kCmdUndo, undo);
  handlers_.Add(kCmdEditUndo, undo);

  CommandHandler redo;
  redo.Run = [this] { RunEdit([this](LayoutDocument& d) { RedoRestore(d, *services_); }); };
  redo.Enabled = [this] { return HasLayout() && RedoAvailable(*layout_); };
  redo.Text = [this] {
    return HasLayout() && RedoAvailable(*layout_) ? StringWith(kRedoMenuText, {RedoTitle(*layout_)}) : std::string();
  };
  redo.Refused = [] { ErrorBeep(); };
  handlers_.Add(kCmdEditRedo, redo);

  // Undo History opens when there is anything to undo or redo.
  handlers_.Add(kCmdUndoHistory, [this] { ShowUndoHistory(); },
                [this] { return HasLayout() && (UndoAvailable(*layout_) || RedoAvailable(*layout_)); });
}

// The dialog reads its rows through the first callback on each Refresh. Each click runs UndoGoTo
// through RunEdit, so a click beeps while busy and redraws the views while the dialog stays open.
void CGPDoc::ShowUndoHistory() {
  if (!layout_) return;
  CUndoHistoryDlg dialog([this](size_t& current) { return UndoHistoryRows(*layout_, current); },
                         [this](size_t row) { RunEdit([this, row](LayoutDocument& d) { UndoGoTo(d, row, *services_); }); },
                         frame_.data());
  dialog.exec();
}

void CGPDoc::RegisterLayoutCommands() {
  const auto hasLayout = [this] { return HasLayout(); };
  // Every sort order shares one enabled rule, SortEnabled.
  for (const SortCommand& c : kSortCommands)
    handlers_.Add(c.Id,
                  [this, order = c.Order] {
                    RunEdit([this, order](LayoutDocument& d) { SortImages(d, order, *services_); });
                  },
                  [this] { return HasLayout() && SortEnabled(*layout_); });

  CommandHandler automatic;
  automatic.Run = [this] {
    RunEdit([this](LayoutDocument& d) { ChangeLayoutMode(d, false, services_->Import()); });
  };
  // Automatic layout can be chosen when already automatic, or from free layout only when the
  // layout has no objects. For example, a free layout holding one image greys the command.
  automatic.Enabled = [this] { return HasLayout() && (!layout_->Free || layout_->Objects.Empty()); };
  automatic.Checked = [this] { return HasLayout() && !layout_->Free; };
  handlers_.Add(kCmdAutomaticLayout, automatic);
  CommandHandler free;
  free.Run = [this] { RunEdit([this](LayoutDocument& d) { ChangeLayoutMode(d, true, services_->Import()); }); };
  free.Enabled = hasLayout;
  // Automatic and free are checked as the two opposite states of layout_->Free.
  free.Checked = [this] { return HasLayout() && layout_->Free; };
  handlers_.Add(kCmdFreeLayout, free);

  handlers_.Add(kCmdPaperWhite, [this] { SetPaperColor(kPaperWhite); }, hasLayout);
  handlers_.Add(kCmdPaperBlack, [this] { SetPaperColor(kPaperBlack); }, hasLayout);
  handlers_.Add(kCmdPaperOthers,
                [this] {
                  if (!layout_) return;
                  // The chooser starts from the current paper colour. A cancel leaves the colour
                  // untouched.
                  ColorRef color = layout_->PaperColor;
                  if (app_.Prompts().ChooseColor(frame_.data(), color)) SetPaperColor(color);
                },
                hasLayout);
}

// The colour change is undoable: if UndoRecord fails, nothing changes. The colour is also copied
// to the application's default document when one exists.
void CGPDoc::SetPaperColor(ColorRef color) {
  RunEdit([this, color](LayoutDocument& d) {
    if (!UndoRecord(d, kUndoBackground)) return;
    d.PaperColor = color;
    d.Modified = 1;
    if (LayoutDocument* defaults = app_.Preferences().ApplicationDefaultDocument.get()) defaults->PaperColor = color;
  });
}

// flag points at an int32 member, so one function serves every on/off setting. Any nonzero value
// becomes 0 and 0 becomes 1; a value of 2, for example, toggles to 0. The new value is also copied
// to the default document when there is one.
void CGPDoc::ToggleFlag(int32_t LayoutDocument::*flag) {
  RunEdit([this, flag](LayoutDocument& d) {
    d.*flag = d.*flag ? 0 : 1;
    if (LayoutDocument* defaults = app_.Preferences().ApplicationDefaultDocument.get()) defaults->*flag = d.*flag;
  });
}

void CGPDoc::RegisterImageCommands() {
  const auto imagesSelected = [this] { return ImagesSelected(); };
  for (const RotateCommand& c : kRotateCommands)
    handlers_.Add(c.Id,
                  [this, command = c.Command] {
                    RunEdit([this, command](LayoutDocument& d) {
                      RotateSelectedImages(d, command, services_->Import());
                    });
                  },
                  imagesSelected);
  // The rotate-with-frame menu text comes from the layout's setting. With no layout, a fixed
  // string id is used.
  CommandHandler withFrame;
  withFrame.Run = [this] { RunEdit([](LayoutDocument& d) { ToggleRotateWithFrame(d); }); };
  withFrame.Enabled = imagesSelected;
  withFrame.TextId = [this] { return layout_ ? RotateWithFrameMenuString(*layout_) : kRotateWithFrameString; };
  handlers_.Add(kCmdRotateWithFrame, withFrame);
}

void CGPDoc::RegisterViewCommands() {
  // Grid, snap and ruler are application preferences, reached through p and shared by every
  // document; the margins and the side panel belong to this document.
  PreferenceRecord& p = app_.Preferences();
  const auto hasLayout = [this] { return HasLayout(); };
  const auto redrawAll = [this] { app_.Documents().RedrawAll(); };

  CommandHandler grid;
  // The grid shows in every open document, so all of them redraw. The comma runs the toggle first,
  // then the redraw.
  grid.Run = [&p, redrawAll] { p.gridShow = !p.gridShow, redrawAll(); };
  grid.Enabled = hasLayout;
  grid.Checked = [&p] { return p.gridShow != 0; };
  handlers_.Add(kCmdShowGrid, grid);

  CommandHandler snap;
  // Snapping draws nothing, so no redraw follows. The command is enabled only for free layouts.
  snap.Run = [&p] { p.gridAlign = !p.gridAlign; };
  snap.Enabled = [this] { return HasLayout() && layout_->Free; };
  // The menu text offers the opposite of the current state.
  snap.TextId = [&p] { return p.gridAlign ? kFreeFromGrid : kSnapAtGrid; };
  handlers_.Add(kCmdSnapAtGrid, snap);

  CommandHandler ruler;
  ruler.Run = [&p, redrawAll] { p.rulerShow = !p.rulerShow, redrawAll(); };
  ruler.TextId = [&p] { return p.rulerShow ? kHideRuler : kShowRuler; };
  handlers_.Add(kCmdShowRuler, ruler);

  CommandHandler printMargins;
  printMargins.Run = [this] { ToggleFlag(&LayoutDocument::ShowPrintMargins); };
  printMargins.Enabled = hasLayout;
  printMargins.TextId = [this] { return layout_ && layout_->ShowPrintMargins ? kHidePrintMargins : kShowPrintMargins; };
  handlers_.Add(kCmdShowPrintMargins, printMargins);

  CommandHandler layoutMargins;
  layoutMargins.Run = [this] { ToggleFlag(&LayoutDocument::ShowLayoutMargins); };
  layoutMargins.Enabled = hasLayout;
  layoutMargins.TextId = [this] {
    return layout_ && layout_->ShowLayoutMargins ? kHideLayoutMargins : kShowLayoutMargins;
  };
  handlers_.Add(kCmdShowLayoutMargins, layoutMargins);

  CommandHandler sidePanel;
  // The side panel state belongs to this document. Without a frame, the state still flips but
  // nothing is shown.
  sidePanel.Run = [this] {
    sidePanelShown_ = !sidePanelShown_;
    if (frame_) frame_->ShowSidePanel(sidePanelShown_);
  };
  sidePanel.Enabled = hasLayout;
  sidePanel.TextId = [this] { return sidePanelShown_ ? kHideLayoutMenu : kShowLayoutMenu; };
  handlers_.Add(kCmdShowLayoutMenu, sidePanel);
}

}  // namespace tl
