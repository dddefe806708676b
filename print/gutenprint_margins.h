// The printable area of a Gutenprint driver, which its PPDs do not state:
// they give every paper the whole sheet (the area with the full-bleed
// option on), and the driver shrinks or crops a page to its real area.
// Asked of the Gutenprint library itself for the model the PPD names.
#pragma once

#include <string>

#include "print/printer_capabilities.h"

namespace tl {

// The margins (0.1 mm) of page size `pageSize` on Gutenprint driver
// `driver` (the PPD's StpDriverName) with the full-bleed option off;
// false when the library does not know the driver or the size.
bool GutenprintMargins(const std::string& driver, const std::string& pageSize, PaperMargins& margins);

}  // namespace tl
