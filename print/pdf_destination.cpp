/*
 * Builds fixed capabilities for the two built-in destinations. They list every paper-table row but
 * the landscape duplicate, offer automatic and roll sources and colour only, and have a roll as
 * wide as the widest paper and 15 m long. The lab files destination copies these and changes only
 * its name.
 */
#include "print/pdf_destination.h"

#include <algorithm>

#include "layout/paper_table.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kPdfFileName = 40004;
constexpr int kLabFilesName = 40005;
constexpr int kLandscapeRow = 4;  // B1 Landscape: the same paper as B1
// A PDF page can be as long as the longest layout.
constexpr int32_t kPdfRollLength = 150000;  // 15 m in 0.1 mm

}  // namespace

std::string PdfFilePrinterName() { return StringCopy(kPdfFileName); }

PrinterCapabilities PdfFileCapabilities() {
  PrinterCapabilities caps;
  caps.Model = PdfFilePrinterName();
  int32_t widest = 0;
  // Paper-table rows are numbered from 1 through kPaperRowCount.
  for (int row = 1; row <= kPaperRowCount; ++row) {
    // Skipped so the same sheet is not listed twice under two names.
    if (row == kLandscapeRow) continue;
    const PaperRow* r = PaperTableRow(row);
    CapabilityPaper paper;
    paper.Id = r->DriverId;
    paper.Name = std::string(PaperRowName(row));
    // Papers stand in portrait: the short side is the width, the long side the length.
    paper.Width = r->BuiltInShort;
    paper.Length = r->BuiltInLong;
    caps.Papers.push_back(paper);
    widest = std::max(widest, paper.Width);
  }
  caps.Sources = {{kSourceAuto, "auto", "Automatic", {}}, {kSourceRoll, "roll", "Roll", {}}};
  caps.ColorModes = {"color"};
  // The roll's width is the widest short side, so every listed paper fits across it.
  caps.RollWidth = widest;
  caps.RollLength = kPdfRollLength;
  return caps;
}

std::string LabFilesPrinterName() { return StringCopy(kLabFilesName); }

PrinterCapabilities LabFilesCapabilities() {
  PrinterCapabilities caps = PdfFileCapabilities();
  caps.Model = LabFilesPrinterName();
  return caps;
}

}  // namespace tl
