// The stock templates of picture packages: a passport/ID sheet and a
// wallet package, each a free layout whose frames are arranged by the
// package arrangement and show the placeholder picture until photographs
// are dropped into them.
#pragma once

#include <string>

#include "persistence/layout_preview.h"

namespace tl {

// Writes the package templates into `folder`; their frames show the
// picture at `placeholderPath`, which lies in that folder. False when one
// cannot be made or written.
bool WritePackageTemplates(const std::string& folder, const std::string& placeholderPath,
                           const LayoutPreviewRenderer& preview);

}  // namespace tl
