// CProofPreferencesPage: the "Soft Proof" page of the Preferences dialog --
// the gamut warnings' threshold (delta E 2000, 0.5 to 10) and the colours
// the printer's and the monitor's warnings paint. Every change goes
// straight into the dialog's form.
#pragma once

#include <QWidget>

#include "print/app_preferences.h"

class QDoubleSpinBox;

namespace tl {

class AppPrompts;
class CColorButton;

class CProofPreferencesPage : public QWidget {
  Q_OBJECT

 public:
  CProofPreferencesPage(AppPreferencesForm& form, AppPrompts& prompts, QWidget* parent = nullptr);

 private:
  AppPreferencesForm& form_;
  QDoubleSpinBox* threshold_;
  CColorButton* warning_;
  CColorButton* monitorWarning_;
};

}  // namespace tl
