/*
 * Turns a DriverState into a text block and back. The block is a header line followed by one
 * name=value line per number field and then per text field. Writing and reading both walk the same
 * tables, so a field added to a table is handled both ways. When reading, unknown names, lines
 * without '=' and numbers that do not parse completely are skipped, and any field missing from the
 * block keeps its prior value.
 */
#include "print/setting_block.h"

#include <charconv>
#include <sstream>

namespace tl {
namespace {

constexpr const char* kBlockHeader = "tessaline-driver-settings 1";

struct NumberField {
  const char* Name;
  // A pointer to member lets one table entry both write and read its field.
  int32_t DriverState::*Field;
};

constexpr NumberField kNumberFields[] = {
    {"orientation", &DriverState::Orientation},
    {"paper", &DriverState::PaperId},
    {"source", &DriverState::SourceId},
    {"media-type", &DriverState::MediaTypeId},
    {"ink", &DriverState::Ink},
    {"print-mode", &DriverState::PrintMode},
    {"ink-flags", &DriverState::InkFlags},
    {"color-adjust", &DriverState::ColorAdjust},
    {"color-management", &DriverState::ColorManagement},
    {"printable-area", &DriverState::PrintableArea},
    {"centered", &DriverState::Centered},
    {"banner-flags", &DriverState::BannerFlags},
    {"high-speed", &DriverState::HighSpeed},
};
struct TextField {
  const char* Name;
  std::string DriverState::*Field;
};

// The driver's own choices, by keyword; an old block has none and leaves
// them to the print mode.
constexpr TextField kTextFields[] = {
    {"preset", &DriverState::Preset},
    {"quality", &DriverState::Quality},
    {"ink-set", &DriverState::InkSet},
};

// Succeeds only when the whole text is one valid int32. Empty text, trailing characters or an
// out-of-range value fail.
bool ParseNumber(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end;
}

void ReadLine(const std::string& name, const std::string& value, DriverState& state) {
  for (const TextField& field : kTextFields)
    if (name == field.Name) {
      // A text field takes everything after the first '=' as it stands, including an empty value
      // or further '=' signs.
      state.*field.Field = value;
      return;
    }
  for (const NumberField& field : kNumberFields) {
    int32_t number = 0;
    if (name == field.Name && ParseNumber(value, number)) state.*field.Field = number;
  }
}

}  // namespace

std::string WriteSettingBlock(const DriverState& state) {
  std::ostringstream out;
  out << kBlockHeader << '\n';
  for (const NumberField& field : kNumberFields) out << field.Name << '=' << state.*field.Field << '\n';
  for (const TextField& field : kTextFields) out << field.Name << '=' << state.*field.Field << '\n';
  return out.str();
}

bool ReadSettingBlock(const std::string& text, DriverState& state) {
  std::istringstream in(text);
  std::string line;
  // A missing or different header rejects the block and leaves state untouched. Fields are read
  // into a copy and stored only at the end.
  if (!std::getline(in, line) || line != kBlockHeader) return false;
  DriverState read = state;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) ReadLine(line.substr(0, equals), line.substr(equals + 1), read);
  }
  state = read;
  return true;
}

}  // namespace tl
