/*
 * Runs the output colour dialog: the monitor's name and profile, whether colour is managed by the
 * application or by the printer driver, and the printer profile. The profile lists are loaded
 * once, and `choice_`, built from them and the document, holds the current mode and list
 * positions. Each control's handler updates `choice_`. OK passes the lists and choice to
 * ConfirmOutputColorChoice, which writes to the document. `choice_` is built from `lists_`, so
 * `lists_` must stay declared before it.
 */
#include "app/dialogs/output_color_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/dialogs/color_controls.h"
#include "color/monitor_profile.h"
#include "document/layout_document.h"

namespace tl {
namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The monitor as the user knows it: its maker and model from the screen's
// EDID, else the description of the screen's colour profile.
QString MonitorShownName(const QWidget* window, const std::string& profileDescription) {
  // Uses the primary screen when the window reports none.
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    // `simplified` trims and collapses spaces, so a screen with no maker or model gives an empty
    // string and the profile description is used instead.
    const QString named = (screen->manufacturer() + QLatin1Char(' ') + screen->model()).simplified();
    if (!named.isEmpty()) return named;
  }
  return Qs(profileDescription);
}

}  // namespace

COutputColorDlg::COutputColorDlg(LayoutDocument& document, QWidget* parent)
    : QDialog(parent),
      document_(document),
      texts_(LoadColorDialogTexts()),
      lists_(ListProfiles(ProfileListSet::Output, document.OutputPrinterProfile)),
      choice_(InitialOutputColorChoice(document, lists_)),
      monitor_(new QComboBox),
      monitorName_(new QLabel),
      byApplication_(new QRadioButton(Qs(texts_.ByApplication))),
      byDriver_(new QRadioButton(Qs(texts_.ByPrinterDriver))),
      printer_(new QComboBox),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setWindowTitle(Qs(texts_.OutputTitle));
  setObjectName(QStringLiteral("outputColorDialog"));
  monitor_->setObjectName(QStringLiteral("monitorProfile"));
  printer_->setObjectName(QStringLiteral("printerProfile"));
  for (QComboBox* combo : {monitor_, printer_}) {
    // Long profile names do not widen the dialog beyond about 30 characters per combo.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
  }
  FillProfileCombo(monitor_, lists_.Monitor);
  FillProfileCombo(printer_, lists_.Printer);
  // The monitor position is set here. The printer position is set by ShowPrinterList.
  monitor_->setCurrentIndex(choice_.MonitorPosition);
  monitorName_->setText(MonitorShownName(this, DescribeOutputProfiles(document).Monitor));

  auto* modes = new QHBoxLayout;
  modes->addWidget(byApplication_);
  modes->addWidget(byDriver_);
  modes->addStretch(1);
  auto* form = new QFormLayout;
  form->addRow(Qs(texts_.Monitor), monitorName_);
  form->addRow(Qs(texts_.MonitorProfile), monitor_);
  form->addRow(QString(), modes);
  form->addRow(Qs(texts_.PrinterProfile), printer_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addWidget(buttons_);

  (choice_.ByApplication ? byApplication_ : byDriver_)->setChecked(true);
  ShowPrinterList();
  connect(byApplication_, &QRadioButton::clicked, this, [this] { ChooseMode(true); });
  connect(byDriver_, &QRadioButton::clicked, this, [this] { ChooseMode(false); });
  connect(printer_, &QComboBox::activated, this, [this](int index) { choice_.PrinterPosition = index; });
  connect(monitor_, &QComboBox::activated, this, [this](int index) { choice_.MonitorPosition = index; });
  connect(buttons_, &QDialogButtonBox::accepted, this, &COutputColorDlg::Ok);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void COutputColorDlg::ChooseMode(bool byApplication) {
  ChooseOutputMode(choice_, byApplication);
  ShowPrinterList();
}

void COutputColorDlg::ShowPrinterList() {
  printer_->setCurrentIndex(choice_.PrinterPosition);
  // When the driver manages colour the printer list is disabled but keeps its position, so
  // switching back shows the same profile.
  printer_->setEnabled(choice_.ByApplication);
}

void COutputColorDlg::Ok() {
  // OK always accepts. Whatever checks exist are left to ConfirmOutputColorChoice.
  ConfirmOutputColorChoice(document_, lists_, choice_);
  accept();
}

}  // namespace tl
