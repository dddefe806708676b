// A PPD driver's own choices as the layout keeps them: "Option=Choice"
// words with the driver's option names ("StpQuality=Photo
// StpInkSet=ultra3matte"), so that a layout reopened, or printed from the
// command line, asks the driver for the same choice.
#pragma once

#include <string>

#include "print/driver_extension.h"

namespace tl {

// The chosen quality and ink set of the extension; empty when it follows
// the print mode and the driver's own ink set.
std::string DriverChoicesText(const DriverExtension& extension);

// Gives the extension the choices of `text` that its driver has (words
// of another driver's options are left out); false when one of its
// options names a choice the driver lacks.
bool ApplyDriverChoices(DriverExtension& extension, const std::string& text);

}  // namespace tl
