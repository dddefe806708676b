// What a CUPS queue with a PPD offers, read from the PPD through libcups'
// PPD interface: page sizes with their imageable areas and the custom
// size range, input slots, media types, the quality, ink set, full-bleed,
// shrink, colour model and colour correction options, each with the
// driver's own option name, choice keywords and translated texts. The PPD
// is fetched and parsed once per queue for the process and fetched again
// only when the server holds a newer one. The constraint check of a job's
// options and the list of all its options live here too: this is the one file that speaks to the PPD.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "print/printer_capabilities.h"

namespace tl {

enum class PpdRead {
  NoPpd,       // a driverless queue (or none at all): its IPP capabilities answer
  Read,        // `caps` holds the PPD's answers
  Unreadable,  // the queue has a PPD that does not read; `problem` says why
};

// Reads queue `queue` of the current CUPS server.
PpdRead ReadPpdCapabilities(const std::string& queue, PrinterCapabilities& caps, std::string& problem);

// Reads the PPD file at `path` (a queue's PPD as the server keeps it).
PpdRead ReadPpdFile(const std::string& path, PrinterCapabilities& caps, std::string& problem);

using JobOption = std::pair<std::string, std::string>;

// Marks `options` on the queue's PPD (its defaults first) and checks the
// PPD's constraints; false with the conflicting options' texts in
// `conflicts` (and for a choice the PPD does not have) when they clash.
bool PpdOptionsAgree(const PrinterCapabilities& caps, const std::vector<JobOption>& options, std::string& conflicts);

// One option of a PPD as its driver names and translates it.
struct PpdChoiceText {
  std::string Keyword, Text;
};
struct PpdOptionEntry {
  std::string Group;  // the translated text of its option group
  std::string Keyword, Text;
  std::vector<PpdChoiceText> Choices;
  std::string Default;
};

// Every option of the PPD read for `caps`, group by group in the PPD's
// order; false (and none) when no PPD is held for it.
bool PpdAllOptions(const PrinterCapabilities& caps, std::vector<PpdOptionEntry>& options);

}  // namespace tl
