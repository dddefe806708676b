// A PPD driver's own choices as the layout keeps them: "Option=Choice"
// words with the driver's option names ("StpQuality=Photo
// StpInkSet=ultra3matte Duplex=None"), so that a layout reopened, or
// printed from the command line, asks the driver for the same choice.
#pragma once

#include <string>

#include "print/driver_extension.h"

namespace tl {

// The chosen quality, ink set and other driver settings of the
// extension; empty when it follows the print mode and the driver's own
// defaults.
std::string DriverChoicesText(const DriverExtension& extension);

// Gives the extension the choices of `text` that its driver has (words
// of another driver's options, and of options the program sets itself,
// are left out; other options it does not name go back to the driver's
// default); false when one of its options names a choice the driver
// lacks.
bool ApplyDriverChoices(DriverExtension& extension, const std::string& text);

// Options the program sets for every job from its own settings (page
// size, source, media type, full bleed, shrinking, colour model and
// correction): the driver settings leave them alone.
bool ProgramSetsOption(const PrinterCapabilities& caps, const std::string& option);

}  // namespace tl
