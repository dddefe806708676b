/*
 * Provides the window of one layout inside the main frame: a splitter holds the side panel and the
 * layout view, with a status line below. Closing the window is handed to the document manager.
 * Files dropped on it go to the main frame together with the page point under the cursor, when
 * there is one.
 */
#include "app/shell/child_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/panels/main_form_view.h"
#include "app/shell/application.h"
#include "app/shell/dropped_files.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"

namespace tl {
namespace {

constexpr int kStatusMinimumWidth = 170;
const QColor kAlertColor(224, 128, 128);

}  // namespace

CChildFrame::CChildFrame(CGPDoc& document, QWidget* parent) : QMdiSubWindow(parent), document_(document) {
  // No system menu and no caption buttons: the layout window lives as long
  // as its layout.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Qt must not delete the window when it closes; it goes with its document.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAcceptDrops(true);

  QWidget* body = new QWidget(this);
  splitter_ = new QSplitter(Qt::Horizontal, body);
  panel_ = new CMainFormView(document, splitter_);
  view_ = new CGPView(document, splitter_);
  splitter_->addWidget(panel_);
  splitter_->addWidget(view_);
  // The panel keeps its width when the window is resized, and the view takes all the growth.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(true);
  panelWidth_ = CMainFormView::InitialWidth(this);
  // The 1000 only sets a ratio; the splitter gives the view whatever is left beside the panel.
  splitter_->setSizes({panelWidth_, 1000});

  status_ = new QStatusBar(body);
  status_->setSizeGripEnabled(false);
  // Without background filling, the alert colour set in the palette would not be painted.
  status_->setAutoFillBackground(true);
  statusText_ = new QLabel(status_);
  statusText_->setMinimumWidth(kStatusMinimumWidth);
  status_->addWidget(statusText_, 1);

  QVBoxLayout* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter_, 1);
  layout->addWidget(status_);
  setWidget(body);
  view_->setFocus();
  UpdateTitle();
}

void CChildFrame::ShowSidePanel(bool shown) {
  const QList<int> sizes = splitter_->sizes();
  // The width is stored only while the panel is visible, so hiding twice keeps the last real
  // width. Example: {220, 780} hidden gives {0, 1000}, and shown again gives {220, 780}. When the
  // stored width exceeds the total, the view gets 0.
  if (!shown && sizes.value(0) > 0) panelWidth_ = sizes.value(0);
  const int total = sizes.value(0) + sizes.value(1);
  splitter_->setSizes({shown ? panelWidth_ : 0, shown ? std::max(0, total - panelWidth_) : total});
}

void CChildFrame::UpdateTitle() { setWindowTitle(QString::fromStdString(document_.Title())); }

void CChildFrame::SetStatusText(std::string_view text, bool alert) {
  statusText_->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
  alert_ = alert;
  QPalette palette = status_->palette();
  // Without an alert, the bar takes the window's own background colour again.
  palette.setColor(QPalette::Window, alert ? kAlertColor : this->palette().color(QPalette::Window));
  status_->setPalette(palette);
}

QString CChildFrame::StatusText() const { return statusText_->text(); }

void CChildFrame::closeEvent(QCloseEvent* event) {
  // The window goes with its layout: closing it is the Close command.
  event->ignore();
  // Ignoring the event keeps Qt from hiding the window; CloseDocument decides whether the layout
  // and its window go.
  CTessalineApp::Instance().Documents().CloseDocument(&document_);
}

void CChildFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Drags that carry no file DroppedFiles recognizes are refused.
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CChildFrame::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  if (CMainFrame* frame = CTessalineApp::Instance().MainFrame())
    frame->DropOnLayoutWindow(*this, files, DropPoint(*event));
}

std::optional<LPoint> CChildFrame::DropPoint(const QDropEvent& event) const {
  // Only a drop on the page itself aims at a frame.
  const QPoint onPage = view_->viewport()->mapFrom(this, event.position().toPoint());
  // The drop position is in this window's coordinates and is mapped into the view's viewport. A
  // drop on the panel or the status bar falls outside it and gives no point, as does any drop
  // while the document has no layout.
  if (!document_.Layout() || !view_->viewport()->rect().contains(onPage)) return std::nullopt;
  return view_->Geometry().ToLayout(onPage);
}

}  // namespace tl
