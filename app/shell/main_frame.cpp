/*
 * The program's main window. It hosts the layout windows in an MDI area, builds the menus, tool
 * bar, navigator bar and status bar through CommandActions, restores and saves its placement in
 * the settings, and handles drops, context menus and keys. It tells the router to try the active
 * child's document handlers first, and UpdateCommands refreshes the title, actions, recent files
 * and navigator after a change. Documents report their status through ShowStatus, which writes
 * into the child's own status line or into the main pane. A stop flag is set by the Stop button or
 * by Ctrl with the period key, and long loops such as DropLayoutFiles poll it.
 */
#include "app/shell/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <filesystem>

#include "app/dialogs/template_dialogs.h"
#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/panels/main_form_view.h"
#include "app/shell/application.h"
#include "app/shell/dropped_files.h"
#include "app/shell/child_frame.h"
#include "app/shell/command_actions.h"
#include "app/shell/lock_keys.h"
#include "app/shell/recent_files.h"
#include "app/shell/window_placement.h"
#include "app/view/gp_view.h"
#include "app/view/navigator_bar.h"
#include "color/monitor_profile.h"
#include "document/layout_document.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "render/context_menu_choice.h"
#include "render/status_text.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kTitleString = 128;
constexpr int kReadyString = 57345;
constexpr int kStartHintString = 57350;  // "Choose a template, then Get Image (Ctrl+E) or ..."
constexpr int kEmptyPaneString = 59142;
constexpr int kQuickPrintEnabledString = 10147;
constexpr int kQuickPrintExecutingString = 10149;
constexpr int kStopString = 10474;  // "Stop"

enum QuickPrintPaneKind : int { kPaneClear = 9, kPaneEnabled = 10, kPaneExecuting = 11, kPaneEnabledAgain = 12 };

constexpr int kQuickPrintPaneWidth = 100;
constexpr int kQuickPrintPanePadding = 8;
constexpr int kProgressBarWidth = 200;
constexpr int kFirstRunShare = 85;  // percent of the screen

// Window settings.
constexpr const char* kWindowPosKey = "Settings/WindowPos";
// The window rectangle is also kept as four separate values; right and bottom lie one past the
// last pixel.
constexpr const char* kWindowKeys[] = {"Window/left", "Window/top", "Window/right", "Window/bottom"};
constexpr const char* kShowKey = "Window/show";
constexpr const char* kBarStateKey = "General/BarState";
constexpr int kBarStateVersion = 1;

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Ctrl with "." or with the numeric keypad's decimal point.
bool IsStopKey(const QKeyEvent& key) {
  if (!(key.modifiers() & Qt::ControlModifier)) return false;
  // The keypad's decimal key counts as well on layouts where it types a comma.
  const bool keypad = key.modifiers() & Qt::KeypadModifier;
  return key.key() == Qt::Key_Period || (keypad && key.key() == Qt::Key_Comma);
}

// A stored rectangle is used only where a screen still shows it.
bool OnSomeScreen(const QRect& rect) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(rect)) return true;
  return false;
}

// Only maximized or normal is stored; a minimized window is stored as normal.
int ShowValue(const QWidget& window) {
  if (window.isMaximized()) return kShowMaximized;
  return kShowNormal;
}

bool LayoutHasImages(const LayoutDocument& layout) {
  for (const LayoutObject* object : layout.Objects)
    if (IsImage(object)) return true;
  return false;
}

}  // namespace

