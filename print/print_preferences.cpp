/*
 * Holds the state of a print preferences dialog that works on its own printer, separate from the
 * document's. OpenPrintPreferences copies the document's print fields, opens the printer and calls
 * GiveValues, which pushes every field to the driver and then calls ReadBack to pull what the
 * driver really kept and to decide which controls are usable. Each Choose function routes its
 * write through Change, which snapshots the driver state, puts it back if the write is refused,
 * and reads back either way. ApplyPrintPreferences runs only after a successful open; it checks
 * the layout still fits, reopens the caller's settings from the dialog's setting block and copies
 * every field into the document.
 */
#include "print/print_preferences.h"

#include <algorithm>

#include "document/layout_document.h"
#include "document/message_box.h"
#include "document/view_link.h"
#include "layout/layout_mode.h"
#include "layout/page_geometry.h"
#include "layout/units.h"
#include "print/driver_choices.h"
#include "print/driver_items.h"
#include "print/driver_settings.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// Each enumerator after the first takes the next id, so inserting or reordering one shifts the ids
// of all that follow.
enum PreferenceText : int {
  kTitleText = 40101,
  kPrinterText,
  kPaperSourceText,
  kPaperSizeText,
  kPaperLengthText,
  kOrientationText,
  kPrintableAreaText,
  kStandardText,
  kMaximumText,
  kCenterdText,
  kMediaTypeText,
  kInkText,
  kBlackText,
  kModeText,
  kPhotoText,
  kQualityText,
  kSpeedText,
  kHighSpeedText,
  kOptimizeResolutionText,
  kDriverSettingsText,
};
// These ids sit outside the enum's consecutive run, so each is given explicitly.
constexpr int kDraftText = 40126;
constexpr int kDriverQualityText = 40127;
constexpr int kInkSetText = 40128;
constexpr int kBorderlessText = 40129;
constexpr int kDriverSettingsConflict = 40130;
// Shared with the print information line.
constexpr int kDuotintText = 10684;
constexpr int kColorText = 10685;

constexpr int kOutOfRange = 10410;
constexpr int kPrinterNotAvailable = 40014;

// Item 212 carries its value in its first field.
constexpr size_t kHighSpeedField = 0;
// A roll sheet is at most as long as the longest layout (15 m).
constexpr int32_t kLongestRollSheet = 150000;
// 0.1 mm per inch, to write roll lengths in the unit box's unit.
constexpr int32_t kTenthsPerInch = 254;

// A record shorter than the index gives the fallback instead of an out-of-range read; a record
// left empty by a failed read yields it for every index.
int32_t FieldOf(const ItemRecord& record, size_t index, int32_t fallback = 0) {
  return index < record.Fields.size() ? record.Fields[index] : fallback;
}

// The result of ExtensionGetRange is not checked; callers treat an empty vector as the item not
// being offered.
std::vector<int32_t> Range(const DriverExtension& x, uint16_t item) {
  std::vector<int32_t> values;
  ExtensionGetRange(x, item, values);
  return values;
}

