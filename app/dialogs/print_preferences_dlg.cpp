// The Print Preferences dialog's widgets; the rules are in
// print/print_preferences.
#include "app/dialogs/print_preferences_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialogs/driver_settings_dlg.h"
#include "app/panels/orientation_icons.h"
#include "document/layout_document.h"
#include "document/message_box.h"
#include "layout/units.h"
#include "print/driver_items.h"
#include "print/driver_settings.h"
#include "print/viewing_distance.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kUserPresetText = 40121;
constexpr int kSavePresetText = 40122;
constexpr int kPaperTabText = 40124;
constexpr int kMediaTabText = 40125;
constexpr int kOutputTabText = 41340;
constexpr int kSharpeningText = 41341;
constexpr int kStrengthTexts = 41342;  // "Off", "Low", "Standard", "High"
constexpr int kPaperClassTexts = 41346;  // "Glossy", "Matte"
constexpr int kPaperClassText = 41348;
constexpr int kBlackPointText = 41349;
constexpr int kTargetText = 41350;
constexpr int kViewingDistanceText = 41351;
constexpr int kAutomaticText = 41352;
constexpr int kOutOfRange = 10410;
constexpr int kOrientationIconSide = 28;
// The entry of the driver's own lists that leaves the choice to the mode or the driver.
constexpr const char* kNoChoice = "-";

// The std::string is read as UTF-8.
QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Rebuilds the combo from id/name pairs, each id stored as item data, and selects the entry whose
// data equals `id`; with no match findData gives -1 and nothing is shown. With `noChoice` a
// leading "-" entry carries data 0, so an id of 0 selects it. The combo is disabled when `enabled`
// is false or `list` is empty, even if "-" was added.
void FillIdList(QComboBox* combo, const std::vector<IdName>& list, int32_t id, bool enabled, bool noChoice = false) {
  // Signals are blocked so the clear and the reselect emit no change signals while the list is
  // rebuilt.
  const QSignalBlocker block(combo);
  combo->clear();
  if (noChoice) combo->addItem(QLatin1String(kNoChoice), 0);
  for (const IdName& entry : list) combo->addItem(Qs(entry.Name), entry.Id);
  combo->setCurrentIndex(combo->findData(id));
  combo->setEnabled(enabled && !list.empty());
}

QRadioButton* Radio(QButtonGroup* group, const std::string& text, int id) {
  auto* button = new QRadioButton(Qs(text));
  group->addButton(button, id);
  return button;
}

// Checks the group's button `id`, or none.
void CheckId(QButtonGroup* group, int id) {
  // An exclusive group will not let its checked button go unchecked, so exclusivity is turned off
  // while each button is set. This lets an id matching no button (such as -1) leave all of them
  // unchecked; the group's setting is then restored.
  const bool exclusive = group->exclusive();
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == id);
  group->setExclusive(exclusive);
}

}  // namespace