CMainFrame::CMainFrame(CTessalineApp& app) : app_(app) {
  setWindowTitle(ToQString(StringText(kTitleString)));
  setObjectName(QStringLiteral("MainFrame"));
  mdi_ = new QMdiArea(this);
  mdi_->setViewMode(QMdiArea::SubWindowView);
  mdi_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(mdi_);
  setAcceptDrops(true);
  actions_ = std::make_unique<CommandActions>(app.Router(), this);
  connect(actions_.get(), &CommandActions::Executed, this, [this] { UpdateCommands(); });
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActiveChildChanged(); });
  // The callback captures `this`; the destructor clears it, so the router never calls into a
  // destroyed frame.
  app.Router().SetActiveDocument([this]() -> const CommandHandlerMap* {
    CChildFrame* child = ActiveChild();
    return child ? &child->Document().Handlers() : nullptr;
  });
  // The filter on qApp sees the key events of every widget, for the stop key and the lock-key
  // panes.
  qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
  qApp->removeEventFilter(this);
  app_.Router().SetActiveDocument({});
}

bool CMainFrame::Create() {
  ApplyPlacement();
  CreateBars();
  CreateStatusBar();
  FindMonitorProfile();
  actions_->SetRecentFiles(app_.RecentFiles().Paths());
  RegisterCommands();
  // Runs last, after RegisterCommands, so the first refresh finds the frame's handlers.
  UpdateCommands();
  return true;
}

void CMainFrame::RegisterCommands() {
  CommandHandlerMap& commands = app_.Router().FrameHandlers();
  // F6 and Shift+F6 move the focus between the side panel and the page.
  const auto switchPane = [this] {
    CChildFrame* child = ActiveChild();
    if (!child) return;
    QWidget* panel = child->SidePanel();
    // Focus goes to the page when it is already in the side panel or the panel is collapsed to
    // zero width, and to the panel otherwise, so F6 and Shift+F6 both toggle it.
    if (panel->isAncestorOf(QApplication::focusWidget()) || panel->width() == 0) child->View()->setFocus();
    else panel->setFocus();
  };
  const auto hasChild = [this] { return ActiveChild() != nullptr; };
  commands.Add(kCmdOrganizeTemplate, [this] { OrganizeTemplates(this); });
  commands.Add(kCmdNextPane, switchPane, hasChild);
  commands.Add(kCmdPreviousPane, switchPane, hasChild);
  RegisterObjectCommands();
  RegisterProofCommands();
  RegisterPreferencesCommand();
}

