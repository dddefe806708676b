/*
 * Holds the Preferences dialog's logic on an AppPreferencesForm. OpenAppPreferences fills the form
 * from the PreferenceRecord and a document; the unit choices and the tray functions then change
 * only the form; StoreAppPreferences copies it back into the record, the given document and the
 * application default document. Lengths are edited as text in a chosen unit and converted back to
 * layout units on store. ApplyUndoSteps and TakeApplicationUnits push stored preferences into the
 * undo store and into a layout.
 */
#include "print/app_preferences.h"

#include <algorithm>
#include <utility>

#include "document/layout_document.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "layout/units.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// String table ids of the dialog's texts, read by LoadAppPreferencesTexts.
constexpr int kGeneralTabText = 32782;
constexpr int kDirectPrintTabText = 32830;
constexpr int kAddPrinterQuestion = 32885;
constexpr int kDeletePrinterQuestion = 32886;
constexpr int kTitleText = 40701;
constexpr int kUnitText = 40702;
constexpr int kGridText = 40703;
constexpr int kFineControlText = 40704;
constexpr int kArrowKeysText = 40705;
constexpr int kAppStartsText = 40706;
constexpr int kNewDocumentText = 40707;
constexpr int kRecentDocumentText = 40708;
constexpr int kNoDocumentText = 40709;
constexpr int kQuickPrintText = 40710;
constexpr int kEnabledText = 40711;
constexpr int kDisabledText = 40712;
constexpr int kConfirmationText = 40713;
constexpr int kPrintersText = 40714;
constexpr int kDeletePrinterText = 40715;
constexpr int kAddPrinterText = 40716;
constexpr int kPrinterTrayText = 40717;
constexpr int kUndoStepsText = 15307;
constexpr int kPairsText = 40730;
constexpr int kPairsBothText = 40731;
constexpr int kPairsRawOnlyText = 40732;
constexpr int kPairsJpegOnlyText = 40733;

// The unit combos know mm and inch only.
int16_t ComboUnit(int16_t unit) { return unit == kUnitMillimetre ? kUnitMillimetre : kUnitInch; }

// An exact string match; CanAddPrinter rules out an empty candidate first, since it would match
// the empty slots.
bool InTray(const AppPreferencesForm& form, const std::string& name) {
  return std::find(form.Tray.begin(), form.Tray.end(), name) != form.Tray.end();
}

// The unit and its displayed name are set together so they never disagree.
void SetDisplayUnit(LayoutDocument& d, int16_t unit) {
  d.DisplayUnit = unit;
  d.DisplayUnitName = UnitName(unit);
}

// No is the default answer, so only an explicit Yes counts.
bool Asked(int question) {
  return ShowMessage(question, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes;
}

}  // namespace

AppPreferencesTexts LoadAppPreferencesTexts() {
  AppPreferencesTexts t;
  t.Title = StringCopy(kTitleText);
  t.GeneralTab = StringCopy(kGeneralTabText);
  t.DirectPrintTab = StringCopy(kDirectPrintTabText);
  t.Unit = StringCopy(kUnitText);
  t.Grid = StringCopy(kGridText);
  t.FineControl = StringCopy(kFineControlText);
  t.ArrowKeys = StringCopy(kArrowKeysText);
  t.AppStartsWith = StringCopy(kAppStartsText);
  t.NewDocument = StringCopy(kNewDocumentText);
  t.RecentDocument = StringCopy(kRecentDocumentText);
  t.NoDocument = StringCopy(kNoDocumentText);
  t.QuickPrintFunction = StringCopy(kQuickPrintText);
  t.Enabled = StringCopy(kEnabledText);
  t.Disabled = StringCopy(kDisabledText);
  t.ShowConfirmation = StringCopy(kConfirmationText);
  t.Printers = StringCopy(kPrintersText);
  t.DeletePrinter = StringCopy(kDeletePrinterText);
  t.AddPrinter = StringCopy(kAddPrinterText);
  t.PrinterTray = StringCopy(kPrinterTrayText);
  // The unit names come from UnitName, the same source SetDisplayUnit uses.
  t.Millimetre = std::string(UnitName(kUnitMillimetre));
  t.Inch = std::string(UnitName(kUnitInch));
  t.UndoSteps = StringCopy(kUndoStepsText);
  t.PairsLabel = StringCopy(kPairsText);
  t.PairsBoth = StringCopy(kPairsBothText);
  t.PairsRawOnly = StringCopy(kPairsRawOnlyText);
  t.PairsJpegOnly = StringCopy(kPairsJpegOnlyText);
  return t;
}

AppPreferencesForm OpenAppPreferences(const PreferenceRecord& prefs, const LayoutDocument& document,
                                      std::vector<std::string> printers) {
  AppPreferencesForm form;
  // All three unit combos start on the document's unit; any unit but millimetres shows as inch.
  const int16_t unit = ComboUnit(document.DisplayUnit);
  form.Unit = form.GridUnit = form.NudgeUnit = unit;
  // Only the horizontal pitch is shown; StoreAppPreferences writes the one value to both
  // directions.
  form.GridText = LayoutToUnitText(prefs.grid.cx, unit);
  // The field shows the document's own step, not prefs.keyMove.
  form.NudgeText = LayoutToUnitText(document.NudgeStep, unit);
  form.AppStarts = prefs.appStarts;
  form.QuickPrint = prefs.quickPrint != 0;
  form.ConfirmDialog = prefs.confirmDialogShow != 0;
  form.UndoSteps = prefs.undoSteps;
  form.Pairs = prefs.rawJpegPairs;
  form.GamutThreshold = prefs.gamutThreshold;
  form.GamutWarningColor = prefs.gamutWarningColor;
  form.MonitorWarningColor = prefs.monitorWarningColor;
  form.Printers = std::move(printers);
  // Each button keeps its slot; a slot without a printer stays empty.
  form.Tray = prefs.directPrintPrinter;
  return form;
}

