/*
 * Builds the General Settings page and binds each control to one field of the preferences form or
 * of the preview budgets. The constructor lays out the widgets, calls ShowForm to fill them from
 * the form, and only then connects the handlers, so filling the controls writes nothing back.
 * After that, every user change goes straight into `form_` or `budgets_` through a small lambda. A
 * change of the grid or nudge unit goes through ChooseGridUnit or ChooseNudgeUnit, using `prefs_`
 * or `document_`, and the converted text is then shown in the number field again. The form,
 * budgets, preference record and document are held by reference, so they must outlive the page.
 */
#include "app/dialogs/general_settings_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "app/dialogs/number_edit.h"
#include "layout/units.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kPreviewMemoryText = 41471;  // "Preview memory:"
constexpr int kPreviewDiskText = 41472;    // "Preview disk cache:"
constexpr int kMegabytesText = 41473;      // "MB"

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// A number typed past either end of the range becomes that end once the
// field is left, rather than the number shown before.
QSpinBox* BudgetSpin(const char* name, int32_t lowest, int32_t highest) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QLatin1String(name));
  // The bounds come from the caller's constants, for example `kMinPreviewMemoryMb` to
  // `kMaxPreviewMemoryMb` for the memory spin box.
  spin->setRange(lowest, highest);
  spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  return spin;
}

// Entry 0 is mm, entry 1 inch.
int UnitEntry(int16_t unit) { return unit == kUnitInch ? 1 : 0; }
// Any entry other than 1, including -1 for no selection, gives millimetres. Likewise UnitEntry
// maps every unit other than inch to entry 0.
int16_t EntryUnit(int entry) { return entry == 1 ? kUnitInch : kUnitMillimetre; }

// The pair choices in the order of their values: both, RAW only, JPEG only.
QComboBox* PairsCombo(const AppPreferencesTexts& texts) {
  auto* combo = new QComboBox;
  combo->setObjectName(QStringLiteral("rawJpegPairsCombo"));
  for (const std::string* text : {&texts.PairsBoth, &texts.PairsRawOnly, &texts.PairsJpegOnly})
    combo->addItem(Qs(*text));
  return combo;
}

}  // namespace

