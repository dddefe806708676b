// CAppPreferencesDlg: the "Preferences" dialog, tabs over one form:
// "General Settings", "Direct-Print" and "Soft Proof", and the budgets of
// the previews' caches. OK keeps the form and the budgets for the caller
// to store; Cancel drops them.
#pragma once

#include <QDialog>

#include "print/app_preferences.h"

class QTabWidget;

namespace tl {

class AppPrompts;
struct LayoutDocument;

// The previews' cache budgets as the General Settings page shows them, in
// megabytes; the fields keep them within the preferences' ranges.
struct PreviewBudgetsForm {
  int32_t MemoryMb = kDefaultPreviewMemoryMb;  // "Preview memory:"
  int32_t DiskMb = kDefaultPreviewDiskMb;      // "Preview disk cache:"
};

class CAppPreferencesDlg : public QDialog {
  Q_OBJECT

 public:
  CAppPreferencesDlg(AppPreferencesForm& form, const PreferenceRecord& prefs, const LayoutDocument& document,
                     AppPrompts& prompts, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  const PreviewBudgetsForm& Budgets() const { return budgets_; }

 private:
  PreviewBudgetsForm budgets_;
  QTabWidget* tabs_;
};

}  // namespace tl
