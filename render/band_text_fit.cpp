/*
 * Works out how a label or caption wraps in its image's frame band and how much of it the band
 * shows. FitBandText lays the text out with Qt on a fixed measuring image at four pixels per
 * layout unit, wrapping it to the band's length, then counts how many line spacings fit in the
 * band's depth. FitCaptionBand uses the depth that fit reports to deepen the caption's band.
 * PrintedLabelSample turns the fit into the Labels dialog's preview, adding a note when lines are
 * cut. FitCaptionBands applies the caption fitting either to the selected images or to the default
 * settings.
 */
#include "render/band_text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "document/layout_document.h"
#include "layout/image_geometry.h"
#include "render/label_drawing.h"
#include "render/text_fonts.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// Measured at four device pixels per layout unit: fine enough for the
// small label fonts, where hinting at one pixel per unit would round.
constexpr double kPixelsPerUnit = 4.0;
constexpr double kInchesPerMetre = 39.37007874;
constexpr int kUnitsPerInch = 360;
constexpr double kSpareLine = 0.25;
constexpr int kLinesCutNote = 10471;  // "%s more line(s) do not fit the label band ..."

// A single 1x1 image, built on the first call through a function-local static, whose resolution is
// 360 x 4 = 1440 pixels per inch; 1440 x 39.37 rounds to 56693 dots per metre.
const QImage& MeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(kUnitsPerInch * kPixelsPerUnit * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

// Top and bottom bands run along the image's width, and left and right bands run along its height.
bool AlongWidth(int16_t side) { return side == kLocationTop || side == kLocationBottom; }

// A band's depth is the frame inset on that side; any value other than top, bottom or left is
// taken as right.
int32_t BandOf(const LRect& frame, int16_t side) {
  switch (side) {
    case kLocationTop: return frame.top;
    case kLocationBottom: return frame.bottom;
    case kLocationLeft: return frame.left;
    default: return frame.right;
  }
}

// Same mapping as the overload above, but it returns a reference so that FitCaptionBand can assign
// that side's inset.
int32_t& BandOf(LRect& frame, int16_t side) {
  switch (side) {
    case kLocationTop: return frame.top;
    case kLocationBottom: return frame.bottom;
    case kLocationLeft: return frame.left;
    default: return frame.right;
  }
}

}  // namespace

// Only trailing spaces are dropped. CRLF is replaced before lone CR and LF, so one Windows break
// becomes one separator rather than two.
QString TextWithLineBreaks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  s.replace(QChar('\r'), QChar::LineSeparator);
  s.replace(QChar('\n'), QChar::LineSeparator);
  return s;
}

TextOnBand LabelBandText(const ImageObject& m) {
  return {m.LabelText, m.LabelLocation, m.LabelFontName.view(), m.LabelFontSize};
}

TextOnBand CaptionBandText(const ImageObject& m) {
  return {m.CaptionString, m.CaptionLocation, m.CaptionFontName.view(), m.CaptionFontSize};
}

BandTextFit FitBandText(const ImageObject& image, const TextOnBand& t) {
  BandTextFit fit;
  // Empty text or a non-positive size gives an empty fit: no lines, Shown 0 and BandNeeded 0, so
  // Cut() is false.
  if (t.Text.empty() || t.Size <= 0) return fit;
  const int16_t side = ShownTextSide(image, t.Location);
  const LRect& f = image.FrameRect;
  // The band's length is the image size less the two insets across it; for a bottom band that is
  // the width minus the left and right insets.
  const int32_t length = AlongWidth(side) ? image.Size.cx - f.left - f.right : image.Size.cy - f.top - f.bottom;
  if (length <= 0) return fit;

  const QImage& device = MeasuringDevice();
  // The font's pixel size is the layout size times four, matching the device's resolution, so line
  // spacing comes back in device pixels.
  const QFont font = PageFont(t.Font, 0, t.Size * kPixelsPerUnit, device);
  const double lineSpacing = QFontMetricsF(font, &device).lineSpacing();
  if (lineSpacing <= 0) return fit;
  const QString text = TextWithLineBreaks(t.Text);
  QTextLayout layout(text, font, &device);
  QTextOption option;
  // Words wrap at spaces where they can, and a word longer than the band breaks anywhere, so every
  // line fits the band's length.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(length * kPixelsPerUnit);
    // Each line is trimmed, so the spaces at which it wrapped do not appear in Lines.
    fit.Lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed().toStdString());
  }
  layout.endLayout();
  const double band = BandOf(f, side) * kPixelsPerUnit;
  // The band's depth divided by the line spacing, rounded down, gives the lines shown; the 1e-9
  // stops a band exactly n lines deep from flooring to n-1. A 30-unit band is 120 pixels, so with
  // 40-pixel spacing it shows 3 lines.
  fit.Shown = std::min(int(fit.Lines.size()), int(std::floor(band / lineSpacing + 1e-9)));
  // A quarter line more: the screen's hinting at other zooms may space the
  // lines a little wider than the printer does.
  fit.BandNeeded = int32_t(std::ceil((double(fit.Lines.size()) + kSpareLine) * lineSpacing / kPixelsPerUnit));
  return fit;
}

bool FitCaptionBand(ImageObject& image) {
  const BandTextFit fit = FitBandText(image, CaptionBandText(image));
  // A caption that already fits leaves the frame untouched.
  if (!fit.Cut()) return false;
  const int16_t side = ShownTextSide(image, image.CaptionLocation);
  LRect frame = image.FrameRect;
  // The band only grows; a band that is already deep enough keeps its depth.
  BandOf(frame, side) = std::max(BandOf(frame, side), fit.BandNeeded);
  // The picture keeps at least a sliver of the box.
  if (int64_t(frame.left) + frame.right >= image.Size.cx || int64_t(frame.top) + frame.bottom >= image.Size.cy)
    return false;
  // The frame setting, the rectangle and the redraw flag change only after the size check passes,
  // so a rejected fit leaves the image as it was.
  image.FrameSetting = kFrameCustom;
  image.FrameRect = frame;
  image.NeedsRedraw = 1;
  return true;
}

std::string PrintedLabelSample(const ImageObject& image, std::string_view text, int16_t location,
                               std::string_view font, int16_t size) {
  // A non-positive size from the dialog falls back to the image's stored label font size.
  const BandTextFit fit = FitBandText(image, {text, location, font, size > 0 ? size : image.LabelFontSize});
  std::string sample;
  // The shown lines are joined with newlines; the note counts the hidden ones, so 5 lines with 3
  // shown gives 2.
  for (int i = 0; i < fit.Shown; ++i) sample += (i ? "\n" : "") + fit.Lines[size_t(i)];
  if (fit.Cut()) {
    if (!sample.empty()) sample += "\n\n";
    sample += StringWith(kLinesCutNote, {std::to_string(fit.Lines.size() - size_t(fit.Shown))});
  }
  return sample;
}

// With `defaults`, only the document's default image settings are fitted, if there are any;
// otherwise each selected image is fitted.
void FitCaptionBands(LayoutDocument& d, bool defaults) {
  if (defaults) {
    if (d.DefaultImageSettings) FitCaptionBand(*d.DefaultImageSettings);
    return;
  }
  for (LayoutObject* o : d.Objects)
    if (ImageObject* image = AsImage(o); image && image->Selected) FitCaptionBand(*image);
}

}  // namespace tl
