/*
 * Shows one layout document's page in a scroll area and turns mouse, wheel and keys into
 * selection, drags, crops, nudges and zoom. Zoom, scroll, DPI and the preferences are gathered
 * into a ScreenView by ScreenState; the ViewGeometry, hit tests, scroll ranges and painting all
 * derive from it. Painting goes through picture_, a cached page image refreshed on each paint and
 * frozen during a drag, with DrawScreenPage as fallback. Every drag, object or crop, holds a
 * BusyScope from its start, and EndDrag is the one place that clears the drag, its picture and
 * that scope. Right button, Escape and focus loss end a drag without finishing it.
 */
#include "app/view/gp_view.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QRubberBand>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/main_frame.h"
#include "app/view/crop_commands.h"
#include "document/keyboard_move.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "render/header_footer.h"
#include "render/screen_previews.h"
#include "render/selection_marks.h"
#include "render/view_hit_test.h"
#include "render/view_rulers.h"
#include "render/view_selection.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

// The room the page needs around it in the window: the insets on both
// sides and the shadow.
constexpr int kPageRoom = 2 * kPaperInset + kShadowOffset;

// Returns -1 for any key that is not an arrow, which Nudge treats as not handled.
int ArrowDirection(int key) {
  switch (key) {
    case Qt::Key_Left: return kNudgeLeft;
    case Qt::Key_Up: return kNudgeUp;
    case Qt::Key_Right: return kNudgeRight;
    case Qt::Key_Down: return kNudgeDown;
    default: return -1;
  }
}

}  // namespace

// The viewport is opaque because paintEvent fills every clip itself. Mouse tracking delivers moves
// with no button down, for cursors and ruler marks. The view becomes the layout's View.
CGPView::CGPView(CGPDoc& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  if (LayoutDocument* d = Layout()) d->View = this;
  RegisterCropCommands(CTessalineApp::Instance());
}

CGPView::~CGPView() {
  // Clears the link only if it still points here, so a newer view of the same layout keeps its
  // own.
  if (LayoutDocument* d = Layout(); d && d->View == this) d->View = nullptr;
}

LayoutDocument* CGPView::Layout() const { return document_.Layout(); }

bool CGPView::Busy() const { return CTessalineApp::Instance().DocumentBusy(); }

DragServices CGPView::Services() const {
  DocumentServices& services = document_.Services();
  return {services, services.Import()};
}

// A fresh snapshot per call; the proof comes from the application with the warning threshold and
// colours overwritten from the preferences.
ScreenView CGPView::ScreenState() const {
  ScreenView v;
  v.ZoomNumerator = status_.ZoomNumerator;
  v.ZoomDenominator = status_.ZoomDenominator;
  v.CurrentPage = status_.CurrentPage;
  v.ClientSize = viewport()->size();
  v.Scroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  v.DpiX = logicalDpiX();
  v.DpiY = logicalDpiY();
  const PreferenceRecord& p = CTessalineApp::Instance().Preferences();
  v.ShowRulers = p.rulerShow != 0;
  v.ShowGrid = p.gridShow != 0;
  v.GridPitch = p.grid;
  v.UntitledNumber = document_.UntitledNumber();
  // The View menu's proof with the warnings the preferences choose.
  v.Proof = CTessalineApp::Instance().Proof();
  v.Proof.Threshold = p.gamutThreshold;
  v.Proof.WarningColor = p.gamutWarningColor;
  v.Proof.MonitorWarningColor = p.monitorWarningColor;
  return v;
}

// Needs a layout: callers check Layout() first.
ViewGeometry CGPView::Geometry() const { return ViewGeometry(*Layout(), ScreenState()); }

ZoomLimits CGPView::Limits() const {
  ZoomLimits limits;
  if (const LayoutDocument* d = Layout()) {
    limits.PageWidth = d->PageWidth;
    limits.PageHeight = d->PageHeight;
  }
  limits.ScrollBarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return limits;
}

