/*
 * Keeps the layout views and the status line in step with the shared previews. A watch on
 * ScreenPreviews queues a repaint of every CGPView under the frame, and notices that arrive before
 * that repaint runs are folded into it. A timer asks the preview disk cache every two seconds
 * whether it has a problem and, if so, shows a string-table message on the frame's status line.
 * The destructor removes the watch again.
 */
#include "app/shell/preview_watch.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <atomic>
#include <memory>

#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "imaging/preview_disk_cache.h"
#include "render/screen_previews.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// How often the disk cache is asked whether it gave up.
constexpr int kDiskCheckMs = 2000;
constexpr int kPreviewCacheOffString = 41470;

}  // namespace

CPreviewWatch::CPreviewWatch(CMainFrame& frame) : QObject(&frame), frame_(frame) {
  // Many decodes arriving together make one repaint.
  auto pending = std::make_shared<std::atomic<bool>>(false);
  QPointer<CPreviewWatch> self(this);
  watch_ = ScreenPreviews::Shared().Watch([self, pending] {
    // exchange returns the old flag, so only the first notice of a burst queues a call; the flag
    // is cleared before the repaint, and a notice arriving after that queues a new one.
    if (pending->exchange(true)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, pending] {
          pending->store(false);
          // The QPointer makes a queued call that runs after this watch is destroyed do nothing.
          if (self) self->RepaintViews();
        },
        Qt::QueuedConnection);
  });
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CPreviewWatch::CheckDiskCache);
  timer->start(kDiskCheckMs);
}

CPreviewWatch::~CPreviewWatch() { ScreenPreviews::Shared().Unwatch(watch_); }

void CPreviewWatch::RepaintViews() {
  for (CGPView* view : frame_.findChildren<CGPView*>()) view->PreviewsArrived();
}

void CPreviewWatch::CheckDiskCache() {
  PreviewDiskCache* disk = SharedPreviewDiskCache();
  if (disk && disk->TakeProblem())
    frame_.statusBar()->showMessage(QString::fromStdString(StringCopy(kPreviewCacheOffString)));
}

}  // namespace tl