bool Offers(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Returns the first entry with a matching id, as a pointer into the list that is only valid while
// the list is unchanged.
const IdName* FindListed(const std::vector<IdName>& list, int32_t id) {
  for (const IdName& entry : list)
    if (entry.Id == id) return &entry;
  return nullptr;
}

// An id that is not listed gives an empty name, which the summary then shows as an empty value.
std::string ListedName(const std::vector<IdName>& list, int32_t id) {
  const IdName* entry = FindListed(list, id);
  return entry ? entry->Name : std::string();
}

// What the dialog shows for a held value: the value when listed, else the
// list's first entry (the value itself when the list is empty).
int32_t ListedOrFirst(const std::vector<IdName>& list, int32_t held) {
  // For example, with ids {5, 7}, a held 7 stays 7 and a held 9 becomes 5; with an empty list a
  // held 9 stays 9.
  return list.empty() || FindListed(list, held) ? held : list.front().Id;
}

// Same choice as ListedOrFirst for a driver range: with values {2, 1}, a held 256 becomes 2.
int32_t OfferedOrFirst(const std::vector<int32_t>& values, int32_t held) {
  return values.empty() || Offers(values, held) ? held : values.front();
}

// Changes one field of an item's record; item 70 is written with its first
// field set.
bool WriteField(DriverExtension& x, uint16_t item, size_t field, int32_t value) {
  // The whole record is read first so the other fields keep the driver's values; a failed read or
  // a field index past the record's end writes nothing and gives false.
  ItemRecord record;
  if (!ExtensionGetData(x, item, record) || field >= record.Fields.size()) return false;
  record.Fields[field] = value;
  if (item == kItemInk) record.Fields[kInkSetFlag] = 1;
  return ExtensionSetData(x, item, record);
}

// The mode goes into both records; if the first write fails the second is skipped, and if the
// second fails after the first succeeded, Change restores the driver state.
bool WritePrintMode(DriverExtension& x, int32_t mode) {
  return WriteField(x, kItemColorManagement, kManagementPrintMode, mode) &&
         WriteField(x, kItemInk, kInkPrintMode, mode);
}

// As in WritePrintMode, a failure after the first write leaves a partial change that only Change's
// snapshot undoes.
bool WriteArea(DriverExtension& x, int32_t area, int32_t centered) {
  return WriteField(x, kItemPrintableArea, kRecordValue, area) &&
         WriteField(x, kItemPrintableArea, kRecordSecondValue, centered);
}

bool OnRoll(const PrintFields& f) { return f.PaperSourceID == kSourceRoll; }

// Item 30 reports the paper as it lies; the document keeps its width and
// length unturned. A roll keeps the length typed for its sheet.
void ReadPaper(PrintPreferences& p) {
  ItemRecord paper;
  // When the paper item cannot be read, size, length, margins and page size keep their previous
  // values.
  if (!ExtensionGetData(*p.Settings.Extension, kItemPaperSize, paper)) return;
  PrintFields& f = p.Fields;
  const bool landscape = f.Orientation == kLandscape;
  f.PaperSizeID = int16_t(FieldOf(paper, kPaperId));
  // Landscape swaps the axes: a sheet reported as 2970 wide by 2100 high gives PaperWidth 2100 and
  // a length of 2970.
  f.PaperWidth = FieldOf(paper, landscape ? kPaperHeight : kPaperWidth);
  const int32_t length = FieldOf(paper, landscape ? kPaperWidth : kPaperHeight);
  // On roll paper a typed length above 0 is kept; a length of 0 or less takes the driver's length.
  if (!OnRoll(f) || f.PaperLength <= 0) f.PaperLength = length;
  LRect margins{};
  // Margins keep their previous value when the driver cannot report them.
  if (ReadPrintableMargins(*p.Settings.Extension, margins)) p.PrinterMargins = margins;
  p.PageSize = PageSizeFromPaper(f.Orientation, f.PaperLength, f.PaperWidth);
}

void ReadPrintableArea(PrintPreferences& p) {
  const DriverExtension& x = *p.Settings.Extension;
  // Only the first value of the range is read, as a set of bits.
  const std::vector<int32_t> bits = Range(x, kItemPrintableArea);
  ItemRecord area;
  PrintControls& e = p.Enabled;
  // Without the item both controls are disabled and both fields zeroed; AreaCleared also drops the
  // printable-area line from the summary.
  if (bits.empty() || !ExtensionGetData(x, kItemPrintableArea, area)) {
    e.AreaChoice = e.Centerd = false;
    e.AreaCleared = true;
    p.Fields.PrintableArea = 0;
    p.Fields.Centerd = 0;
    return;
  }
  e.AreaChoice = (bits.front() & kAreaChoiceBit) != 0;
  e.Centerd = (bits.front() & kCenteredBit) != 0;
  e.AreaCleared = false;
  p.Fields.PrintableArea = int16_t(FieldOf(area, kRecordValue));
  p.Fields.Centerd = FieldOf(area, kRecordSecondValue);
}

// A failed read returns an empty record, so FieldOf on it gives its fallback.
ItemRecord ReadItem(const DriverExtension& x, uint16_t item) {
  ItemRecord read;
  ExtensionGetData(x, item, read);
  return read;
}

// The driver's own choices of an item with their names.
std::vector<IdName> NamedChoices(const DriverExtension& x, uint16_t item, int32_t nameType) {
  std::vector<IdName> list;
  for (const int32_t id : Range(x, item)) {
    ItemRecord name;
    name.Fields = {nameType, id};
    if (ExtensionGetData(x, kItemValueName, name)) list.push_back({id, name.Text});
  }
  return list;
}

std::vector<std::string> PresetNames(const DriverExtension& x) {
  std::vector<std::string> names;
  // A preset whose record cannot be read is skipped.
  for (const int32_t index : Range(x, kItemUserPresets)) {
    ItemRecord record;
    record.Fields = {index};
    if (ExtensionGetData(x, kItemUserPresets, record)) names.push_back(record.Text);
  }
  return names;
}

void ReadControls(PrintPreferences& p) {
  const DriverExtension& x = *p.Settings.Extension;
  PrintControls& e = p.Enabled;
  // Must run after ReadPrintableArea and after the quality and ink-set lists are filled, since
  // Borderless reads AreaChoice and two flags read those lists; ReadBack keeps that order.
  e.PaperSize = !p.Settings.PaperSizes.empty();
  e.PaperSource = !p.Settings.PaperSources.empty();
  e.PaperLength = OnRoll(p.Fields);
  e.MediaType = !p.Settings.MediaTypes.empty();
  const std::vector<int32_t> inks = Range(x, kItemInk);
  e.Color = Offers(inks, kInkColor);
  e.Black = Offers(inks, kInkBlack);
  e.Duotint = Offers(inks, kInkDuotint);
  const std::vector<int32_t> modes = Range(x, kItemColorManagement);
  e.Photo = Offers(modes, kModePhoto);
  e.Quality = Offers(modes, kModeQuality);
  e.Speed = Offers(modes, kModeSpeed);
  e.Draft = Offers(modes, kModeDraft);
  e.DriverQuality = !p.DriverQualities.empty();
  e.InkSet = !p.InkSets.empty();
  // The paper is looked up by the id the driver holds now, not by the dialog's PaperSizeID.
  const CapabilityPaper* paper = FindPaper(x.Caps, FieldOf(ReadItem(x, kItemPaperSize), kPaperId));
  e.Borderless = paper && OffersBorderless(*paper) && e.AreaChoice;
  e.HighSpeed = !Range(x, kItemHighSpeed).empty();
  e.OptimizeResolution = false;
}

// The preset list changes only with the printer and when one is saved.
void ReadPresets(PrintPreferences& p) {
  p.UserPresets = PresetNames(*p.Settings.Extension);
  p.Enabled.UserPresets = !p.UserPresets.empty();
}

// The dialog shows what its driver holds, never what it asked for.
void ReadBack(PrintPreferences& p) {
  // Each item is read only when the driver returns it; a field whose read fails keeps its previous
  // value, and one record is reused for every read.
  const DriverExtension& x = *p.Settings.Extension;
  PrintFields& f = p.Fields;
  f.PrinterName = x.PrinterName;
  ItemRecord record;
  // An orientation record with no fields reads as portrait.
  if (ExtensionGetData(x, kItemOrientation, record)) f.Orientation = int16_t(FieldOf(record, 0, kPortrait));
  if (ExtensionGetData(x, kItemPaperSource, record)) f.PaperSourceID = int16_t(FieldOf(record, 0));
  ReadPaper(p);
  // The ink record carries ink, media type and print mode; the mode keeps its current value when
  // the record lacks that field.
  if (ExtensionGetData(x, kItemInk, record)) {
    f.Color = int16_t(FieldOf(record, kInkCode));
    f.MediaTypeID = FieldOf(record, kInkMediaType);
    p.PrintMode = FieldOf(record, kInkPrintMode, p.PrintMode);
  }
  // The layout keeps the mode, so that it prints the same once reopened.
  if (!Range(x, kItemColorManagement).empty()) f.AutoMode = int16_t(p.PrintMode);
  ReadPrintableArea(p);
  // High speed reads as 0 when the driver does not return the item.
  f.HighSpeed = ExtensionGetData(x, kItemHighSpeed, record) ? FieldOf(record, kHighSpeedField) : 0;
  p.DriverQualities = NamedChoices(x, kItemDriverQuality, kNameDriverQuality);
  p.InkSets = NamedChoices(x, kItemInkSet, kNameInkSet);
  // Either choice reads as 0 when its item cannot be read.
  p.DriverQuality = FieldOf(ReadItem(x, kItemDriverQuality), 0);
  p.InkSet = FieldOf(ReadItem(x, kItemInkSet), 0);
  f.DriverOptions = DriverChoicesText(x);
  ReadControls(p);
}

// The dialog's values given to its driver; each value the driver does not
// list becomes the list's first entry, which is then what the dialog holds.
void GiveValues(PrintPreferences& p) {
  DriverExtension& x = *p.Settings.Extension;
  const PrinterSettings& s = p.Settings;
  const PrintFields f = p.Fields;
  // Every orientation other than landscape is written as portrait.
  ExtensionSetValue(x, kItemOrientation, f.Orientation == kLandscape ? kLandscape : kPortrait);
  // Results of these writes are not checked; the ReadBack at the end shows what the driver
  // actually kept.
  ExtensionSetValue(x, kItemPaperSize, ListedOrFirst(s.PaperSizes, f.PaperSizeID));
  ExtensionSetValue(x, kItemPaperSource, ListedOrFirst(s.PaperSources, f.PaperSourceID));
  // The media type is written only when the printer lists media types.
  if (!s.MediaTypes.empty()) WriteField(x, kItemInk, kInkMediaType, ListedOrFirst(s.MediaTypes, f.MediaTypeID));
  // An ink the driver's range does not offer becomes the range's first value.
  WriteField(x, kItemInk, kInkCode, OfferedOrFirst(Range(x, kItemInk), f.Color));
  if (const std::vector<int32_t> modes = Range(x, kItemColorManagement); !modes.empty())
    WritePrintMode(x, OfferedOrFirst(modes, p.PrintMode));
  WriteArea(x, f.PrintableArea, f.Centerd);
  ExtensionSetValue(x, kItemHighSpeed, f.HighSpeed);
  ApplyDriverChoices(x, f.DriverOptions);
  // Presets are reread after the values, since the printer may have changed since the last read.
  ReadBack(p);
  ReadPresets(p);
}

// One control's change: a value the driver refuses leaves every setting
// as it was.
template <typename Write>
bool Change(PrintPreferences& p, Write write) {
  // Without an opened printer nothing is written or read back.
  if (!p.Settings.Extension) return false;
  DriverExtension& x = *p.Settings.Extension;
  // The whole driver state is snapshotted, so a refused write that changed several records is
  // undone at once; ReadBack runs in both cases so the fields match the driver.
  const DriverState before = x.State;
  const bool written = write(x);
  if (!written) x.State = before;
  ReadBack(p);
  return written;
}

std::string WithName(int id, const std::string& name) {
  std::string text = StringCopy(id);
  // Only the first "%s" is replaced; a text without one is returned unchanged.
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

std::string ListedPrinter(const std::vector<PrinterEntry>& printers, const std::string& held) {
  // An empty list gives an empty name, which makes OpenPrintPreferences fail.
  for (const PrinterEntry& printer : printers)
    if (printer.Name == held) return held;
  return printers.empty() ? std::string() : printers.front().Name;
}

std::string PrinterModel(const PrinterSettings& s, const std::string& name) {
  // A name missing from the list falls back to the extension's driver info, and to an empty model
  // when that is unavailable too.
  for (const PrinterEntry& printer : s.Printers)
    if (printer.Name == name) return printer.Model;
  std::string model;
  return s.Extension && ExtensionGetDriverInfo(*s.Extension, model) ? model : std::string();
}

// Whether the layout stays inside the printable area of the new paper,
// measured on the document as the dialog would leave it and then put back.
bool FitsNewPrintableArea(LayoutDocument& d, const PrintPreferences& p) {
  // The document's fields and page size are saved, replaced by the dialog's for the test, and put
  // back, so only the result is kept.
  const PrintFields fields = PrintFieldsOf(d);
  const LSize page = {d.PageWidth, d.PageHeight};
  StorePrintFields(p.Fields, d);
  const LSize next = PaperFieldsPageSize(d);
  d.PageWidth = next.cx;
  d.PageHeight = next.cy;
  const LRect& m = p.PrinterMargins;
  // The test rectangle is the page minus the margins: a 2100 by 2970 page with 30 on each side
  // gives {30, 30, 2070, 2940}.
  const bool fits = AcceptPrintableArea(d, {m.left, m.top, next.cx - m.right, next.cy - m.bottom});
  StorePrintFields(fields, d);
  d.PageWidth = page.cx;
  d.PageHeight = page.cy;
  return fits;
}

// The names shown beside the ids, from the reopened printer's lists.
void StoreNames(const PrinterSettings& s, LayoutDocument& d) {
  // Called with the reopened settings, so the names come from the new printer's lists; an unlisted
  // id stores an empty name.
  d.PrinterModel = PrinterModel(s, d.PrinterName);
  d.PaperSize = ListedName(s.PaperSizes, d.PaperSizeID);
  d.PaperSource = ListedName(s.PaperSources, d.PaperSourceID);
  d.MediaType = ListedName(s.MediaTypes, d.MediaTypeID);
}

std::string InkName(const PrintPreferences& p) {
  const PrintPreferencesTexts& t = p.Texts;
  // Every ink code other than black and Duotint shows the colour text.
  return p.Fields.Color == kInkBlack ? t.Black : p.Fields.Color == kInkDuotint ? t.Duotint : t.Color;
}

std::string ModeName(const PrintPreferences& p) {
  const PrintPreferencesTexts& t = p.Texts;
  if (p.PrintMode == kModeDraft) return t.Draft;
  // Every mode other than draft, photo and speed shows the quality text.
  return p.PrintMode == kModePhoto ? t.Photo : p.PrintMode == kModeSpeed ? t.Speed : t.Quality;
}

void AddLine(std::string& summary, const std::string& label, const std::string& value) {
  // Each line reads "label value" and ends in a newline.
  summary += label + ' ' + value + '\n';
}

}  // namespace

PrintFields PrintFieldsOf(const LayoutDocument& d) {
  // The values must follow the member order of PrintFields; a new member must be added here and in
  // StorePrintFields, or the change check in ApplyPrintPreferences misses it.
  return {d.PrinterName,   d.Orientation, d.PaperSizeID,  d.PaperLength,     d.PaperWidth,
          d.PaperSourceID, d.MediaTypeID, d.AutoMode,     d.Color,           d.PrintableArea,
          d.Centerd,       d.HighSpeed,   d.UserPreset,   d.Banner,          d.DriverOptions,
          d.SharpenPaper,  d.SharpenStrength, d.ViewingDistance, d.BlackPointCompensation, d.TargetPrint};
}

void StorePrintFields(const PrintFields& f, LayoutDocument& d) {
  d.PrinterName = f.PrinterName;
  d.Orientation = f.Orientation;
  d.PaperSizeID = f.PaperSizeID;
  d.PaperLength = f.PaperLength;
  d.PaperWidth = f.PaperWidth;
  d.PaperSourceID = f.PaperSourceID;
  d.MediaTypeID = f.MediaTypeID;
  d.AutoMode = f.AutoMode;
  d.Color = f.Color;
  d.PrintableArea = f.PrintableArea;
  d.Centerd = f.Centerd;
  d.HighSpeed = f.HighSpeed;
  d.UserPreset = f.UserPreset;
  d.Banner = f.Banner;
  d.DriverOptions = f.DriverOptions;
  d.SharpenPaper = f.SharpenPaper;
  d.SharpenStrength = f.SharpenStrength;
  d.ViewingDistance = f.ViewingDistance;
  d.BlackPointCompensation = f.BlackPointCompensation;
  d.TargetPrint = f.TargetPrint;
}

// The two unit names come from UnitName, the rest from the string table.
PrintPreferencesTexts LoadPrintPreferencesTexts() {
  PrintPreferencesTexts t;
  t.Title = StringCopy(kTitleText);
  t.Printer = StringCopy(kPrinterText);
  t.PaperSource = StringCopy(kPaperSourceText);
  t.PaperSize = StringCopy(kPaperSizeText);
  t.PaperLength = StringCopy(kPaperLengthText);
  t.Millimetre = std::string(UnitName(kUnitMillimetre));
  t.Inch = std::string(UnitName(kUnitInch));
  t.Orientation = StringCopy(kOrientationText);
  t.PrintableArea = StringCopy(kPrintableAreaText);
  t.Standard = StringCopy(kStandardText);
  t.Maximum = StringCopy(kMaximumText);
  t.Centerd = StringCopy(kCenterdText);
  t.MediaType = StringCopy(kMediaTypeText);
  t.Ink = StringCopy(kInkText);
  t.Color = StringCopy(kColorText);
  t.Black = StringCopy(kBlackText);
  t.Duotint = StringCopy(kDuotintText);
  t.Mode = StringCopy(kModeText);
  t.Photo = StringCopy(kPhotoText);
  t.Quality = StringCopy(kQualityText);
  t.Speed = StringCopy(kSpeedText);
  t.HighSpeed = StringCopy(kHighSpeedText);
  t.OptimizeResolution = StringCopy(kOptimizeResolutionText);
  t.DriverSettings = StringCopy(kDriverSettingsText);
  t.Draft = StringCopy(kDraftText);
  t.DriverQuality = StringCopy(kDriverQualityText);
  t.InkSet = StringCopy(kInkSetText);
  t.Borderless = StringCopy(kBorderlessText);
  return t;
}

bool OpenPrintPreferences(const LayoutDocument& d, const PrinterSettings& settings, PrintPreferences& p) {
  // Resetting first clears anything left from an earlier dialog.
  p = {};
  p.Texts = LoadPrintPreferencesTexts();
  p.Fields = PrintFieldsOf(d);
  // Every display unit other than inch shows the roll length in millimetres.
  p.PaperLengthUnit = d.DisplayUnit == kUnitInch ? kUnitInch : kUnitMillimetre;
  // An empty printer list in the settings is filled by asking the system for its printers.
  std::vector<PrinterEntry> printers = settings.Printers.empty() ? ListPrinters() : settings.Printers;
  const std::string name = ListedPrinter(printers, d.PrinterName);
  if (name.empty()) return false;
  // The document's own printer starts from its current driver settings
  // (the print mode lives only there); another one from its defaults.
  std::string block;
  // The driver block is restored only for the same printer and only when it is not empty; every
  // other case opens the printer with its defaults.
  const bool current = settings.Extension && settings.Extension->PrinterName == name;
  const bool opened = current && PrinterSettingsDevMode(settings, block) > 0
                          ? PrinterSettingsRestore(p.Settings, name, block)
                          : PrinterSettingsOpen(p.Settings, name);
  if (!opened) {
    ShowMessageText(WithName(kPrinterNotAvailable, name), MessageIcon::Exclamation);
    return false;
  }
  // The list travels with the dialog's settings so ChoosePrinter and ApplyPrintPreferences can
  // hand it on.
  p.Settings.Printers = std::move(printers);
  // An AutoMode that is not a print mode falls back to the mode the driver holds.
  p.PrintMode = IsPrintMode(p.Fields.AutoMode) ? p.Fields.AutoMode : p.Settings.Extension->State.PrintMode;
  GiveValues(p);
  return true;
}

bool ChoosePrinter(PrintPreferences& p, const std::string& name) {
  // Choosing the printer already open changes nothing and succeeds.
  if (p.Settings.Extension && p.Settings.Extension->PrinterName == name) return true;
  PrinterSettings next;
  // The new printer opens into separate settings, so any refusal leaves the dialog's printer as it
  // was.
  if (!PrinterSettingsOpen(next, name)) {
    ShowMessageText(WithName(kPrinterNotAvailable, name), MessageIcon::Exclamation);
    return false;
  }
  if (p.Fields.Banner && RefuseBannerMode(*next.Extension)) return false;
  // The printer list moves from the old settings to the new ones before they replace them.
  next.Printers = std::move(p.Settings.Printers);
  p.Settings = std::move(next);
  // Presets belong to one printer.
  const std::vector<std::string> presets = UserPresetNames(name);
  // A preset name the new printer does not have is cleared.
  if (std::find(presets.begin(), presets.end(), p.Fields.UserPreset) == presets.end()) p.Fields.UserPreset.clear();
  GiveValues(p);
  return true;
}

bool ChoosePaperSize(PrintPreferences& p, int32_t id) {
  // An id the printer does not list is refused before the driver is touched.
  if (!FindListed(p.Settings.PaperSizes, id)) return false;
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemPaperSize, id); });
}