void ChooseGridUnit(AppPreferencesForm& form, int16_t unit, const PreferenceRecord& prefs) {
  form.GridUnit = ComboUnit(unit);
  // Converted again from the stored pitch, so text typed before the unit change is discarded.
  form.GridText = LayoutToUnitText(prefs.grid.cx, form.GridUnit);
}

void ChooseNudgeUnit(AppPreferencesForm& form, int16_t unit, const LayoutDocument& document) {
  form.NudgeUnit = ComboUnit(unit);
  form.NudgeText = LayoutToUnitText(document.NudgeStep, form.NudgeUnit);
}

std::vector<std::string> TrayEntries(const AppPreferencesForm& form) {
  std::vector<std::string> entries;
  for (const std::string& name : form.Tray)
    if (!name.empty()) entries.push_back(name);
  return entries;
}

bool CanAddPrinter(const AppPreferencesForm& form) { return !form.Candidate.empty() && !InTray(form, form.Candidate); }

bool CanDeletePrinter(const AppPreferencesForm& form) {
  // TraySelection indexes the non-empty entries, not the slots: with slots "A", "", "B" the
  // entries are "A", "B" and selection 1 means "B".
  return form.TraySelection >= 0 && size_t(form.TraySelection) < TrayEntries(form).size();
}

bool AddCandidateToTray(AppPreferencesForm& form) {
  // The question is asked only once the checks pass.
  if (!CanAddPrinter(form) || !Asked(kAddPrinterQuestion)) return false;
  const auto empty = std::find(form.Tray.begin(), form.Tray.end(), std::string());
  // With all eight slots taken, nothing is added even after Yes.
  if (empty == form.Tray.end()) return false;
  *empty = form.Candidate;
  return true;
}

bool DeleteChosenFromTray(AppPreferencesForm& form) {
  if (!CanDeletePrinter(form) || !Asked(kDeletePrinterQuestion)) return false;
  // The name is looked up in the slots again; since CanAddPrinter keeps duplicates out, the first
  // match is the chosen entry.
  const std::string name = TrayEntries(form)[size_t(form.TraySelection)];
  const auto held = std::find(form.Tray.begin(), form.Tray.end(), name);
  // The later slots move up one place; the last one is emptied.
  std::move(held + 1, form.Tray.end(), held);
  // The last slot is cleared explicitly because the move leaves it with an unspecified value.
  form.Tray.back().clear();
  // The selection is reset because the entries after the deleted one have shifted.
  form.TraySelection = -1;
  return true;
}

void StoreAppPreferences(const AppPreferencesForm& form, PreferenceRecord& prefs, LayoutDocument& document) {
  const int16_t unit = ComboUnit(form.Unit);
  prefs.unit = unit;
  // The application default document can be null, hence the check.
  for (LayoutDocument* d : {&document, prefs.ApplicationDefaultDocument.get()})
    if (d) SetDisplayUnit(*d, unit);
  // The text is read in the unit shown beside it, which may differ from the display unit.
  const int32_t grid = UnitToLayout(form.GridText, form.GridUnit);
  prefs.grid = {grid, grid};
  prefs.keyMove = UnitToLayout(form.NudgeText, form.NudgeUnit);
  // New layouts take the step from the default document; the open one
  // keeps its own.
  if (LayoutDocument* defaults = prefs.ApplicationDefaultDocument.get()) defaults->NudgeStep = prefs.keyMove;
  prefs.appStarts = form.AppStarts;
  prefs.quickPrint = form.QuickPrint ? 1 : 0;
  prefs.confirmDialogShow = form.ConfirmDialog ? 1 : 0;
  prefs.directPrintPrinter = form.Tray;
  prefs.gamutThreshold = ClampGamutThreshold(form.GamutThreshold);
  prefs.gamutWarningColor = form.GamutWarningColor;
  prefs.monitorWarningColor = form.MonitorWarningColor;
  // The count is kept to 10 to 1000: 5 becomes 10, 5000 becomes 1000.
  prefs.undoSteps = std::clamp(form.UndoSteps, kMinUndoSteps, kMaxUndoSteps);
  // Applied at once, so the histories of open layouts take the new limit without a restart.
  ApplyUndoSteps(prefs);
  prefs.rawJpegPairs = form.Pairs;
}

// Only the step count is a preference; the byte limit is always the default.
void ApplyUndoSteps(const PreferenceRecord& prefs) { UndoSetLimits(size_t(prefs.undoSteps), kDefaultUndoBytes); }

void TakeApplicationUnits(const PreferenceRecord& prefs, LayoutDocument& document) {
  // ComboUnit turns any stored unit other than millimetres into inch.
  SetDisplayUnit(document, ComboUnit(prefs.unit));
  document.NudgeStep = prefs.keyMove;
}

}  // namespace tl
