// CPrintPreferencesDlg: the "Print Preferences" dialog. The printer with
// its user presets above two tabs: the paper (source, size, roll length,
// orientation, printable area, borderless) and the media (type, ink, mode,
// the driver's own quality and ink set, high speed) with a summary, and
// "Printer Driver Settings" for all of the driver's options. Every control
// is forwarded to print/print_preferences and the dialog shows what the
// printer then holds; OK gives the values to the
// layout and its print settings, and stays open when they are refused.
#pragma once

#include <QDialog>

#include "print/print_preferences.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tl {

class CPrintPreferencesDlg : public QDialog {
  Q_OBJECT

 public:
  // `prefs` as OpenPrintPreferences made it for the layout.
  CPrintPreferencesDlg(PrintPreferences prefs, LayoutDocument& document, PrinterSettings& settings,
                       QWidget* parent = nullptr);

  const PrintPreferences& Preferences() const { return prefs_; }

  QComboBox* PrinterCombo() const { return printer_; }
  QComboBox* PresetCombo() const { return preset_; }
  QPushButton* SavePresetButton() const { return savePreset_; }
  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* PaperSourceCombo() const { return source_; }
  QComboBox* PaperSizeCombo() const { return size_; }
  QLineEdit* PaperLengthEdit() const { return length_; }
  QComboBox* PaperLengthUnit() const { return unit_; }
  QToolButton* PortraitButton() const { return portrait_; }
  QToolButton* LandscapeButton() const { return landscape_; }
  QRadioButton* StandardButton() const { return standard_; }
  QRadioButton* MaximumButton() const { return maximum_; }
  QCheckBox* CenterdCheck() const { return centerd_; }
  QCheckBox* BorderlessCheck() const { return borderless_; }
  QComboBox* DriverQualityCombo() const { return quality_; }
  QComboBox* InkSetCombo() const { return inkSet_; }
  QComboBox* MediaTypeCombo() const { return media_; }
  QButtonGroup* InkButtons() const { return ink_; }
  QButtonGroup* ModeButtons() const { return mode_; }
  QCheckBox* HighSpeedCheck() const { return highSpeed_; }
  QLabel* Summary() const { return summary_; }
  QPushButton* DriverSettingsButton() const { return driverSettings_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  QComboBox* SharpenStrengthCombo() const { return sharpenStrength_; }
  QComboBox* SharpenPaperCombo() const { return sharpenPaper_; }
  QComboBox* ViewingDistanceCombo() const { return viewingDistance_; }
  QCheckBox* BlackPointCheck() const { return blackPoint_; }
  QCheckBox* TargetCheck() const { return target_; }

 private:
  QWidget* PaperTab();
  QWidget* MediaTab();
  QWidget* OutputTab();
  // A control's change, then every control shown again.
  void Forward(bool changed);
  void Fill();
  void OpenDriverSettings();
  // The typed viewing distance kept; false, with the message, when it is
  // no distance.
  bool TakeViewingDistance();
  void Ok();

  PrintPreferences prefs_;
  LayoutDocument& document_;
  PrinterSettings& settings_;
  QComboBox* printer_;
  QComboBox* preset_;
  QPushButton* savePreset_;
  QTabWidget* tabs_;
  QComboBox* source_ = nullptr;
  QComboBox* size_ = nullptr;
  QLineEdit* length_ = nullptr;
  QComboBox* unit_ = nullptr;
  QToolButton* portrait_ = nullptr;
  QToolButton* landscape_ = nullptr;
  QRadioButton* standard_ = nullptr;
  QRadioButton* maximum_ = nullptr;
  QButtonGroup* area_ = nullptr;
  QCheckBox* centerd_ = nullptr;
  QCheckBox* borderless_ = nullptr;
  QComboBox* quality_ = nullptr;
  QComboBox* inkSet_ = nullptr;
  QComboBox* media_ = nullptr;
  QButtonGroup* ink_ = nullptr;
  QButtonGroup* mode_ = nullptr;
  QCheckBox* highSpeed_ = nullptr;
  QCheckBox* optimize_ = nullptr;
  QComboBox* sharpenPaper_ = nullptr;
  QComboBox* sharpenStrength_ = nullptr;
  QComboBox* viewingDistance_ = nullptr;
  QLabel* viewingDistanceUnit_ = nullptr;
  bool refusingDistance_ = false;
  QCheckBox* blackPoint_ = nullptr;
  QCheckBox* target_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* driverSettings_;
  QDialogButtonBox* buttons_;
};

}  // namespace tl
