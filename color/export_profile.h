// The output profile of a lab export: the profile file the layout chooses
// (a path, or a name the colour folders find), or the program's sRGB
// profile when it chooses none. Its bytes are kept exactly as the file
// holds them, so that the exported pages embed the very file a lab sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

struct ExportProfile {
  std::string Path;            // the file the pixels are converted to
  std::vector<uint8_t> Bytes;  // its contents, to embed unchanged
};

// The profile an empty choice stands for.
std::string DefaultExportProfileName();

// Reads and checks the chosen profile: it must open, describe RGB, be a
// printer or display profile, and take colours from the connection space.
// False when it does not (nothing is exported then).
bool LoadExportProfile(const std::string& choice, ExportProfile& profile);

}  // namespace tl