void CMainFrame::CreateBars() {
  actions_->BuildMenuBar(menuBar());
  // Installed on the frame with application-wide shortcuts, so the keys work inside the layout
  // windows too.
  actions_->InstallAccelerators(this);

  toolBar_ = addToolBar(QStringLiteral("Standard"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  toolBar_->setIconSize(QSize(16, 16));
  actions_->BuildToolBar(toolBar_);

  // The navigator bar docks on the tool bar's row, to its right.
  navigatorBar_ = addToolBar(QStringLiteral("Navigator"));
  navigatorBar_->setObjectName(QStringLiteral("NavigatorBar"));
  navigatorBar_->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  navigator_ = new CGPDialogBar(*actions_, navigatorBar_);
  navigatorBar_->addWidget(navigator_);
  connect(navigator_, &CGPDialogBar::PageChosen, this, [this](int page) {
    if (CChildFrame* child = ActiveChild()) {
      // The current undo series is closed before the page changes; the summary status then reports
      // the new page.
      if (const LayoutDocument* d = child->Document().Layout()) UndoCloseSeries(*d);
      child->View()->SetCurrentPage(page);
      child->Document().ShowStatus(kStatusSummary);
    }
  });
  connect(navigator_, &CGPDialogBar::ZoomChosen, this, [this](int numerator, int denominator) {
    CChildFrame* child = ActiveChild();
    if (!child) return;
    CGPView* view = child->View();
    view->ChangeZoom({numerator, denominator});
    // The navigator shows the zoom the view actually took, which it reads back from the view.
    navigator_->SetZoom(view->Status().ZoomNumerator, view->Status().ZoomDenominator);
    UpdateCommands();
  });
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  messagePane_ = new QLabel(ToQString(StringText(kReadyString)), bar);
  bar->addWidget(messagePane_, 1);
  quickPrintPane_ = new QLabel(bar);
  quickPrintPane_->setFrameShape(QFrame::StyledPanel);
  // At least 100 pixels, and room for the longer of its two texts in the
  // font in use.
  const QFontMetrics metrics(quickPrintPane_->font());
  int textWidth = 0;
  for (int id : {kQuickPrintEnabledString, kQuickPrintExecutingString})
    textWidth = std::max(textWidth, metrics.horizontalAdvance(ToQString(StringText(id))));
  // For example, a frame width of 1 and a margin of 0 give 2 + 0 + 8 = 10, so with a 95-pixel text
  // the pane is max(100, 105) = 105 pixels wide.
  const int frame = 2 * quickPrintPane_->frameWidth() + 2 * quickPrintPane_->margin() + kQuickPrintPanePadding;
  quickPrintPane_->setFixedWidth(std::max(kQuickPrintPaneWidth, textWidth + frame));
  capsPane_ = new QLabel(QStringLiteral("CAP"), bar);
  numPane_ = new QLabel(QStringLiteral("NUM"), bar);
  for (QLabel* pane : {capsPane_, numPane_}) {
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setAlignment(Qt::AlignCenter);
    // Both lock panes are at least as wide as "CAPS", so they match in width.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("CAPS")));
  }
  progress_ = new QProgressBar(bar);
  progress_->setObjectName(QStringLiteral("progressBar"));
  progress_->setFormat(QStringLiteral("%v / %m"));
  progress_->setMaximumWidth(kProgressBarWidth);
  stop_ = new QPushButton(ToQString(StringText(kStopString)), bar);
  stop_->setObjectName(QStringLiteral("stopButton"));
  stop_->setToolTip(QStringLiteral("Ctrl+."));
  connect(stop_, &QPushButton::clicked, this, [this] { SetStopRequested(1); });
  bar->addPermanentWidget(progress_);
  bar->addPermanentWidget(stop_);
  // Hides the progress bar and Stop button until a task reports a total.
  ShowProgress(0, 0);
  bar->addPermanentWidget(quickPrintPane_);
  bar->addPermanentWidget(capsPane_);
  bar->addPermanentWidget(numPane_);
  SetQuickPrintPane(kPaneClear);
  const LockKeys keys = ReadLockKeys();
  capsPane_->setEnabled(keys.Caps);
  // A lock pane is greyed while its key is off.
  numPane_->setEnabled(keys.Num);
}

// A first run without a stored placement: most of the screen, centred.
void CMainFrame::DefaultPlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // For example, an available area of 1920 by 1040 gives 1632 by 884, placed so its centre is the
  // screen's centre.
  const QSize size(room.width() * kFirstRunShare / 100, room.height() * kFirstRunShare / 100);
  setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

// Applies three layers in turn, each overriding the one before: the centred default, then the
// WindowPos text, then the four Window keys. A stored rectangle is taken only if it is valid and
// lies on some screen. Right and bottom are exclusive, hence the -1 for QRect's inclusive corner.
void CMainFrame::ApplyPlacement() {
  DefaultPlacement();
  QSettings& s = app_.Settings();
  WindowPlacement placement;
  if (ParseWindowPos(s.value(kWindowPosKey).toString().toStdString(), placement)) {
    const QRect normal(QPoint(placement.Left, placement.Top), QPoint(placement.Right - 1, placement.Bottom - 1));
    if (normal.isValid() && OnSomeScreen(normal)) setGeometry(normal);
  }
  int rect[4];
  for (int i = 0; i < 4; ++i) rect[i] = s.value(kWindowKeys[i], 0).toInt();
  const QRect window(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1));
  if (window.isValid() && OnSomeScreen(window)) setGeometry(window);
  bool valid = false;
  // A stored show value that is not a number falls back to normal.
  const int show = s.value(kShowKey, kShowNormal).toInt(&valid);
  showCommand_ = valid ? show : kShowNormal;
}

void CMainFrame::ShowStored() {
  if (showCommand_ == kShowMaximized) showMaximized();
  else show();
  const QByteArray state = app_.Settings().value(kBarStateKey).toByteArray();
  // The bar state is restored after the window is shown, and the tool bar is then shown in any
  // case, even if the saved state hid it.
  if (!state.isEmpty()) restoreState(state, kBarStateVersion);
  toolBar_->show();
}

void CMainFrame::SavePlacement() {
  QSettings& s = app_.Settings();
  s.setValue(kBarStateKey, saveState(kBarStateVersion));
  // The normal geometry is saved rather than the maximized one, so a maximized window comes back
  // to its former size.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  WindowPlacement placement;
  placement.Flags = 0;
  placement.Show = uint32_t(ShowValue(*this));
  placement.Left = normal.left();
  placement.Top = normal.top();
  // Right and bottom are stored one past the edge: a left of 10 and a width of 800 give a right of
  // 810. ApplyPlacement subtracts 1 again.
  placement.Right = normal.left() + normal.width();
  placement.Bottom = normal.top() + normal.height();
  s.setValue(kWindowPosKey, QString::fromStdString(WindowPosText(placement)));
  const int rect[4] = {placement.Left, placement.Top, placement.Right, placement.Bottom};
  for (int i = 0; i < 4; ++i) s.setValue(kWindowKeys[i], rect[i]);
  s.setValue(kShowKey, int(placement.Show));
  // Writes the settings to storage at once.
  s.sync();
}

void CMainFrame::AddChild(CChildFrame* child) {
  connect(child->View(), &CGPView::ZoomChanged, this, [this, child] {
    // Zoom changes in a layout window that is not active are ignored; the navigator follows only
    // the active one.
    if (ActiveChild() != child) return;
    navigator_->SetZoom(child->View()->Status().ZoomNumerator, child->View()->Status().ZoomDenominator);
    UpdateCommands();
  });
  mdi_->addSubWindow(child);
  child->showMaximized();
  mdi_->setActiveSubWindow(child);
  // Called directly as well, so the navigator and status follow the new window at once.
  ActiveChildChanged();
}

CChildFrame* CMainFrame::ActiveChild() const {
  // Tries the active subwindow, then the current one; a hidden window does not count.
  for (QMdiSubWindow* w : {mdi_->activeSubWindow(), mdi_->currentSubWindow()}) {
    auto* child = qobject_cast<CChildFrame*>(w);
    if (child && child->isVisible()) return child;
  }
  // A layout window that is the only one counts as active while the
  // application itself is not.
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (auto* child = qobject_cast<CChildFrame*>(w); child && child->isVisible()) return child;
  return nullptr;
}

void CMainFrame::ActiveChildChanged() {
  CChildFrame* child = ActiveChild();
  if (child) {
    CGPView* view = child->View();
    navigator_->SetZoom(view->Status().ZoomNumerator, view->Status().ZoomDenominator);
    child->Document().ShowStatus(kStatusSummary);
  } else {
    // With no layout window the navigator shows no pages and the main pane goes back to its idle
    // text.
    navigator_->SetPages(0, 0);
    messagePane_->setText(IdleText());
  }
  UpdateCommands();
}

QString CMainFrame::ComputedTitle() const {
  const QString program = ToQString(StringText(kTitleString));
  CChildFrame* child = mdi_ ? ActiveChild() : nullptr;
  // Gives the program title alone, or the program title followed by " - [child title]".
  if (!child || child->windowTitle().isEmpty()) return program;
  return program + QStringLiteral(" - [") + child->windowTitle() + QStringLiteral("]");
}

void CMainFrame::UpdateTitle() {
  const QString title = ComputedTitle();
  if (windowTitle() != title) setWindowTitle(title);
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // UpdateTitle sets the title only when it differs, so this handler does not loop, and any other
  // title set on the frame is put back to the computed one.
  if (event->type() == QEvent::WindowTitleChange) UpdateTitle();
}

void CMainFrame::UpdateCommands() {
  UpdateTitle();
  actions_->Update();
  UpdateProofToolTip();
  actions_->SetRecentFiles(app_.RecentFiles().Paths());
  if (navigator_) navigator_->UpdateButtons();
}

void CMainFrame::ShowStatus(CGPDoc* document, int kind) {
  if (!document || !document->Layout()) return;
  CGPView* view = document->View();
  const StatusValues values = view ? view->Status() : StatusValues();
  // Without a view, a summary gives an empty text; other kinds are still built, using default
  // status values.
  const std::string text = view || kind != kStatusSummary ? StatusText(document->Layout(), values, kind) : "";
  // The alert colour is used only for the first failure report in a row: failures reported twice
  // are red once.
  const bool alert = kind == kStatusFailures && lastStatusKind_ != kStatusFailures;
  lastStatusKind_ = kind;
  // The hint has done its job once pictures are in.
  if (startHint_ && LayoutHasImages(*document->Layout())) startHint_ = false;
  // A document with its own frame writes into that frame's line and the main pane returns to its
  // idle text; without a frame the text goes into the main pane.
  if (CChildFrame* child = document->Frame()) {
    child->SetStatusText(text, alert);
    messagePane_->setText(IdleText());
  } else {
    messagePane_->setText(ToQString(text));
  }
  // The navigator is updated only by a summary from the active layout window.
  if (kind == kStatusSummary && view && ActiveChild() == document->Frame()) {
    navigator_->SetPages(view->CurrentPage(), document->Layout()->PageNumber);
    navigator_->SetZoomLimits(view->Limits());
  }
  // The place or size of what a drag moves changes no command's state.
  if (kind != kStatusMoving && kind != kStatusResizing) UpdateCommands();
}

QString CMainFrame::MainStatusText() const { return messagePane_->text(); }

void CMainFrame::ShowStartHint() {
  startHint_ = true;
  messagePane_->setText(IdleText());
}

QString CMainFrame::IdleText() const {
  return ToQString(StringText(startHint_ ? kStartHintString : kReadyString));
}

void CMainFrame::SetQuickPrintPane(int kind) {
  const bool on = app_.Preferences().quickPrint != 0;
  // Executing always shows its text; the enabled kinds show the enabled text only while the
  // quickPrint preference is on; every other kind clears the pane.
  switch (kind) {
    case kPaneExecuting: SetQuickPrintText(StringText(kQuickPrintExecutingString)); break;
    case kPaneEnabled:
    case kPaneEnabledAgain:
      SetQuickPrintText(StringText(on ? kQuickPrintEnabledString : kEmptyPaneString));
      break;
    default: SetQuickPrintText(StringText(kEmptyPaneString)); break;
  }
}

void CMainFrame::SetQuickPrintText(std::string_view text) { quickPrintPane_->setText(ToQString(text)); }

QString CMainFrame::QuickPrintText() const { return quickPrintPane_->text(); }

void CMainFrame::ShowProgress(int done, int total) {
  // A total of 0 or less hides both widgets. The value is clamped, so done 12 of total 10 shows 10
  // / 10.
  const bool shown = total > 0;
  progress_->setVisible(shown);
  stop_->setVisible(shown);
  if (!shown) return;
  progress_->setRange(0, total);
  progress_->setValue(std::clamp(done, 0, total));
  // The Stop button is disabled once a stop has been requested.
  stop_->setEnabled(!StopRequested());
}

void CMainFrame::SetStopRequested(int value) {
  // Beeps only on the change from 0 to 1, so repeated presses do not beep again.
  if (stopRequested_ == 0 && value == 1) QApplication::beep();
  stopRequested_ = value;
}

void CMainFrame::Refresh() {
  // Lays out and paints at once, before a long loop holds up the event loop.
  if (QLayout* l = layout()) l->activate();
  repaint();
}

int CMainFrame::ContextMenuFor(QWidget* source) const {
  // Walks up from the clicked widget. The side panel, status bar and bars get no menu (0), a
  // layout window gets the menu for its layout's selection, and anything else gets the frame menu.
  for (QWidget* w = source; w; w = w->parentWidget()) {
    if (w->objectName() == QLatin1String("LayoutSidePanel")) return 0;
    if (w == statusBar()) return 0;
    if (w == toolBar_ || w == navigatorBar_ || w == menuBar()) return 0;
    if (auto* child = qobject_cast<CChildFrame*>(w)) {
      const LayoutDocument* d = child->Document().Layout();
      return d ? ContextMenuForSelection(*d) : 0;
    }
  }
  return kMenuFrame;
}

void CMainFrame::ShowContextMenu(const QPoint& globalPos, QWidget* source) {
  const int menuId = ContextMenuFor(source);
  if (menuId == 0) return;
  QMenu* menu = actions_->BuildContextMenu(menuId, this);
  // The menu built for this click is deleted once it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) {
  QWidget* source = childAt(mapFromGlobal(event->globalPos()));
  // Right clicks on the bars get the framework's own menu of bars.
  if (source && (source == toolBar_ || toolBar_->isAncestorOf(source) || source == navigatorBar_ ||
                 navigatorBar_->isAncestorOf(source))) {
    QMainWindow::contextMenuEvent(event);
    return;
  }
  ShowContextMenu(event->globalPos(), source ? source : this);
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is accepted only if it carries at least one file.
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  DropLayoutFiles(files);
}

void CMainFrame::DropLayoutFiles(const std::vector<std::string>& files) {
  // While the application must wait, the drop is refused with a beep.
  if (app_.MustWait()) {
    ErrorBeep();
    return;
  }
  if (CGPDoc* active = app_.Documents().Active(); active && active->Layout()) UndoCloseSeries(*active->Layout());
  // The stop flag is cleared first, so an earlier stop does not end this loop.
  SetStopRequested(0);
  Refresh();
  for (const std::string& file : files) {
    if (CGPDoc* shown = app_.Documents().FindByPath(file)) {
      BusyScope busy(app_);
      // A file that is already open is reloaded after asking the user. A refusal or failure here,
      // or a failed open, stops the remaining files.
      if (!app_.Documents().ReloadAfterAsking(*shown, file)) break;
    } else if (!app_.Documents().OpenFile(file)) {
      break;
    }
    // Lets the Stop button and the stop key get through between files.
    QCoreApplication::processEvents();
    if (StopRequested()) break;
  }
}

void CMainFrame::DropOnLayoutWindow(CChildFrame& child, const std::vector<std::string>& files,
                                    std::optional<LPoint> at) {
  if (app_.MustWait()) {
    ErrorBeep();
    return;
  }
  // Brings the main window and the target layout window forward before adding.
  raise();
  activateWindow();
  mdi_->setActiveSubWindow(&child);
  CGPDoc& document = child.Document();
  if (!document.Layout()) return;
  std::vector<std::string> existing;
  for (const std::string& file : files) {
    std::error_code ec;
    // Files that no longer exist are dropped silently; `at` is the layout point under the drop, or
    // none beside the page.
    if (std::filesystem::exists(file, ec)) existing.push_back(file);
  }
  document.AddImages(existing, at);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A busy document refuses the close.
  if (app_.DocumentBusy()) {
    event->ignore();
    return;
  }
  // The placement is saved before the documents close, so it is kept even if closing a document is
  // cancelled.
  SavePlacement();
  if (!app_.Documents().CloseAll()) {
    event->ignore();
    return;
  }
  event->accept();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsStopKey(*key)) {
      SetStopRequested(1);
      // The stop key is consumed, so no widget receives it.
      return true;
    }
  }
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::WindowActivate) {
    // The lock panes are re-read on every key release and window activation, since the lock state
    // can change while another program has the focus.
    const LockKeys keys = ReadLockKeys();
    if (capsPane_) capsPane_->setEnabled(keys.Caps);
    if (numPane_) numPane_->setEnabled(keys.Num);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tl