// The page step is a whole client side and the line step a twentieth of it, at least 1: a
// 700-pixel width steps 35, a 10-pixel width steps 1.
void CGPView::UpdateScrollBars() {
  const LayoutDocument* d = Layout();
  if (!d) return;
  const QSize client = viewport()->size();
  const QSize range = ScrollRange(*d, ScreenState());
  horizontalScrollBar()->setRange(0, range.width());
  horizontalScrollBar()->setPageStep(client.width());
  horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 20));
  verticalScrollBar()->setRange(0, range.height());
  verticalScrollBar()->setPageStep(client.height());
  verticalScrollBar()->setSingleStep(std::max(1, client.height() / 20));
}

// Zoom

void CGPView::SetZoom(int32_t numerator, int32_t denominator) {
  // The ranges are reset before the scroll values, so the scaled position is clamped against the
  // new zoom's range, not the old one.
  if (numerator <= 0 || denominator <= 0) return;
  const ZoomRatio from = Zoom(), to = Reduced({numerator, denominator});
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  previousZoom_ = from;
  status_.ZoomNumerator = to.Numerator;
  status_.ZoomDenominator = to.Denominator;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(ScaledScroll(scroll.x(), from, to));
  verticalScrollBar()->setValue(ScaledScroll(scroll.y(), from, to));
  viewport()->update();
  emit ZoomChanged();
}

// Measures the page at 1:1 and takes the ladder zoom that fits the largest viewport less the page
// room. Unlike FitOnScreen it does not close the undo series.
void CGPView::ZoomToFitPage() {
  const LayoutDocument* d = Layout();
  if (!d) return;
  ScreenView unzoomed = ScreenState();
  unzoomed.ZoomNumerator = unzoomed.ZoomDenominator = 1;
  const QSize page = PagePixels(*d, unzoomed);
  const QSize room = maximumViewportSize() - QSize(kPageRoom, kPageRoom);
  const ZoomRatio z = FittingLadderZoom(page.width(), page.height(), room.width(), room.height());
  SetZoom(z.Numerator, z.Denominator);
}

bool CGPView::ChangeZoom(ZoomRatio zoom) {
  if (!Layout() || !ZoomAllowed(Limits(), zoom)) return false;
  // Equal after reduction counts as done without change, e.g. 2/4 while at 1/2.
  if (Reduced(zoom) == Reduced(Zoom())) return true;
  SetZoom(zoom.Numerator, zoom.Denominator);
  UndoCloseSeries(*Layout());
  return true;
}

bool CGPView::CanZoomIn() const {
  ZoomRatio next;
  // tl:: names the free function that computes the next step, not this class's ZoomIn.
  return Layout() && tl::ZoomIn(Limits(), Zoom(), next);
}

bool CGPView::CanZoomOut() const {
  ZoomRatio next;
  return Layout() && tl::ZoomOut(Limits(), Zoom(), next);
}

bool CGPView::ZoomIn() {
  ZoomRatio next;
  return Layout() && tl::ZoomIn(Limits(), Zoom(), next) && ChangeZoom(next);
}

bool CGPView::ZoomOut() {
  ZoomRatio next;
  return Layout() && tl::ZoomOut(Limits(), Zoom(), next) && ChangeZoom(next);
}

bool CGPView::FitOnScreen() {
  const LayoutDocument* d = Layout();
  if (!d) return false;
  ScreenView unzoomed = ScreenState();
  unzoomed.ZoomNumerator = unzoomed.ZoomDenominator = 1;
  const QSize page = PagePixels(*d, unzoomed);
  const int rulers = unzoomed.ShowRulers ? kRulerBand : 0;
  // Rulers take a band on both axes when shown.
  const QSize room = maximumViewportSize() - QSize(kPageRoom + rulers, kPageRoom + rulers);
  ZoomRatio fit;
  if (!FitZoom(page.width(), page.height(), room.width(), room.height(), Limits().ScrollBarHeight, fit)) return false;
  SetZoom(fit.Numerator, fit.Denominator);
  UndoCloseSeries(*d);
  return true;
}

// ViewLink

