/*
 * Lists what a printer's driver offers and applies the choices of a print command to a layout.
 * ListChoices gathers, item by item, the ids the driver accepts together with its display names
 * and keywords. ApplyPrintChoices matches each requested text against those lists with FindListed
 * and checks every value before it changes anything. It then writes the matched ids and names into
 * the layout, sets the quality through the driver, and lets FollowDriver bring the page and
 * margins to the driver's answer. Listing papers moves the driver through each paper, so
 * ListChoices saves the driver's state and restores it afterwards.
 */
#include "cli/print_choices.h"

#include <algorithm>
#include <cctype>

#include "document/layout_document.h"
#include "print/driver_choices.h"
#include "print/driver_items.h"
#include "resources/string_table.h"

namespace tl::cli {
namespace {

// Ids in the string table, passed to StringText to get the names of the print modes and inks.
constexpr int kPhotoText = 40115;
constexpr int kQualityText = 40116;
constexpr int kSpeedText = 40117;
constexpr int kDraftText = 40126;
constexpr int kColorText = 10685;
constexpr int kBlackText = 40113;
constexpr int kDuotintText = 10684;

// Compares byte by byte, ignoring ASCII case. Bytes are cast to unsigned first so tolower stays
// defined for bytes above 127.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
         });
}

std::vector<int32_t> Range(const DriverExtension& x, uint16_t item) {
  std::vector<int32_t> values;
  ExtensionGetRange(x, item, values);
  return values;
}

// Asks the driver for its display name of `value` within `type`; the name is empty when the driver
// gives none.
std::string ValueName(const DriverExtension& x, int32_t type, int32_t value) {
  ItemRecord record;
  record.Fields = {type, value};
  return ExtensionGetData(x, kItemValueName, record) ? record.Text : std::string();
}

std::string KeywordOf(const std::vector<CapabilityChoice>& choices, int32_t id) {
  const CapabilityChoice* choice = FindChoice(choices, id);
  return choice ? choice->Keyword : std::string();
}

// Whether the driver gives the current paper no margins at its maximum area.
bool CurrentPaperBorderless(DriverExtension& x) {
  // Makes the maximum printable area current (record value 1) and then reads the paper record. The
  // result is true only when the left and top margins are zero and the printable size equals the
  // paper size. This changes the extension's state, which ListChoices restores.
  if (Range(x, kItemPrintableArea).empty()) return false;
  ItemRecord area;
  if (!ExtensionGetData(x, kItemPrintableArea, area)) return false;
  area.Fields[kRecordValue] = 1;
  ItemRecord paper;
  if (!ExtensionSetData(x, kItemPrintableArea, area) || !ExtensionGetData(x, kItemPaperSize, paper)) return false;
  const std::vector<int32_t>& f = paper.Fields;
  return f[kLeftMargin] == 0 && f[kTopMargin] == 0 && f[kPrintableWidth] == f[kPaperWidth] &&
         f[kPrintableHeight] == f[kPaperHeight];
}

std::vector<ListedChoice> Papers(DriverExtension& x) {
  std::vector<ListedChoice> papers;
  // Each paper except the custom size is made current in turn, so that the borderless test reads
  // that paper. If the driver refuses a paper, Borderless stays false.
  for (const int32_t id : Range(x, kItemPaperSize)) {
    if (id == kCustomPaperSize) continue;
    const CapabilityPaper* paper = FindPaper(x.Caps, id);
    ListedChoice listed{id, paper ? paper->Keyword : std::string(), ValueName(x, kNamePaperSize, id), false};
    if (ExtensionSetValue(x, kItemPaperSize, id)) listed.Borderless = CurrentPaperBorderless(x);
    papers.push_back(listed);
  }
  return papers;
}

std::vector<ListedChoice> Choices(const DriverExtension& x, uint16_t item, int32_t nameType,
                                  const std::vector<CapabilityChoice>& choices) {
  std::vector<ListedChoice> listed;
  for (const int32_t id : Range(x, item)) listed.push_back({id, KeywordOf(choices, id), ValueName(x, nameType, id), false});
  return listed;
}