bool ChoosePaperSource(PrintPreferences& p, int32_t id) {
  if (!FindListed(p.Settings.PaperSources, id)) return false;
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemPaperSource, id); });
}

bool ChooseOrientation(PrintPreferences& p, int16_t orientation) {
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemOrientation, orientation); });
}

bool ChoosePrintableArea(PrintPreferences& p, int16_t area) {
  if (!p.Enabled.AreaChoice) return false;
  return Change(p, [&](DriverExtension& x) { return WriteField(x, kItemPrintableArea, kRecordValue, area); });
}

bool ChooseCentered(PrintPreferences& p, bool centered) {
  if (!p.Enabled.Centerd) return false;
  return Change(p, [&](DriverExtension& x) {
    return WriteField(x, kItemPrintableArea, kRecordSecondValue, centered ? 1 : 0);
  });
}

bool ChooseMediaType(PrintPreferences& p, int32_t id) {
  if (!FindListed(p.Settings.MediaTypes, id)) return false;
  return Change(p, [&](DriverExtension& x) { return WriteField(x, kItemInk, kInkMediaType, id); });
}

bool ChooseInk(PrintPreferences& p, int16_t ink) {
  // The ink is not checked against the driver's range here; the driver's refusal decides.
  return Change(p, [&](DriverExtension& x) { return WriteField(x, kItemInk, kInkCode, ink); });
}

