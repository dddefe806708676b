/*
 * Turns the output options of a command line into an OutputChoices of optional values, and later
 * copies the named ones onto a layout. ReadOutputChoices fetches each option from CliArgs, checks
 * it with small table-driven parsers, and stops at the first bad value with a message in
 * `problem`. ApplyOutputChoices writes only the fields that were set, so every unnamed setting
 * keeps the layout's own value.
 */
#include "cli/output_choices.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "document/layout_document.h"

namespace tl::cli {
namespace {

struct Named {
  std::string_view Name;
  int16_t Code;
};
constexpr std::array<Named, 2> kPapers = {{{"glossy", kSharpenGlossy}, {"matte", kSharpenMatte}}};
constexpr std::array<Named, 4> kStrengths = {
    {{"off", kSharpenOff}, {"low", kSharpenLow}, {"standard", kSharpenStandard}, {"high", kSharpenHigh}}};

template <size_t N>
bool Find(const std::array<Named, N>& names, std::string_view text, int16_t& code) {
  for (const Named& n : names)
    if (n.Name == text) {
      code = n.Code;
      return true;
    }
  return false;
}

// "off", "STRENGTH" (the layout's paper) or "PAPER:STRENGTH".
bool ReadSharpen(const std::string& text, OutputChoices& choices) {
  const size_t colon = text.find(':');
  int16_t strength = 0;
  // Without a colon only the strength is set, so the paper stays the layout's; "off" is one of the
  // strengths and is read here.
  if (colon == std::string::npos) {
    if (!Find(kStrengths, text, strength)) return false;
    choices.SharpenStrength = strength;
    return true;
  }
  int16_t paper = 0;
  // The text is split at the first colon, so "matte:" (empty strength) and "matte:low:x" both
  // fail.
  if (!Find(kPapers, std::string_view(text).substr(0, colon), paper) ||
      !Find(kStrengths, std::string_view(text).substr(colon + 1), strength))
    return false;
  choices.SharpenPaper = paper;
  choices.SharpenStrength = strength;
  return true;
}

struct LengthUnit {
  std::string_view Suffix;
  double LayoutUnits;  // layout units in one of it
};
// Longer suffixes first, so that "mm" is not read as "m".
constexpr double kPerMillimetre = kLayoutUnitsPerInch / 25.4;
constexpr std::array<LengthUnit, 4> kLengthUnits = {{{"mm", kPerMillimetre},
                                                     {"cm", 10 * kPerMillimetre},
                                                     {"in", kLayoutUnitsPerInch},
                                                     {"m", 1000 * kPerMillimetre}}};

// "auto" or a plain number with its unit, 4 to 1200 inches.
bool ReadViewingDistance(std::string_view text, int32_t& distance) {
  if (text == "auto") {
    distance = kAutomaticViewingDistance;
    return true;
  }
  for (const LengthUnit& u : kLengthUnits) {
    // A suffix must be shorter than the text, so a bare "mm" is rejected. The first suffix that
    // matches decides the result, and a bad number there returns false without trying the other
    // units.
    if (text.size() <= u.Suffix.size() || text.substr(text.size() - u.Suffix.size()) != u.Suffix) continue;
    const std::string_view number = text.substr(0, text.size() - u.Suffix.size());
    double value = 0;
    // With the fixed format "1.5" parses but "1e3" does not. Anything left after the number, such
    // as a space in "60 cm", fails the end check.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    // Example: "60cm" gives 60 × 10 × kPerMillimetre, rounded to whole layout units. The negated
    // range test also rejects NaN.
    const double units = std::round(value * u.LayoutUnits);
    if (!(units >= kShortestViewingDistance && units <= kLongestViewingDistance)) return false;
    distance = int32_t(units);
    return true;
  }
  return false;
}

}  // namespace

bool ReadOutputChoices(CliArgs& args, OutputChoices& choices, std::string& problem) {
  std::string sharpen, bpc;
  // ReadSharpen writes into `choices` as it parses, and a bad value returns false at once with the
  // message.
  if (args.Value("--sharpen", sharpen) && !ReadSharpen(sharpen, choices)) {
    problem = "--sharpen takes off, low, standard or high, optionally after glossy: or matte:";
    return false;
  }
  std::string distance;
  if (args.Value("--viewing-distance", distance)) {
    int32_t value = 0;
    if (!ReadViewingDistance(distance, value)) {
      problem = "--viewing-distance takes auto or a length from 4 to 1200 inches with its unit: mm, cm, m or in";
      return false;
    }
    choices.ViewingDistance = value;
  }
  if (args.Value("--bpc", bpc)) {
    if (bpc != "on" && bpc != "off") {
      problem = "--bpc takes on or off";
      return false;
    }
    // Stored as 1 or 0, so that a named "off" still counts as set and overrides the layout.
    choices.BlackPointCompensation = bpc == "on" ? 1 : 0;
  }
  // Target is always written: false whenever the flag is absent.
  choices.Target = args.Flag("--target");
  return true;
}

void ApplyOutputChoices(const OutputChoices& choices, LayoutDocument& d) {
  if (choices.SharpenPaper) d.SharpenPaper = *choices.SharpenPaper;
  if (choices.SharpenStrength) d.SharpenStrength = *choices.SharpenStrength;
  if (choices.ViewingDistance) d.ViewingDistance = *choices.ViewingDistance;
  if (choices.BlackPointCompensation) d.BlackPointCompensation = *choices.BlackPointCompensation;
  // Target can only switch TargetPrint on; a layout that already prints a target keeps doing so.
  if (choices.Target) d.TargetPrint = 1;
}

}  // namespace tl::cli