// The initializer of `driverSettings_` reads `prefs_.Texts`. This works only because `prefs_` is
// declared before `driverSettings_` in the class.
CPrintPreferencesDlg::CPrintPreferencesDlg(PrintPreferences prefs, LayoutDocument& document,
                                           PrinterSettings& settings, QWidget* parent)
    : QDialog(parent),
      prefs_(std::move(prefs)),
      document_(document),
      settings_(settings),
      printer_(new QComboBox),
      preset_(new QComboBox),
      savePreset_(new QPushButton(Qs(StringCopy(kSavePresetText)))),
      tabs_(new QTabWidget),
      driverSettings_(new QPushButton(Qs(prefs_.Texts.DriverSettings))),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  const PrintPreferencesTexts& t = prefs_.Texts;
  setWindowTitle(Qs(t.Title));
  setObjectName(QStringLiteral("printPreferencesDialog"));
  printer_->setObjectName(QStringLiteral("printerCombo"));
  printer_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The combo is sized for at least 28 characters, not for its longest printer name.
  printer_->setMinimumContentsLength(28);
  preset_->setObjectName(QStringLiteral("presetCombo"));
  // Editable so a new preset name can be typed for Save. NoInsert keeps typed text out of the
  // list, which Fill rebuilds from `prefs_.UserPresets` alone.
  preset_->setEditable(true);
  preset_->setInsertPolicy(QComboBox::NoInsert);
  savePreset_->setObjectName(QStringLiteral("savePreset"));

  auto* top = new QFormLayout;
  top->addRow(Qs(t.Printer), printer_);
  auto* presetRow = new QHBoxLayout;
  presetRow->addWidget(preset_, 1);
  presetRow->addWidget(savePreset_);
  top->addRow(Qs(StringCopy(kUserPresetText)), presetRow);

  // The tab builders create the member widgets that Fill dereferences. They must run before the
  // Fill call at the end of the constructor.
  tabs_->addTab(PaperTab(), Qs(StringCopy(kPaperTabText)));
  tabs_->addTab(MediaTab(), Qs(StringCopy(kMediaTabText)));
  tabs_->addTab(OutputTab(), Qs(StringCopy(kOutputTabText)));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(tabs_, 1);
  auto* driverRow = new QHBoxLayout;
  driverRow->addWidget(driverSettings_);
  driverRow->addStretch(1);
  layout->addLayout(driverRow);
  layout->addWidget(buttons_);
  driverSettings_->setObjectName(QStringLiteral("driverSettings"));
  connect(driverSettings_, &QPushButton::clicked, this, &CPrintPreferencesDlg::OpenDriverSettings);

  // Fill stores each printer's name as its item data, and that name is what ChoosePrinter
  // receives.
  connect(printer_, &QComboBox::activated, this, [this](int index) {
    Forward(ChoosePrinter(prefs_, printer_->itemData(index).toString().toStdString()));
  });
  connect(preset_, &QComboBox::activated, this,
          [this](int index) { Forward(ChooseUserPreset(prefs_, preset_->itemText(index).toStdString())); });
  connect(savePreset_, &QPushButton::clicked, this,
          [this] { Forward(SaveUserPresetAs(prefs_, preset_->currentText().trimmed().toStdString())); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &CPrintPreferencesDlg::Ok);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Every control starts from `prefs_`; the tabs are built before this call.
  Fill();
}

QWidget* CPrintPreferencesDlg::PaperTab() {
  const PrintPreferencesTexts& t = prefs_.Texts;
  auto* tab = new QWidget;
  auto* form = new QFormLayout(tab);
  source_ = new QComboBox;
  source_->setObjectName(QStringLiteral("paperSource"));
  size_ = new QComboBox;
  size_->setObjectName(QStringLiteral("paperSize"));
  form->addRow(Qs(t.PaperSource), source_);
  form->addRow(Qs(t.PaperSize), size_);

  length_ = new QLineEdit;
  length_->setObjectName(QStringLiteral("paperLength"));
  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("paperLengthUnit"));
  // The item data is the unit constant, which Fill finds again with findData.
  unit_->addItem(Qs(t.Millimetre), int(kUnitMillimetre));
  unit_->addItem(Qs(t.Inch), int(kUnitInch));
  auto* lengthRow = new QHBoxLayout;
  lengthRow->addWidget(length_, 1);
  lengthRow->addWidget(unit_);
  form->addRow(Qs(t.PaperLength), lengthRow);

  const auto orientationButton = [](const QIcon& icon, const char* name) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(kOrientationIconSide, kOrientationIconSide));
    button->setCheckable(true);
    // Auto-exclusive makes the two tool buttons act as a radio pair without a QButtonGroup.
    button->setAutoExclusive(true);
    return button;
  };
  portrait_ = orientationButton(PortraitIcon(), "portraitButton");
  landscape_ = orientationButton(LandscapeIcon(), "landscapeButton");
  auto* orientationRow = new QHBoxLayout;
  orientationRow->addWidget(portrait_);
  orientationRow->addWidget(landscape_);
  orientationRow->addStretch(1);
  form->addRow(Qs(t.Orientation), orientationRow);

  area_ = new QButtonGroup(this);
  // The button ids are the values passed to ChoosePrintableArea; Fill shows Borderless checked
  // only when the area is 1, the Maximum id.
  standard_ = Radio(area_, t.Standard, 0);
  maximum_ = Radio(area_, t.Maximum, 1);
  centerd_ = new QCheckBox(Qs(t.Centerd));
  centerd_->setObjectName(QStringLiteral("centerd"));
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(standard_);
  areaRow->addWidget(maximum_);
  areaRow->addWidget(centerd_);
  areaRow->addStretch(1);
  form->addRow(Qs(t.PrintableArea), areaRow);
  borderless_ = new QCheckBox(Qs(t.Borderless));
  borderless_->setObjectName(QStringLiteral("borderless"));
  form->addRow(QString(), borderless_);

  connect(source_, &QComboBox::activated, this,
          [this](int index) { Forward(ChoosePaperSource(prefs_, source_->itemData(index).toInt())); });
  connect(size_, &QComboBox::activated, this,
          [this](int index) { Forward(ChoosePaperSize(prefs_, size_->itemData(index).toInt())); });
  // editingFinished fires on Return or when focus leaves. The raw text goes to SetRollPaperLength,
  // which takes it or not.
  connect(length_, &QLineEdit::editingFinished, this,
          [this] { Forward(SetRollPaperLength(prefs_, length_->text().toStdString())); });
  connect(unit_, &QComboBox::activated, this, [this](int index) {
    // No success value comes back here. The refill shows the length again through
    // RollPaperLengthText in the chosen unit.
    ChoosePaperLengthUnit(prefs_, int16_t(unit_->itemData(index).toInt()));
    Forward(true);
  });
  connect(portrait_, &QToolButton::clicked, this, [this] { Forward(ChooseOrientation(prefs_, kPortrait)); });
  connect(landscape_, &QToolButton::clicked, this, [this] { Forward(ChooseOrientation(prefs_, kLandscape)); });
  connect(area_, &QButtonGroup::idClicked, this, [this](int id) { Forward(ChoosePrintableArea(prefs_, int16_t(id))); });
  connect(centerd_, &QCheckBox::clicked, this, [this](bool on) { Forward(ChooseCentered(prefs_, on)); });
  connect(borderless_, &QCheckBox::clicked, this, [this](bool on) { Forward(ChooseBorderless(prefs_, on)); });
  return tab;
}

