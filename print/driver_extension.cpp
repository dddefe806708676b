/*
 * Keeps one printer's capabilities and the settings chosen for it. ExtensionLoad reads the
 * capabilities from a built-in file destination, the queue's PPD or its IPP attributes, and starts
 * State at DefaultState. ExtensionOpen then resets or restores State from a setting block, passing
 * it through Offered. The Get and Set functions dispatch on item numbers against Caps, and setters
 * refuse values the printer does not list. User presets are named setting blocks in one file per
 * printer; saving rewrites the whole file.
 */
#include "print/driver_extension.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "document/message_box.h"
#include "print/driver_items.h"
#include "print/driver_quality_table.h"
#include "print/pdf_destination.h"
#include "print/ppd_capabilities.h"
#include "print/setting_block.h"
#include "resources/app_folders.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kDriverUnreadable = 40016;  // "The driver of the printer %s could not be read (%s)..."

bool Contains(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::vector<int32_t> ChoiceIds(const std::vector<CapabilityChoice>& choices) {
  std::vector<int32_t> ids;
  for (const CapabilityChoice& choice : choices) ids.push_back(choice.Id);
  return ids;
}

// Maps the offered colour modes to ink codes; the first entry becomes the default ink. An empty
// result means the printer names no colour mode, and callers then skip ink checks.
std::vector<int32_t> InkCodes(const PrinterCapabilities& caps) {
  std::vector<int32_t> inks;
  if (OffersColorMode(caps, "color") || OffersColorMode(caps, "auto")) inks.push_back(2);
  if (OffersColorMode(caps, "monochrome")) inks.push_back(1);
  if (OffersColorMode(caps, "process-monochrome")) inks.push_back(256);
  return inks;
}

// PPD drivers keep each mode, draft included, that the quality table maps to a choice; other
// drivers need the mode's quality among Caps.Qualities and never offer draft. An empty list lets
// the colour management setter take any mode.
std::vector<int32_t> PrintModes(const PrinterCapabilities& caps) {
  std::vector<int32_t> modes;
  if (caps.Kind == DriverKind::Ppd) {
    for (const int32_t mode : {kModePhoto, kModeQuality, kModeSpeed, kModeDraft})
      if (!QualityChoiceForMode(caps.Quality, mode).empty()) modes.push_back(mode);
    return modes;
  }
  for (const int32_t mode : {kModePhoto, kModeQuality, kModeSpeed})
    if (Contains(caps.Qualities, QualityOfPrintMode(mode))) modes.push_back(mode);
  return modes;
}

// The standard/maximum choice is offered only when some edge differs; otherwise it would change
// nothing.
bool AreaChoiceOffered(const CapabilityPaper& paper) {
  const PaperMargins& a = paper.Standard;
  const PaperMargins& b = paper.Maximum;
  return a.Left != b.Left || a.Top != b.Top || a.Right != b.Right || a.Bottom != b.Bottom;
}

const CapabilityPaper* CurrentPaper(const DriverExtension& x) { return FindPaper(x.Caps, x.State.PaperId); }

// Margins in the current orientation: landscape turns the sheet a quarter
// to the left, so the portrait top edge becomes the left one.
PaperMargins OrientedMargins(const PaperMargins& m, int32_t orientation) {
  if (orientation != 2) return m;
  return {m.Top, m.Right, m.Bottom, m.Left};
}

// Fields are width, height, printable width, printable height, left and top margin, and paper id.
// Landscape swaps width and length first: a portrait 2100 by 2970 paper with margins 30 left and
// right, 40 top and 50 bottom gives 2040 by 2880 printable.
ItemRecord PaperRecord(const DriverExtension& x, const CapabilityPaper& paper) {
  const bool landscape = x.State.Orientation == 2;
  const int32_t width = landscape ? paper.Length : paper.Width;
  const int32_t height = landscape ? paper.Width : paper.Length;
  const PaperMargins m = OrientedMargins(x.State.PrintableArea ? paper.Maximum : paper.Standard, x.State.Orientation);
  ItemRecord record;
  record.Fields = {width, height, width - m.Left - m.Right, height - m.Top - m.Bottom, m.Left, m.Top, paper.Id};
  return record;
}

template <typename T>
const T* FirstOf(const std::vector<T>& items) {
  return items.empty() ? nullptr : &items.front();
}

// The printer's defaults: A4 where it has it, automatic feed, the first
// media type, colour, normal quality.
DriverState DefaultState(const PrinterCapabilities& caps) {
  DriverState state;
  const CapabilityPaper* paper = FindPaper(caps, 9);
  if (!paper) paper = FirstOf(caps.Papers);
  // Id 0 is left when the printer lists no papers, and later paper lookups then fail.
  state.PaperId = paper ? paper->Id : 0;
  const CapabilityChoice* source = FindChoice(caps.Sources, kSourceAuto);
  if (!source) source = FirstOf(caps.Sources);
  state.SourceId = source ? source->Id : 0;
  const CapabilityChoice* media = FirstOf(caps.MediaTypes);
  state.MediaTypeId = media ? media->Id : 0;
  const std::vector<int32_t> inks = InkCodes(caps);
  // Falls back to 2 when no colour mode is known.
  state.Ink = inks.empty() ? 2 : inks.front();
  return state;
}

// A stored state with every value the printer does not offer put back to
// its default.
DriverState Offered(const PrinterCapabilities& caps, DriverState state) {
  // Each field is checked on its own and replaced by the default only when invalid. PrintMode,
  // ColorAdjust, ColorManagement and Options pass through unchecked.
  const DriverState defaults = DefaultState(caps);
  if (state.Orientation != 1 && state.Orientation != 2) state.Orientation = 1;
  if (!FindPaper(caps, state.PaperId)) state.PaperId = defaults.PaperId;
  if (!FindChoice(caps.Sources, state.SourceId)) state.SourceId = defaults.SourceId;
  if (!FindChoice(caps.MediaTypes, state.MediaTypeId)) state.MediaTypeId = defaults.MediaTypeId;
  const std::vector<int32_t> inks = InkCodes(caps);
  // A stored ink survives unchecked when the printer names no ink modes.
  if (!inks.empty() && !Contains(inks, state.Ink)) state.Ink = defaults.Ink;
  if (state.PrintableArea != 0 && state.PrintableArea != 1) state.PrintableArea = 0;
  // A keyword the driver no longer offers is cleared, so the job goes back to the print mode's
  // quality or the driver's ink set.
  if (!FindKeyword(caps.Quality.Choices, state.Quality)) state.Quality.clear();
  if (!FindKeyword(caps.InkSets.Choices, state.InkSet)) state.InkSet.clear();
  return state;
}

std::vector<int32_t> ColorAdjustModes(const PrinterCapabilities& caps) {
  std::vector<int32_t> modes = {kAdjustByDriver, kAdjustByApplication};
  // Capture-matched pixels come from the program's own engine; the printer
  // only has to print them in colour.
  if (Contains(InkCodes(caps), 2)) modes.push_back(kAdjustCaptureMatching);
  return modes;
}

// The item's type selects the table searched; `name` is written only on success. A media profile
// is the first one whose media type id matches. Unknown types give false.
bool ValueName(const DriverExtension& x, int32_t type, int32_t value, std::string& name) {
  if (type == kNamePaperSize) {
    const CapabilityPaper* paper = FindPaper(x.Caps, value);
    if (paper) name = paper->Name;
    return paper != nullptr;
  }
  if (type == kNamePaperSource || type == kNameMediaType) {
    const CapabilityChoice* choice = FindChoice(type == kNamePaperSource ? x.Caps.Sources : x.Caps.MediaTypes, value);
    if (choice) name = choice->Name;
    return choice != nullptr;
  }
  if (type == kNameDriverQuality || type == kNameInkSet) {
    const CapabilityChoice* choice = FindChoice((type == kNameInkSet ? x.Caps.InkSets : x.Caps.Quality).Choices, value);
    if (choice) name = choice->Name;
    return choice != nullptr;
  }
  if (type == kNameMediaProfile) {
    for (const MediaProfile& profile : x.Caps.MediaProfiles)
      if (profile.MediaTypeId == value) return name = profile.ProfileFile, true;
  }
  return false;
}

// Gives 0 both when nothing is chosen and when the keyword is not among the choices.
int32_t KeywordId(const DriverOption& option, const std::string& keyword) {
  const CapabilityChoice* choice = keyword.empty() ? nullptr : FindKeyword(option.Choices, keyword);
  return choice ? choice->Id : 0;
}

// The keyword of choice `id`; empty for 0 and for an id not offered ("?"
// so that setting it is refused).
std::string KeywordOf(const DriverOption& option, int32_t id) {
  if (id == 0) return {};
  const CapabilityChoice* choice = FindChoice(option.Choices, id);
  return choice ? choice->Keyword : "?";
}

// Lets short records through: a missing field takes the fallback, usually the current value.
int32_t FieldOr(const ItemRecord& record, size_t index, int32_t fallback) {
  return index < record.Fields.size() ? record.Fields[index] : fallback;
}

// Works on a copy assigned only after every check passes, so a refused record leaves State
// unchanged. The ink is checked only when ink modes are known, the media type only when media
// types are listed.
bool SetInk(DriverExtension& x, const ItemRecord& r) {
  if (FieldOr(r, kInkSetFlag, 0) != 1) return false;
  DriverState s = x.State;
  s.InkFlags = (FieldOr(r, kInkSetFlag, 0) ? 1 : 0) | (FieldOr(r, kInkColorFlag, 0) ? 2 : 0);
  s.Ink = FieldOr(r, kInkCode, s.Ink);
  s.MediaTypeId = FieldOr(r, kInkMediaType, s.MediaTypeId);
  s.PrintMode = FieldOr(r, kInkPrintMode, s.PrintMode);
  const std::vector<int32_t> inks = InkCodes(x.Caps);
  if (!inks.empty() && !Contains(inks, s.Ink)) return false;
  if (!x.Caps.MediaTypes.empty() && !FindChoice(x.Caps.MediaTypes, s.MediaTypeId)) return false;
  x.State = s;
  return true;
}

// Refused when the current paper has no area choice or the value is not 0 or 1; any non-zero
// centring value is stored as 1.
bool SetPrintableArea(DriverExtension& x, const ItemRecord& r) {
  const CapabilityPaper* paper = CurrentPaper(x);
  if (!paper || !AreaChoiceOffered(*paper)) return false;
  const int32_t area = FieldOr(r, kRecordValue, x.State.PrintableArea);
  if (area != 0 && area != 1) return false;
  x.State.PrintableArea = area;
  x.State.Centered = FieldOr(r, kRecordSecondValue, x.State.Centered) ? 1 : 0;
  return true;
}

std::string PresetFile(const std::string& printerName) {
  std::string safe;
  // Every character other than an ASCII letter, digit, '-' or '.' becomes '_', so "Office
  // Printer/2" maps to "Office_Printer_2.presets".
  for (const char c : printerName) safe += std::isalnum(uint8_t(c)) || c == '-' || c == '.' ? c : '_';
  return ConfigFolder() + "/printer-presets/" + safe + ".presets";
}

// Presets file: "[name]" lines, each followed by its setting block.
std::map<std::string, std::string> ReadPresets(const std::string& printerName) {
  std::map<std::string, std::string> presets;
  std::ifstream in(PresetFile(printerName));
  std::string line, name;
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      name = line.substr(1, line.size() - 2);
      presets[name];
    } else if (!name.empty()) {
      presets[name] += line + '\n';
    }
  }
  return presets;
}

