// Previews at the size the view draws a picture at: an image keeps a small
// preview (its frame at 100 %), and a larger zoom asks here for more. What
// the memory cache holds for that size is drawn at once; otherwise a decode
// is started off the interface thread and the best preview at hand is
// drawn until it arrives, when the watchers are told (the views repaint).
#pragma once

#include <QSizeF>
#include <QThreadPool>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "document/layout_object.h"
#include "imaging/preview_cache.h"

namespace tl {

// The size of the preview to draw a picture of `picture` pixels (whole, in
// its shown orientation) with when it is drawn `needed` device pixels
// large, having `held` at hand: {0, 0} when what is held is enough, else
// the smallest of the picture's reduced sizes (1/8, 1/4, 1/2 -- the
// scales a JPEG decodes at -- or the whole) that covers `needed`.
LSize ScreenPreviewSize(LSize picture, QSizeF needed, LSize held);

class ScreenPreviews {
 public:
  static ScreenPreviews& Shared();
  ScreenPreviews();
  ~ScreenPreviews();
  ScreenPreviews(const ScreenPreviews&) = delete;
  ScreenPreviews& operator=(const ScreenPreviews&) = delete;

  // The preview to draw `image` with when its whole picture is drawn
  // `needed` device pixels large: the cache's for that size, or (while it
  // is being decoded) empty, and the image's own preview serves.
  CachedPreview For(const ImageObject& image, QSizeF needed);

  // `arrived` is called on a worker thread after each decode that reached
  // the cache; the number returned ends the watch.
  int Watch(std::function<void()> arrived);
  void Unwatch(int id);

  // Waits up to `ms` milliseconds for the decodes started; true when none
  // is left.
  bool WaitForDone(int ms);

  // Drops the decodes not started and waits for the others: the workers
  // use the program's other shared stores, which may go before this one.
  void Drain();

 private:
  void Start(const ImageObject& image, const LSize& size, const PreviewKey& key);
  void Arrived();

  std::mutex mutex_;
  std::set<std::string> decoding_;
  std::map<int, std::function<void()>> watchers_;
  int nextWatch_ = 1;
  const void* drainedWithApplication_ = nullptr;
  QThreadPool pool_;  // last: its threads go before what they use
};

}  // namespace tl