QWidget* CPrintPreferencesDlg::MediaTab() {
  const PrintPreferencesTexts& t = prefs_.Texts;
  auto* tab = new QWidget;
  auto* form = new QFormLayout(tab);
  media_ = new QComboBox;
  media_->setObjectName(QStringLiteral("mediaType"));
  form->addRow(Qs(t.MediaType), media_);

  ink_ = new QButtonGroup(this);
  auto* inkRow = new QHBoxLayout;
  inkRow->addWidget(Radio(ink_, t.Color, kInkColor));
  inkRow->addWidget(Radio(ink_, t.Black, kInkBlack));
  inkRow->addWidget(Radio(ink_, t.Duotint, kInkDuotint));
  inkRow->addStretch(1);
  form->addRow(Qs(t.Ink), inkRow);

  mode_ = new QButtonGroup(this);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(Radio(mode_, t.Photo, kModePhoto));
  modeRow->addWidget(Radio(mode_, t.Quality, kModeQuality));
  modeRow->addWidget(Radio(mode_, t.Speed, kModeSpeed));
  modeRow->addWidget(Radio(mode_, t.Draft, kModeDraft));
  modeRow->addStretch(1);
  form->addRow(Qs(t.Mode), modeRow);
  quality_ = new QComboBox;
  quality_->setObjectName(QStringLiteral("driverQuality"));
  form->addRow(Qs(t.DriverQuality), quality_);
  inkSet_ = new QComboBox;
  inkSet_->setObjectName(QStringLiteral("inkSet"));
  form->addRow(Qs(t.InkSet), inkSet_);

  highSpeed_ = new QCheckBox(Qs(t.HighSpeed));
  highSpeed_->setObjectName(QStringLiteral("highSpeed"));
  optimize_ = new QCheckBox(Qs(t.OptimizeResolution));
  optimize_->setObjectName(QStringLiteral("optimizeResolution"));
  form->addRow(QString(), highSpeed_);
  form->addRow(QString(), optimize_);

  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setFrameShape(QFrame::StyledPanel);
  summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Kept at least eight text lines high, so the summary's height does not jump as its text
  // changes.
  summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 8);
  form->addRow(summary_);

  connect(media_, &QComboBox::activated, this,
          [this](int index) { Forward(ChooseMediaType(prefs_, media_->itemData(index).toInt())); });
  connect(ink_, &QButtonGroup::idClicked, this, [this](int id) { Forward(ChooseInk(prefs_, int16_t(id))); });
  connect(mode_, &QButtonGroup::idClicked, this, [this](int id) { Forward(ChoosePrintMode(prefs_, id)); });
  connect(quality_, &QComboBox::activated, this,
          [this](int index) { Forward(ChooseDriverQuality(prefs_, quality_->itemData(index).toInt())); });
  connect(inkSet_, &QComboBox::activated, this,
          [this](int index) { Forward(ChooseInkSet(prefs_, inkSet_->itemData(index).toInt())); });
  connect(highSpeed_, &QCheckBox::clicked, this, [this](bool on) { Forward(ChooseHighSpeed(prefs_, on)); });
  return tab;
}