void CGPView::SetCurrentPage(int32_t page) {
  const LayoutDocument* d = Layout();
  // The last page is PageNumber - 1, or 0 with no layout or no pages: with 3 pages a request for 7
  // becomes 2 and one for -1 becomes 0.
  const int32_t last = d ? std::max<int32_t>(0, d->PageNumber - 1) : 0;
  page = std::clamp(page, 0, last);
  if (page == status_.CurrentPage) return;
  status_.CurrentPage = page;
  viewport()->update();
  emit PageChanged();
}

void CGPView::Invalidate() {
  UpdateScrollBars();
  picture_.Invalidate();
  viewport()->update();
}

void CGPView::InvalidateArea(const LRect& area) {
  if (!Layout()) return;
  const ViewGeometry g = Geometry();
  // A little more than the area: selection handles and frame pens reach
  // past the object's rectangle.
  const QRect r = g.ToDevice(area).adjusted(-kHandleReach, -kHandleReach, kHandleReach, kHandleReach);
  // Both the cache and the screen are redrawn only within the widened rectangle.
  picture_.Invalidate(r);
  viewport()->update(r);
}

void CGPView::PageCountChanged() {
  if (LayoutDocument* d = Layout()) {
    ComposeHeaderFooter(*d);
    // A shrinking document pulls the current page back to its new last one; PageChanged is emitted
    // whether or not it moved.
    if (status_.CurrentPage >= d->PageNumber) status_.CurrentPage = std::max(0, d->PageNumber - 1);
  }
  UpdateScrollBars();
  picture_.Invalidate();
  viewport()->update();
  emit PageChanged();
}

LRect CGPView::VisiblePageArea() const {
  if (!Layout()) return {};
  return Geometry().VisiblePageArea();
}

// Painting

void CGPView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  LayoutDocument* d = Layout();
  const QRect clip = event->rect();
  if (!d) {
    // With no layout the window is filled with the palette's dark colour.
    painter.fillRect(clip, palette().color(QPalette::Dark));
    return;
  }
  const ScreenView state = ScreenState();
  // The larger previews this paint asks for go first; when it draws all
  // the window shows, the earlier asks it no longer makes are dropped.
  const QRect window(QPoint(0, 0), state.ClientSize);
  ScreenPreviews& previews = ScreenPreviews::Shared();
  previews.BeginPaint(this);
  const QRegion drawn = picture_.Refresh(*d, state);
  if (!picture_.Image().isNull()) {
    // EndPaint is told whether this paint covered the whole window: with the cache, whether
    // Refresh redrew every part of it; without, whether the clip holds the window.
    previews.EndPaint((QRegion(window) - drawn).isEmpty());
    painter.drawImage(clip.topLeft(), picture_.Image(), clip);
  } else {
    painter.setClipRect(clip);
    DrawScreenPage(painter, *d, state);
    previews.EndPaint(clip.contains(window));
  }
  // Drawn last, over the page, and only while the mouse is inside the viewport.
  if (state.ShowRulers && viewport()->rect().contains(mouse_)) DrawRulerMarks(painter, state.ClientSize, mouse_);
}

void CGPView::resizeEvent(QResizeEvent* event) {
  if (Dragging(drag_)) EndDrag();
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CGPView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // A layout opens showing its whole page, once the window has its size.
  if (fitted_) return;
  fitted_ = true;
  // singleShot(0) waits for the event loop, after the show has given the viewport its size;
  // fitted_ makes the fit happen once per view.
  QTimer::singleShot(0, this, &CGPView::ZoomToFitPage);
}

// Painting reads the scroll bars' values, so a scroll repaints the viewport instead of shifting
// pixels.
void CGPView::scrollContentsBy(int, int) { viewport()->update(); }

// Mouse

void CGPView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The flag is read and cleared on every menu event, so a right press that ended a drag
  // suppresses exactly one menu.
  const bool skip = skipContextMenu_;
  skipContextMenu_ = false;
  if (skip || Busy() || Dragging(drag_)) return;
  if (CMainFrame* frame = CTessalineApp::Instance().MainFrame()) frame->ShowContextMenu(event->globalPos(), this);
}

