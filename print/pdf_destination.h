// The built-in "PDF file" destination (and the lab files one beside it): the papers of the paper table
// without margins, automatic feed and a roll (so banners can be written),
// colour only.
#pragma once

#include <string>

#include "print/printer_capabilities.h"

namespace tl {

// The destination's name in the printer lists.
std::string PdfFilePrinterName();

PrinterCapabilities PdfFileCapabilities();

// The built-in destination beside it that writes each printer page as an
// image file for a lab, with the same papers.
std::string LabFilesPrinterName();
PrinterCapabilities LabFilesCapabilities();

}  // namespace tl