// Output sharpening, black point compensation and target printing: the
// layout's own, kept on OK with the other print settings.
QWidget* CPrintPreferencesDlg::OutputTab() {
  auto* tab = new QWidget;
  auto* form = new QFormLayout(tab);
  sharpenPaper_ = new QComboBox;
  sharpenPaper_->setObjectName(QStringLiteral("sharpenPaper"));
  // Each item's data is the constant itself, and its text id is kPaperClassTexts offset by that
  // constant. The texts must therefore follow the constants' order; the strength loop below does
  // the same.
  for (int paper = kSharpenGlossy; paper <= kSharpenMatte; ++paper)
    sharpenPaper_->addItem(Qs(StringCopy(kPaperClassTexts + paper)), paper);
  sharpenStrength_ = new QComboBox;
  sharpenStrength_->setObjectName(QStringLiteral("sharpenStrength"));
  for (int strength = kSharpenOff; strength <= kSharpenHigh; ++strength)
    sharpenStrength_->addItem(Qs(StringCopy(kStrengthTexts + strength)), strength);
  form->addRow(Qs(StringCopy(kSharpeningText)), sharpenStrength_);
  form->addRow(Qs(StringCopy(kPaperClassText)), sharpenPaper_);
  // "Automatic" or a distance typed in the layout's unit.
  viewingDistance_ = new QComboBox;
  viewingDistance_->setObjectName(QStringLiteral("viewingDistance"));
  viewingDistance_->setEditable(true);
  viewingDistance_->setInsertPolicy(QComboBox::NoInsert);
  viewingDistance_->addItem(Qs(StringCopy(kAutomaticText)));
  // The unit label is set once, from the document's display unit when the dialog opens.
  viewingDistanceUnit_ = new QLabel(Qs(std::string(UnitName(ViewingDistanceUnit(document_.DisplayUnit)))));
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(viewingDistance_, 1);
  distanceRow->addWidget(viewingDistanceUnit_);
  form->addRow(Qs(StringCopy(kViewingDistanceText)), distanceRow);
  blackPoint_ = new QCheckBox(Qs(StringCopy(kBlackPointText)));
  blackPoint_->setObjectName(QStringLiteral("blackPointCompensation"));
  form->addRow(QString(), blackPoint_);
  target_ = new QCheckBox(Qs(StringCopy(kTargetText)));
  target_->setObjectName(QStringLiteral("targetPrint"));
  form->addRow(QString(), target_);

  // `f` refers to the member `prefs_.Fields`, so the lambdas below can keep the reference for the
  // dialog's lifetime. They write these output fields directly, then refill.
  PrintFields& f = prefs_.Fields;
  connect(sharpenPaper_, &QComboBox::activated, this,
          [this, &f](int index) { f.SharpenPaper = int16_t(sharpenPaper_->itemData(index).toInt()), Fill(); });
  connect(sharpenStrength_, &QComboBox::activated, this,
          [this, &f](int index) { f.SharpenStrength = int16_t(sharpenStrength_->itemData(index).toInt()), Fill(); });
  // Picking the "Automatic" item and finishing typed text both go through TakeViewingDistance; a
  // refused value is shown again by Fill.
  connect(viewingDistance_, &QComboBox::activated, this, [this] { TakeViewingDistance(), Fill(); });
  connect(viewingDistance_->lineEdit(), &QLineEdit::editingFinished, this, [this] { TakeViewingDistance(), Fill(); });
  connect(blackPoint_, &QCheckBox::clicked, this, [this, &f](bool on) { f.BlackPointCompensation = on, Fill(); });
  connect(target_, &QCheckBox::clicked, this, [this, &f](bool on) { f.TargetPrint = on, Fill(); });
  return tab;
}

