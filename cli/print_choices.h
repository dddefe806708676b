// The print settings a command line names: what a printer offers, listed
// through the driver extension's item queries with the driver's own names,
// and the choices of `tessaline-cli print` applied to a layout for that
// printer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/printer_settings.h"

namespace tl {
struct LayoutDocument;
}

namespace tl::cli {

struct ListedChoice {
  int32_t Id = 0;
  std::string Keyword;  // what the driver takes; empty where it has none of its own
  std::string Name;     // the driver's own name
  bool Borderless = false;  // papers: the driver can print it without margins
};

// What one printer offers, as the item queries answer.
struct ListedChoices {
  std::vector<ListedChoice> Papers;
  std::vector<ListedChoice> Sources;
  std::vector<ListedChoice> MediaTypes;
  std::vector<ListedChoice> Qualities;        // the print modes
  std::vector<ListedChoice> DriverQualities;  // the driver's own quality (or resolution) choices
  std::vector<ListedChoice> Inks;
};

// The extension's state is left as it was.
ListedChoices ListChoices(DriverExtension& extension);

// The entry named `text`: by the driver's name (any case), its keyword,
// or its id; null when none.
const ListedChoice* FindListed(const std::vector<ListedChoice>& list, const std::string& text);

// The choices of one print command; empty texts keep the layout's own.
struct PrintChoices {
  std::string Paper;
  std::string Media;
  std::string Source;
  std::string Quality;  // a print mode or the driver's own quality choice
  bool Borderless = false;
  int16_t Ink = 0;  // 0 the layout's own, else an InkCode
};

bool HasChoices(const PrintChoices& choices);

// Applies the choices to the layout for its printer (opened in
// `settings`) and brings the page and margins to the driver's answer.
// False, with `problem` naming the value and the printer, when the
// printer does not offer one; the layout is then unchanged.
bool ApplyPrintChoices(const PrintChoices& choices, LayoutDocument& document, PrinterSettings& settings,
                       std::string& problem);

}  // namespace tl::cli
