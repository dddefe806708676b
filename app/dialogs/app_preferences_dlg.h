// CAppPreferencesDlg: the "Preferences" dialog, tabs over one form:
// "General Settings", "Direct-Print" and "Soft Proof". OK keeps the form
// for the caller to store; Cancel drops it.
#pragma once

#include <QDialog>

#include "print/app_preferences.h"

class QTabWidget;

namespace tl {

class AppPrompts;
struct LayoutDocument;

class CAppPreferencesDlg : public QDialog {
  Q_OBJECT

 public:
  CAppPreferencesDlg(AppPreferencesForm& form, const PreferenceRecord& prefs, const LayoutDocument& document,
                     AppPrompts& prompts, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }

 private:
  QTabWidget* tabs_;
};

}  // namespace tl
