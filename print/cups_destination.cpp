/*
 * Reads a CUPS destination's capabilities into PrinterCapabilities. OpenCupsDestination must
 * succeed first: it fills the Dest, Http and Info handles that every reader uses.
 * ReadCupsCapabilities then clears the capabilities and reads sources before papers, because roll
 * handling depends on the sources, and media types before the description, because per-media
 * profiles are matched to media type ids. Keywords without a fixed id get hashed ids, handed out
 * in a fixed order so they match from one run to the next. CUPS lengths in hundredths of a
 * millimetre are stored as tenths.
 */
#include "print/cups_destination.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "print/stable_ids.h"

namespace tl {
namespace {

// Hashed ids: sources and media types above the fixed and roll ids.
constexpr int32_t kFirstHashedChoiceId = 257;
// Hashed ids fall within 257 to 32000.
constexpr int32_t kLastHashedChoiceId = 32000;

// CUPS sizes and margins are in 0.01 mm.
int32_t Tenths(int hundredths) { return int32_t(hundredths / 10); }

PaperMargins MarginsOf(const cups_size_t& size) {
  return {Tenths(size.left), Tenths(size.top), Tenths(size.right), Tenths(size.bottom)};
}

// The sum only orders sets of margins; zero marks a borderless entry.
int32_t MarginSum(const PaperMargins& m) { return m.Left + m.Top + m.Right + m.Bottom; }

// Values that have no string are skipped.
std::vector<std::string> Keywords(ipp_attribute_t* attribute) {
  std::vector<std::string> values;
  for (int i = 0, n = ippGetCount(attribute); i < n; ++i)
    if (const char* value = ippGetString(attribute, i, nullptr)) values.emplace_back(value);
  return values;
}

// "photographic-glossy" as "Photographic Glossy", for printers that give no names.
std::string ReadableKeyword(const std::string& keyword) {
  std::string text;
  bool wordStart = true;
  for (const char c : keyword) {
    const bool separator = c == '-' || c == '_';
    // Separators become spaces and only the letter after one is upper-cased;
    // "photographic_semi-gloss" becomes "Photographic Semi Gloss".
    text += separator ? ' ' : wordStart ? char(std::toupper(uint8_t(c))) : c;
    wordStart = separator;
  }
  return text;
}

std::string Localized(CupsDestination& d, const char* option, const std::string& value) {
  const char* text = cupsLocalizeDestValue(d.Http.get(), d.Dest.get(), d.Info.get(), option, value.c_str());
  // The readable keyword is used when CUPS returns no text or returns the keyword unchanged.
  return text && value != text ? text : ReadableKeyword(value);
}

// "custom_min_" and "custom_max_" bound the range of custom sizes; other
// names that begin with "custom_" are papers of their own.
bool IsCustomRange(const std::string& media) {
  // rfind at position 0 is a prefix test.
  return media.rfind("custom_min_", 0) == 0 || media.rfind("custom_max_", 0) == 0;
}

bool IsCustomSize(const std::string& media) { return media.rfind("custom_", 0) == 0; }

// Papers of the media database, one per size: the database lists a size
// once per set of margins (the borderless ones under a name of their own);
// the standard margins are the largest, the maximum area the smallest.
// On a printer with a roll the database's sizes of no name are the roll's
// (its largest), elsewhere papers of their own.
void ReadPapers(CupsDestination& d, PrinterCapabilities& caps) {
  // Depends on caps.Sources, so the sources must be read before this.
  const bool roll = HasRollSource(caps);
  std::map<std::pair<int32_t, int32_t>, CapabilityPaper> bySize;
  const int count = cupsGetDestMediaCount(d.Http.get(), d.Dest.get(), d.Info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t size{};
    if (!cupsGetDestMediaByIndex(d.Http.get(), d.Dest.get(), d.Info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
      continue;
    // The shorter side counts as the width, so a size listed both ways merges into one entry:
    // 21000 by 29700 becomes 2100 by 2970 tenths.
    const int32_t width = std::min(Tenths(size.width), Tenths(size.length));
    const int32_t length = std::max(Tenths(size.width), Tenths(size.length));
    // The range bounds are left to ReadRollSize.
    if (IsCustomRange(size.media)) continue;
    // On a roll printer these sizes only widen the roll to the largest seen and do not become
    // papers.
    if (roll && IsCustomSize(size.media)) {
      caps.RollWidth = std::max(caps.RollWidth, width);
      caps.RollLength = std::max(caps.RollLength, length);
      continue;
    }
    const PaperMargins margins = MarginsOf(size);
    auto [entry, added] = bySize.try_emplace({width, length});
    CapabilityPaper& paper = entry->second;
    const bool borderless = MarginSum(margins) == 0;
    // The name is taken when a size is first seen, and again when the entry so far is borderless
    // and this one has margins, so the bordered name wins in either listing order.
    if (added || (!borderless && MarginSum(paper.Standard) == 0)) {
      // The size's own name is the one without "_borderless".
      paper.Keyword = size.media;
      const char* name =
          cupsLocalizeDestMedia(d.Http.get(), d.Dest.get(), d.Info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
      paper.Name = name ? name : size.media;
    }
    if (added) {
      paper.Width = width;
      paper.Length = length;
      paper.Standard = paper.Maximum = margins;
      continue;
    }
    // With margin sums of 0 and 12, Standard keeps the 12 set and Maximum the borderless one.
    if (MarginSum(margins) > MarginSum(paper.Standard)) paper.Standard = margins;
    if (MarginSum(margins) < MarginSum(paper.Maximum)) paper.Maximum = margins;
  }
  // Hashed ids are given in name order, the same on every run.
  std::vector<CapabilityPaper*> byName;
  for (auto& [size, paper] : bySize) byName.push_back(&paper);
  // The map is ordered by size, so sorting by keyword fixes the order in which PaperIdForSize
  // fills the taken set, and with it the ids.
  std::sort(byName.begin(), byName.end(), [](const auto* a, const auto* b) { return a->Keyword < b->Keyword; });
  std::set<int32_t> taken;
  for (CapabilityPaper* paper : byName) paper->Id = PaperIdForSize(paper->Width, paper->Length, paper->Keyword, taken);
  // The map key is width then length, so papers come narrowest first, then shortest.
  for (auto& [size, paper] : bySize) caps.Papers.push_back(paper);  // narrowest first
}

// Choices of a keyword attribute with fixed ids where the keyword has one.
std::vector<CapabilityChoice> ReadChoices(CupsDestination& d, const char* option, int32_t (*fixedId)(std::string_view),
                                         bool rolls) {
  const std::vector<std::string> keywords =
      Keywords(cupsFindDestSupported(d.Http.get(), d.Dest.get(), d.Info.get(), option));
  std::vector<CapabilityChoice> choices;
  std::set<int32_t> taken;
  for (const std::string& keyword : keywords) {
    // With rolls set, a roll source gets kSourceRoll whatever its keyword.
    int32_t id = rolls && IsRollSource(keyword) ? kSourceRoll : fixedId(keyword);
    // A fixed id already used is dropped to 0, so the later keyword gets a hashed id instead and
    // ids stay unique.
    if (id != 0 && !taken.insert(id).second) id = 0;
    choices.push_back({id, keyword, Localized(d, option, keyword), option});
  }
  // Hashing runs after all fixed ids are in taken, so no hashed id collides with one.
  for (CapabilityChoice& choice : choices)
    if (choice.Id == 0) choice.Id = HashedId(choice.Keyword, kFirstHashedChoiceId, kLastHashedChoiceId, taken);
  return choices;
}

// The custom size range from the "custom_min_"/"custom_max_" (or
// "roll_min_"/"roll_max_") media names.
void ReadRollSize(CupsDestination& d, PrinterCapabilities& caps) {
  for (const std::string& media : Keywords(cupsFindDestSupported(d.Http.get(), d.Dest.get(), d.Info.get(), "media"))) {
    // A max name sets the roll's width and length; a min name sets the custom minimum. These
    // overwrite what ReadPapers found.
    const bool largest = media.rfind("custom_max_", 0) == 0 || media.rfind("roll_max_", 0) == 0;
    const bool smallest = media.rfind("custom_min_", 0) == 0 || media.rfind("roll_min_", 0) == 0;
    // Only the bound names are parsed; pwgMediaForPWG reads the size from the name itself.
    pwg_media_t* pwg = largest || smallest ? pwgMediaForPWG(media.c_str()) : nullptr;
    if (!pwg) continue;
    (largest ? caps.RollWidth : caps.CustomMinWidth) = Tenths(std::min(pwg->width, pwg->length));
    (largest ? caps.RollLength : caps.CustomMinLength) = Tenths(std::max(pwg->width, pwg->length));
  }
}

// The range of media-size-supported where it gives one (a roll: a fixed
// width and a range of lengths, or ranges of both).
void ReadSizeRange(CupsDestination& d, PrinterCapabilities& caps) {
  ipp_attribute_t* sizes = cupsFindDestSupported(d.Http.get(), d.Dest.get(), d.Info.get(), "media-size-supported");
  for (int i = 0, n = ippGetCount(sizes); i < n; ++i) {
    ipp_t* size = ippGetCollection(sizes, i);
    ipp_attribute_t* x = ippFindAttribute(size, "x-dimension", IPP_TAG_ZERO);
    ipp_attribute_t* y = ippFindAttribute(size, "y-dimension", IPP_TAG_ZERO);
    // Entries with no range in either dimension are fixed sizes and are skipped.
    if (!x || !y || (ippGetValueTag(x) != IPP_TAG_RANGE && ippGetValueTag(y) != IPP_TAG_RANGE)) continue;
    int xUpper = 0, yUpper = 0;
    // A fixed dimension gives the same value as lower and upper bound: a fixed width of 30480
    // yields 3048 tenths for both.
    const int xLower = ippGetValueTag(x) == IPP_TAG_RANGE ? ippGetRange(x, 0, &xUpper) : (xUpper = ippGetInteger(x, 0));
    const int yLower = ippGetValueTag(y) == IPP_TAG_RANGE ? ippGetRange(y, 0, &yUpper) : (yUpper = ippGetInteger(y, 0));
    // Only a range longer than the roll length known so far replaces it, so the longest range
    // wins.
    if (Tenths(yUpper) <= caps.RollLength) continue;
    caps.RollWidth = Tenths(xUpper);
    caps.RollLength = Tenths(yUpper);
    caps.CustomMinWidth = Tenths(xLower);
    caps.CustomMinLength = Tenths(yLower);
  }
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Model, document formats and per-media profiles, which the capability
// information does not hand out.
void ReadDescription(CupsDestination& d, PrinterCapabilities& caps) {
  static const char* const kRequested[] = {"printer-make-and-model", "document-format-supported",
                                           "printer-icc-profiles"};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  const char* uri = cupsGetOption("printer-uri-supported", d.Dest->num_options, d.Dest->options);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri ? uri : "");
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kRequested);
  // The resource stays "/" when there is no URI or it cannot be taken apart.
  char scheme[32], user[256], host[256], resource[1024] = "/";
  int port = 0;
  if (uri && httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                             &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
    std::strcpy(resource, "/");
  // cupsDoRequest frees the request; IppPtr owns the response.
  const IppPtr response(cupsDoRequest(d.Http.get(), request, resource));
  if (!response) return;
  if (const char* model =
          ippGetString(ippFindAttribute(response.get(), "printer-make-and-model", IPP_TAG_TEXT), 0, nullptr))
    caps.Model = model;
  if (ipp_attribute_t* formats = ippFindAttribute(response.get(), "document-format-supported", IPP_TAG_MIMETYPE))
    caps.AcceptsPdf = ippContainsString(formats, "application/pdf") != 0;
  ipp_attribute_t* profiles = ippFindAttribute(response.get(), "printer-icc-profiles", IPP_TAG_BEGIN_COLLECTION);
  for (int i = 0, n = ippGetCount(profiles); i < n; ++i) {
    ipp_t* profile = ippGetCollection(profiles, i);
    const char* name = ippGetString(ippFindAttribute(profile, "profile-name", IPP_TAG_ZERO), 0, nullptr);
    const char* url = ippGetString(ippFindAttribute(profile, "profile-url", IPP_TAG_URI), 0, nullptr);
    if (!name || !url) continue;
    // A profile is kept only for a media type keyword of the same name, stored with that type's id
    // and the file name of its URL.
    for (const CapabilityChoice& type : caps.MediaTypes)
      if (type.Keyword == name) caps.MediaProfiles.push_back({type.Id, BaseName(url)});
  }
}

}  // namespace

// Any name holding "://" is taken as a printer URI.
bool IsPrinterUri(std::string_view name) { return name.find("://") != std::string_view::npos; }

std::vector<std::string> CupsDestinationNames() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  // Instances are skipped so each printer is listed once.
  for (int i = 0; i < count; ++i)
    if (!dests[i].instance) names.emplace_back(dests[i].name);
  cupsFreeDests(count, dests);
  return names;
}

std::vector<CupsDestinationModel> CupsDestinationModels() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<CupsDestinationModel> models;
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;
    const char* model = cupsGetOption("printer-make-and-model", dests[i].num_options, dests[i].options);
    // The model is empty when the destination gives none.
    models.push_back({dests[i].name, model ? model : ""});
  }
  cupsFreeDests(count, dests);
  return models;
}

std::string CupsDefaultDestination() {
  const char* name = cupsGetDefault2(CUPS_HTTP_DEFAULT);
  return name ? name : "";
}

bool OpenCupsDestination(const std::string& name, CupsDestination& out) {
  if (name.empty()) return false;
  const bool uri = IsPrinterUri(name);
  // A URI is opened directly as a destination; any other name is looked up on the default server.
  out.Dest.reset(uri ? cupsGetDestWithURI(nullptr, name.c_str())
                     : cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr));
  if (!out.Dest) return false;
  if (uri) {
    // Named as the printer's own URI, it is reached directly, not through a CUPS server.
    cups_dest_t& dest = *out.Dest;
    dest.num_options = cupsAddOption("printer-uri-supported", name.c_str(), dest.num_options, &dest.options);
  }
  char resource[1024];
  out.Http.reset(cupsConnectDest(out.Dest.get(), CUPS_DEST_FLAGS_NONE, kConnectTimeoutMs, nullptr, resource,
                                 sizeof resource, nullptr, nullptr));
  // Without a connection the capability information cannot be copied, so the open fails.
  if (!out.Http) return false;
  out.Info.reset(cupsCopyDestInfo(out.Http.get(), out.Dest.get()));
  return out.Info != nullptr;
}

