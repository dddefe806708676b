// The Printer Driver Settings dialog's widgets; which options it shows is
// print/driver_settings' business.
#include "app/dialogs/driver_settings_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/panels/wheel_guard.h"

namespace tl {
namespace {

// Smallest size of the dialog; the scroll area takes up whatever room the option boxes do not
// need.
constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 480;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CDriverSettingsDlg::CDriverSettingsDlg(const std::vector<DriverSettingRow>& rows, const std::string& title,
                                       QWidget* parent)
    : QDialog(parent), buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setWindowTitle(Qs(title));
  setObjectName(QStringLiteral("driverSettingsDialog"));
  auto* page = new QWidget;
  auto* groups = new QVBoxLayout(page);
  // Maps each group name to its form. `forms[row.Group]` adds a null entry the first time a group
  // is seen, and that is what creates its box. Boxes therefore appear in the order their groups
  // first occur in `rows`, not in the map's sorted order, and later rows of a group go into the
  // same box even if other groups come between them.
  std::map<std::string, QFormLayout*> forms;
  for (const DriverSettingRow& row : rows) {
    QFormLayout*& form = forms[row.Group];
    if (!form) {
      auto* box = new QGroupBox(Qs(row.Group));
      form = new QFormLayout(box);
      groups->addWidget(box);
    }
    auto* combo = new QComboBox;
    combo->setObjectName(Qs(row.Option));
    // Each entry shows the driver's text and carries the choice's keyword as item data; `Picked`
    // returns that keyword, not the text.
    for (const auto& [keyword, text] : row.Choices) combo->addItem(Qs(text), Qs(keyword));
    // `row.Current` is used as an index into the choices, which are added in order, so 2 selects
    // the third choice.
    combo->setCurrentIndex(int(row.Current));
    combo->setEnabled(row.Editable);
    // Turning the wheel to scroll the list must not change a choice.
    TakeWheelOnlyWithFocus(combo);
    form->addRow(Qs(row.Text), combo);
    // `combos_` keeps the order of `rows`, and `Picked` and `OptionCombo` follow that order.
    combos_.emplace_back(row.Option, combo);
  }
  groups->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(page);
  // The page widens with the scroll area, so a long option list scrolls only vertically.
  scroll->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addWidget(buttons_);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::vector<DriverSetting> CDriverSettingsDlg::Picked() const {
  std::vector<DriverSetting> picked;
  // Only enabled combos are reported, which means rows that were not `Editable` are left out.
  for (const auto& [option, combo] : combos_)
    if (combo->isEnabled()) picked.emplace_back(option, combo->currentData().toString().toStdString());
  return picked;
}

// Searches linearly and returns the first combo with that option name, or nullptr when there is
// none.
QComboBox* CDriverSettingsDlg::OptionCombo(const std::string& option) const {
  for (const auto& [name, combo] : combos_)
    if (name == option) return combo;
  return nullptr;
}

}  // namespace tl
