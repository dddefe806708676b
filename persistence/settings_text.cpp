/*
 * Implements the settings text format: a key table generated from settings_keys.def, a line
 * splitter and parser for reading, a writer that appends CR LF terminated lines, and conversions
 * between field values and their text forms. Reading passes a text through SettingsLines, then
 * ParseSettingsLine for each line, then a ReadSetting function for the value. Writing builds lines
 * with SettingsTextWriter from the Setting value forms.
 */
#include "persistence/settings_text.h"

#include <array>

#include "document/fixed_string.h"
#include "persistence/value_syntax.h"

namespace tl {
namespace {

// The table is expanded from the same .def file as the SettingKey enum, in the same order, so a
// key's enum value is its index here; ParseSettingsLine turns the matching index back into the
// enum.
constexpr std::array<std::string_view, kSettingKeyCount> kSettingKeys = {
#define TL_SETTING_KEY(identifier, key) key,
#include "persistence/settings_keys.def"
#undef TL_SETTING_KEY
};
// The last original key must sit at kind 129, so keys appended to the .def file never change the
// numbers of existing ones.
static_assert(int(SettingKey::cutterMark) == kOriginalSettingKeyCount - 1,
              "keys added to the table come after the original ones");

constexpr char kLineBreakMark = 16;  // a carriage return inside a text value
constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A key ends at ":" or at the first character whose code is 48 or less.
bool EndsKey(char c) { return c == ':' || static_cast<unsigned char>(c) <= '0'; }

}  // namespace

std::string_view SettingKeyName(SettingKey key) {
  const auto i = size_t(key);
  // A value outside the table yields an empty name instead of reading past the array.
  return i < kSettingKeys.size() ? kSettingKeys[i] : std::string_view();
}

bool ParseSettingsLine(std::string_view line, SettingsLine& parsed) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  line.remove_prefix(i);
  // Blanks are skipped first, so the tab before a value line is dropped and an indented "#" still
  // marks a comment.
  if (line.empty() || line[0] == '#') return false;
  size_t end = 0;
  while (end < line.size() && !EndsKey(line[end])) ++end;
  // For "\tunit:2" the key is "unit" and the value "2"; for "\tdefault" the scan reaches the end,
  // so the value is empty.
  const std::string_view key = line.substr(0, end);
  // A linear search over the table; a key not found makes the line count as unknown.
  for (size_t k = 0; k < kSettingKeys.size(); ++k) {
    if (kSettingKeys[k] != key) continue;
    parsed.Key = SettingKey(k);
    // The value keeps everything after the ":", trailing blanks included.
    parsed.Value = end < line.size() && line[end] == ':' ? line.substr(end + 1) : std::string_view();
    return true;
  }
  return false;
}

std::vector<std::string_view> SettingsLines(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxSettingsBytes));
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The loop runs one step past the end so a last line without a line break is still taken; the
  // empty span between CR and LF fails the i > start test, so blank lines never appear.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    // An overlong line is cut, not split; its remainder is dropped.
    if (i > start) lines.push_back(text.substr(start, std::min(i - start, kMaxSettingsLineBytes)));
    start = i + 1;
  }
  return lines;
}

void SettingsTextWriter::Section(SettingKey section) {
  text_ += SettingKeyName(section);
  text_ += kLineEnd;
}

void SettingsTextWriter::Marker(SettingKey key) {
  text_ += '\t';
  text_ += SettingKeyName(key);
  text_ += kLineEnd;
}

void SettingsTextWriter::Value(SettingKey key, std::string_view value) {
  text_ += '\t';
  text_ += SettingKeyName(key);
  text_ += ':';
  text_ += value;
  text_ += kLineEnd;
}

std::string SettingBool(bool value) { return std::string(BoolText(value)); }

std::string SettingPair(int32_t vertical, int32_t horizontal) { return PairText(vertical, horizontal); }

std::string SettingRect(const LRect& r) { return RectText(r); }

std::string SettingColor(ColorRef c) {
  // Multiplying by 257 spreads 0 to 255 over 0 to 65535: 255 becomes 65535 and 128 becomes 32896.
  constexpr int kWiden = 257;
  return std::to_string(ColorRed(c) * kWiden) + "," + std::to_string(ColorGreen(c) * kWiden) + "," +
         std::to_string(ColorBlue(c) * kWiden);
}

std::string SettingText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // CR LF becomes a single byte 16, which ReadSettingText turns back into CR LF; a lone line
    // feed is lost.
    if (c == '\n') continue;
    out += c == '\r' ? kLineBreakMark : c;
  }
  out += '"';
  return out;
}

bool ReadSettingBool(std::string_view value) { return ReadBool(value); }

ColorRef ReadSettingColor(std::string_view value) {
  const auto v = ReadIntegers<3>(value);
  // The upper byte undoes the widening: 32896 >> 8 is 128, so a written colour reads back
  // unchanged.
  const auto upper = [](int32_t component) { return uint8_t((uint32_t(component) >> 8) & 0xFF); };
  return MakeColor(upper(v[0]), upper(v[1]), upper(v[2]));
}

std::string ReadSettingText(std::string_view value, size_t maxBytes) {
  const size_t first = value.find('"');
  const size_t last = value.rfind('"');
  // With fewer than two quotes the value reads as empty.
  if (first == std::string_view::npos || last == first) return {};
  std::string out;
  for (char c : value.substr(first + 1, last - first - 1)) {
    if (c == kLineBreakMark) out += "\r\n";
    else out += c;
  }
  // The cut comes after byte 16 has been expanded, so the limit counts the CR LF pairs.
  return std::string(Utf8Prefix(out, maxBytes));
}

}  // namespace tl
