/*
 * Writes a layout document out as one PDF or as one PNG per page. Each file is first written under
 * its target name with ".part" appended, then renamed onto the target only when complete; on any
 * failure the partial file is removed. PDF output goes through a device that catches short writes,
 * takes its page size from PdfSheetSize and draws each printer page with DrawPrinterPage. PNG
 * output sizes a screen view to hold the page plus its inset and renders each page with
 * RenderScreenPage.
 */
#include "render/document_output.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>
#include <cstdio>

#include "render/printer_page.h"
#include "render/screen_page.h"
#include "render/text_fonts.h"

namespace tl {
namespace {

// A name beside `path` for the file being written.
QString WorkingName(const std::string& path) { return ToQString(path + ".part"); }

// If the rename fails, the working file is removed, so nothing is left beside the target.
bool MoveIntoPlace(const QString& working, const std::string& path) {
  if (std::rename(working.toStdString().c_str(), path.c_str()) == 0) return true;
  QFile::remove(working);
  return false;
}

// A file that remembers any write that did not go through whole: the PDF
// writer does not look at what its writes return, so a full disk would
// otherwise end as a short file taken for a good one.
class CheckedFile final : public QIODevice {
 public:
  explicit CheckedFile(const QString& path) : file_(path) {}
  bool open(OpenMode mode) override {
    // Both the file and this device are opened unbuffered, so each write from the PDF writer
    // reaches writeData directly and its result can be checked.
    return file_.open(mode | QIODevice::Truncate | QIODevice::Unbuffered) && QIODevice::open(mode | QIODevice::Unbuffered);
  }
  // Closes the file; true when everything written reached it.
  bool Finish() {
    close();
    file_.close();
    // Success needs both conditions: no short write was seen, and the file reports no error after
    // closing.
    return !failed_ && file_.error() == QFileDevice::NoError;
  }

 protected:
  // The device is write-only, so reading reports an error.
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    const qint64 done = file_.write(data, length);
    // A short write latches failed_, so one dropped block fails the whole file even if later
    // writes succeed.
    if (done != length) failed_ = true;
    return done;
  }

 private:
  QFile file_;
  bool failed_ = false;
};

bool WritePdf(LayoutDocument& d, QIODevice& file, const std::string& title, const PdfOutputOptions& options) {
  const LSize sheet = PdfSheetSize(d);
  QPdfWriter writer(&file);
  writer.setCreator(QStringLiteral("Tessaline"));
  writer.setTitle(ToQString(title));
  // The resolution is rounded to whole dots per inch, so 299.6 gives 300.
  writer.setResolution(int(std::lround(options.Resolution)));
  // The page size in inches is the sheet in layout units divided by kLayoutUnitsPerInch;
  // ExactMatch makes Qt keep that size instead of snapping to a named paper.
  const QPageSize size(QSizeF(double(sheet.cx) / kLayoutUnitsPerInch, double(sheet.cy) / kLayoutUnitsPerInch),
                       QPageSize::Inch, QString(), QPageSize::ExactMatch);
  if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)))) return false;
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  PrinterPage page;
  // The printer page takes the writer's resolution and device-pixel size, so the printer path
  // draws this PDF just as it draws for a printer.
  page.ResolutionX = page.ResolutionY = writer.resolution();
  page.PhysicalSize = QSize(writer.width(), writer.height());
  // A positive PageCount overrides the document's page count; 0 or less asks PrinterPageCount.
  const int32_t count = options.PageCount > 0 ? options.PageCount : PrinterPageCount(d, page);
  for (int32_t n = 0; n < count; ++n) {
    // When PageStarting stops the output, this returns false, and the caller then deletes the
    // working file.
    if (options.PageStarting && !options.PageStarting(n)) return false;
    // The writer already starts with one page, so a new page is added only from the second one on.
    if (n > 0 && !writer.newPage()) return false;
    page.Index = n;
    DrawPrinterPage(painter, d, page, options.Services);
  }
  return painter.end();
}

}  // namespace

LSize PdfSheetSize(const LayoutDocument& d) {
  LSize sheet = {d.PageWidth, d.PageHeight};
  // A document that is not a banner uses its layout page as it is.
  if (!d.Banner) return sheet;
  const int32_t along = TenthMillimetresToLayout(d.PaperLength);
  // For a banner, the paper length (tenths of a mm) limits the sheet along the banner: the width
  // for an across banner, otherwise the height. It applies only when positive and smaller, so it
  // can shorten the sheet but never lengthen it.
  if (IsAcrossBanner(d)) {
    if (along > 0 && along < sheet.cx) sheet.cx = along;
  } else if (along > 0 && along < sheet.cy) {
    sheet.cy = along;
  }
  return sheet;
}

bool RenderDocumentPdf(LayoutDocument& d, const std::string& path, const PdfOutputOptions& options) {
  // An empty page size fails before any file is created.
  if (d.PageWidth <= 0 || d.PageHeight <= 0) return false;
  const QString working = WorkingName(path);
  CheckedFile file(working);
  // The PDF's title is the target's file name without its last extension.
  const bool written = file.open(QIODevice::WriteOnly) &&
                       WritePdf(d, file, QFileInfo(ToQString(path)).completeBaseName().toStdString(), options) &&
                       file.Finish();
  if (!written) {
    QFile::remove(working);
    return false;
  }
  return MoveIntoPlace(working, path);
}

std::string PngPagePath(const std::string& prefix, int32_t pageIndex) {
  // Page numbers in file names start at 1; widening to int64 keeps INT32_MAX + 1 from overflowing.
  return prefix + "-" + std::to_string(int64_t(pageIndex) + 1) + ".png";
}

bool RenderDocumentPngs(LayoutDocument& d, const std::string& prefix, const PngOutputOptions& options) {
  ScreenView view;
  view.ZoomNumerator = options.ZoomNumerator;
  view.ZoomDenominator = options.ZoomDenominator;
  view.DpiX = view.DpiY = options.Dpi;
  view.Proof = options.Proof;
  // This first context is built only to learn the paper's rectangle in pixels at this zoom and
  // resolution.
  const PageDrawContext probe = ScreenDrawContext(d, view);
  // The page with the margin the view keeps around it when it does not fit.
  view.ClientSize = QSize(probe.paperRect.width() + 2 * kPaperInset, probe.paperRect.height() + 2 * kPaperInset);
  // A banner renders as a single page; otherwise at least one page is rendered even when
  // PageNumber is zero or negative.
  const int32_t pages = d.Banner ? 1 : std::max<int32_t>(1, d.PageNumber);
  for (int32_t n = 0; n < pages; ++n) {
    view.CurrentPage = n;
    const QImage image = RenderScreenPage(d, view, QRect(QPoint(0, 0), view.ClientSize), options.Services);
    // A null image means the render failed; any pages already written stay.
    if (image.isNull()) return false;
    const std::string path = PngPagePath(prefix, n);
    const QString working = WorkingName(path);
    QImageWriter writer(working, "png");
    if (!writer.write(image)) {
      QFile::remove(working);
      return false;
    }
    // Each page is moved into place as soon as it is written, so a later failure leaves the
    // earlier pages complete.
    if (!MoveIntoPlace(working, path)) return false;
  }
  return true;
}

}  // namespace tl
