/*
 * Linear lookups over a PrinterCapabilities. Each Find returns a pointer into the list it was
 * given for the first matching entry, so a later duplicate id or keyword is never reached. It
 * returns null when nothing matches.
 */
#include "print/printer_capabilities.h"

#include <algorithm>

namespace tl {

const CapabilityPaper* FindPaper(const PrinterCapabilities& caps, int32_t id) {
  for (const CapabilityPaper& paper : caps.Papers)
    if (paper.Id == id) return &paper;
  return nullptr;
}

const CapabilityChoice* FindChoice(const std::vector<CapabilityChoice>& choices, int32_t id) {
  for (const CapabilityChoice& choice : choices)
    if (choice.Id == id) return &choice;
  return nullptr;
}

bool HasRollSource(const PrinterCapabilities& caps) { return FindChoice(caps.Sources, kSourceRoll) != nullptr; }

// Zero maximum margins alone are not enough. The standard margins must also be non-zero, or the
// paper must name a borderless keyword. A paper with all margins zero and no keyword gives false.
bool OffersBorderless(const CapabilityPaper& paper) {
  const PaperMargins& m = paper.Maximum;
  const PaperMargins& s = paper.Standard;
  const bool none = m.Left == 0 && m.Top == 0 && m.Right == 0 && m.Bottom == 0;
  return none && (s.Left != 0 || s.Top != 0 || s.Right != 0 || s.Bottom != 0 || !paper.BorderlessKeyword.empty());
}

const CapabilityChoice* FindKeyword(const std::vector<CapabilityChoice>& choices, const std::string& keyword) {
  for (const CapabilityChoice& choice : choices)
    if (choice.Keyword == keyword) return &choice;
  return nullptr;
}

bool OffersColorMode(const PrinterCapabilities& caps, const std::string& mode) {
  return std::find(caps.ColorModes.begin(), caps.ColorModes.end(), mode) != caps.ColorModes.end();
}

}  // namespace tl
