/*
 * Builds the controls the colour dialogs share: helpers that fill profile and intent combos,
 * ProfileIntentRow pairing them, SimulationBox with three method buttons and an RGB and a CMYK
 * row, and OutputProfilesBox showing the document's monitor and printer profile texts. Choices go
 * in through Show and come out through Choice as combo indices, so indices are only meaningful
 * against the lists the combos were filled from. SimulationBox enables only the rows that the
 * checked method needs, on every Show and every click.
 */
#include "app/dialogs/color_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tl {
namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

constexpr int kProfileComboLength = 26;

QLabel* ProfileText(const std::string& text) {
  auto* label = new QLabel(Qs(text));
  label->setFrameShape(QFrame::StyledPanel);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(240);
  return label;
}

}  // namespace

void FillProfileCombo(QComboBox* combo, const ProfileList& list) {
  // clear and addItem raise currentIndexChanged; the blocker keeps connected handlers from seeing
  // these passing indices.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const ProfileListEntry& entry : list) {
    // An entry with no description is shown by its file name; the file name is also the item data
    // and the tool tip.
    combo->addItem(Qs(entry.Description.empty() ? entry.FileName : entry.Description), Qs(entry.FileName));
    combo->setItemData(combo->count() - 1, Qs(entry.FileName), Qt::ToolTipRole);
  }
}

void FillIntentCombo(QComboBox* combo, const ColorDialogTexts& texts) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& name : texts.IntentNames) combo->addItem(Qs(name));
}

ProfileIntentRow::ProfileIntentRow(const ProfileList& list, const ColorDialogTexts& texts, QWidget* parent)
    : QWidget(parent), profile_(new QComboBox), intentLabel_(new QLabel(Qs(texts.Intents))), intent_(new QComboBox) {
  profile_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  profile_->setMinimumContentsLength(kProfileComboLength);
  FillProfileCombo(profile_, list);
  FillIntentCombo(intent_, texts);
  intentLabel_->setBuddy(intent_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(profile_, 1);
  row->addWidget(intentLabel_);
  row->addWidget(intent_);
}

void ProfileIntentRow::Show(const ProfileIntentChoice& choice) {
  profile_->setCurrentIndex(choice.Profile);
  intent_->setCurrentIndex(choice.Intent);
}

ProfileIntentChoice ProfileIntentRow::Choice() const {
  // An empty combo or one with nothing current gives -1, which is read as 0, so Choice never holds
  // a negative index.
  return {std::max(0, profile_->currentIndex()), std::max(0, intent_->currentIndex())};
}

SimulationBox::SimulationBox(const ProfileLists& lists, const ColorDialogTexts& texts, QWidget* parent)
    : QGroupBox(Qs(texts.Simulation), parent),
      methods_(new QButtonGroup(this)),
      rgb_(new ProfileIntentRow(lists.Rgb, texts)),
      cmyk_(new ProfileIntentRow(lists.Cmyk, texts)) {
  setObjectName(QStringLiteral("simulationBox"));
  auto* grid = new QGridLayout(this);
  const struct {
    const std::string& text;
    int method;
  } choices[] = {{texts.Off, kSimulationOff}, {texts.Rgb, kSimulationRgb}, {texts.Cmyk, kSimulationCmyk}};
  // Button i goes in grid row i, so the RGB and CMYK rows placed in rows 1 and 2 sit beside their
  // buttons, and Off has no row.
  for (int row = 0; row < 3; ++row) {
    auto* button = new QRadioButton(Qs(choices[row].text));
    // The button id is the method constant, so checkedId yields the method directly.
    methods_->addButton(button, choices[row].method);
    grid->addWidget(button, row, 0);
  }
  grid->addWidget(rgb_, 1, 1);
  grid->addWidget(cmyk_, 2, 1);
  grid->setColumnStretch(1, 1);
  connect(methods_, &QButtonGroup::idClicked, this, [this] { EnableGroups(); });
}

void SimulationBox::Show(const SimulationChoice& choice) {
  // A method with no matching button leaves the previous check as it was.
  if (QAbstractButton* button = methods_->button(choice.Method)) button->setChecked(true);
  rgb_->Show(choice.Rgb);
  cmyk_->Show(choice.Cmyk);
  EnableGroups();
}

SimulationChoice SimulationBox::Choice() const {
  SimulationChoice choice;
  const int method = methods_->checkedId();
  // With no button checked, checkedId is -1 and the method reads as Off.
  choice.Method = int16_t(method < 0 ? kSimulationOff : method);
  choice.Rgb = rgb_->Choice();
  choice.Cmyk = cmyk_->Choice();
  return choice;
}

void SimulationBox::EnableGroups() {
  // The method is read through Choice, so an unchecked group enables the rows that Off enables.
  const SimulationGroups groups = SimulationGroupsFor(Choice().Method);
  rgb_->setEnabled(groups.Rgb);
  cmyk_->setEnabled(groups.Cmyk);
}

OutputProfilesBox::OutputProfilesBox(const LayoutDocument& document, const ColorDialogTexts& texts, QWidget* parent)
    : QWidget(parent) {
  // The texts are read once here and do not follow later changes to the document.
  const OutputProfileTexts profiles = DescribeOutputProfiles(document);
  monitor_ = ProfileText(profiles.Monitor);
  monitor_->setObjectName(QStringLiteral("monitorProfileText"));
  printer_ = ProfileText(profiles.Printer);
  printer_->setObjectName(QStringLiteral("printerProfileText"));
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Qs(texts.MonitorProfile), monitor_);
  form->addRow(Qs(texts.PrinterProfile), printer_);
}

}  // namespace tl