bool ChoosePrintMode(PrintPreferences& p, int32_t mode) {
  return Change(p, [&](DriverExtension& x) { return WritePrintMode(x, mode); });
}

bool ChooseHighSpeed(PrintPreferences& p, bool highSpeed) {
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemHighSpeed, highSpeed ? 1 : 0); });
}

bool ChooseDriverQuality(PrintPreferences& p, int32_t id) {
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemDriverQuality, id); });
}

bool ChooseInkSet(PrintPreferences& p, int32_t id) {
  return Change(p, [&](DriverExtension& x) { return ExtensionSetValue(x, kItemInkSet, id); });
}

bool ChooseDriverOptions(PrintPreferences& p, const std::vector<std::pair<std::string, std::string>>& picked,
                         std::string& message) {
  std::string conflicts;
  message.clear();
  const bool chosen = Change(p, [&](DriverExtension& x) { return ChooseDriverSettings(x, picked, conflicts); });
  // The message is set only when the change is refused and the driver reports conflicts; a refusal
  // without conflicts leaves it empty.
  if (!chosen && !conflicts.empty()) message = StringWith(kDriverSettingsConflict, {p.Fields.PrinterName, conflicts});
  return chosen;
}

bool ChooseBorderless(PrintPreferences& p, bool borderless) {
  // Turning borderless off always reaches ChoosePrintableArea, which still needs AreaChoice; on
  // writes area 1, off writes area 0.
  if (borderless && !p.Enabled.Borderless) return false;
  return ChoosePrintableArea(p, borderless ? 1 : 0);
}

