// "Printer Driver Settings" without its widgets: the rows it shows for a
// printer (every option of a PPD queue's driver with its translated
// texts, the job attributes an IPP queue supports, nothing for the "PDF
// file" destination) and what OK gives the driver.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "print/driver_extension.h"

namespace tl {

struct DriverSettingRow {
  std::string Group;   // the driver's option group
  std::string Option;  // the driver's own option name ("StpQuality", "print-quality")
  std::string Text;
  std::vector<std::pair<std::string, std::string>> Choices;  // keyword, text
  size_t Current = 0;     // the choice the printer holds now
  bool Editable = false;  // an IPP queue's attributes follow Print Preferences
};

using DriverSetting = std::pair<std::string, std::string>;  // option, choice keyword

std::vector<DriverSettingRow> DriverSettingRows(const DriverExtension& extension);

// OK: the PPD driver takes the choices (quality and ink set as its own
// controls hold them, the others kept where they differ from the
// driver's default). False, and nothing changed, for a queue without a
// PPD, for a choice the driver lacks, and when the driver's constraints
// refuse the choices with the printer's other settings: `conflicts` then
// names them.
bool ChooseDriverSettings(DriverExtension& extension, const std::vector<DriverSetting>& picked,
                          std::string& conflicts);

}  // namespace tl