// A queue of the server with a PPD answers from it (no connection to the
// printer needed); a printer URI, a driverless queue and one whose PPD
// cannot be fetched from their IPP capabilities.
bool ReadDriverCapabilities(DriverExtension& x) {
  if (!IsPrinterUri(x.PrinterName)) {
    std::string problem;
    switch (ReadPpdCapabilities(x.PrinterName, x.Caps, problem)) {
      case PpdRead::Read: return true;
      case PpdRead::Unreadable:
        ShowMessageText(StringWith(kDriverUnreadable, {x.PrinterName, problem}), MessageIcon::Stop);
        return false;
      case PpdRead::NoPpd: break;
    }
  }
  return OpenCupsDestination(x.PrinterName, x.Destination) && ReadCupsCapabilities(x.Destination, x.Caps);
}

}  // namespace

DriverExtensionPtr ExtensionLoad(const std::string& printerName) {
  // Empty names and names of kMaxPrinterName characters or more are refused before anything is
  // read.
  if (printerName.empty() || printerName.size() >= kMaxPrinterName) return nullptr;
  auto x = std::make_unique<DriverExtension>();
  x->PrinterName = printerName;
  if (printerName == PdfFilePrinterName()) {
    x->PdfFile = true;
    x->Caps = PdfFileCapabilities();
  } else if (printerName == LabFilesPrinterName()) {
    // The lab files destination also counts as a file destination.
    x->PdfFile = x->LabFiles = true;
    x->Caps = LabFilesCapabilities();
  } else if (!ReadDriverCapabilities(*x)) {
    return nullptr;
  }
  // The state is not yet validated against a stored block; ExtensionOpen does that.
  x->State = DefaultState(x->Caps);
  return x;
}