std::string RollPaperLengthText(const PrintPreferences& p) {
  return LayoutToUnitText(p.Fields.PaperLength, p.PaperLengthUnit, kTenthsPerInch);
}

bool SetRollPaperLength(PrintPreferences& p, std::string_view text) {
  // Only roll paper on an opened printer takes a typed length.
  if (!p.Settings.Extension || !OnRoll(p.Fields)) return false;
  const int64_t layout = UnitToLayout(text, p.PaperLengthUnit);
  // Rounds to the nearest tenth of a millimetre: if the text gives exactly ten inches in layout
  // units, the result is 2540.
  const int64_t tenths = (layout * kTenthsPerInch + kLayoutUnitsPerInch / 2) / kLayoutUnitsPerInch;
  // Something must be left to print between the margins along the sheet.
  ItemRecord paper;
  // The read is not checked; a failed read leaves every field 0, so the unprintable length is 0.
  ExtensionGetData(*p.Settings.Extension, kItemPaperSize, paper);
  const bool landscape = p.Fields.Orientation == kLandscape;
  // The unprintable length is the sheet's length minus its printable length along the same axis,
  // and the typed length must exceed it.
  const int32_t unprintable = FieldOf(paper, landscape ? kPaperWidth : kPaperHeight) -
                              FieldOf(paper, landscape ? kPrintableWidth : kPrintableHeight);
  const int32_t roll = p.Settings.Extension->Caps.RollLength;
  // A roll length of 0 or less leaves only the fixed cap: a roll of 100000 allows 100000, one of
  // 200000 allows 150000.
  const int32_t longest = roll > 0 ? std::min(roll, kLongestRollSheet) : kLongestRollSheet;
  if (tenths <= unprintable || tenths > longest) {
    ShowMessage(kOutOfRange, MessageIcon::Stop);
    return false;
  }
  // The length is not written to the driver; ReadBack keeps it because ReadPaper keeps a positive
  // roll length.
  p.Fields.PaperLength = int32_t(tenths);
  ReadBack(p);
  return true;
}

