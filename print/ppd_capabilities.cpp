/*
 * Reads a CUPS queue's PPD, or a PPD file, with libcups into PrinterCapabilities. The parsed PPD
 * stays in a process-wide cache guarded by one mutex, keyed by server, port and queue or by
 * "file:" plus the path. ReadPpdCapabilities fetches the PPD with cupsGetPPD3 and reuses the
 * cached parse when the server reports no change. ParseInto opens the PPD, turns away the
 * driverless one CUPS generates, and builds capabilities: options first, since page sizes depend
 * on the full-bleed switch. PpdOptionsAgree and PpdAllOptions find the cached PPD through
 * caps.PpdQueue, so they need an earlier successful read.
 */
#include "print/ppd_capabilities.h"

// libcups marks its PPD interface deprecated; it is still the one way to a
// queue's PPD driver, so the warnings are silenced for this file alone.
#define _PPD_DEPRECATED
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "print/driver_quality_table.h"
#include "print/gutenprint_margins.h"
#include "print/stable_ids.h"

namespace tl {
namespace {

// Choices without a fixed id get one hashed from their keyword into this range. HashedId is given
// the ids already taken.
constexpr int32_t kFirstHashedChoiceId = 257;
constexpr int32_t kLastHashedChoiceId = 32000;
// Margins this small (0.1 mm) count as none.
constexpr int32_t kNoMargin = 1;
// CUPS writes the PPD it makes for a driverless queue under this name.
constexpr const char* kDriverlessPcFile = "ippeve.ppd";

struct PpdDeleter {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PpdPtr = std::unique_ptr<ppd_file_t, PpdDeleter>;

struct CachedPpd {
  // The time cupsGetPPD3 reported, passed back on the next fetch so the server can answer "not
  // modified".
  time_t Modified = 0;
  std::string Path;  // the server's PPD fetched into a file of our own
  PpdPtr Ppd;
  PrinterCapabilities Caps;
};

// The PPDs read in this process, by server and queue (or file path).
struct PpdCache {
  std::mutex Lock;
  std::map<std::string, CachedPpd> Entries;
  // At process exit, files fetched from a server are removed; entries keyed "file:" point at the
  // user's own PPDs, which are kept.
  ~PpdCache() {
    for (auto& [key, entry] : Entries)
      if (!entry.Path.empty() && key.rfind("file:", 0) != 0) unlink(entry.Path.c_str());
  }
};

PpdCache& Cache() {
  static PpdCache cache;
  return cache;
}

// libcups keeps a PPD's texts in fields of 80 bytes and cuts longer ones
// (translations above all) wherever the field ends: a character cut in
// two is left out.
std::string WholeCharacters(const char* text) {
  std::string whole = text ? text : "";
  size_t start = whole.size();
  while (start > 0 && (uint8_t(whole[start - 1]) & 0xC0) == 0x80 && whole.size() - start < 3) --start;
  // Empty text, or text made only of continuation bytes, is returned unchanged.
  if (start == 0) return whole;
  const uint8_t lead = uint8_t(whole[start - 1]);
  // The lead byte gives the sequence length. For example, text ending in 0xE2 0x82 has start one
  // before the end and the lead 0xE2, so length 3; only 2 bytes are present, so both are cut.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (whole.size() - (start - 1) < length) whole.resize(start - 1);
  return whole;
}

// The driver's text of a choice or option, its keyword where it has none.
std::string TextOr(const char* text, const char* keyword) {
  // A null or empty text falls back to the keyword, so every choice and option has something to
  // show.
  return text && text[0] ? WholeCharacters(text) : std::string(keyword);
}

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(uint8_t(c)));
  return lower;
}

bool NoMargins(const PaperMargins& m) {
  // Every edge at or below 0.1 mm counts as borderless.
  return m.Left <= kNoMargin && m.Top <= kNoMargin && m.Right <= kNoMargin && m.Bottom <= kNoMargin;
}

// ImageableArea as margins from the sheet's edges.
PaperMargins MarginsOf(const ppd_size_t& size) {
  // ImageableArea is given in points from the sheet's bottom-left corner, so the top margin is
  // length minus top and the right margin is width minus right. For A4, 595 points wide, with
  // right at 583, that is a 12-point right margin. Negative values clamp to 0.
  return {std::max(0, PointsToTenths(size.left)), std::max(0, PointsToTenths(size.length - size.top)),
          std::max(0, PointsToTenths(size.width - size.right)), std::max(0, PointsToTenths(size.bottom))};
}

std::string ChoiceText(ppd_option_t* option, const char* keyword) {
  // A PPD without a PageSize option passes a null option, and the keyword then serves as the text.
  ppd_choice_t* choice = option ? ppdFindChoice(option, keyword) : nullptr;
  return choice ? TextOr(choice->text, keyword) : std::string(keyword);
}

const char* AttrValue(ppd_file_t* ppd, const char* name) {
  ppd_attr_t* attr = ppdFindAttr(ppd, name, nullptr);
  return attr && attr->value ? attr->value : nullptr;
}

// "A4.Borderless", "4x6.FullBleed", "Letter.FB": a size's own borderless variant.
bool IsBorderlessVariant(const std::string& base, const std::string& keyword) {
  // The keyword must be strictly longer than the base and start with it. For example, base "A4"
  // with "A4.Borderless" leaves ".borderless", which matches; "A4" alone does not, and neither
  // does "A4Rotated".
  if (keyword.size() <= base.size() || keyword.compare(0, base.size(), base) != 0) return false;
  const std::string rest = Lower(keyword.substr(base.size()));
  return rest.find("borderless") != std::string::npos || rest.find("fullbleed") != std::string::npos ||
         rest == ".fb" || rest == "_fb";
}

// Gutenprint's PPDs give the area with the full-bleed option on; the
// bordered one is the library's.
void ReadSizes(ppd_file_t* ppd, PrinterCapabilities& caps, bool fullBleed) {
  ppd_option_t* option = ppdFindOption(ppd, "PageSize");
  const char* gutenprint = AttrValue(ppd, "StpDriverName");
  std::vector<CapabilityPaper> papers;
  for (int i = 0; i < ppd->num_sizes; ++i) {
    const ppd_size_t& size = ppd->sizes[i];
    // The "Custom" pseudo-size and sizes without extent are not papers.
    if (!std::strcmp(size.name, "Custom") || size.width <= 0 || size.length <= 0) continue;
    CapabilityPaper paper;
    paper.Keyword = size.name;
    paper.Name = ChoiceText(option, size.name);
    // As the driver gives it: its envelope sizes stand in landscape.
    paper.Width = PointsToTenths(size.width);
    paper.Length = PointsToTenths(size.length);
    // Both areas start as the PPD's ImageableArea.
    paper.Standard = paper.Maximum = MarginsOf(size);
    // For a Gutenprint driver, Standard becomes the library's bordered area. Maximum keeps the
    // PPD's area only when the driver has a full-bleed switch to give it. If the library call
    // fails it writes nothing, so Standard stays the PPD's area.
    if (gutenprint && GutenprintMargins(gutenprint, size.name, paper.Standard) && !fullBleed)
      paper.Maximum = paper.Standard;
    papers.push_back(paper);
  }
  // Borderless variants join the size they are a variant of.
  for (CapabilityPaper& base : papers) {
    // A size that is already borderless needs no variant.
    if (NoMargins(base.Standard)) continue;
    for (const CapabilityPaper& variant : papers)
      if (IsBorderlessVariant(base.Keyword, variant.Keyword) && NoMargins(variant.Standard)) {
        base.BorderlessKeyword = variant.Keyword;
        // Once a borderless variant exists, the maximum area is printed through it, so Maximum
        // becomes zero margins.
        base.Maximum = {};
      }
  }
  // Variants are left out of the list because their base size stands for them.
  std::set<std::string> variants;
  for (const CapabilityPaper& paper : papers)
    if (!paper.BorderlessKeyword.empty()) variants.insert(paper.BorderlessKeyword);
  std::set<int32_t> taken;
  for (CapabilityPaper& paper : papers) {
    if (variants.count(paper.Keyword)) continue;
    // One taken set spans all sizes of this PPD, and ids are given only after the variants are
    // removed.
    paper.Id = PaperIdForSize(paper.Width, paper.Length, paper.Keyword, taken);
    caps.Papers.push_back(paper);
  }
}

std::vector<CapabilityChoice> ReadChoices(ppd_file_t* ppd, const char* name, int32_t (*fixedId)(std::string_view),
                                          bool rolls) {
  std::vector<CapabilityChoice> choices;
  ppd_option_t* option = ppdFindOption(ppd, name);
  if (!option) return choices;
  std::set<int32_t> taken;
  for (int i = 0; i < option->num_choices; ++i) {
    const ppd_choice_t& c = option->choices[i];
    // For InputSlot, a roll source takes kSourceRoll before the fixed-id lookup.
    int32_t id = fixedId ? (rolls && IsRollSource(c.choice) ? kSourceRoll : fixedId(c.choice)) : 0;
    // When two choices map to the same fixed id, the first keeps it and the later one is hashed
    // instead.
    if (id != 0 && !taken.insert(id).second) id = 0;
    choices.push_back({id, c.choice, TextOr(c.text, c.choice), name});
  }
  for (CapabilityChoice& choice : choices)
    if (choice.Id == 0) choice.Id = HashedId(choice.Keyword, kFirstHashedChoiceId, kLastHashedChoiceId, taken);
  return choices;
}

DriverOption ReadOption(ppd_file_t* ppd, const char* name, const char* skipped = nullptr) {
  DriverOption result;
  ppd_option_t* option = ppdFindOption(ppd, name);
  if (!option) return result;
  result.Name = name;
  result.Text = TextOr(option->text, name);
  result.Default = option->defchoice;
  // Ids run 1, 2, 3 in listed order; a skipped choice uses none.
  int32_t id = 1;
  for (int i = 0; i < option->num_choices; ++i) {
    const ppd_choice_t& c = option->choices[i];
    if (skipped && !std::strcmp(c.choice, skipped)) continue;
    result.Choices.push_back({id++, c.choice, TextOr(c.text, c.choice), name});
  }
  return result;
}

const char* FirstChoice(ppd_option_t* option, std::initializer_list<const char*> keywords) {
  for (const char* keyword : keywords)
    if (ppdFindChoice(option, keyword)) return keyword;
  return nullptr;
}

// An option of one of `names` with an On and an Off choice among those listed;
// On may be the driver's own default.
DriverSwitch ReadSwitch(ppd_file_t* ppd, std::initializer_list<const char*> names,
                        std::initializer_list<const char*> on, std::initializer_list<const char*> off,
                        bool onIsDefault = false) {
  // The first named option that is present and has an On or Off choice wins; a present option with
  // neither is passed over.
  for (const char* name : names) {
    ppd_option_t* option = ppdFindOption(ppd, name);
    if (!option) continue;
    const char* offChoice = FirstChoice(option, off);
    // With onIsDefault the driver default counts as On, used where only the Off spellings are
    // known.
    const char* onChoice = onIsDefault ? option->defchoice : FirstChoice(option, on);
    if (offChoice || onChoice) return {name, onChoice ? onChoice : "", offChoice ? offChoice : ""};
  }
  return {};
}

void ReadOptions(ppd_file_t* ppd, PrinterCapabilities& caps) {
  // The first option that offers a choice: some Gutenprint models have
  // one quality only and their range in Resolution.
  for (const char* name : QualityOptionNames()) {
    // Gutenprint's "Manual Control" hands the choice to its Resolution option.
    caps.Quality = ReadOption(ppd, name, "None");
    // The first option with more than one choice wins. For example, a StpQuality with only "None"
    // and "Standard" keeps one choice once "None" is skipped, so Resolution is tried next.
    if (caps.Quality.Choices.size() > 1) break;
  }
  if (caps.Quality.Choices.size() < 2) caps.Quality = {};
  // Gutenprint's quality presets override its Resolution option.
  if (caps.Quality.Name != "StpQuality" && ppdFindChoice(ppdFindOption(ppd, "StpQuality"), "None"))
    caps.QualityPreset = {"StpQuality", "", "None"};
  // An ink set is a choice only where there are two.
  for (const char* name : {"StpInkSet", "InkSet"}) {
    caps.InkSets = ReadOption(ppd, name);
    if (caps.InkSets.Choices.size() > 1) break;
  }
  if (caps.InkSets.Choices.size() < 2) caps.InkSets = {};
  caps.FullBleed = ReadSwitch(ppd, {"StpFullBleed", "FullBleed", "Borderless"}, {"True", "Yes", "On"},
                              {"False", "No", "Off"});
  caps.Shrink = ReadSwitch(ppd, {"StpiShrinkOutput"}, {"Shrink"}, {"Crop"});
  caps.ColorCorrection = ReadSwitch(ppd, {"StpColorCorrection", "ColorCorrection", "ColorMatching"}, {},
                                    {"Uncorrected", "Off", "NoColorMatching", "NoMatching", "NoColorCorrection"},
                                    true);
  caps.ColorModel = ReadSwitch(ppd, {"ColorModel"}, {"RGB", "Color", "CMYK", "RGB16", "KCMY", "CMY"},
                               {"Gray", "Grayscale", "Gray16", "Mono", "Monochrome", "KGray"});
  // A device counts as colour when the PPD says so or ColorModel offers a colour choice.
  const bool colourDevice = ppd->color_device || !caps.ColorModel.On.empty();
  if (colourDevice) caps.ColorModes.push_back("color");
  if (!caps.ColorModel.Off.empty()) caps.ColorModes.push_back("monochrome");
  // Ensures at least one colour mode is always listed.
  if (caps.ColorModes.empty()) caps.ColorModes.push_back("monochrome");
}

// The custom size range is a roll's only where the printer feeds one.
void ReadCustomRange(ppd_file_t* ppd, PrinterCapabilities& caps) {
  // Without variable sizes or a roll source the custom fields stay unset.
  if (!ppd->variable_sizes || !HasRollSource(caps)) return;
  // Index 0 holds the width and index 1 the length, in points.
  caps.CustomMinWidth = PointsToTenths(ppd->custom_min[0]);
  caps.CustomMinLength = PointsToTenths(ppd->custom_min[1]);
  caps.RollWidth = PointsToTenths(ppd->custom_max[0]);
  caps.RollLength = PointsToTenths(ppd->custom_max[1]);
}

void BuildCapabilities(ppd_file_t* ppd, const std::string& key, PrinterCapabilities& caps) {
  // Cleared so that nothing from an earlier parse of the same entry survives.
  caps = {};
  caps.Kind = DriverKind::Ppd;
  caps.PpdQueue = key;
  // Defaults are marked before the texts are localized. The option reads use the marked state, and
  // ReadSizes must come after ReadOptions because it needs FullBleed.
  ppdMarkDefaults(ppd);
  ppdLocalize(ppd);
  // The nickname is preferred; the model name is the fallback.
  caps.Model = WholeCharacters(ppd->nickname ? ppd->nickname : ppd->modelname);
  ReadOptions(ppd, caps);
  ReadSizes(ppd, caps, !caps.FullBleed.On.empty());
  caps.Sources = ReadChoices(ppd, "InputSlot", FixedSourceId, true);
  caps.MediaTypes = ReadChoices(ppd, "MediaType", FixedMediaTypeId, false);
  ReadCustomRange(ppd, caps);
  if (ppd_option_t* size = ppdFindOption(ppd, "PageSize")) caps.SizeOption = size->keyword;
}

std::string OpenProblem(const std::string& path) {
  int line = 0;
  const ppd_status_t status = ppdLastError(&line);
  return std::string(ppdErrorString(status)) + " (" + path + ", line " + std::to_string(line) + ")";
}

PpdRead ParseInto(CachedPpd& entry, const std::string& key, PrinterCapabilities& caps, std::string& problem) {
  entry.Ppd.reset(ppdOpenFile(entry.Path.c_str()));
  // The comma expression records the problem and returns Unreadable in one statement.
  if (!entry.Ppd) return problem = OpenProblem(entry.Path), PpdRead::Unreadable;
  // The PPD CUPS generates for a driverless queue counts as no PPD, so the queue is handled
  // through IPP.
  if (entry.Ppd->pcfilename && !strcasecmp(entry.Ppd->pcfilename, kDriverlessPcFile)) {
    entry.Ppd.reset();
    return PpdRead::NoPpd;
  }
  BuildCapabilities(entry.Ppd.get(), key, entry.Caps);
  caps = entry.Caps;
  // The caps are copied out first, but a PPD without any usable size is reported as unreadable.
  return entry.Caps.Papers.empty() ? (problem = "no page sizes", PpdRead::Unreadable) : PpdRead::Read;
}

void Forget(PpdCache& cache, const std::string& key) {
  const auto found = cache.Entries.find(key);
  if (found == cache.Entries.end()) return;
  // Deletes the downloaded file along with its entry; ReadPpdFile never calls this, so a user's
  // own PPD is never deleted.
  if (!found->second.Path.empty()) unlink(found->second.Path.c_str());
  cache.Entries.erase(found);
}

void AddConflict(std::string& conflicts, const std::string& text) {
  if (!conflicts.empty()) conflicts += ", ";
  conflicts += text;
}

}  // namespace

