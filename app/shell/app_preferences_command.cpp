// "Application Preferences..." of the main frame: the Preferences dialog on
// the active layout (or the default document new layouts start from when
// none is active); OK stores what it shows at once, in memory, the
// previews' caches take their new budgets, and the quick print pane
// follows either way.
#include <QApplication>
#include <QDialog>
#include <algorithm>

#include "app/dialogs/app_preferences_dlg.h"
#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/main_frame.h"
#include "app/shell/tool_windows.h"
#include "imaging/preview_cache.h"
#include "imaging/preview_disk_cache.h"
#include "print/app_preferences.h"
#include "print/printer_settings.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

enum QuickPrintPaneKind : int { kPaneClear = 9, kPaneEnabled = 10 };

// The printers the dialog offers: those the layout's print settings know,
// else every printer there is.
std::vector<std::string> OfferedPrinters(CGPDoc* active) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool known = active && active->Layout() && !active->Printer().Printers.empty();
  const std::vector<PrinterEntry> entries = known ? active->Printer().Printers : ListPrinters();
  QApplication::restoreOverrideCursor();
  std::vector<std::string> names;
  for (const PrinterEntry& entry : entries) names.push_back(entry.Name);
  return names;
}

// A smaller budget lets the oldest previews go now, not at the next start.
void StorePreviewBudgets(const PreviewBudgetsForm& budgets, PreferenceRecord& prefs) {
  prefs.previewMemoryMb = std::clamp(budgets.MemoryMb, kMinPreviewMemoryMb, kMaxPreviewMemoryMb);
  prefs.previewDiskMb = std::clamp(budgets.DiskMb, kMinPreviewDiskMb, kMaxPreviewDiskMb);
  SharedPreviewCache().SetBudget(size_t(prefs.previewMemoryMb) << 20);
  if (PreviewDiskCache* disk = SharedPreviewDiskCache()) disk->SetBudget(uint64_t(prefs.previewDiskMb) << 20);
}

void RunApplicationPreferences(CTessalineApp& app, CMainFrame& frame) {
  PreferenceRecord& prefs = app.Preferences();
  CGPDoc* active = app.Documents().Active();
  LayoutDocument* document = active && active->Layout() ? active->Layout() : prefs.ApplicationDefaultDocument.get();
  if (!document) return;
  AppPreferencesForm form = OpenAppPreferences(prefs, *document, OfferedPrinters(active));
  CAppPreferencesDlg dialog(form, prefs, *document, app.Prompts(), &frame);
  if (dialog.exec() == QDialog::Accepted) {
    StoreAppPreferences(form, prefs, *document);
    StorePreviewBudgets(dialog.Budgets(), prefs);
    app.ToolWindows().DirectPrintersChanged();
    app.Documents().RedrawAll();
  }
  frame.SetQuickPrintPane(prefs.quickPrint ? kPaneEnabled : kPaneClear);
}

}  // namespace

void CMainFrame::RegisterPreferencesCommand() {
  app_.Router().FrameHandlers().Add(kCmdAppPreferences, [this] { RunApplicationPreferences(app_, *this); });
}

}  // namespace tl
