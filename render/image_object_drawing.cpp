#include "render/image_object_drawing.h"

#include <QPaintDevice>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "document/message_box.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "layout/image_geometry.h"
#include "render/bitmap_image.h"
#include "render/image_fitting.h"
#include "render/image_stamp.h"
#include "render/print_decodes.h"
#include "render/qt_colors.h"
#include "render/screen_previews.h"
#include "render/screen_proof.h"

namespace tl {
namespace {

constexpr int kNotEnoughMemoryMessage = 10413;
// How many times smaller than its pixels a picture is drawn on screen by
// bilinear sampling alone.
constexpr double kBilinearShrinkLimit = 2.0;

// The output sharpening of a picture printed at the device's resolution:
// none for a profiling target.
SharpenSettings PrintSharpening(const PictureFit& fit, const PageDrawContext& c) {
  const LayoutDocument& d = *c.document;
  if (d.TargetPrint || d.SharpenStrength == kSharpenOff) return {};
  const double ppi = c.scaleX * kLayoutUnitsPerInch;
  return PrintSharpenSettings(d.SharpenPaper, d.SharpenStrength, ppi, fit.target.width() / ppi,
                              fit.target.height() / ppi, double(d.ViewingDistance) / kLayoutUnitsPerInch);
}

// The decode a printer needs: the whole picture at the scale at which its
// shown part is printed, never above its own size (null: its own size);
// sharpened pictures are decoded at the printer's pixels, larger or not.
std::optional<LSize> PrintDecodeSize(const PictureFit& fit, QSizeF picture, bool sharpened, bool target) {
  if (target) return std::nullopt;  // a profiling chart's own pixels, unscaled
  const double scale = std::max(fit.target.width() / fit.source.width(), fit.target.height() / fit.source.height());
  if (scale >= 1.0 && !sharpened) return std::nullopt;
  return LSize{std::max(1, int32_t(std::ceil(picture.width() * scale))),
               std::max(1, int32_t(std::ceil(picture.height() * scale)))};
}

// The pixels to draw and the mask beside them, owned here when decoded for
// this draw, borrowed from the image when they are its preview, shared
// with the proof's store when they are its proofed copy.
struct Pixels {
  BitmapPtr decoded;
  BitmapPtr decodedMask;
  std::shared_ptr<const OffscreenBitmap> proofed;
  CachedPreview zoomed;  // held for the draw: the cache keeps what is in use
  const OffscreenBitmap* bitmap = nullptr;
  const OffscreenBitmap* mask = nullptr;
};

// The device pixels the whole picture is drawn at on the view.
QSizeF DrawnPictureSize(const QPainter& p, const PictureFit& fit, QSizeF picture) {
  const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const double scale = std::max(fit.target.width() / fit.source.width(), fit.target.height() / fit.source.height());
  return picture * scale * ratio;
}

bool PreviewPixels(ImageObject& image, const PageDrawContext& c, QSizeF drawn, Pixels& out) {
  if (!image.Preview) {
    // A preview found missing is made again, as when the image came in.
    BitmapPtr mask;
    BitmapPtr preview = MakePreview(image, &mask);
    if (!preview) return false;
    image.Preview = std::move(preview);
    image.PreviewMask = std::move(mask);
  }
  out.bitmap = image.Preview.get();
  out.mask = image.PreviewMask.get();
  // Zoomed in, the view draws a larger preview once the cache has it (a
  // colour-matched one matched alike).
  if (c.device == DrawDevice::Screen) out.zoomed = ScreenPreviews::Shared().For(image, drawn);
  if (out.zoomed) {
    out.bitmap = out.zoomed.Preview.get();
    out.mask = out.zoomed.Mask.get();
  }
  // Under a proof the proofed copy of what would be drawn is drawn; until
  // its transform is there, the preview itself.
  if (c.proof) out.proofed = ProofStore::Shared().Proofed(image, *c.proof, out.zoomed.Preview);
  if (out.proofed) out.bitmap = out.proofed.get();
  return true;
}

bool PrintPixels(ImageObject& image, const PictureFit& fit, QSizeF picture, PageDrawContext& c, Pixels& out) {
  const SharpenSettings sharpen = PrintSharpening(fit, c);
  const std::optional<LSize> size = PrintDecodeSize(fit, picture, sharpen.On(), c.document->TargetPrint);
  PrintDecode decode;
  if (c.printDecodes) {
    decode = c.printDecodes->Take(image, size, sharpen);
  } else {
    decode.Pixels = DecodeImagePixels(image, kMatchOutput, size ? &*size : nullptr, &decode.Mask,
                                      c.services.Matcher, decode.Message, sharpen);
  }
  if (!decode.Pixels) {
    ShowMessage(decode.Message ? decode.Message : kNotEnoughMemoryMessage, MessageIcon::Stop);
    return false;
  }
  out.decoded = std::move(decode.Pixels);
  out.decodedMask = std::move(decode.Mask);
  out.bitmap = out.decoded.get();
  out.mask = out.decodedMask.get();
  return true;
}

// The part `source` of a zoom's larger preview averaged down to the device
// pixels of `target` when it shrinks more than kBilinearShrinkLimit times:
// smooth drawing samples bilinearly, and a JPEG scale well above the drawn
// size shrunk that far turns fine detail into moiré. Null when the picture
// is drawn as it is.
QImage ShrunkForScreen(const QPainter& p, const QImage& image, const QRectF& source, const QRect& target) {
  if (target.isEmpty() || (source.width() <= kBilinearShrinkLimit * target.width() &&
                           source.height() <= kBilinearShrinkLimit * target.height()))
    return {};
  const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize device(std::max(1, int(std::lround(target.width() * ratio))),
                     std::max(1, int(std::lround(target.height() * ratio))));
  return image.copy(source.toAlignedRect()).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawPicture(QPainter& p, const Pixels& px, const PictureFit& fit, QSizeF picture, bool printer, bool target) {
  const QImage image = DrawableImage(*px.bitmap, px.mask);
  if (image.isNull()) return;
  // The bitmap need not have the picture's size (previews are made for the
  // frame), nor even its proportions.
  const double sx = px.bitmap->Width / picture.width(), sy = px.bitmap->Height / picture.height();
  const QRectF source(fit.source.left() * sx, fit.source.top() * sy, fit.source.width() * sx,
                      fit.source.height() * sy);
  // Smooth on paper; on screen only where the picture shrinks, so that
  // enlarged previews stay crisp and fast.
  // A profiling target is scaled only by the nearest pixel.
  const bool smooth = !target && (printer || fit.target.width() < source.width() || fit.target.height() < source.height());
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  // A target's pixels are written to the PDF without lossy compression.
  p.setRenderHint(QPainter::LosslessImageRendering, target);
  if (const QImage shrunk = px.zoomed ? ShrunkForScreen(p, image, source, fit.target) : QImage(); !shrunk.isNull())
    p.drawImage(QRectF(fit.target), shrunk, QRectF(shrunk.rect()));
  else
    p.drawImage(QRectF(fit.target), image, source);
  p.restore();
}

void DrawFrameRing(QPainter& p, const ImageObject& image, const QRect& object, const QRect& inner) {
  if (!image.FrameColorValid || image.FrameSetting == 0) return;
  const QRegion ring = QRegion(object).xored(QRegion(inner));
  for (const QRect& r : ring) p.fillRect(r, ToQColor(image.FrameColor));
}

void DrawCropFrame(QPainter& p, const ImageObject& image, const PictureFit& fit, QSizeF picture) {
  const QRectF crop = MapPictureRect(fit, ShownCropRect(image, picture));
  const QRect r = crop.toRect() & fit.inner;
  if (r.width() <= 0 || r.height() <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ToQColor(image.CropFrameColor), 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.restore();
}

}  // namespace

QRect FrameInnerRect(const ImageObject& image, const PageDrawContext& c) {
  const int64_t x = image.Origin.x, y = image.Origin.y;
  const QPoint topLeft(c.MapX(x + image.FrameRect.left), c.MapY(y + image.FrameRect.top));
  const QPoint bottomRight(c.MapX(x + image.Size.cx - image.FrameRect.right) - 1,
                           c.MapY(y + image.Size.cy - image.FrameRect.bottom) - 1);
  return QRect(topLeft, bottomRight);
}

bool PrintDecodeRequest(const ImageObject& image, const QRect& object, const PageDrawContext& c,
                        std::optional<LSize>& size, SharpenSettings& sharpen) {
  const QSizeF picture = ShownPictureSize(image, nullptr);
  const PictureFit fit = FitPicture(image, FrameInnerRect(image, c) & object, picture);
  if (fit.target.isEmpty()) return false;
  sharpen = PrintSharpening(fit, c);
  size = PrintDecodeSize(fit, picture, sharpen.On(), c.document->TargetPrint);
  return true;
}

void DrawImageObject(QPainter& p, ImageObject& image, const QRect& object, PageDrawContext& c) {
  const QRect inner = FrameInnerRect(image, c) & object;
  const QSizeF picture = ShownPictureSize(image, image.Preview.get());
  const PictureFit fit = FitPicture(image, inner, picture);
  if (!fit.target.isEmpty()) {
    Pixels px;
    const bool have = c.OnPrinter() ? PrintPixels(image, fit, picture, c, px)
                                    : PreviewPixels(image, c, DrawnPictureSize(p, fit, picture), px);
    if (have) DrawPicture(p, px, fit, picture, c.OnPrinter(), c.OnPrinter() && c.document->TargetPrint);
  }
  DrawFrameRing(p, image, object, inner);
  if (c.document->ImageStampInUse && !fit.target.isEmpty()) DrawImageStamp(p, image, fit.target, c);
  if (image.CropMode == kCropDrawFrame && !fit.target.isEmpty()) DrawCropFrame(p, image, fit, picture);
}

}  // namespace tl