PpdRead ReadPpdCapabilities(const std::string& queue, PrinterCapabilities& caps, std::string& problem) {
  PpdCache& cache = Cache();
  const std::lock_guard lock(cache.Lock);
  // Server and port are part of the key, so queues with the same name on two servers stay apart.
  const std::string key = std::string(cupsServer()) + ":" + std::to_string(ippPort()) + "/" + queue;
  CachedPpd& entry = cache.Entries[key];
  // Only an entry that parsed passes its time; 0 forces a full download.
  time_t modified = entry.Ppd ? entry.Modified : 0;
  char path[1024] = "";
  // Passing the earlier path makes cupsGetPPD3 write to the same file rather than create a new
  // one.
  std::snprintf(path, sizeof path, "%s", entry.Path.c_str());
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, path, sizeof path);
  if (status == HTTP_STATUS_NOT_MODIFIED && entry.Ppd) {
    caps = entry.Caps;
    return PpdRead::Read;
  }
  // Any other answer drops the entry and its file, and the queue is treated as having no PPD.
  if (status != HTTP_STATUS_OK) {
    Forget(cache, key);
    return PpdRead::NoPpd;
  }
  entry.Path = path;
  entry.Modified = modified;
  const PpdRead read = ParseInto(entry, key, caps, problem);
  // A failed parse is dropped so the next call fetches again.
  if (read != PpdRead::Read) Forget(cache, key);
  return read;
}

