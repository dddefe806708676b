#include "print/viewing_distance.h"

#include <cctype>
#include <cmath>

#include "document/layout_document.h"
#include "layout/units.h"

namespace tl {
namespace {

constexpr double kMillimetresPerInch = 25.4;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Digits with at most one decimal point, and at least one digit.
bool PlainNumber(std::string_view text) {
  bool digit = false, point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

int ViewingDistanceUnit(int16_t displayUnit) { return displayUnit == kUnitInch ? kUnitInch : kUnitMillimetre; }

std::string ViewingDistanceText(int32_t distance, int unit, std::string_view automatic) {
  if (distance == kAutomaticViewingDistance) return std::string(automatic);
  // Whole millimetres: 900 typed is 900 shown, not the 900.01 that its
  // layout units come back as.
  if (unit == kUnitMillimetre) return std::to_string(std::lround(distance * kMillimetresPerInch / kLayoutUnitsPerInch));
  return LayoutToUnitText(distance, unit);
}

bool ReadViewingDistance(std::string_view text, int unit, std::string_view automatic, int32_t& distance) {
  text = Trimmed(text);
  if (text.empty() || SameIgnoringCase(text, automatic)) {
    distance = kAutomaticViewingDistance;
    return true;
  }
  // A length runs to at most a few thousand millimetres: more digits than
  // that are out of range whatever they say.
  constexpr size_t kLongestNumber = 12;
  if (!PlainNumber(text) || text.size() > kLongestNumber) return false;
  const int32_t value = UnitToLayout(text, unit);
  if (value < kShortestViewingDistance || value > kLongestViewingDistance) return false;
  distance = value;
  return true;
}

}  // namespace tl
