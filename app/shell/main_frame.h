// CMainFrame: the application's main window -- menu bar, tool bar,
// navigator bar, status bar and the area that holds the layout windows. It
// keeps its placement and bar arrangement between runs, shows the status
// texts of long operations and the quick print pane, holds the stop
// request (Ctrl+. ends a long loop), chooses the context menu of a right
// click, and takes layout files dropped on it and image files dropped on a
// layout window.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/geometry.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QMdiArea;
class QToolBar;

namespace tl {

class CChildFrame;
class CGPDialogBar;
class CGPDoc;
class CTessalineApp;
class CommandActions;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(CTessalineApp& app);
  ~CMainFrame() override;

  // Bars, placement and colour state; false when the window cannot work.
  bool Create();
  // Shows the window with the stored show command and restores the bars'
  // arrangement.
  void ShowStored();

  CommandActions& Actions() { return *actions_; }
  QMdiArea* MdiArea() const { return mdi_; }
  CGPDialogBar* NavigatorBar() const { return navigator_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QToolBar* NavigatorToolBar() const { return navigatorBar_; }

  void AddChild(CChildFrame* child);
  CChildFrame* ActiveChild() const;

  // The status text of `kind` for the document's view: on the layout
  // window's status line (the main one then says "Ready"), or on the main
  // status line when the document has no window.
  void ShowStatus(CGPDoc* document, int kind);
  QString MainStatusText() const;
  // The first start's hint on what to do next, which the main status line
  // shows in place of "Ready" until a layout holds a picture.
  void ShowStartHint();
  // The quick print pane: 9 clears it, 11 "Quick Print Executing", 10 and
  // 12 "Quick Print Enabled" while quick print is on.
  void SetQuickPrintPane(int kind);
  void SetQuickPrintText(std::string_view text);
  QString QuickPrintText() const;

  // The progress of a long loop over files: a bar counting them with their
  // total and a Stop button beside it (Ctrl+. stops it as well); both
  // hidden when `total` is 0.
  void ShowProgress(int done, int total);
  QProgressBar* ProgressBar() const { return progress_; }
  QPushButton* StopButton() const { return stop_; }

  bool StopRequested() const { return stopRequested_ != 0; }
  // Setting it beeps once when a stop is newly asked for.
  void SetStopRequested(int value);
  // Lays the bars out and repaints now (before and after long loops).
  void Refresh();

  // The context menu of a right click at `globalPos` on `source`.
  void ShowContextMenu(const QPoint& globalPos, QWidget* source);
  // The menu resource a right click on `source` shows; 0 for none.
  int ContextMenuFor(QWidget* source) const;

  // Files dropped on the main window (layouts to open) or on a layout
  // window (images to add; `at`, when the drop was on the page, the layout
  // point under it, whose frame takes the first picture).
  void DropLayoutFiles(const std::vector<std::string>& files);
  void DropOnLayoutWindow(CChildFrame& child, const std::vector<std::string>& files,
                          std::optional<LPoint> at = std::nullopt);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The title names the active layout; the MDI area's own title handling
  // loses it when a maximized layout window replaces another.
  QString ComputedTitle() const;
  void UpdateTitle();
  void RegisterCommands();
  void RegisterObjectCommands();
  void RegisterPreferencesCommand();
  void RegisterProofCommands();
  void UpdateProofToolTip();
  void CreateBars();
  void CreateStatusBar();
  void DefaultPlacement();
  void ApplyPlacement();
  void SavePlacement();
  void ActiveChildChanged();
  void UpdateCommands();
  // "Ready", or the start hint while it lasts.
  QString IdleText() const;

  CTessalineApp& app_;
  std::unique_ptr<CommandActions> actions_;
  QMdiArea* mdi_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolBar* navigatorBar_ = nullptr;
  CGPDialogBar* navigator_ = nullptr;
  QLabel* messagePane_ = nullptr;
  QLabel* quickPrintPane_ = nullptr;
  QLabel* capsPane_ = nullptr;
  QLabel* numPane_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  int32_t stopRequested_ = 1;
  int lastStatusKind_ = 0;
  bool startHint_ = false;
  int showCommand_ = 1;
  std::vector<QWidget*> statusSources_;
};

}  // namespace tl
