// Export for labs: every printer page of a layout as one image file (JPEG,
// 8- or 16-bit TIFF, or PNG, as the layout's LabExport elements choose) at
// the print resolution, so that its pixel size is the page's inches times
// the pixels per inch. The pages are drawn by the printer path, sharpening
// and black point compensation included, with the pictures converted to
// the chosen output profile (sRGB when none), which each file embeds
// unchanged. A banner is one image of its full length. Each file is
// written under a working name beside its own and renamed when complete.
#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <string>

#include "document/layout_document.h"
#include "imaging/page_file_writer.h"
#include "render/page_draw_context.h"

namespace tl {

struct LabExportOptions {
  double Resolution = 300;  // pixels per inch
  DrawServices Services;    // its matcher is not used: the export converts to its own profile
  // A page holding more than this is drawn in bands of rows (pictures
  // reaching two bands are decoded for each).
  int64_t BandBytes = int64_t(128) << 20;
  // Asked before each page (from 0); false stops there, no file is left
  // half-written.
  std::function<bool(int32_t index)> PageStarting;
};

enum class LabExportResult { Exported, BadProfile, NotWritten, Cancelled };

PageFileFormat LabFileFormat(int16_t labExportFormat);

// The pixels of one exported page: the layout page, or the whole banner.
QSize LabPagePixels(const LayoutDocument& document, double ppi);

// Pages exported: the layout's pages, or one for a banner.
int32_t LabPageCount(const LayoutDocument& document);

// The file of page `index` (from 0) for `pattern`, a path whose file name
// may hold a run of "#" for the page number (zero-padded to the run's
// length); without one, "-N" is added. The format's extension follows.
std::string LabPagePath(const std::string& pattern, int16_t labExportFormat, int32_t index);

// Exports every page. A profile that cannot serve gets the program's
// profile message and nothing is written; a file that cannot be written
// gets a message naming it, and the pages before it stay complete.
LabExportResult ExportLabPages(LayoutDocument& document, const std::string& pattern,
                               const LabExportOptions& options = {});

}  // namespace tl