bool ExtensionOpen(DriverExtension& x, int mode, const std::string& block) {
  // The block is read over the defaults. A failed read or an unknown mode returns false before
  // State is touched; the plain mode resets every setting, quality, ink set and options included.
  DriverState state = DefaultState(x.Caps);
  if (mode == kOpenFromBlock && !ReadSettingBlock(block, state)) return false;
  if (mode != kOpenPlain && mode != kOpenFromBlock) return false;
  x.State = Offered(x.Caps, state);
  return true;
}

bool ExtensionGetDriverInfo(const DriverExtension& x, std::string& model) {
  model = x.Caps.Model;
  return !model.empty();
}

bool ExtensionGetRange(const DriverExtension& x, uint16_t item, std::vector<int32_t>& values) {
  // Cleared first, so false always comes with an empty list.
  values.clear();
  switch (item) {
    case kItemOrientation: values = {1, 2}; break;
    case kItemPaperSize:
      for (const CapabilityPaper& paper : x.Caps.Papers) values.push_back(paper.Id);
      break;
    case kItemPaperSource: values = ChoiceIds(x.Caps.Sources); break;
    case kItemMediaType: values = ChoiceIds(x.Caps.MediaTypes); break;
    case kItemInk: values = InkCodes(x.Caps); break;
    case kItemColorAdjust: values = ColorAdjustModes(x.Caps); break;
    case kItemPrintableArea:
      if (const CapabilityPaper* paper = CurrentPaper(x); paper && AreaChoiceOffered(*paper))
        values = {kAreaChoiceBit | kCenteredBit};
      break;
    case kItemBannerFlags: values = {x.State.BannerFlags}; break;
    case kItemColorManagement: values = PrintModes(x.Caps); break;
    case kItemUserPresets:
      // Indices follow UserPresetNames, which lists names in sorted order; ExtensionGetData turns
      // an index back into a name.
      for (int32_t i = 0, n = int32_t(UserPresetNames(x.PrinterName).size()); i < n; ++i) values.push_back(i);
      break;
    case kItemDriverQuality: values = ChoiceIds(x.Caps.Quality.Choices); break;
    case kItemInkSet: values = ChoiceIds(x.Caps.InkSets.Choices); break;
    default: break;  // high speed and the rest: not offered over IPP
  }
  return !values.empty();
}

