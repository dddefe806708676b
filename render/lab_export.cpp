/*
 * Writes each page of a layout as an image file. ExportLabPages loads the export profile and,
 * through ScopedExportOutput, points the layout's output at it for the whole export. For each page
 * it builds a path from the pattern and calls WritePage. WritePage opens a writer under a working
 * name, DrawPageInto fills it band by band through the printer drawing path, and only a finished
 * file is renamed into place. The first failure or refusal ends the export, and the pages already
 * written stay complete.
 */
#include "render/lab_export.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "color/export_profile.h"
#include "color/match_bitmap.h"
#include "document/message_box.h"
#include "render/header_footer.h"
#include "render/printer_page.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kFileNotWritten = 40020;
constexpr int kPositiveProfileMode = 1;  // a named profile
constexpr char kPageMark = '#';

// The export converts as printing by application into its profile; the
// layout's own output choice comes back afterwards.
class ScopedExportOutput {
 public:
  // The three output fields are saved here and restored by the destructor, so every return from
  // ExportLabPages, including a cancel or a write failure, leaves the layout's own choice in
  // place.
  ScopedExportOutput(LayoutDocument& d, const std::string& profile)
      : d_(d), controls_(d.OutputPrinterControls), state_(d.OutputPrinterProfileState), name_(d.OutputPrinterProfile) {
    d.OutputPrinterControls = kByApplication;
    d.OutputPrinterProfileState = kPositiveProfileMode;
    d.OutputPrinterProfile = profile;
  }
  ~ScopedExportOutput() {
    d_.OutputPrinterControls = controls_;
    d_.OutputPrinterProfileState = state_;
    d_.OutputPrinterProfile = std::move(name_);
  }
  ScopedExportOutput(const ScopedExportOutput&) = delete;
  ScopedExportOutput& operator=(const ScopedExportOutput&) = delete;

 private:
  LayoutDocument& d_;
  int16_t controls_;
  int16_t state_;
  std::string name_;
};

// The layout length is converted to inches and rounded to the nearest pixel; two inches at 300 ppi
// gives 600.
int32_t Pixels(int32_t layout, double ppi) { return int32_t(std::lround(layout * ppi / kLayoutUnitsPerInch)); }

void ReportNotWritten(const std::string& path) {
  ShowMessageText(StringWith(kFileNotWritten, {path}), MessageIcon::Stop);
}

// Draws one page band by band into the writer.
bool DrawPageInto(PageFileWriter& writer, LayoutDocument& d, const PrinterPage& page, const LabExportOptions& options,
                  const DrawServices& services) {
  const int width = page.PhysicalSize.width(), height = page.PhysicalSize.height();
  // Rows per band are BandBytes divided by four bytes per RGB32 pixel times the width, held
  // between 1 and the page height. For example, 128 MiB at a width of 3000 gives 11184 rows, so a
  // shorter page fits in one band. A BandBytes of zero or below counts as 1, which gives one row
  // per band.
  const int bandRows = int(std::clamp<int64_t>(std::max<int64_t>(options.BandBytes, 1) / (int64_t(width) * 4), 1, height));
  QImage band(width, bandRows, QImage::Format_RGB32);
  if (band.isNull()) return false;
  for (int top = 0; top < height; top += bandRows) {
    // The last band may be shorter; only its drawn rows are passed to the writer.
    const int rows = std::min(bandRows, height - top);
    band.fill(Qt::white);  // the paper where nothing is drawn, as on a PDF page
    {
      // The painter lives in this block so that it has ended before the band's bits are handed to
      // the writer.
      QPainter painter(&band);
      DrawPrinterBand(painter, d, page, top, rows, services);
    }
    if (!writer.WriteRows(band.constBits(), size_t(band.bytesPerLine()), rows)) return false;
  }
  return true;
}

