// The output settings a command line may name for `render` and `print`:
// output sharpening ("--sharpen PAPER:STRENGTH", e.g. matte:standard or
// off) and the viewing distance it is set for ("--viewing-distance auto",
// or a length with its unit: 600mm, 60cm, 1.5m, 24in), black point
// compensation ("--bpc on|off") and printing a profiling target
// ("--target"). Unnamed settings keep the layout's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_command.h"

namespace tl {
struct LayoutDocument;
}

namespace tl::cli {

struct OutputChoices {
  std::optional<int16_t> SharpenPaper;
  std::optional<int16_t> SharpenStrength;
  std::optional<int32_t> ViewingDistance;  // layout units; 0 automatic
  std::optional<int32_t> BlackPointCompensation;
  bool Target = false;
};

// False, with `problem` saying why, for a value it does not know.
bool ReadOutputChoices(CliArgs& args, OutputChoices& choices, std::string& problem);

void ApplyOutputChoices(const OutputChoices& choices, LayoutDocument& document);

}  // namespace tl::cli
