// The viewing distance a layout's output sharpening is set for, as Print
// Preferences shows and takes it: "Automatic" (1.5 x the print's diagonal,
// at least 12 inches) or a length in the user's unit, inches where the
// layout shows inches and millimetres otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

// The unit (UnitCode) a viewing distance is typed in for a layout's
// display unit.
int ViewingDistanceUnit(int16_t displayUnit);

// `automatic` for the automatic distance, else the length in `unit`.
std::string ViewingDistanceText(int32_t distance, int unit, std::string_view automatic);

// "Automatic" (the text given, case ignored) or an empty text is the
// automatic distance; otherwise a plain number in `unit` between 4 and
// 1200 inches. False, `distance` unchanged, for anything else.
bool ReadViewingDistance(std::string_view text, int unit, std::string_view automatic, int32_t& distance);

}  // namespace tl
