#include "print/driver_choices.h"

#include <sstream>

namespace tl {
namespace {

void AddWord(std::string& text, const std::string& option, const std::string& choice) {
  if (option.empty() || choice.empty()) return;
  if (!text.empty()) text += ' ';
  text += option + '=' + choice;
}

}  // namespace

std::string DriverChoicesText(const DriverExtension& x) {
  std::string text;
  AddWord(text, x.Caps.Quality.Name, x.State.Quality);
  AddWord(text, x.Caps.InkSets.Name, x.State.InkSet);
  return text;
}

bool ApplyDriverChoices(DriverExtension& x, const std::string& text) {
  std::istringstream words(text);
  bool applied = true;
  for (std::string word; words >> word;) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    const std::string option = word.substr(0, equals);
    const std::string choice = word.substr(equals + 1);
    if (!x.Caps.Quality.Name.empty() && option == x.Caps.Quality.Name)
      applied = ExtensionSetQuality(x, choice) && applied;
    else if (!x.Caps.InkSets.Name.empty() && option == x.Caps.InkSets.Name)
      applied = ExtensionSetInkSet(x, choice) && applied;
  }
  return applied;
}

}  // namespace tl