std::string PrintModeName(int32_t mode) {
  // Any mode other than photo, speed or draft is named with the quality text.
  switch (mode) {
    case kModePhoto: return std::string(StringText(kPhotoText));
    case kModeSpeed: return std::string(StringText(kSpeedText));
    case kModeDraft: return std::string(StringText(kDraftText));
    default: return std::string(StringText(kQualityText));
  }
}

std::vector<ListedChoice> Qualities(const DriverExtension& x) {
  std::vector<ListedChoice> listed;
  for (const int32_t mode : Range(x, kItemColorManagement)) listed.push_back({mode, {}, PrintModeName(mode), false});
  return listed;
}

std::vector<ListedChoice> Inks(const DriverExtension& x) {
  std::vector<ListedChoice> listed;
  for (const int32_t ink : Range(x, kItemInk)) {
    // Black and duotint have their own names; every other ink code is named colour.
    const int text = ink == kInkBlack ? kBlackText : ink == kInkDuotint ? kDuotintText : kColorText;
    listed.push_back({ink, {}, std::string(StringText(text)), false});
  }
  return listed;
}

std::string NotOffered(const char* what, const std::string& value, const std::string& printer) {
  return std::string(what) + " \"" + value + "\" is not offered by " + printer +
         " (tessaline-cli printers --printer '" + printer + "' lists what it offers)";
}

// The margins the driver gives the layout's settings become the layout's.
void FollowDriver(LayoutDocument& d, DriverExtension& x) {
  // The layout's settings go to the driver first, so the margins read back belong to the layout's
  // paper. The layout margin follows the printer margins only while LayoutMarginMode is 0.
  ApplyDocumentSettings(d, x);
  LRect margins{};
  if (ReadPrintableMargins(x, margins)) d.PrinterMargins = margins;
  if (d.LayoutMarginMode == 0) d.LayoutMargin = d.PrinterMargins;
  ApplyPaperFields(d);
}

// A print mode leaves the quality to the driver's table for it; the
// driver's own choice is kept in the layout with the driver's option name.
void SetQuality(LayoutDocument& d, DriverExtension& x, const ListedChoice* mode, const ListedChoice* choice) {
  // The layout's stored driver options are applied first, so the quality change is made on top of
  // them. A missing driver choice sets the driver quality to 0. The driver's resulting option text
  // then replaces the layout's.
  ApplyDriverChoices(x, d.DriverOptions);
  if (mode) d.AutoMode = int16_t(mode->Id);
  ExtensionSetValue(x, kItemDriverQuality, choice ? choice->Id : 0);
  d.DriverOptions = DriverChoicesText(x);
}

}  // namespace

ListedChoices ListChoices(DriverExtension& x) {
  // Papers() leaves the last paper tried and the maximum area current, so the state is saved here
  // and restored after it.
  const DriverState kept = x.State;
  ListedChoices listed;
  listed.Papers = Papers(x);
  x.State = kept;
  listed.Sources = Choices(x, kItemPaperSource, kNamePaperSource, x.Caps.Sources);
  listed.MediaTypes = Choices(x, kItemMediaType, kNameMediaType, x.Caps.MediaTypes);
  listed.Qualities = Qualities(x);
  listed.DriverQualities = Choices(x, kItemDriverQuality, kNameDriverQuality, x.Caps.Quality.Choices);
  listed.Inks = Inks(x);
  return listed;
}

// Three passes in order of priority: the display name in any case, then the exact keyword, then
// the decimal id. For example, "4" matches an entry named "4" before one whose id is 4.
const ListedChoice* FindListed(const std::vector<ListedChoice>& list, const std::string& text) {
  for (const ListedChoice& c : list)
    if (SameText(c.Name, text)) return &c;
  for (const ListedChoice& c : list)
    if (!c.Keyword.empty() && c.Keyword == text) return &c;
  for (const ListedChoice& c : list)
    if (std::to_string(c.Id) == text) return &c;
  return nullptr;
}