void CGPView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // While a drag runs, the left button is ignored and only the right one acts.
  if (Dragging(drag_)) {
    // The right button ends a drag where it is.
    if (event->button() == Qt::RightButton) {
      skipContextMenu_ = true;
      LayoutDocument& d = *Layout();
      const bool moved = drag_.Moved;
      AbandonDrag(drag_, d, Services());
      EndDrag();
      // Other views repaint only if the drag changed something.
      if (moved) document_.UpdateAllViews();
    }
    return;
  }
  if (!Layout()) return;
  // BeginCrop returns true in every branch, so once CropTarget finds an image the click never
  // reaches PressLeft.
  if (event->button() == Qt::LeftButton && CropTarget(point, event->modifiers(), false) && BeginCrop(point, shift)) return;
  if (event->button() == Qt::LeftButton) PressLeft(point, shift);
  else if (event->button() == Qt::RightButton) PressRight(point, shift);
}

void CGPView::PressLeft(QPoint point, bool shift) {
  LayoutDocument& d = *Layout();
  const ViewGeometry g = Geometry();
  if (g.OnRulers(point)) return;
  if (Busy()) {
    ErrorBeep();
    return;
  }
  const ViewHit hit = HitTest(g, point);
  const bool draggable = SelectByClick(d, hit, shift);
  SelectionChanged();
  if (!hit.object) {
    // A press on empty page starts a rubber band; SelectByClick has already cleared the selection
    // unless Shift is held.
    banding_ = true;
    bandStart_ = point;
    band_->setGeometry(QRect(point, QSize()));
    band_->show();
    return;
  }
  if (!draggable || !BeginDrag(drag_, g, hit, point)) return;
  // Marks the application busy until EndDrag releases it.
  dragBusy_ = std::make_unique<BusyScope>(CTessalineApp::Instance());
  picture_.BeginDrag(d, ScreenState(), drag_);
}

void CGPView::PressRight(QPoint point, bool shift) {
  if (Busy()) return;
  const ViewGeometry g = Geometry();
  if (g.OnRulers(point)) return;
  SelectByClick(*Layout(), HitTest(g, point), shift);
  // Unlike the left button, a busy document ignores the click silently.
  document_.UpdateAllViews();
}

void CGPView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  FollowMouse(point);
  if (!Layout()) return;
  if (Dragging(drag_)) {
    StepDrag(point);
    return;
  }
  if (banding_) {
    band_->setGeometry(QRect(bandStart_, point).normalized());
    return;
  }
  const ViewGeometry g = Geometry();
  // An open hand marks an image that a drag or the wheel would crop; elsewhere the arrow over
  // rulers, or the hit object's cursor.
  if (CropTarget(point, event->modifiers()) && !g.OnRulers(point)) viewport()->setCursor(Qt::OpenHandCursor);
  else viewport()->setCursor(g.OnRulers(point) ? Qt::ArrowCursor : HitCursor(HitTest(g, point)));
}

void CGPView::StepDrag(QPoint point) {
  LayoutDocument& d = *Layout();
  const ViewGeometry g = Geometry();
  if (!DragTo(drag_, g, point, Services())) {
    // The undo snapshot failed: nothing moved, the drag is over.
    EndDrag();
    viewport()->update();
    return;
  }
  // Only the area ShowDrag returns is repainted.
  viewport()->update(picture_.ShowDrag(d, g.View(), drag_));
  const DragStatus status = DragStatusOf(drag_, d, Zoom());
  if (status.Kind) {
    status_.A = status.A;
    status_.B = status.B;
    document_.ShowStatus(status.Kind);
  }
  // A limit held the dragged edge or objects back: so is the pointer.
  if (drag_.Limited != point) QCursor::setPos(viewport()->mapToGlobal(drag_.Limited));
}

// Previews that came during the drag are applied now, after the drag's picture is gone.
void CGPView::EndDrag() {
  drag_ = {};
  picture_.EndDrag();
  dragBusy_.reset();
  if (previewsWaiting_) picture_.Invalidate();
  previewsWaiting_ = false;
  viewport()->update();
}

void CGPView::PreviewsArrived() {
  // The drag's picture of the page stays as it began.
  if (picture_.InDrag()) {
    previewsWaiting_ = true;
    return;
  }
  picture_.Invalidate();
  viewport()->update();
}

