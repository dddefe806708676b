/*
 * Converts a DriverExtension's PPD quality, ink set and other driver options to and from one line
 * of space-separated "Option=Choice" words. DriverChoicesText writes the words from State, and
 * ApplyDriverChoices clears State.Options before reading them back through ExtensionSetQuality,
 * ExtensionSetInkSet and SetOtherOption. ProgramSetsOption marks the options this exchange leaves
 * alone.
 */
#include "print/driver_choices.h"

#include <algorithm>
#include <sstream>

#include "print/ppd_capabilities.h"

namespace tl {
namespace {

// Skips the pair when either half is empty, so a quality or ink set following its default, or a
// driver without that option, writes nothing; a space goes only between words.
void AddWord(std::string& text, const std::string& option, const std::string& choice) {
  if (option.empty() || choice.empty()) return;
  if (!text.empty()) text += ' ';
  text += option + '=' + choice;
}

// Another of the driver's options: kept where the PPD has it and the choice
// differs from its default; false for a choice the option lacks.
bool SetOtherOption(DriverExtension& x, const std::vector<PpdOptionEntry>& all, const std::string& option,
                    const std::string& choice) {
  // A word for an option the PPD does not list, or one the program sets itself, counts as accepted
  // but changes nothing.
  const auto entry = std::find_if(all.begin(), all.end(), [&](const PpdOptionEntry& e) { return e.Keyword == option; });
  if (entry == all.end() || ProgramSetsOption(x.Caps, option)) return true;
  const auto& choices = entry->Choices;
  if (std::none_of(choices.begin(), choices.end(), [&](const PpdChoiceText& c) { return c.Keyword == choice; }))
    return false;
  // Any earlier entry for the option is dropped first, so a repeated word keeps only its last
  // choice, and a choice equal to the default leaves no entry at all.
  auto& kept = x.State.Options;
  std::erase_if(kept, [&](const auto& word) { return word.first == option; });
  if (choice != entry->Default) kept.emplace_back(option, choice);
  return true;
}

}  // namespace

// With quality "Photo" chosen and no ink set, the ink-set word is skipped and the text is only the
// quality word followed by the kept options in their stored order.
std::string DriverChoicesText(const DriverExtension& x) {
  std::string text;
  AddWord(text, x.Caps.Quality.Name, x.State.Quality);
  AddWord(text, x.Caps.InkSets.Name, x.State.InkSet);
  for (const auto& [option, choice] : x.State.Options) AddWord(text, option, choice);
  return text;
}

// The PPD option list is fetched at most once, on the first word that needs it. Each setter runs
// before `&& applied`, so a refused word does not stop the later words from being applied.
bool ApplyDriverChoices(DriverExtension& x, const std::string& text) {
  std::vector<PpdOptionEntry> all;
  bool listed = false;
  // The text names every other option chosen: one it leaves out is the driver's default again.
  x.State.Options.clear();
  std::istringstream words(text);
  bool applied = true;
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    // Words without '=' are ignored; only the first '=' splits, so a choice may itself contain
    // '='.
    if (equals == std::string::npos) continue;
    const std::string option = word.substr(0, equals);
    const std::string choice = word.substr(equals + 1);
    if (!x.Caps.Quality.Name.empty() && option == x.Caps.Quality.Name) {
      applied = ExtensionSetQuality(x, choice) && applied;
    } else if (!x.Caps.InkSets.Name.empty() && option == x.Caps.InkSets.Name) {
      applied = ExtensionSetInkSet(x, choice) && applied;
    } else if (x.Caps.Kind == DriverKind::Ppd) {
      if (!listed) {
        PpdAllOptions(x.Caps, all);
        listed = true;
      }
      applied = SetOtherOption(x, all, option, choice) && applied;
    }
  }
  return applied;
}

// The capability's option names are compared only when non-empty, so a capability the driver lacks
// never matches an empty option.
bool ProgramSetsOption(const PrinterCapabilities& caps, const std::string& option) {
  for (const std::string* name : {&caps.SizeOption, &caps.FullBleed.Name, &caps.Shrink.Name, &caps.ColorModel.Name,
                                  &caps.ColorCorrection.Name, &caps.QualityPreset.Name})
    if (!name->empty() && *name == option) return true;
  return option == "PageSize" || option == "PageRegion" || option == "InputSlot" || option == "MediaType";
}

}  // namespace tl
