// Small helpers of the print tests on the CUPS test server's queues:
// choosing a paper by its size as the side panel does, the pages of a PDF
// the server received, and the driver's settings read from its log.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/layout_document.h"
#include "print/driver_items.h"
#include "print/printer_settings.h"
#include "tests/print/cups_server.h"
#include "tests/print/print_test_tools.h"

namespace tl::test {

// Points in layout units (360 a inch).
constexpr double kLayoutPerPoint = 5;
constexpr double kPointTolerance = 1.5;

// The paper of this size (points) chosen as the side panel does: the
// layout's paper fields, then the page and margins the driver gives them.
inline bool ChoosePaper(LayoutDocument& d, PrinterSettings& s, double width, double length) {
  for (const CapabilityPaper& p : s.Extension->Caps.Papers) {
    if (std::abs(p.Width - width * 254 / 72) > 3 || std::abs(p.Length - length * 254 / 72) > 3) continue;
    d.PaperSizeID = p.Id;
    d.PaperWidth = p.Width;
    d.PaperLength = p.Length;
    d.PaperSize = p.Name;
    ApplyDocumentSettings(d, *s.Extension);
    LRect margins{};
    if (ReadPrintableMargins(*s.Extension, margins)) d.PrinterMargins = margins;
    ApplyPaperFields(d);
    return true;
  }
  return false;
}

// The listed media type with the driver's name `text`; 0 when none.
inline int32_t MediaTypeNamed(const DriverExtension& x, const std::string& text) {
  std::vector<int32_t> ids;
  ExtensionGetRange(x, kItemMediaType, ids);
  for (const int32_t id : ids) {
    ItemRecord record;
    record.Fields = {kNameMediaType, id};
    if (ExtensionGetData(x, kItemValueName, record) && record.Text == text) return id;
  }
  return 0;
}

// A driver setting; "-" when the driver did not tell it.
inline std::string Setting(const DriverJob& job, const std::string& key) {
  const auto it = job.Settings.find(key);
  return it == job.Settings.end() ? std::string("-") : it->second;
}

}  // namespace tl::test