bool ExtensionGetData(const DriverExtension& x, uint16_t item, ItemRecord& record) {
  const DriverState& s = x.State;
  switch (item) {
    case kItemOrientation: record.Fields = {s.Orientation}; return true;
    case kItemPaperSize:
      // False when the state's paper id is not among the printer's papers, for example when the
      // printer lists none.
      if (const CapabilityPaper* paper = CurrentPaper(x)) return record = PaperRecord(x, *paper), true;
      return false;
    case kItemPaperSource: record.Fields = {s.SourceId}; return true;
    case kItemMediaType: record.Fields = {s.MediaTypeId}; return true;
    case kItemInk:
      record.Fields = {s.InkFlags & 1, (s.InkFlags >> 1) & 1, s.Ink, s.MediaTypeId, s.PrintMode};
      return true;
    case kItemColorAdjust: record.Fields = {s.ColorAdjust}; return true;
    case kItemPrintableArea:
      if (const CapabilityPaper* paper = CurrentPaper(x); !paper || !AreaChoiceOffered(*paper)) return false;
      record.Fields = {1, 12, s.PrintableArea, s.Centered};
      return true;
    case kItemBannerFlags: record.Fields = {1, 12, s.BannerFlags}; return true;
    case kItemColorManagement: record.Fields = {s.ColorManagement, s.PrintMode}; return true;
    case kItemValueName:
      return ValueName(x, FieldOr(record, kNameType, 0), FieldOr(record, kNameValue, 0), record.Text);
    // Reads 0 when the choice follows the print mode or is not offered.
    case kItemDriverQuality: return record.Fields = {KeywordId(x.Caps.Quality, s.Quality)}, true;
    case kItemInkSet: return record.Fields = {KeywordId(x.Caps.InkSets, s.InkSet)}, true;
    case kItemUserPresets: {
      const std::vector<std::string> names = UserPresetNames(x.PrinterName);
      // A record without a first field gives -1 and is refused.
      const int32_t index = FieldOr(record, 0, -1);
      if (index < 0 || index >= int32_t(names.size())) return false;
      record.Text = names[size_t(index)];
      return true;
    }
    default: return false;
  }
}

