// The preview picture of a stock template: its first page drawn by the page
// renderer with a neutral placeholder picture in every cell its automatic
// layout fills, so that Choose Template shows the page a new layout starts
// from rather than an empty box; drawn as it prints, without margin lines.
#pragma once

#include <string>

#include "persistence/layout_preview.h"

namespace tl {

// Writes the placeholder picture (a soft grey landscape, drawn here) as a
// JPEG file at `path`. False when it cannot be written.
bool WritePlaceholderPicture(const std::string& path);

// A preview renderer for SaveTemplateFile that fills the template's cells
// with the picture at `placeholderPath`. Needs a QGuiApplication.
LayoutPreviewRenderer StockTemplatePreviewRenderer(const std::string& placeholderPath);

}  // namespace tl