CGeneralSettingsPage::CGeneralSettingsPage(AppPreferencesForm& form, PreviewBudgetsForm& budgets,
                                           const AppPreferencesTexts& texts, const PreferenceRecord& prefs,
                                           const LayoutDocument& document, QWidget* parent)
    : QWidget(parent),
      form_(form),
      budgets_(budgets),
      prefs_(prefs),
      document_(document),
      grid_(new CNumberEdit(kPreferenceNumberRange)),
      nudge_(new CNumberEdit(kPreferenceNumberRange)),
      starts_(new QButtonGroup(this)),
      quickPrintOn_(new QRadioButton(Qs(texts.Enabled))),
      quickPrintOff_(new QRadioButton(Qs(texts.Disabled))),
      confirm_(new QCheckBox(Qs(texts.ShowConfirmation))),
      undoSteps_(new QSpinBox),
      previewMemory_(BudgetSpin("previewMemorySpin", kMinPreviewMemoryMb, kMaxPreviewMemoryMb)),
      previewDisk_(BudgetSpin("previewDiskSpin", kMinPreviewDiskMb, kMaxPreviewDiskMb)) {
  setObjectName(QStringLiteral("generalSettingsPage"));
  // Each unit combo starts at the entry matching its unit in the form.
  unit_ = UnitCombo(texts, form.Unit, "unitCombo");
  gridUnit_ = UnitCombo(texts, form.GridUnit, "gridUnitCombo");
  nudgeUnit_ = UnitCombo(texts, form.NudgeUnit, "nudgeUnitCombo");
  grid_->setObjectName(QStringLiteral("gridEdit"));
  nudge_->setObjectName(QStringLiteral("nudgeEdit"));

  // The columns are label, number, unit, and a stretching column 3. The unit combo sits in column
  // 2 with column 1 left empty, so it lines up with the other unit combos.
  auto* lengths = new QGridLayout;
  lengths->addWidget(new QLabel(Qs(texts.Unit)), 0, 0);
  lengths->addWidget(unit_, 0, 2);
  lengths->addWidget(new QLabel(Qs(texts.Grid)), 1, 0);
  lengths->addWidget(grid_, 1, 1);
  lengths->addWidget(gridUnit_, 1, 2);
  undoSteps_->setObjectName(QStringLiteral("undoStepsSpin"));
  undoSteps_->setRange(kMinUndoSteps, kMaxUndoSteps);
  lengths->addWidget(new QLabel(Qs(texts.UndoSteps)), 2, 0);
  lengths->addWidget(undoSteps_, 2, 1);
  // The two budget spin boxes take rows 3 and 4, under the undo steps.
  AddBudgetRows(*lengths, 3);
  lengths->setColumnStretch(3, 1);

  auto* fine = new QGroupBox(Qs(texts.FineControl));
  auto* fineLayout = new QHBoxLayout(fine);
  fineLayout->addWidget(new QLabel(Qs(texts.ArrowKeys)));
  fineLayout->addWidget(nudge_);
  fineLayout->addWidget(nudgeUnit_);
  fineLayout->addStretch(1);

  auto* startsBox = new QGroupBox(Qs(texts.AppStartsWith));
  auto* startsLayout = new QVBoxLayout(startsBox);
  const std::string* names[] = {&texts.NewDocument, &texts.RecentDocument, &texts.NoDocument};
  const char* objects[] = {"startNew", "startRecent", "startNone"};
  // The choice value indexes `names` and `objects` and also serves as the button id. This assumes
  // the start constants run 0, 1, 2, and it lets `idClicked` store the id as it is.
  for (int choice = kStartNewDocument; choice <= kStartNoDocument; ++choice) {
    auto* button = new QRadioButton(Qs(*names[choice]));
    button->setObjectName(QLatin1String(objects[choice]));
    starts_->addButton(button, choice);
    startsLayout->addWidget(button);
  }

  auto* quickBox = new QGroupBox(Qs(texts.QuickPrintFunction));
  auto* quickLayout = new QVBoxLayout(quickBox);
  quickPrintOn_->setObjectName(QStringLiteral("quickPrintEnabled"));
  quickPrintOff_->setObjectName(QStringLiteral("quickPrintDisabled"));
  confirm_->setObjectName(QStringLiteral("confirmCheck"));
  auto* onOff = new QHBoxLayout;
  onOff->addWidget(quickPrintOn_);
  onOff->addWidget(quickPrintOff_);
  onOff->addStretch(1);
  quickLayout->addLayout(onOff);
  quickLayout->addWidget(confirm_);

  auto* choices = new QHBoxLayout;
  choices->addWidget(startsBox);
  choices->addWidget(quickBox);
  pairs_ = PairsCombo(texts);
  auto* pairsRow = new QHBoxLayout;
  pairsRow->addWidget(new QLabel(Qs(texts.PairsLabel)));
  pairsRow->addWidget(pairs_);
  pairsRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lengths);
  layout->addWidget(fine);
  layout->addLayout(choices);
  layout->addLayout(pairsRow);
  layout->addStretch(1);
  // This runs before any connect, so the setText, setChecked and setValue calls here do not feed
  // back into the form.
  ShowForm();

  // `activated` fires only when the user picks an entry, not on setCurrentIndex.
  connect(unit_, &QComboBox::activated, this, [this](int entry) { form_.Unit = EntryUnit(entry); });
  connect(gridUnit_, &QComboBox::activated, this, [this](int entry) {
    ChooseGridUnit(form_, EntryUnit(entry), prefs_);
    // Rewriting the field fires textChanged, which stores the converted text in `form_.GridText`
    // again.
    grid_->setText(Qs(form_.GridText));
  });
  connect(nudgeUnit_, &QComboBox::activated, this, [this](int entry) {
    ChooseNudgeUnit(form_, EntryUnit(entry), document_);
    nudge_->setText(Qs(form_.NudgeText));
  });
  // The form keeps the raw text on every keystroke. It is never parsed or checked here.
  connect(grid_, &QLineEdit::textChanged, this, [this](const QString& text) { form_.GridText = text.toStdString(); });
  connect(nudge_, &QLineEdit::textChanged, this,
          [this](const QString& text) { form_.NudgeText = text.toStdString(); });
  connect(starts_, &QButtonGroup::idClicked, this, [this](int choice) { form_.AppStarts = int16_t(choice); });
  // Only the "on" button is connected. The two radio buttons share a group box, so picking "off"
  // unchecks "on" and this handler runs with false. The confirmation box is usable only while
  // quick print is on.
  connect(quickPrintOn_, &QRadioButton::toggled, this, [this](bool on) {
    form_.QuickPrint = on;
    confirm_->setEnabled(on);
  });
  connect(confirm_, &QCheckBox::toggled, this, [this](bool on) { form_.ConfirmDialog = on; });
  connect(pairs_, &QComboBox::activated, this, [this](int entry) { form_.Pairs = RawJpegPairs(entry); });
  connect(undoSteps_, &QSpinBox::valueChanged, this, [this](int steps) { form_.UndoSteps = steps; });
  // The budgets are a separate form from the preferences, and changes here update only `budgets_`.
  connect(previewMemory_, &QSpinBox::valueChanged, this, [this](int mb) { budgets_.MemoryMb = mb; });
  connect(previewDisk_, &QSpinBox::valueChanged, this, [this](int mb) { budgets_.DiskMb = mb; });
}

