// What printing to the lab files destination asks first: the folder, the
// file name pattern ("#" for the page number), and the layout's lab
// export format, JPEG quality and output profile. Filled from the layout;
// a confirmed request goes back into the layout's LabExport elements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/layout_document.h"

namespace tl {

struct LabExportRequest {
  std::string Folder;
  std::string Pattern;  // a file name without extension
  int16_t Format = kLabExportJpeg;
  int16_t Quality = kDefaultLabExportQuality;
  std::string Profile;  // empty: sRGB
};

// The layout's choices, in the layout's folder (the working folder for an
// untitled one), named after the layout with the page number after it.
LabExportRequest LabExportRequestFor(const LayoutDocument& document);

// The format list's texts, in the order of the format codes.
std::vector<std::string> LabExportFormatNames();

// False for an empty folder or name, a name holding a "/", or a format or
// quality out of range.
bool LabExportRequestValid(const LabExportRequest& request);

// Keeps the request's format, quality and profile in the layout (marking
// it modified when they change) and gives the pattern path to export to.
// False, changing nothing, for a request that is not valid.
bool ApplyLabExportRequest(const LabExportRequest& request, LayoutDocument& document, std::string& pattern);

}  // namespace tl