bool ReadCupsCapabilities(CupsDestination& d, PrinterCapabilities& caps) {
  // Clearing first keeps nothing from an earlier printer.
  caps = {};
  caps.Sources = ReadChoices(d, "media-source", FixedSourceId, true);
  ReadPapers(d, caps);
  caps.MediaTypes = ReadChoices(d, "media-type", FixedMediaTypeId, false);
  caps.ColorModes = Keywords(cupsFindDestSupported(d.Http.get(), d.Dest.get(), d.Info.get(), "print-color-mode"));
  ipp_attribute_t* qualities = cupsFindDestSupported(d.Http.get(), d.Dest.get(), d.Info.get(), "print-quality");
  for (int i = 0, n = ippGetCount(qualities); i < n; ++i) caps.Qualities.push_back(ippGetInteger(qualities, i));
  // A roll's range only where the printer states one.
  ReadRollSize(d, caps);
  ReadSizeRange(d, caps);
  ReadDescription(d, caps);
  if (caps.Model.empty()) {
    const char* model = cupsGetOption("printer-make-and-model", d.Dest->num_options, d.Dest->options);
    caps.Model = model ? model : d.Dest->name;
  }
  // True only when at least one paper was found; the other fields may be filled even when it is
  // false.
  return !caps.Papers.empty();
}

}  // namespace tl
