/*
 * Pairs each element that a layout file writes as a word with the integer the document stores, one
 * fixed table per element, and looks up in either direction. Each accessor below hands out a span
 * over one static table, and WordOf and ValueOfWord scan such a span from its start. A writer
 * turns a value into its word and a reader turns a word back; either lookup returns false and
 * leaves its output untouched when nothing matches.
 */
#include "persistence/element_words.h"

namespace tl {
namespace {

// Entries need not be in value order, because the lookups scan every entry: WordOf with 4 yields
// "Center".
constexpr ElementWord kHorizontalAlign[] = {
    {"Left", 1}, {"Center", 4}, {"Right", 2}, {"Justify", 5}, {"Equal Spacing", 6}};
constexpr ElementWord kVerticalAlign[] = {{"Top", 1}, {"Center", 4}, {"Bottom", 2}};
constexpr ElementWord kIntents[] = {{"Perceptual", 1},
                                    {"Saturation", 2},
                                    {"Relative Colormetric", 3},
                                    {"Absolute Colormetric", 4},
                                    {"Endorsed by Profile", 5}};
constexpr ElementWord kSimulationMethods[] = {{"Off", 0}, {"RGB", 2}, {"CMYK", 1}};
constexpr ElementWord kPrinterControls[] = {{"By Application", 1}, {"By Printer Driver", 3}};
constexpr ElementWord kSizeMethods[] = {{"Dimensions", 1}, {"Ratio", 2}};
constexpr ElementWord kImageOptions[] = {{"Off", 0}, {"AutoFit", 1}, {"AutoCrop", 2}};
constexpr ElementWord kFrameSettings[] = {{"Off", 0}, {"Auto", 1}, {"Custom", 2}};
constexpr ElementWord kCropModes[] = {{"Off", 0}, {"Crop", 1}, {"DrawFrame", 2}};
constexpr ElementWord kTextAligns[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
constexpr ElementWord kTextLocations[] = {{"Top", 0}, {"Bottom", 1}, {"Left", 2}, {"Right", 3}};
constexpr ElementWord kManagementModes[] = {{"RGB Profile", 0}, {"Exif", 2}, {"VDX", 4}, {"VDX/Exif", 6}};
constexpr ElementWord kTuneModes[] = {{"Off", 0}, {"Auto", 1}, {"Custom", 2}};
constexpr ElementWord kPageOrientations[] = {{"Portrait", 1}, {"Landscape", 2}};
constexpr ElementWord kAutoRotations[] = {{"Off", 0},
                                          {"Use Exif Information", 1},
                                          {"Widthways(CW)", 2},
                                          {"Widthways(CCW)", 3},
                                          {"Lengthways(CW)", 4},
                                          {"Lengthways(CCW)", 5}};
// Right is stored as -1, so reading "Right" gives -1 and a stored 2 has no word in this table.
constexpr ElementWord kJustify[] = {{"Left", 0}, {"Center", 1}, {"Right", -1}};
constexpr ElementWord kInks[] = {{"Black", 1}, {"Color", 2}, {"Duotint", 256}};
constexpr ElementWord kCutLineModes[] = {{"Fotoba", 1}, {"Others", 2}};
constexpr ElementWord kArrowMarks[] = {{"None", 0}, {"OneSide", 1}, {"BothSide", 2}};
constexpr ElementWord kArrowSizes[] = {{"Small", 1}, {"Middle", 2}, {"Large", 3}};
constexpr ElementWord kLineStyles[] = {{"Solid", 0}, {"Dash", 1}};
constexpr ElementWord kSharpenPapers[] = {{"Glossy", 0}, {"Matte", 1}};
constexpr ElementWord kSharpenStrengths[] = {{"Off", 0}, {"Low", 1}, {"Standard", 2}, {"High", 3}};
constexpr ElementWord kLabExportFormats[] = {{"JPEG", 0}, {"TIFF", 1}, {"TIFF 16-bit", 2}, {"PNG", 3}};
// The turns are single bits rather than degrees: ValueOfWord with "270" gives 4, and WordOf with 3
// finds nothing, since no entry holds a combination of bits.
constexpr ElementWord kTurns[] = {{"0", 0}, {"90", 0x1}, {"180", 0x2}, {"270", 0x4}};

}  // namespace

// A linear scan that takes the first entry whose value matches; on no match `word` keeps whatever
// it held before the call.
bool WordOf(WordTable table, int32_t value, std::string_view& word) {
  for (const ElementWord& w : table)
    if (w.Value == value) {
      word = w.Word;
      return true;
    }
  return false;
}

// Compares the whole word byte for byte, so case and spacing must match: "center" is not found in
// the alignment tables, and `value` stays unchanged.
bool ValueOfWord(WordTable table, std::string_view word, int32_t& value) {
  for (const ElementWord& w : table)
    if (w.Word == word) {
      value = w.Value;
      return true;
    }
  return false;
}

// Each span covers a static array of string literals, so the span and every word in it stay valid
// for the whole run.
WordTable HorizontalAlignWords() { return kHorizontalAlign; }
WordTable VerticalAlignWords() { return kVerticalAlign; }
WordTable IntentWords() { return kIntents; }
WordTable SimulationMethodWords() { return kSimulationMethods; }
WordTable PrinterControlsWords() { return kPrinterControls; }
WordTable SizeMethodWords() { return kSizeMethods; }
WordTable ImageOptionWords() { return kImageOptions; }
WordTable FrameSettingWords() { return kFrameSettings; }
WordTable CropModeWords() { return kCropModes; }
WordTable TextAlignWords() { return kTextAligns; }
WordTable TextLocationWords() { return kTextLocations; }
WordTable ManagementModeWords() { return kManagementModes; }
WordTable TuneModeWords() { return kTuneModes; }
WordTable PageOrientationWords() { return kPageOrientations; }
WordTable AutoRotationWords() { return kAutoRotations; }
WordTable JustifyWords() { return kJustify; }
WordTable InkWords() { return kInks; }
WordTable CutLineModeWords() { return kCutLineModes; }
WordTable ArrowMarkWords() { return kArrowMarks; }
WordTable ArrowSizeWords() { return kArrowSizes; }
WordTable LineStyleWords() { return kLineStyles; }
WordTable TurnWords() { return kTurns; }
WordTable SharpenPaperWords() { return kSharpenPapers; }
WordTable SharpenStrengthWords() { return kSharpenStrengths; }
WordTable LabExportFormatWords() { return kLabExportFormats; }

}  // namespace tl
