// CDriverSettingsDlg: "Printer Driver Settings", opened from Print
// Preferences. One box per option group of the driver, each option a
// combo box of its choices with the driver's texts, the printer's current
// choice shown. The rows come from print/driver_settings; the dialog only
// hands back what was picked.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "print/driver_settings.h"

class QComboBox;
class QDialogButtonBox;

namespace tl {

class CDriverSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  CDriverSettingsDlg(const std::vector<DriverSettingRow>& rows, const std::string& title, QWidget* parent = nullptr);

  // Every option with the choice its combo box shows.
  std::vector<DriverSetting> Picked() const;

  QComboBox* OptionCombo(const std::string& option) const;
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  std::vector<std::pair<std::string, QComboBox*>> combos_;
  QDialogButtonBox* buttons_;
};

}  // namespace tl
