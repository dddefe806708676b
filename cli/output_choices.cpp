#include "cli/output_choices.h"

#include <array>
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
  if (colon == std::string::npos) {
    if (!Find(kStrengths, text, strength)) return false;
    choices.SharpenStrength = strength;
    return true;
  }
  int16_t paper = 0;
  if (!Find(kPapers, std::string_view(text).substr(0, colon), paper) ||
      !Find(kStrengths, std::string_view(text).substr(colon + 1), strength))
    return false;
  choices.SharpenPaper = paper;
  choices.SharpenStrength = strength;
  return true;
}

}  // namespace

bool ReadOutputChoices(CliArgs& args, OutputChoices& choices, std::string& problem) {
  std::string sharpen, bpc;
  if (args.Value("--sharpen", sharpen) && !ReadSharpen(sharpen, choices)) {
    problem = "--sharpen takes off, low, standard or high, optionally after glossy: or matte:";
    return false;
  }
  if (args.Value("--bpc", bpc)) {
    if (bpc != "on" && bpc != "off") {
      problem = "--bpc takes on or off";
      return false;
    }
    choices.BlackPointCompensation = bpc == "on" ? 1 : 0;
  }
  choices.Target = args.Flag("--target");
  return true;
}

void ApplyOutputChoices(const OutputChoices& choices, LayoutDocument& d) {
  if (choices.SharpenPaper) d.SharpenPaper = *choices.SharpenPaper;
  if (choices.SharpenStrength) d.SharpenStrength = *choices.SharpenStrength;
  if (choices.BlackPointCompensation) d.BlackPointCompensation = *choices.BlackPointCompensation;
  if (choices.Target) d.TargetPrint = 1;
}

}  // namespace tl::cli
