// The main frame's watch over the previews: the layout views repaint when a
// larger preview decoded for their zoom arrives, and a disk cache of
// previews that could not be written is reported once on the status line.
#pragma once

#include <QObject>

namespace tl {

class CMainFrame;

class CPreviewWatch : public QObject {
 public:
  explicit CPreviewWatch(CMainFrame& frame);
  ~CPreviewWatch() override;

 private:
  void RepaintViews();
  void CheckDiskCache();

  CMainFrame& frame_;
  int watch_ = 0;
};

}  // namespace tl