bool ExtensionSetData(DriverExtension& x, uint16_t item, const ItemRecord& r) {
  // An empty record sets 0, which most items then refuse.
  const int32_t value = FieldOr(r, 0, 0);
  DriverState& s = x.State;
  switch (item) {
    case kItemOrientation:
      if (value != 1 && value != 2) return false;
      s.Orientation = value;
      return true;
    case kItemPaperSize:
      if (!FindPaper(x.Caps, value)) return false;
      s.PaperId = value;
      // A paper without the area choice resets the area to standard, so a maximum area never stays
      // on a paper that cannot take it; the lookup succeeded just above.
      if (!AreaChoiceOffered(*CurrentPaper(x))) s.PrintableArea = 0;
      return true;
    case kItemPaperSource:
      if (!FindChoice(x.Caps.Sources, value)) return false;
      s.SourceId = value;
      return true;
    case kItemMediaType:
      if (!FindChoice(x.Caps.MediaTypes, value)) return false;
      s.MediaTypeId = value;
      return true;
    case kItemInk: return SetInk(x, r);
    case kItemColorAdjust:
      if (!std::ranges::count(ColorAdjustModes(x.Caps), value)) return false;
      s.ColorAdjust = value;
      return true;
    case kItemPrintableArea: return SetPrintableArea(x, r);
    // The banner flags are taken unchecked; a record without that field keeps the current value.
    case kItemBannerFlags: s.BannerFlags = FieldOr(r, kRecordValue, s.BannerFlags); return true;
    // Id 0 clears the choice, so quality follows the print mode again; an id not offered becomes
    // "?" and is refused.
    case kItemDriverQuality: return ExtensionSetQuality(x, KeywordOf(x.Caps.Quality, value));
    case kItemInkSet: return ExtensionSetInkSet(x, KeywordOf(x.Caps.InkSets, value));
    case kItemColorManagement: {
      const int32_t mode = FieldOr(r, kManagementPrintMode, s.PrintMode);
      // The mode is checked only when the printer lists print modes; the management value itself
      // is not checked.
      if (!PrintModes(x.Caps).empty() && !Contains(PrintModes(x.Caps), mode)) return false;
      s.ColorManagement = FieldOr(r, kManagementMode, s.ColorManagement);
      s.PrintMode = mode;
      return true;
    }
    default: return false;
  }
}