// Under the other numbers, their unit where the others have theirs.
void CGeneralSettingsPage::AddBudgetRows(QGridLayout& grid, int row) {
  // Starting at `row`, each budget takes one row: its label in column 0, the spin box in column 1
  // and "MB" in column 2.
  const QString megabytes = Qs(StringCopy(kMegabytesText));
  const std::pair<int, QSpinBox*> rows[] = {{kPreviewMemoryText, previewMemory_}, {kPreviewDiskText, previewDisk_}};
  for (const auto& [text, spin] : rows) {
    grid.addWidget(new QLabel(Qs(StringCopy(text))), row, 0);
    grid.addWidget(spin, row, 1);
    grid.addWidget(new QLabel(megabytes), row, 2);
    ++row;
  }
}

// The entry order, millimetre then inch, is the mapping used by UnitEntry and EntryUnit.
QComboBox* CGeneralSettingsPage::UnitCombo(const AppPreferencesTexts& texts, int16_t unit, const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QLatin1String(name));
  combo->addItem(Qs(texts.Millimetre));
  combo->addItem(Qs(texts.Inch));
  combo->setCurrentIndex(UnitEntry(unit));
  return combo;
}

void CGeneralSettingsPage::ShowForm() {
  grid_->setText(Qs(form_.GridText));
  nudge_->setText(Qs(form_.NudgeText));
  // `button` returns null for an id that is not in the group, so an out-of-range AppStarts leaves
  // every start choice unchecked.
  if (QAbstractButton* start = starts_->button(form_.AppStarts)) start->setChecked(true);
  (form_.QuickPrint ? quickPrintOn_ : quickPrintOff_)->setChecked(true);
  confirm_->setChecked(form_.ConfirmDialog);
  // This matches the quick-print handler: the confirmation box is usable only when quick print is
  // on.
  confirm_->setEnabled(form_.QuickPrint);
  pairs_->setCurrentIndex(int(form_.Pairs));
  undoSteps_->setValue(form_.UndoSteps);
  previewMemory_->setValue(budgets_.MemoryMb);
  previewDisk_->setValue(budgets_.DiskMb);
}

}  // namespace tl