void ChoosePaperLengthUnit(PrintPreferences& p, int16_t unit) {
  // Every other unit value is ignored.
  if (unit == kUnitMillimetre || unit == kUnitInch) p.PaperLengthUnit = unit;
}

bool ChooseUserPreset(PrintPreferences& p, const std::string& name) {
  if (!Change(p, [&](DriverExtension& x) { return ApplyUserPreset(x, name); })) return false;
  // The name is stored only after the driver accepted the preset.
  p.Fields.UserPreset = name;
  return true;
}

bool SaveUserPresetAs(PrintPreferences& p, const std::string& name) {
  if (!p.Settings.Extension || !SaveUserPreset(*p.Settings.Extension, name)) return false;
  p.Fields.UserPreset = name;
  ReadPresets(p);
  return true;
}

// Banner mode is only a flag in the fields; nothing is written to the driver.
bool ChooseBannerMode(PrintPreferences& p, bool banner) {
  if (!p.Settings.Extension) return false;
  if (banner && RefuseBannerMode(*p.Settings.Extension)) return false;
  p.Fields.Banner = banner ? 1 : 0;
  return true;
}

std::string PrintPreferencesSummary(const PrintPreferences& p) {
  const PrintPreferencesTexts& t = p.Texts;
  const PrinterSettings& s = p.Settings;
  const PrintFields& f = p.Fields;
  std::string summary;
  AddLine(summary, t.Printer, f.PrinterName);
  AddLine(summary, t.PaperSize, ListedName(s.PaperSizes, f.PaperSizeID));
  AddLine(summary, t.PaperSource, ListedName(s.PaperSources, f.PaperSourceID));
  // Lines for disabled controls are left out; an unlisted id still gives its label with an empty
  // value.
  if (p.Enabled.PaperLength)
    AddLine(summary, t.PaperLength,
            RollPaperLengthText(p) + ' ' + (p.PaperLengthUnit == kUnitInch ? t.Inch : t.Millimetre));
  if (!p.Enabled.AreaCleared)
    AddLine(summary, t.PrintableArea, (f.PrintableArea ? t.Maximum : t.Standard) + (f.Centerd ? ", " + t.Centerd : ""));
  if (p.Enabled.MediaType) AddLine(summary, t.MediaType, ListedName(s.MediaTypes, f.MediaTypeID));
  AddLine(summary, t.Ink, InkName(p));
  if (p.Enabled.Photo || p.Enabled.Quality || p.Enabled.Speed || p.Enabled.Draft) AddLine(summary, t.Mode, ModeName(p));
  if (p.DriverQuality != 0) AddLine(summary, t.DriverQuality, ListedName(p.DriverQualities, p.DriverQuality));
  if (p.InkSet != 0) AddLine(summary, t.InkSet, ListedName(p.InkSets, p.InkSet));
  // The high speed line has a label and no value.
  if (f.HighSpeed) summary += t.HighSpeed + '\n';
  return summary;
}

