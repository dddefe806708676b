/*
 * Builds the rows of the driver settings dialog from a DriverExtension, and applies the picked
 * choices back to it. For a PPD queue, each option PpdAllOptions lists becomes an editable row,
 * except options the program sets itself and options without choices; the row's current index
 * comes from the extension's state or the option's default. Any other queue gets up to four
 * read-only IPP rows taken from its capabilities and state, and the PDF file destination gets
 * none. ChooseDriverSettings joins the picks into one "option=choice " string for
 * ApplyDriverChoices, probes the driver with an empty layout, and restores the earlier state when
 * either step refuses.
 */
#include "print/driver_settings.h"

#include <algorithm>

#include "document/layout_document.h"
#include "print/driver_choices.h"
#include "print/driver_items.h"
#include "print/ppd_capabilities.h"
#include "print/print_device.h"

namespace tl {
namespace {

constexpr const char* kIppGroup = "IPP";

// Linear search by keyword. A keyword the row does not list, including an empty one, falls back to
// index 0, so Current always indexes a choice of a row that has any.
size_t IndexOf(const DriverSettingRow& row, const std::string& keyword) {
  for (size_t i = 0; i < row.Choices.size(); ++i)
    if (row.Choices[i].first == keyword) return i;
  return 0;
}

// The quality option answers with the choice that follows the print mode. The ink set answers with
// the state's set, or the driver default when the state holds none. Other options take the first
// matching entry of the state's list, else the default.
std::string HeldChoice(const DriverExtension& x, const PpdOptionEntry& option) {
  if (option.Keyword == x.Caps.Quality.Name) return ExtensionQualityChoice(x);
  if (option.Keyword == x.Caps.InkSets.Name) return x.State.InkSet.empty() ? option.Default : x.State.InkSet;
  for (const auto& [name, choice] : x.State.Options)
    if (name == option.Keyword) return choice;
  return option.Default;
}

std::vector<DriverSettingRow> PpdRows(const DriverExtension& x) {
  std::vector<PpdOptionEntry> all;
  std::vector<DriverSettingRow> rows;
  if (!PpdAllOptions(x.Caps, all)) return rows;
  for (const PpdOptionEntry& option : all) {
    // Options the program's own controls set are left out so the dialog cannot fight them. Options
    // without choices are dropped because IndexOf needs at least one.
    if (ProgramSetsOption(x.Caps, option.Keyword) || option.Choices.empty()) continue;
    DriverSettingRow row{option.Group, option.Keyword, option.Text, {}, 0, true};
    for (const PpdChoiceText& choice : option.Choices) row.Choices.emplace_back(choice.Keyword, choice.Text);
    row.Current = IndexOf(row, HeldChoice(x, option));
    rows.push_back(std::move(row));
  }
  return rows;
}

void AddIppRow(std::vector<DriverSettingRow>& rows, const char* attribute,
               std::vector<std::pair<std::string, std::string>> choices, const std::string& held) {
  if (choices.empty()) return;
  // The attribute name doubles as the label, since no translated text is at hand; Editable false
  // keeps these rows following Print Preferences.
  DriverSettingRow row{kIppGroup, attribute, attribute, std::move(choices), 0, false};
  row.Current = IndexOf(row, held);
  rows.push_back(std::move(row));
}

std::vector<std::pair<std::string, std::string>> Keywords(const std::vector<CapabilityChoice>& choices) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const CapabilityChoice& c : choices) out.emplace_back(c.Keyword, c.Name);
  return out;
}

// An unknown id yields an empty keyword, which IndexOf turns into the row's first choice.
std::string KeywordOf(const std::vector<CapabilityChoice>& choices, int32_t id) {
  const CapabilityChoice* choice = FindChoice(choices, id);
  return choice ? choice->Keyword : std::string();
}

// What an IPP queue supports of the attributes a job sends, as Print
// Preferences sets them.
std::vector<DriverSettingRow> IppRows(const DriverExtension& x) {
  const PrinterCapabilities& caps = x.Caps;
  std::vector<DriverSettingRow> rows;
  AddIppRow(rows, "media-source", Keywords(caps.Sources), KeywordOf(caps.Sources, x.State.SourceId));
  AddIppRow(rows, "media-type", Keywords(caps.MediaTypes), KeywordOf(caps.MediaTypes, x.State.MediaTypeId));
  std::vector<std::pair<std::string, std::string>> modes;
  for (const std::string& mode : caps.ColorModes) modes.emplace_back(mode, mode);
  // Only kInkBlack maps to "monochrome"; every other ink shows "color". A queue listing only
  // "color" shows index 0 either way.
  AddIppRow(rows, "print-color-mode", modes, x.State.Ink == kInkBlack ? "monochrome" : "color");
  std::vector<std::pair<std::string, std::string>> qualities;
  for (const int32_t quality : caps.Qualities) qualities.emplace_back(std::to_string(quality), std::to_string(quality));
  // For example, kModePhoto asks for quality 5, shown as "5"; a mode of 0 falls through to 4, the
  // normal quality.
  AddIppRow(rows, "print-quality", qualities, std::to_string(QualityOfPrintMode(x.State.PrintMode)));
  return rows;
}

}  // namespace

std::vector<DriverSettingRow> DriverSettingRows(const DriverExtension& x) {
  if (x.PdfFile) return {};
  return x.Caps.Kind == DriverKind::Ppd ? PpdRows(x) : IppRows(x);
}

bool ChooseDriverSettings(DriverExtension& x, const std::vector<DriverSetting>& picked, std::string& conflicts) {
  conflicts.clear();
  // Only a PPD driver can take option choices; other queues return false before anything is
  // touched.
  if (x.PdfFile || x.Caps.Kind != DriverKind::Ppd) return false;
  // Snapshot kept whole so that a refusal at any later step leaves the extension exactly as it
  // was.
  const DriverState before = x.State;
  // A quality or ink set left as shown keeps following the print mode or
  // the driver; the other options start again from the driver's defaults.
  std::string words;
  const std::string quality = ExtensionQualityChoice(x);
  for (const auto& [option, choice] : picked) {
    // A pick equal to what the row showed for quality or ink set is skipped, so those keep
    // following the print mode or the driver rather than being pinned to one choice.
    if ((option == x.Caps.Quality.Name && choice == quality) ||
        (option == x.Caps.InkSets.Name && choice == x.State.InkSet) ||
        (option == x.Caps.InkSets.Name && x.State.InkSet.empty() && choice == x.Caps.InkSets.Default))
      continue;
    // For example, the picks (Duplex, None) and (MediaType, Glossy) give "Duplex=None
    // MediaType=Glossy " with a trailing space.
    words += option + '=' + choice + ' ';
  }
  bool agreed = ApplyDriverChoices(x, words);
  if (agreed) {
    const LayoutDocument probe;
    // A DC is created for an empty layout as a probe. Either a DC coming back or no conflict text
    // counts as agreement; a null DC together with named conflicts means the driver's constraints
    // refuse.
    agreed = ExtensionCreateDC(x, probe, &conflicts) != nullptr || conflicts.empty();
  }
  if (!agreed) x.State = before;
  return agreed;
}

}  // namespace tl