bool ExtensionSetValue(DriverExtension& x, uint16_t item, int32_t value) {
  ItemRecord record;
  record.Fields = {value};
  return ExtensionSetData(x, item, record);
}

// An empty keyword is always accepted and clears the choice.
bool ExtensionSetQuality(DriverExtension& x, const std::string& keyword) {
  if (!keyword.empty() && !FindKeyword(x.Caps.Quality.Choices, keyword)) return false;
  x.State.Quality = keyword;
  return true;
}

bool ExtensionSetInkSet(DriverExtension& x, const std::string& keyword) {
  if (!keyword.empty() && !FindKeyword(x.Caps.InkSets.Choices, keyword)) return false;
  x.State.InkSet = keyword;
  return true;
}

// With no quality chosen, the print mode is looked up in the driver's table, and its default is
// used when the mode maps to no choice.
std::string ExtensionQualityChoice(const DriverExtension& x) {
  if (!x.State.Quality.empty()) return x.State.Quality;
  const std::string byMode = QualityChoiceForMode(x.Caps.Quality, x.State.PrintMode);
  return byMode.empty() ? x.Caps.Quality.Default : byMode;
}

bool ExtensionGetDevMode(const DriverExtension& x, std::string& block) {
  block = WriteSettingBlock(x.State);
  return true;
}

std::vector<std::string> UserPresetNames(const std::string& printerName) {
  std::vector<std::string> names;
  for (const auto& [name, block] : ReadPresets(printerName)) names.push_back(name);
  return names;
}

bool SaveUserPreset(const DriverExtension& x, const std::string& name) {
  // Brackets and newlines are refused because they would break the "[name]" header lines
  // ReadPresets splits on.
  if (name.empty() || name.find_first_of("[]\n") != std::string::npos) return false;
  std::map<std::string, std::string> presets = ReadPresets(x.PrinterName);
  DriverState state = x.State;
  // The saved block carries the preset's own name; a preset of the same name is replaced.
  state.Preset = name;
  presets[name] = WriteSettingBlock(state);
  const std::string path = PresetFile(x.PrinterName);
  if (!EnsureFolder(ConfigFolder() + "/printer-presets")) return false;
  // Written beside and moved into place, so a failed write keeps the presets there were.
  const std::string working = path + ".part";
  std::ofstream out(working, std::ios::trunc);
  for (const auto& [presetName, block] : presets) out << '[' << presetName << "]\n" << block;
  out.close();
  // The stream is checked after close so failed writes are caught too; on any failure the working
  // file is removed.
  if (!out || std::rename(working.c_str(), path.c_str()) != 0) {
    std::remove(working.c_str());
    return false;
  }
  return true;
}

// Going through ExtensionOpen resets values the printer no longer offers to its defaults; an
// unknown name returns false and leaves State unchanged.
bool ApplyUserPreset(DriverExtension& x, const std::string& name) {
  const std::map<std::string, std::string> presets = ReadPresets(x.PrinterName);
  const auto found = presets.find(name);
  return found != presets.end() && ExtensionOpen(x, kOpenFromBlock, found->second);
}

}  // namespace tl