bool ApplyPrintPreferences(PrintPreferences& p, LayoutDocument& d, PrinterSettings& settings) {
  if (!p.Settings.Extension) return false;
  DriverExtension& x = *p.Settings.Extension;
  // Every refusal happens before the document or the caller's settings are touched.
  if (p.Fields.Banner && RefuseBannerMode(x)) return false;
  if (!FitsNewPrintableArea(d, p)) return false;
  // The preset name goes into the driver state before the block is taken, so it travels with the
  // block.
  x.State.Preset = p.Fields.UserPreset;
  std::string block;
  // An empty setting block is refused without a message.
  if (PrinterSettingsDevMode(p.Settings, block) == 0) return false;
  if (!PrinterSettingsRestore(settings, p.Fields.PrinterName, block)) {
    ShowMessageText(WithName(kPrinterNotAvailable, p.Fields.PrinterName), MessageIcon::Exclamation);
    return false;
  }
  if (settings.Printers.empty()) settings.Printers = p.Settings.Printers;

  // The document's fields and margins are saved beforehand so the document is marked modified only
  // on a real change.
  const PrintFields before = PrintFieldsOf(d);
  const LRect marginsBefore = d.PrinterMargins;
  StorePrintFields(p.Fields, d);
  // PaperOrient is 1 for landscape and 0 for every other orientation.
  d.PaperOrient = d.Orientation == kLandscape ? 1 : 0;
  StoreNames(settings, d);
  TakeRecommendedProfile(d, settings);
  LRect margins{};
  // Margins come from the reopened settings; the previous margins stay when they cannot be read.
  if (ReadPrintableMargins(*settings.Extension, margins)) d.PrinterMargins = margins;
  // "Use current printer margin settings" follows the printer.
  if (d.LayoutMarginMode == 0) d.LayoutMargin = d.PrinterMargins;
  ApplyPaperFields(d);
  // Modified is only ever set here, never cleared.
  if (before != p.Fields || marginsBefore != d.PrinterMargins) d.Modified = 1;
  if (d.View) d.View->Invalidate();
  return true;
}

}  // namespace tl
