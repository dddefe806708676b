/*
 * Test fixtures that stand in for the application's import path and render layout pages into
 * images. ImportServices forwards header reading, previews and labels to the imaging code, and
 * PlacePicture uses it to create, read, preview and label a picture in one step. PageView sizes a
 * window to the zoomed page, RenderScreen paints that whole window, and RenderPrinter paints one
 * printer page into a gray-filled image. DirectDecode decodes a picture from a copy, without its
 * previews.
 */
#include "tests/render/render_fixtures.h"

#include <QPainter>
#include <cmath>

#include "color/image_color_settings.h"
#include "color/match_bitmap.h"
#include "imaging/image_header.h"
#include "imaging/image_loader.h"
#include "imaging/label_text.h"
#include "imaging/preview.h"
#include "render/printer_page.h"

namespace tl::test {

bool ImportServices::ReadImageHeader(ImageObject& image, const std::string& path) {
  if (!tl::ReadImageHeader(image, path)) return false;
  // Input colour settings are applied only when the image has an owning document; PlacePicture
  // sets Owner first, so they apply there.
  if (image.Owner) ApplyInputColorSettings(image, *image.Owner);
  return true;
}

bool ImportServices::BuildPreview(ImageObject& image) {
  BitmapPtr mask;
  BitmapPtr preview = MakePreview(image, &mask);
  // On failure the image keeps whatever preview and mask it already had.
  if (!preview) return false;
  image.Preview = std::move(preview);
  image.PreviewMask = std::move(mask);
  return true;
}

void ImportServices::ComposeLabel(ImageObject& image) { ComposeLabelText(image); }
void ImportServices::RebuildLabels(LayoutDocument& document) { RenumberImages(document); }

DocumentPtr NewDocument() { return DocumentPtr(DocumentNew(nullptr, nullptr)); }

ImageObject* PlacePicture(LayoutDocument& d, const std::string& path, const LRect& box) {
  ImageObject* image = ImageObjectNew(d.DefaultImageSettings, &d.Objects);
  if (!image) return nullptr;
  image->Owner = &d;
  image->Origin = {box.left, box.top};
  image->Size = {box.Width(), box.Height()};
  ImportServices services;
  // If either step fails, the object is freed from the document's list, so no half-read picture
  // stays behind and the caller gets null.
  if (!services.ReadImageHeader(*image, path) || !services.BuildPreview(*image)) {
    ObjectFree(image, &d.Objects);
    return nullptr;
  }
  ComposeLabelText(*image);
  return image;
}

ScreenView PageView(LayoutDocument& d, int32_t page, int32_t numerator, int32_t denominator) {
  ScreenView view;
  view.ZoomNumerator = numerator;
  view.ZoomDenominator = denominator;
  view.CurrentPage = page;
  const double zoom = double(numerator) / denominator;
  // Pixels are the page width times zoom times dpi over layout units per inch, rounded, plus the
  // paper inset on both sides.
  view.ClientSize = QSize(int(std::lround(d.PageWidth * zoom * view.DpiX / kLayoutUnitsPerInch)) + 2 * kPaperInset,
                          int(std::lround(d.PageHeight * zoom * view.DpiY / kLayoutUnitsPerInch)) + 2 * kPaperInset);
  return view;
}

QImage RenderScreen(LayoutDocument& d, const ScreenView& view, const DrawServices& services) {
  return RenderScreenPage(d, view, QRect(QPoint(0, 0), view.ClientSize), services);
}

QImage RenderPrinter(LayoutDocument& d, int dpi, int32_t index, QSize sheet, QPoint offset,
                     const DrawServices& services) {
  if (sheet.isEmpty())
    sheet = QSize(int(std::lround(d.PageWidth * double(dpi) / kLayoutUnitsPerInch)),
                  int(std::lround(d.PageHeight * double(dpi) / kLayoutUnitsPerInch)));
  // The image runs from the printable corner to the sheet's far edges, so it is smaller than the
  // sheet by the offset.
  QImage image(sheet - QSize(offset.x(), offset.y()), QImage::Format_RGB32);
  image.fill(kUndrawn);
  // There are 0.0254 metres to an inch, so 300 dpi gives 11811 dots per metre.
  const int dotsPerMetre = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  PrinterPage page;
  page.Index = index;
  page.ResolutionX = page.ResolutionY = dpi;
  page.PhysicalSize = sheet;
  page.PhysicalOffset = offset;
  QPainter painter(&image);
  DrawPrinterPage(painter, d, page, services);
  return image;
}

BitmapPtr DirectDecode(const ImageObject& image, LSize size, int purpose) {
  ImageObject copy(image);
  // The previews are cleared only on the copy, so the caller's image is left untouched.
  copy.Preview.reset();
  copy.PreviewMask.reset();
  ColorPixelMatcher matcher;
  int message = 0;
  // A matcher is passed only when matching is asked for. The message code is not read.
  return DecodeImagePixels(copy, purpose, &size, nullptr, purpose == kMatchNone ? nullptr : &matcher, message);
}

}  // namespace tl::test