// The flag is ignored: every control is refilled whether or not the change was taken, so a refused
// change shows the old value again.
void CPrintPreferencesDlg::Forward(bool) { Fill(); }

// Rebuilds every control from `prefs_`: the lists from Settings, the values from Fields and the
// enabled states from Enabled.
void CPrintPreferencesDlg::Fill() {
  const PrintFields& f = prefs_.Fields;
  const PrinterSettings& s = prefs_.Settings;
  const PrintControls& e = prefs_.Enabled;
  {
    const QSignalBlocker block(printer_);
    printer_->clear();
    for (const PrinterEntry& printer : s.Printers) {
      printer_->addItem(Qs(printer.Name), Qs(printer.Name));
      // The printer's model is kept as the tooltip of its entry.
      printer_->setItemData(printer_->count() - 1, Qs(printer.Model), Qt::ToolTipRole);
    }
    // A printer name not in the list gives index -1, and the combo shows no printer.
    printer_->setCurrentIndex(printer_->findData(Qs(f.PrinterName)));
  }
  {
    const QSignalBlocker block(preset_);
    preset_->clear();
    for (const std::string& name : prefs_.UserPresets) preset_->addItem(Qs(name));
    preset_->setCurrentIndex(preset_->findText(Qs(f.UserPreset)));
    // A preset name that is not in the list is still shown as the typed text.
    if (preset_->currentIndex() < 0) preset_->setEditText(Qs(f.UserPreset));
  }
  FillIdList(source_, s.PaperSources, f.PaperSourceID, e.PaperSource);
  FillIdList(size_, s.PaperSizes, f.PaperSizeID, e.PaperSize);
  length_->setEnabled(e.PaperLength);
  unit_->setEnabled(e.PaperLength);
  // The length text is emptied whenever the length cannot be edited.
  length_->setText(e.PaperLength ? Qs(RollPaperLengthText(prefs_)) : QString());
  {
    const QSignalBlocker block(unit_);
    unit_->setCurrentIndex(unit_->findData(int(prefs_.PaperLengthUnit)));
  }
  // Any orientation value other than kLandscape shows Portrait checked.
  portrait_->setChecked(f.Orientation != kLandscape);
  landscape_->setChecked(f.Orientation == kLandscape);
  standard_->setEnabled(e.AreaChoice);
  maximum_->setEnabled(e.AreaChoice);
  // When the area is cleared, both area buttons and Centered are shown unchecked.
  CheckId(area_, e.AreaCleared ? -1 : f.PrintableArea);
  centerd_->setEnabled(e.Centerd);
  centerd_->setChecked(!e.AreaCleared && f.Centerd != 0);
  borderless_->setEnabled(e.Borderless);
  borderless_->setChecked(e.Borderless && f.PrintableArea == 1);

  FillIdList(media_, s.MediaTypes, f.MediaTypeID, e.MediaType);
  const bool inks[] = {e.Color, e.Black, e.Duotint};
  const int inkIds[] = {kInkColor, kInkBlack, kInkDuotint};
  // The three ink buttons are looked up by their ids, in the same order as `inks`.
  for (int i = 0; i < 3; ++i) ink_->button(inkIds[i])->setEnabled(inks[i]);
  CheckId(ink_, f.Color);
  const bool modes[] = {e.Photo, e.Quality, e.Speed, e.Draft};
  // The loop relies on the mode ids running from kModePhoto to kModeDraft in the order of `modes`.
  for (int mode = kModePhoto; mode <= kModeDraft; ++mode) mode_->button(mode)->setEnabled(modes[mode - kModePhoto]);
  // When no mode may be chosen, id -1 leaves every mode button unchecked.
  CheckId(mode_, e.Photo || e.Quality || e.Speed || e.Draft ? prefs_.PrintMode : -1);
  // These two lists lead with the "-" entry, so a stored value of 0 shows "-".
  FillIdList(quality_, prefs_.DriverQualities, prefs_.DriverQuality, e.DriverQuality, true);
  FillIdList(inkSet_, prefs_.InkSets, prefs_.InkSet, e.InkSet, true);
  highSpeed_->setEnabled(e.HighSpeed);
  highSpeed_->setChecked(f.HighSpeed != 0);
  optimize_->setEnabled(e.OptimizeResolution);
  summary_->setText(Qs(PrintPreferencesSummary(prefs_)).trimmed());
  // A target is printed as it is: the other output choices do not apply.
  sharpenStrength_->setCurrentIndex(sharpenStrength_->findData(int(f.SharpenStrength)));
  sharpenPaper_->setCurrentIndex(sharpenPaper_->findData(int(f.SharpenPaper)));
  sharpenStrength_->setEnabled(!f.TargetPrint);
  // Paper class and viewing distance count only while sharpening is on. With sharpening Off or a
  // target print, both are disabled.
  sharpenPaper_->setEnabled(!f.TargetPrint && f.SharpenStrength != kSharpenOff);
  {
    // The combo's signals are blocked while the stored distance is written back as text, with
    // "Automatic" standing for no distance.
    const QSignalBlocker block(viewingDistance_);
    const int unit = ViewingDistanceUnit(document_.DisplayUnit);
    viewingDistance_->setEditText(Qs(ViewingDistanceText(f.ViewingDistance, unit, StringCopy(kAutomaticText))));
  }
  viewingDistance_->setEnabled(!f.TargetPrint && f.SharpenStrength != kSharpenOff);
  blackPoint_->setChecked(f.BlackPointCompensation != 0);
  blackPoint_->setEnabled(!f.TargetPrint);
  target_->setChecked(f.TargetPrint != 0);
  // The button is enabled only when the printer has a driver extension that lists at least one
  // row.
  driverSettings_->setEnabled(s.Extension && !DriverSettingRows(*s.Extension).empty());
}

