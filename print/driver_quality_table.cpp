#include "print/driver_quality_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "print/driver_items.h"

namespace tl {
namespace {

constexpr const char* kQualityOptions[] = {"StpQuality", "cupsPrintQuality", "OutputMode",
                                           "PrintQuality", "Quality",         "Resolution"};

// The choices each family gives a mode, best fit first.
struct FamilyRow {
  const char* Option;
  int32_t Mode;
  std::vector<const char*> Choices;
};

const std::vector<FamilyRow>& FamilyTable() {
  static const std::vector<FamilyRow> table = {
      // Gutenprint: Photo is 1440 x 720, Super Photo 1440 x 1440 on the photo models.
      {"StpQuality", kModePhoto, {"HighPhoto", "Photo", "UltraPhoto", "Best"}},
      {"StpQuality", kModeQuality, {"Photo", "High", "HighPhoto"}},
      {"StpQuality", kModeSpeed, {"Standard", "High"}},
      {"StpQuality", kModeDraft, {"Draft", "Economy"}},
      {"cupsPrintQuality", kModePhoto, {"High"}},
      {"cupsPrintQuality", kModeQuality, {"High", "Normal"}},
      {"cupsPrintQuality", kModeSpeed, {"Normal"}},
      {"cupsPrintQuality", kModeDraft, {"Draft"}},
      {"OutputMode", kModePhoto, {"Photo", "HighResolutionPhoto", "Best"}},
      {"OutputMode", kModeQuality, {"Best", "Normal"}},
      {"OutputMode", kModeSpeed, {"Normal"}},
      {"OutputMode", kModeDraft, {"FastDraft", "Draft"}},
  };
  return table;
}

// Words of choice keywords and texts that tell a mode, for drivers not
// in the table, best fit first.
const std::vector<const char*>& ModeWords(int32_t mode) {
  static const std::vector<const char*> photo = {"photo high", "photohigh", "highphoto", "photo", "best", "fine", "high"};
  static const std::vector<const char*> quality = {"high", "fine", "best", "photo"};
  static const std::vector<const char*> speed = {"standard", "normal"};
  static const std::vector<const char*> draft = {"draft", "economy"};
  return mode == kModePhoto ? photo : mode == kModeQuality ? quality : mode == kModeDraft ? draft : speed;
}

// Words of a choice that is more than the plain one; "mono" choices print
// colour pages grey.
constexpr const char* kQualifiers[] = {"high", "photo", "draft", "mono", "auto", "best", "fine", "economy"};

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(uint8_t(c)));
  return lower;
}

std::string Words(const CapabilityChoice& choice) { return Lower(choice.Keyword + " " + choice.Name); }

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

std::string FromTable(const DriverOption& quality, int32_t mode) {
  for (const FamilyRow& row : FamilyTable()) {
    if (quality.Name != row.Option || row.Mode != mode) continue;
    for (const char* choice : row.Choices)
      if (FindKeyword(quality.Choices, choice)) return choice;
  }
  return {};
}

std::string FromWords(const DriverOption& quality, int32_t mode) {
  for (const char* word : ModeWords(mode))
    for (const CapabilityChoice& choice : quality.Choices)
      if (const std::string words = Words(choice); Has(words, word) && !Has(words, "mono")) return choice.Keyword;
  return {};
}

// The plain choice, for Speed: none of the qualifying words.
std::string Plain(const DriverOption& quality) {
  for (const CapabilityChoice& choice : quality.Choices) {
    const std::string words = Words(choice);
    if (std::none_of(std::begin(kQualifiers), std::end(kQualifiers), [&](const char* q) { return Has(words, q); }))
      return choice.Keyword;
  }
  return {};
}

// Dots per square inch of a "720x360dpi" or "360dpi" keyword; 0 when it
// names no resolution.
long DotsOf(const std::string& keyword) {
  int x = 0, y = 0;
  if (std::sscanf(keyword.c_str(), "%dx%d", &x, &y) == 2) return long(x) * y;
  if (std::sscanf(keyword.c_str(), "%d", &x) == 1) return long(x) * x;
  return 0;
}

// The choices by resolution (or as listed, where they name none): Photo
// the finest, Draft the coarsest, Quality next to the finest, Speed in
// the middle.
std::string FromOrder(const DriverOption& quality, int32_t mode) {
  std::vector<const CapabilityChoice*> ordered;
  for (const CapabilityChoice& choice : quality.Choices) ordered.push_back(&choice);
  if (ordered.empty()) return {};
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto* a, const auto* b) { return DotsOf(a->Keyword) < DotsOf(b->Keyword); });
  const size_t last = ordered.size() - 1;
  const size_t at = mode == kModePhoto ? last : mode == kModeQuality ? (last > 0 ? last - 1 : 0)
                    : mode == kModeDraft ? 0 : last / 2;
  return ordered[at]->Keyword;
}

}  // namespace

std::span<const char* const> QualityOptionNames() { return kQualityOptions; }

std::string QualityChoiceForMode(const DriverOption& quality, int32_t mode) {
  if (quality.Name.empty() || quality.Choices.empty() || !IsPrintMode(mode)) return {};
  std::string choice = FromTable(quality, mode);
  if (choice.empty()) choice = FromWords(quality, mode);
  if (choice.empty() && mode == kModeSpeed) choice = Plain(quality);
  // Draft only where the driver names one.
  if (choice.empty() && mode != kModeDraft) choice = FromOrder(quality, mode);
  return choice;
}

}  // namespace tl
