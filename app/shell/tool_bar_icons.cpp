/*
 * Builds the toolbar's icons from small vector drawings, each a function that paints on a 16-unit
 * grid with a painter that earlier drawings may have left with another pen or brush. DrawnIcon
 * renders a list of drawings in order at each pixel size into one QIcon, so later drawings overlay
 * earlier ones, as a clock badge over a page. ToolBarIcon prefers the desktop theme's icon named
 * by ThemeName and falls back to the drawn one. A command with no theme name gets its drawing
 * only, and an id with neither gets a null icon.
 */
#include "app/shell/tool_bar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "resources/command_ids.h"

namespace tl {
namespace {

// Drawn on a 16-unit grid, at these pixel sizes.
constexpr int kIconSizes[] = {16, 24, 32, 48};
// The painter is scaled by size / kGrid, so at 24 pixels one unit is 1.5 pixels and the page
// corner (10, 1.5) lands at (15, 2.25).
constexpr double kGrid = 16.0;

// Shared colours; kInk is also the one-unit pen DrawnIcon sets before any drawing runs.
const QColor kInk(60, 64, 72);
const QColor kPaper(250, 250, 250);
const QColor kFolder(230, 178, 70);
const QColor kSky(110, 160, 215);
const QColor kHill(90, 150, 80);
const QColor kAccent(40, 120, 200);

// The half-unit coordinates put a one-unit pen's edges on whole grid lines, so at 16 pixels the
// outline fills single pixel rows. The two lines draw the folded corner cut off by the path.
void Page(QPainter& p) {
  QPainterPath page;
  page.moveTo(3, 1.5);
  page.lineTo(10, 1.5);
  page.lineTo(13, 4.5);
  page.lineTo(13, 14.5);
  page.lineTo(3, 14.5);
  page.closeSubpath();
  p.setBrush(kPaper);
  p.drawPath(page);
  p.drawLine(QPointF(10, 1.5), QPointF(10, 4.5));
  p.drawLine(QPointF(10, 4.5), QPointF(13, 4.5));
}

// The darker tab (y 3.5 to 5.5) is drawn first and the body from y 5 drawn over its lower half,
// hiding the join.
void Folder(QPainter& p) {
  p.setBrush(kFolder.darker(115));
  p.drawRect(QRectF(1.5, 3.5, 5, 2));
  p.setBrush(kFolder);
  p.drawRect(QRectF(1.5, 5, 13, 9.5));
}

// A badge centred at (11, 11) with radius 4, in the lower right, so it sits over Page for the
// recent-file icon; the hands point up and right.
void Clock(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(11, 11), 4, 4);
  p.drawLine(QPointF(11, 11), QPointF(11, 8.5));
  p.drawLine(QPointF(11, 11), QPointF(13, 11));
}

void Floppy(QPainter& p) {
  p.setBrush(kAccent);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(kPaper);
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.drawRect(QRectF(3.5, 9, 9, 5.5));
}

// Fill order matters: sky, then the hill over its lower part, then the sun, each covering what
// came before.
void Photo(QPainter& p) {
  p.setBrush(kSky);
  p.drawRect(QRectF(1.5, 2.5, 13, 10));
  QPainterPath hill;
  hill.moveTo(1.5, 12.5);
  hill.lineTo(6, 7);
  hill.lineTo(9, 10);
  hill.lineTo(11, 8);
  hill.lineTo(14.5, 12.5);
  hill.closeSubpath();
  p.setBrush(kHill);
  p.drawPath(hill);
  p.setBrush(QColor(250, 220, 90));
  p.drawEllipse(QPointF(11.5, 5), 1.3, 1.3);
}

// Three tracks at y 3.5, 8 and 12.5, with knobs moving right by 4 units each (x 3, 7, 11) so the
// sliders read as set differently.
void Sliders(QPainter& p) {
  for (int i = 0; i < 3; ++i) {
    const double y = 3.5 + i * 4.5;
    p.drawLine(QPointF(2, y), QPointF(14, y));
    p.setBrush(kAccent);
    p.drawRect(QRectF(3 + i * 4, y - 1.5, 3, 3));
  }
}

void Printer(QPainter& p) {
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(kInk.lighter(180));
  p.drawRect(QRectF(1.5, 6, 13, 6));
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 10, 7, 4.5));
  p.setBrush(QColor(90, 200, 90));
  p.drawEllipse(QPointF(12.5, 8), 0.7, 0.7);
}

// The proof: a picture seen through a loupe.
void Loupe(QPainter& p) {
  // The handle's heavier pen is set before the lens so the half-transparent lens (alpha 150) is
  // drawn over the handle's inner end and lets the Photo beneath show through.
  p.setPen(QPen(kInk, 1.6));
  p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(QPointF(7.5, 7.5), 4.5, 4.5);
}

// Crop in the frame: crop corners over the picture.
void CropCorners(QPainter& p) {
  // Leaves the pen at 1.6 units; it is the last drawing in its list, and each size gets a new
  // painter.
  p.setPen(QPen(kInk, 1.6));
  p.drawPolyline(QPolygonF({QPointF(4, 0.5), QPointF(4, 11.5), QPointF(15.5, 11.5)}));
  p.drawPolyline(QPolygonF({QPointF(0.5, 4), QPointF(11.5, 4), QPointF(11.5, 15.5)}));
}

using Drawing = void (*)(QPainter&);

// For each size, a transparent pixmap with antialiasing, the grid scale and the ink pen, then
// every drawing in list order; QIcon picks among the added pixmaps by the size asked for.
QIcon DrawnIcon(std::initializer_list<Drawing> drawings) {
  QIcon icon;
  for (int size : kIconSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    p.setPen(QPen(kInk, 1.0));
    for (Drawing draw : drawings) draw(p);
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Maps a command to its drawings; kCmdProof and kCmdCropInFrame overlay a mark on Photo, and other
// ids give an empty icon.
QIcon DrawnIcon(int id) {
  switch (id) {
    case kCmdFileNew: return DrawnIcon({Page});
    case kCmdFileOpen: return DrawnIcon({Folder});
    case kCmdRecentFirst: return DrawnIcon({Page, Clock});
    case kCmdFileSave: return DrawnIcon({Floppy});
    case kCmdGetImage: return DrawnIcon({Photo});
    case kCmdAppPreferences: return DrawnIcon({Sliders});
    case kCmdFilePrint: return DrawnIcon({Printer});
    case kCmdProof: return DrawnIcon({Photo, Loupe});
    case kCmdCropInFrame: return DrawnIcon({Photo, CropCorners});
    default: return {};
  }
}

// Names from the desktop icon naming scheme; kCmdProof has no entry and returns nullptr like
// unknown ids.
const char* ThemeName(int id) {
  switch (id) {
    case kCmdFileNew: return "document-new";
    case kCmdFileOpen: return "document-open";
    case kCmdRecentFirst: return "document-open-recent";
    case kCmdFileSave: return "document-save";
    case kCmdGetImage: return "insert-image";
    case kCmdAppPreferences: return "preferences-system";
    case kCmdFilePrint: return "document-print";
    case kCmdCropInFrame: return "transform-crop";
    default: return nullptr;
  }
}

}  // namespace

// The drawn icon is built even when the theme has the named icon, because it is the fallback
// argument.
QIcon ToolBarIcon(int commandId) {
  const char* name = ThemeName(commandId);
  // No theme names a proof: its own drawing, not its menu text, on the button.
  if (!name) return DrawnIcon(commandId);
  return QIcon::fromTheme(QLatin1String(name), DrawnIcon(commandId));
}

}  // namespace tl
