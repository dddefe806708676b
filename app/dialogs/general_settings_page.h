// CGeneralSettingsPage: the "General Settings" page of the Preferences
// dialog -- the unit of lengths, the grid pitch, the arrow-key step, what
// the program starts with, quick print with its confirmation, and the
// number of undo steps each layout keeps, and the budgets of the previews'
// memory and disk caches. Every change goes straight into the dialog's
// form. A page is a plain widget, so that Enter and Escape in its fields
// reach the dialog's OK and Cancel.
#pragma once

#include <QWidget>

#include "app/dialogs/app_preferences_dlg.h"
#include "print/app_preferences.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;
class QSpinBox;

namespace tl {

class CNumberEdit;
struct LayoutDocument;

class CGeneralSettingsPage : public QWidget {
  Q_OBJECT

 public:
  CGeneralSettingsPage(AppPreferencesForm& form, PreviewBudgetsForm& budgets, const AppPreferencesTexts& texts,
                       const PreferenceRecord& prefs, const LayoutDocument& document, QWidget* parent = nullptr);

 private:
  QComboBox* UnitCombo(const AppPreferencesTexts& texts, int16_t unit, const char* name);
  void AddBudgetRows(QGridLayout& grid, int row);
  void ShowForm();

  AppPreferencesForm& form_;
  PreviewBudgetsForm& budgets_;
  const PreferenceRecord& prefs_;
  const LayoutDocument& document_;
  QComboBox* unit_;
  CNumberEdit* grid_;
  QComboBox* gridUnit_;
  CNumberEdit* nudge_;
  QComboBox* nudgeUnit_;
  QButtonGroup* starts_;
  QRadioButton* quickPrintOn_;
  QRadioButton* quickPrintOff_;
  QCheckBox* confirm_;
  QComboBox* pairs_;  // "RAW+JPEG Pairs:"
  QSpinBox* undoSteps_;
  QSpinBox* previewMemory_;
  QSpinBox* previewDisk_;
};

}  // namespace tl