// The driver's choices go to the dialog's printer; a refusal is said and
// nothing of them is kept.
void CPrintPreferencesDlg::OpenDriverSettings() {
  if (!prefs_.Settings.Extension) return;
  CDriverSettingsDlg dialog(DriverSettingRows(*prefs_.Settings.Extension), prefs_.Texts.DriverSettings, this);
  if (dialog.exec() != QDialog::Accepted) return;
  std::string message;
  // The message is shown only when the options are refused and a text was given. The refill runs
  // either way.
  if (!ChooseDriverOptions(prefs_, dialog.Picked(), message) && !message.empty())
    ShowMessageText(message, MessageIcon::Stop);
  Fill();
}

bool CPrintPreferencesDlg::TakeViewingDistance() {
  const int unit = ViewingDistanceUnit(document_.DisplayUnit);
  const std::string text = viewingDistance_->currentText().toStdString();
  // When the text reads as a distance or as "Automatic", ReadViewingDistance stores it in Fields
  // and nothing is shown.
  if (ReadViewingDistance(text, unit, StringCopy(kAutomaticText), prefs_.Fields.ViewingDistance)) return true;
  // The message takes the focus, which finishes the editing once more.
  if (refusingDistance_) return false;
  // The flag makes the re-entrant call return false without a second message.
  refusingDistance_ = true;
  ShowMessage(kOutOfRange, MessageIcon::Stop);
  refusingDistance_ = false;
  return false;
}

void CPrintPreferencesDlg::Ok() {
  // The typed distance is read only while its combo is enabled. With a target print or sharpening
  // Off, the text is ignored.
  if (viewingDistance_->isEnabled() && !TakeViewingDistance()) {
    Fill();
    return;
  }
  // A refusal keeps the dialog open and refills the controls with what `prefs_` now holds.
  if (!ApplyPrintPreferences(prefs_, document_, settings_)) {
    Fill();
    return;
  }
  accept();
}

}  // namespace tl