bool HasChoices(const PrintChoices& c) {
  return !c.Paper.empty() || !c.Media.empty() || !c.Source.empty() || !c.Quality.empty() || c.Borderless ||
         c.Ink != 0;
}

bool ApplyPrintChoices(const PrintChoices& c, LayoutDocument& d, PrinterSettings& settings, std::string& problem) {
  // Without an opened extension the call returns false and `problem` stays untouched.
  if (!settings.Extension) return false;
  DriverExtension& x = *settings.Extension;
  const std::string& printer = x.PrinterName;
  const ListedChoices offered = ListChoices(x);
  const ListedChoice* paper = c.Paper.empty() ? nullptr : FindListed(offered.Papers, c.Paper);
  const ListedChoice* media = c.Media.empty() ? nullptr : FindListed(offered.MediaTypes, c.Media);
  const ListedChoice* source = c.Source.empty() ? nullptr : FindListed(offered.Sources, c.Source);
  // The driver's own quality of that name, else the print mode.
  const ListedChoice* driverQuality = c.Quality.empty() ? nullptr : FindListed(offered.DriverQualities, c.Quality);
  // The print modes are searched only when no driver quality has that name, so exactly one of the
  // two pointers can be set.
  const ListedChoice* quality =
      c.Quality.empty() || driverQuality ? nullptr : FindListed(offered.Qualities, c.Quality);
  // Every requested value is checked before the first write to the layout, so any failure leaves
  // the layout as it was.
  if (!c.Paper.empty() && !paper) return problem = NotOffered("Paper", c.Paper, printer), false;
  if (!c.Media.empty() && !media) return problem = NotOffered("Media type", c.Media, printer), false;
  if (!c.Source.empty() && !source) return problem = NotOffered("Paper source", c.Source, printer), false;
  if (!c.Quality.empty() && !quality && !driverQuality)
    return problem = NotOffered("Quality", c.Quality, printer), false;
  // The ink is looked up by id, not by text. The message names it black for kInkBlack and colour
  // for any other code.
  if (c.Ink != 0 && !std::ranges::any_of(offered.Inks, [&](const ListedChoice& i) { return i.Id == c.Ink; }))
    return problem = NotOffered("Ink", std::string(StringText(c.Ink == kInkBlack ? kBlackText : kColorText)), printer),
           false;
  // The borderless check uses the requested paper, or the layout's current paper id when none was
  // named.
  const int32_t paperId = paper ? paper->Id : d.PaperSizeID;
  if (c.Borderless) {
    const auto listed = std::ranges::find_if(offered.Papers, [&](const ListedChoice& p) { return p.Id == paperId; });
    if (listed == offered.Papers.end() || !listed->Borderless) {
      // A paper missing from the list is named with the layout's own paper name.
      const std::string name = listed == offered.Papers.end() ? d.PaperSize : listed->Name;
      return problem = "Paper \"" + name + "\" cannot be printed borderless on " + printer, false;
    }
  }

  if (paper) {
    const CapabilityPaper* size = FindPaper(x.Caps, paper->Id);
    d.PaperSizeID = int16_t(paper->Id);
    d.PaperSize = paper->Name;
    // Width and length change only when the capabilities know the paper; otherwise the layout's
    // previous size stays.
    if (size) d.PaperWidth = size->Width, d.PaperLength = size->Length;
  }
  if (media) d.MediaTypeID = media->Id, d.MediaType = media->Name;
  if (source) d.PaperSourceID = int16_t(source->Id), d.PaperSource = source->Name;
  if (quality || driverQuality) SetQuality(d, x, quality, driverQuality);
  if (c.Ink != 0) d.Color = c.Ink;
  // PrintableArea 1 is the same value CurrentPaperBorderless sets to test the maximum area.
  if (c.Borderless) d.PrintableArea = 1;
  // Runs even when no choice was given, so the layout always takes the driver's margins.
  FollowDriver(d, x);
  return true;
}

}  // namespace tl::cli