PpdRead ReadPpdFile(const std::string& path, PrinterCapabilities& caps, std::string& problem) {
  PpdCache& cache = Cache();
  const std::lock_guard lock(cache.Lock);
  const std::string key = "file:" + path;
  CachedPpd& entry = cache.Entries[key];
  entry.Path = path;
  const PpdRead read = ParseInto(entry, key, caps, problem);
  // Erased without deleting the file, since the file is the user's own.
  if (read != PpdRead::Read) cache.Entries.erase(key);
  return read;
}

bool PpdOptionsAgree(const PrinterCapabilities& caps, const std::vector<JobOption>& options, std::string& conflicts) {
  conflicts.clear();
  PpdCache& cache = Cache();
  const std::lock_guard lock(cache.Lock);
  const auto found = cache.Entries.find(caps.PpdQueue);
  // Without a cached PPD there is nothing to check, so the options pass.
  if (found == cache.Entries.end() || !found->second.Ppd) return true;
  ppd_file_t* ppd = found->second.Ppd.get();
  // Starts from the defaults so marks from an earlier call cannot linger.
  ppdMarkDefaults(ppd);
  for (const auto& [name, value] : options) {
    ppd_option_t* option = ppdFindOption(ppd, name.c_str());
    if (!option) continue;  // a job attribute, not a driver option
    // A "Custom." value, matched case-insensitively on those 7 characters, names a custom size
    // rather than a listed choice, so it is marked directly.
    const bool custom = !strncasecmp(value.c_str(), "Custom.", 7);
    if (!custom && !ppdFindChoice(option, value.c_str())) {
      // An unknown choice is reported as the option text followed by the value, for example "Media
      // Type Glossy".
      AddConflict(conflicts, TextOr(option->text, option->keyword) + " " + value);
      continue;
    }
    ppdMarkOption(ppd, name.c_str(), value.c_str());
  }
  // Constraints are checked only when every value was a known choice.
  if (conflicts.empty() && ppdConflicts(ppd) > 0) {
    for (ppd_option_t* option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd)) {
      if (!option->conflicted) continue;
      ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
      // Each conflicted option is named with its marked choice, for example "Paper Source: Roll";
      // without a mark, its default is shown.
      AddConflict(conflicts, TextOr(option->text, option->keyword) + ": " +
                                 (marked ? TextOr(marked->text, marked->choice) : std::string(option->defchoice)));
    }
  }
  // Marks are reset so the cached PPD stays at its defaults for later calls.
  ppdMarkDefaults(ppd);
  return conflicts.empty();
}