void CGPView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Layout()) return;
  const QPoint point = event->position().toPoint();
  if (Dragging(drag_)) {
    const bool moved = drag_.Moved;
    const PreferenceRecord& p = CTessalineApp::Instance().Preferences();
    // FinishDrag aligns to the grid only when grid alignment is on in the preferences.
    const SnapGrid snap{p.gridAlign != 0, p.grid};
    const ViewGeometry g = Geometry();
    FinishDrag(drag_, g, point, snap, Services());
    EndDrag();
    if (moved) document_.UpdateAllViews();
    return;
  }
  if (banding_) ReleaseBand(point, event->modifiers() & Qt::ShiftModifier);
}

void CGPView::ReleaseBand(QPoint point, bool shift) {
  banding_ = false;
  band_->hide();
  const QRect band = QRect(bandStart_, point).normalized();
  // QRect(bandStart_, point) with equal points is 1 by 1, so a press and release without moving
  // falls here.
  if (band.width() <= 1 && band.height() <= 1) return;  // a click: the selection was cleared
  SelectByBand(Geometry(), band, shift);
  SelectionChanged();
}

void CGPView::SelectionChanged() { document_.SelectionChanged(); }

void CGPView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Layout()) return;
  // The second press of a double click may find the first one's drag
  // still open; a drag that moved nothing was only a click.
  if (Dragging(drag_)) {
    if (drag_.Moved) return;
    EndDrag();
  }
  if (Busy()) return;
  // In crop mode or with Alt, a double click on an image fits its crop; elsewhere it opens an
  // editor.
  if (!FitCropAt(event->position().toPoint(), event->modifiers())) OpenEditor(event->position().toPoint());
}

void CGPView::OpenEditor(QPoint point) {
  const LayoutDocument& d = *Layout();
  const ViewHit hit = HitTest(Geometry(), point);
  // Only an object the first click left selected opens anything.
  if (!hit.object || !hit.object->Selected) return;
  CTessalineApp& app = CTessalineApp::Instance();
  const bool alone = d.SelectedImageCount + d.SelectedOtherCount == 1;
  if (IsImage(hit.object)) {
    // Images and free text open only when they are the sole selected object; free lines open
    // whatever else is selected.
    if (alone) emit app.ImagePreviewRequested(true);
  } else if (IsFreeText(hit.object)) {
    if (alone) app.Router().Execute(kCmdEditFreeText);
  } else if (IsFreeLine(hit.object)) {
    app.Router().Execute(kCmdEditFreeLine);
  }
}

// Crop in the frame

void CGPView::SetCropInFrame(bool on) {
  cropInFrame_ = on;
  // A new mode starts a new wheel run, so wheel crops are not grouped across the change.
  wheelRun_ = {};
}

ImageObject* CGPView::CropTarget(QPoint point, Qt::KeyboardModifiers modifiers, bool selectedOnly) const {
  // Needs crop mode or Alt. With selectedOnly, FrameCropTarget chooses the image; otherwise any
  // image under the point does.
  if (!Layout() || !(cropInFrame_ || (modifiers & Qt::AltModifier))) return nullptr;
  const ViewGeometry g = Geometry();
  if (g.OnRulers(point)) return nullptr;
  return selectedOnly ? FrameCropTarget(g, point) : AsImage(HitTest(g, point).object);
}

bool CGPView::BeginCrop(QPoint point, bool shift) {
  LayoutDocument& d = *Layout();
  if (Busy()) {
    ErrorBeep();
    // Returns true even when busy, so the click is used up rather than passed to PressLeft.
    return true;
  }
  const ViewGeometry g = Geometry();
  // The click selects as any click does; the picture moves when the
  // image stays selected.
  SelectByClick(d, HitTest(g, point), shift);
  SelectionChanged();
  ImageObject* image = FrameCropTarget(g, point);
  if (!image || !BeginCropDrag(drag_, *image, point)) return true;
  wheelRun_ = {};
  dragBusy_ = std::make_unique<BusyScope>(CTessalineApp::Instance());
  picture_.BeginDrag(d, ScreenState(), drag_);
  viewport()->setCursor(Qt::ClosedHandCursor);
  return true;
}

