/*
 * Builds the soft-proof page: a gamut-threshold spin box and two colour buttons in one group box,
 * above a stretch. Each control starts from the form passed in, and each change is written
 * straight back into that same form. The form is held by reference, so it must outlive the page,
 * and nothing is gathered from the widgets later.
 */
#include "app/dialogs/proof_preferences_page.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs/dialog_controls.h"

namespace tl {
namespace {

constexpr int kGroupText = 15406;           // "Gamut Warnings:"
constexpr int kThresholdText = 15407;       // "&Threshold (ΔE 2000):"
constexpr int kWarningText = 15408;         // "&Warning Color..."
constexpr int kMonitorWarningText = 15409;  // "&Monitor Warning Color..."
constexpr double kThresholdStep = 0.1;
constexpr int kThresholdDecimals = 1;

}  // namespace

CProofPreferencesPage::CProofPreferencesPage(AppPreferencesForm& form, AppPrompts& prompts, QWidget* parent)
    : QWidget(parent),
      form_(form),
      threshold_(new QDoubleSpinBox),
      warning_(new CColorButton(prompts, form.GamutWarningColor)),
      monitorWarning_(new CColorButton(prompts, form.MonitorWarningColor)) {
  setObjectName(QStringLiteral("proofPreferencesPage"));
  threshold_->setObjectName(QStringLiteral("gamutThresholdSpin"));
  // The spin box's range comes from the shared threshold limits, and it steps by 0.1 with one
  // decimal shown.
  threshold_->setRange(kMinGamutThreshold, kMaxGamutThreshold);
  threshold_->setSingleStep(kThresholdStep);
  threshold_->setDecimals(kThresholdDecimals);
  // The stored threshold is passed through ClampGamutThreshold before it is shown.
  threshold_->setValue(ClampGamutThreshold(form.GamutThreshold));
  warning_->setObjectName(QStringLiteral("gamutWarningColorButton"));
  monitorWarning_->setObjectName(QStringLiteral("monitorWarningColorButton"));

  auto* group = new QGroupBox(DialogText(kGroupText));
  auto* rows = new QFormLayout(group);
  auto* thresholdLabel = new QLabel(DialogText(kThresholdText));
  // The buddy lets the label's mnemonic move focus to the spin box; the two colour rows below do
  // the same.
  thresholdLabel->setBuddy(threshold_);
  rows->addRow(thresholdLabel, threshold_);
  auto* warningLabel = new QLabel(DialogText(kWarningText));
  warningLabel->setBuddy(warning_);
  rows->addRow(warningLabel, warning_);
  auto* monitorLabel = new QLabel(DialogText(kMonitorWarningText));
  monitorLabel->setBuddy(monitorWarning_);
  rows->addRow(monitorLabel, monitorWarning_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);

  // This is connected after setValue, so the initial clamped value is not written back. The form
  // keeps its stored threshold until the user changes the spin box, and each step or typed change
  // then writes at once.
  connect(threshold_, &QDoubleSpinBox::valueChanged, this, [this](double value) { form_.GamutThreshold = value; });
  connect(warning_, &CColorButton::ColorChosen, this, [this](ColorRef color) { form_.GamutWarningColor = color; });
  connect(monitorWarning_, &CColorButton::ColorChosen, this,
          [this](ColorRef color) { form_.MonitorWarningColor = color; });
}

}  // namespace tl