bool PpdAllOptions(const PrinterCapabilities& caps, std::vector<PpdOptionEntry>& options) {
  options.clear();
  PpdCache& cache = Cache();
  const std::lock_guard lock(cache.Lock);
  const auto found = cache.Entries.find(caps.PpdQueue);
  if (found == cache.Entries.end() || !found->second.Ppd) return false;
  ppd_file_t* ppd = found->second.Ppd.get();
  // Subgroups are listed under their parent group's text.
  const auto addGroup = [&](const ppd_group_t& group, const std::string& text) {
    for (int i = 0; i < group.num_options; ++i) {
      const ppd_option_t& o = group.options[i];
      PpdOptionEntry entry{text, o.keyword, TextOr(o.text, o.keyword), {}, o.defchoice};
      // libcups adds a "Custom" choice for a custom value, which a list cannot give.
      const bool custom = ppdFindCustomOption(ppd, o.keyword) != nullptr;
      // When the option has a custom form, libcups's "Custom" choice is dropped.
      for (int c = 0; c < o.num_choices; ++c)
        if (!custom || std::strcmp(o.choices[c].choice, "Custom") != 0)
          entry.Choices.push_back({o.choices[c].choice, TextOr(o.choices[c].text, o.choices[c].choice)});
      options.push_back(std::move(entry));
    }
  };
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    const std::string text = TextOr(group.text, group.name);
    addGroup(group, text);
    for (int s = 0; s < group.num_subgroups; ++s) addGroup(group.subgroups[s], text);
  }
  return true;
}

}  // namespace tl

#pragma GCC diagnostic pop