bool CGPView::WheelCropAt(QWheelEvent* event) {
  const QPoint point = event->position().toPoint();
  ImageObject* image = CropTarget(point, event->modifiers());
  if (!image) return false;
  // The wheel is still taken while busy, so it does not scroll the page.
  if (Busy()) return true;
  // With Alt held some platforms turn the wheel sideways.
  const QPoint angle = event->angleDelta();
  const int turn = angle.y() ? angle.y() : angle.x();
  // The run and the event's timestamp let WheelCrop group close turns; views refresh only on a
  // change.
  if (WheelCrop(wheelRun_, Geometry(), *image, point, turn, int64_t(event->timestamp()), document_.Services().Import()))
    document_.UpdateAllViews();
  return true;
}

bool CGPView::FitCropAt(QPoint point, Qt::KeyboardModifiers modifiers) {
  ImageObject* image = CropTarget(point, modifiers);
  if (!image) return false;
  wheelRun_ = {};
  if (FitCropInFrame(*Layout(), *image, document_.Services())) document_.UpdateAllViews();
  return true;
}

void CGPView::wheelEvent(QWheelEvent* event) {
  // Wheel turns are swallowed during a drag.
  if (Dragging(drag_)) {
    event->accept();
    return;
  }
  if (WheelCropAt(event)) {
    event->accept();
    return;
  }
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  event->accept();
  const int turn = event->angleDelta().y();
  // Only the sign counts: one zoom step per event, whatever the size of the turn.
  if (turn > 0) ZoomIn();
  else if (turn < 0) ZoomOut();
}

void CGPView::leaveEvent(QEvent* event) {
  // A point outside the viewport, so the old marks are repainted away and paintEvent draws none.
  FollowMouse(QPoint(-1, -1));
  QAbstractScrollArea::leaveEvent(event);
}

void CGPView::FollowMouse(QPoint point) {
  const QPoint before = mouse_;
  mouse_ = point;
  if (CTessalineApp::Instance().Preferences().rulerShow) RepaintRulerMarks(before, point);
}

// Repaints the one-pixel strips of the old and new positions, clipped to the ruler bands, so only
// the marks' pixels are redrawn.
void CGPView::RepaintRulerMarks(QPoint from, QPoint to) {
  const QSize client = viewport()->size();
  for (const QPoint& p : {from, to}) {
    viewport()->update(QRect(p.x(), 0, 1, kRulerBand) & TopRulerBand(client));
    viewport()->update(QRect(0, p.y(), kRulerBand, 1) & LeftRulerBand(client));
  }
}

// Keys

void CGPView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (Dragging(drag_)) {
    // During a drag Escape cancels it, and every key is accepted so none reaches the scroll area.
    if (key == Qt::Key_Escape) {
      const bool moved = drag_.Moved;
      CancelDrag(drag_, *Layout(), Services());
      EndDrag();
      if (moved) document_.UpdateAllViews();
    }
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit CTessalineApp::Instance().ImagePreviewRequested(false);
    event->accept();
    return;
  }
  // Arrows with any modifier go to the scroll area.
  if (event->modifiers() == Qt::NoModifier && Nudge(key)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool CGPView::Nudge(int key) {
  const int direction = ArrowDirection(key);
  LayoutDocument* d = Layout();
  // Returning false lets the scroll area scroll; once allowed, the key counts as handled even if
  // nothing moved.
  if (direction < 0 || !d || Busy() || !NudgeAllowed(*d)) return false;
  if (NudgeSelection(*d, int16_t(direction), document_.Services())) document_.UpdateAllViews();
  return true;
}

void CGPView::focusOutEvent(QFocusEvent* event) {
  // The button may come up where the view cannot see it: the drag ends as
  // if it had.
  if (Dragging(drag_) && Layout()) {
    // Abandons, not finishes, so the drag's release-time step is skipped.
    const bool moved = drag_.Moved;
    AbandonDrag(drag_, *Layout(), Services());
    EndDrag();
    if (moved) document_.UpdateAllViews();
  }
  QAbstractScrollArea::focusOutEvent(event);
}

}  // namespace tl
