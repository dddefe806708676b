#include "render/generator/stock_template_preview.h"

#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <utility>

#include "color/image_color_settings.h"
#include "document/layout_document.h"
#include "imaging/image_header.h"
#include "imaging/preview.h"
#include "layout/arrange.h"
#include "render/page_thumbnail.h"

namespace tl {
namespace {

constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 400;
constexpr int kPictureQuality = 90;

// Greys only: a placeholder must not tint the page a photographer judges.
QColor Grey(int level) { return QColor(level, level, level); }

QImage PlaceholderPicture() {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kPictureHeight);
  sky.setColorAt(0, Grey(0xE2));
  sky.setColorAt(1, Grey(0xC6));
  p.fillRect(picture.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(Grey(0xF4));
  p.drawEllipse(QPointF(430, 110), 42, 42);
  p.setBrush(Grey(0xA6));
  p.drawPolygon(QPolygonF({{0, 290}, {120, 190}, {230, 255}, {340, 165}, {470, 245}, {600, 195}, {600, 400}, {0, 400}}));
  p.setBrush(Grey(0x80));
  p.drawPolygon(QPolygonF({{0, 335}, {150, 270}, {300, 340}, {420, 300}, {600, 350}, {600, 400}, {0, 400}}));
  return picture;
}

// The page as it prints: no margin lines over it.
void HideMargins(LayoutDocument& d) { d.ShowPrintMargins = d.ShowLayoutMargins = 0; }

// A copy of the template's settings with one placeholder image for every
// cell of its first page, arranged as images of the default size are.
DocumentPtr PlaceholderPage(const LayoutDocument& d, const std::string& placeholderPath) {
  DocumentPtr page(DocumentNew(&d, nullptr));
  if (!page) return nullptr;
  // The page, not the day it was drawn on: a preview without dates stays
  // the same file from one build to the next.
  page->Header.Enabled = page->Footer.Enabled = 0;
  HideMargins(*page);
  const size_t cells = TemplateCells(d).size();
  for (size_t i = 0; i < cells; ++i) {
    ImageObject* image = ImageObjectNew(page->DefaultImageSettings, &page->Objects);
    if (!image) return nullptr;
    image->Owner = page.get();
    if (!ReadImageHeader(*image, placeholderPath)) return nullptr;
    ApplyInputColorSettings(*image, *page);
    BitmapPtr mask;
    BitmapPtr preview = MakePreview(*image, &mask);
    if (!preview) return nullptr;
    image->Preview = std::move(preview);
    image->PreviewMask = std::move(mask);
    image->Size = d.DefaultImageSettings->Size;
  }
  page->RecordState = kRecordLive;
  ArrangeLayout(*page);
  return page;
}

}  // namespace

bool WritePlaceholderPicture(const std::string& path) {
  QImageWriter writer(QString::fromStdString(path), "jpeg");
  writer.setQuality(kPictureQuality);
  return writer.write(PlaceholderPicture());
}

LayoutPreviewRenderer StockTemplatePreviewRenderer(const std::string& placeholderPath) {
  return [placeholderPath](const LayoutDocument& document, OffscreenBitmap& preview) {
    // A template that arranges its own images shows them as they are,
    // drawn for the moment without its margin lines.
    if (!document.Objects.Empty()) {
      LayoutDocument& shown = const_cast<LayoutDocument&>(document);
      const int32_t printMargins = shown.ShowPrintMargins, layoutMargins = shown.ShowLayoutMargins;
      HideMargins(shown);
      const bool drawn = RenderPageThumbnail(shown, preview);
      shown.ShowPrintMargins = printMargins;
      shown.ShowLayoutMargins = layoutMargins;
      return drawn;
    }
    DocumentPtr page = PlaceholderPage(document, placeholderPath);
    return page && RenderPageThumbnail(*page, preview);
  };
}

}  // namespace tl
