// Which quality or resolution choice of a PPD driver each print mode
// ("Photo", "Quality", "Speed", "Draft") asks for: a table per driver
// family, then the choices' own words, then their order of resolution.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "print/printer_capabilities.h"

namespace tl {

// The option names that carry a driver's quality, most telling first.
std::span<const char* const> QualityOptionNames();

// The choice of `quality` for print mode `mode` (the "Mode :" codes);
// empty when the driver has no quality option or no choice fits.
std::string QualityChoiceForMode(const DriverOption& quality, int32_t mode);

}  // namespace tl