bool WritePage(LayoutDocument& d, const PrinterPage& page, const PageFileSetup& setup, const std::string& path,
               const LabExportOptions& options, const DrawServices& services) {
  const std::string working = path + ".part";
  PageFileWriterPtr writer = OpenPageFileWriter(working, setup);
  bool written = writer && DrawPageInto(*writer, d, page, options, services);
  // Finish is called even after a drawing failure, and the page counts as written only if both
  // steps succeeded.
  if (writer) written = writer->Finish() && written;
  if (written && std::rename(working.c_str(), path.c_str()) == 0) return true;
  // On any failure the working file is removed, so no half-written page is left under either name.
  std::remove(working.c_str());
  return false;
}

}  // namespace

PageFileFormat LabFileFormat(int16_t format) {
  switch (format) {
    case kLabExportTiff8: return PageFileFormat::Tiff8;
    case kLabExportTiff16: return PageFileFormat::Tiff16;
    case kLabExportPng: return PageFileFormat::Png;
    // Any other format value gives JPEG.
    default: return PageFileFormat::Jpeg;
  }
}

QSize LabPagePixels(const LayoutDocument& d, double ppi) {
  return QSize(Pixels(d.PageWidth, ppi), Pixels(d.PageHeight, ppi));
}

// A PageNumber below 1 still exports one page.
int32_t LabPageCount(const LayoutDocument& d) { return d.Banner ? 1 : std::max<int32_t>(1, d.PageNumber); }

std::string LabPagePath(const std::string& pattern, int16_t format, int32_t index) {
  const std::string number = std::to_string(int64_t(index) + 1);
  // The mark is searched only after the last slash, so a "#" in a folder name is left alone.
  const size_t nameStart = pattern.find_last_of('/') == std::string::npos ? 0 : pattern.find_last_of('/') + 1;
  const size_t mark = pattern.find(kPageMark, nameStart);
  std::string path;
  if (mark == std::string::npos) {
    path = pattern + "-" + number;
  } else {
    const size_t end = pattern.find_first_not_of(kPageMark, mark);
    const size_t run = (end == std::string::npos ? pattern.size() : end) - mark;
    // Pattern "out/p###" with index 4 gives "out/p005". With index 1233 the number is not cut and
    // gives "out/p1234". Without a mark, "out/p" gives "out/p-5".
    const std::string padded = std::string(run > number.size() ? run - number.size() : 0, '0') + number;
    path = pattern.substr(0, mark) + padded + pattern.substr(mark + run);
  }
  return path + PageFileExtension(LabFileFormat(format));
}

LabExportResult ExportLabPages(LayoutDocument& d, const std::string& pattern, const LabExportOptions& options) {
  ExportProfile profile;
  // A profile that fails to load ends the export before any file is opened.
  if (!LoadExportProfile(d.LabExportProfile, profile)) {
    ShowMessage(kMissingProfilesMessage, MessageIcon::Stop);
    return LabExportResult::BadProfile;
  }
  PrinterPage page;
  page.ResolutionX = page.ResolutionY = options.Resolution;
  page.PhysicalSize = LabPagePixels(d, options.Resolution);
  PageFileSetup setup;
  setup.Width = page.PhysicalSize.width();
  setup.Height = page.PhysicalSize.height();
  setup.Ppi = options.Resolution;
  setup.Format = LabFileFormat(d.LabExportFormat);
  setup.Quality = d.LabExportQuality;
  setup.Profile = &profile.Bytes;

  ScopedExportOutput output(d, profile.Path);
  ColorPixelMatcher matcher;
  DrawServices services = options.Services;
  // The caller's services are copied with a local matcher, so the caller's own matcher is never
  // used.
  services.Matcher = &matcher;
  ComposeHeaderFooter(d, services.PrintInfo);
  const int32_t count = LabPageCount(d);
  for (int32_t n = 0; n < count; ++n) {
    // A refusal is checked before the page's file is opened, so the pages before it stay complete
    // and no partial file exists.
    if (options.PageStarting && !options.PageStarting(n)) return LabExportResult::Cancelled;
    page.Index = n;
    const std::string path = LabPagePath(pattern, d.LabExportFormat, n);
    if (!WritePage(d, page, setup, path, options, services)) {
      ReportNotWritten(path);
      return LabExportResult::NotWritten;
    }
  }
  return LabExportResult::Exported;
}

}  // namespace tl
