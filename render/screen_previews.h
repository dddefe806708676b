// Previews at the size the view draws a picture at: an image keeps a small
// preview (its frame at 100 %), and a larger zoom asks here for more. What
// the memory cache holds for that size is drawn at once; otherwise a decode
// is queued for the workers and the best preview at hand is drawn until it
// arrives, when the watchers are told (the views repaint). The pictures the
// latest paint asked for are decoded first; queued decodes that a view's
// paints no longer ask for (pages scrolled past, an earlier zoom) are
// dropped before they start. A colour-matched preview is refined with the
// same matching.
#pragma once

#include <QSizeF>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/layout_object.h"
#include "imaging/preview_cache.h"

namespace tl {

// The size of the preview to draw a picture of `picture` pixels (whole, in
// its shown orientation) with when it is drawn `needed` device pixels
// large, having `held` at hand: {0, 0} when what is held is enough, else
// the smallest of the picture's reduced sizes (1/8, 1/4, 1/2 -- the
// scales a JPEG decodes at -- or the whole) that covers `needed`.
LSize ScreenPreviewSize(LSize picture, QSizeF needed, LSize held);

// The colours the view shows an image in: matched for the tuned screen
// (kMatchScreenTuned) once the colour-matched view rebuilt its preview,
// else as the file holds them (kMatchNone).
int ViewPreviewPurpose(const ImageObject& image);

// The file of `image` decoded at `size` for `purpose` (kMatchNone, or
// matched with its document's settings), from a copy: the image and its
// preview stay as they are. Empty when the file does not decode.
CachedPreview DecodePreviewAt(const ImageObject& image, const LSize& size, int purpose);

class ScreenPreviews {
 public:
  static ScreenPreviews& Shared();
  ScreenPreviews();
  ~ScreenPreviews();
  ScreenPreviews(const ScreenPreviews&) = delete;
  ScreenPreviews& operator=(const ScreenPreviews&) = delete;

  // The preview to draw `image` with when its whole picture is drawn
  // `needed` device pixels large: the cache's for that size, or (while it
  // is being decoded) empty, and the image's own preview serves. A
  // preview the colour-matched view rebuilt is refined matched the same
  // way, with the settings its document has now.
  CachedPreview For(const ImageObject& image, QSizeF needed);

  // One paint of a view (`view` is only compared) on this thread: the
  // pictures it asks for go before everything queued earlier. A paint that
  // drew all the view shows ends `whole`; then the queued decodes that this
  // view asked for earlier and not again are dropped, unless another view
  // or a caller outside any paint still wants them.
  void BeginPaint(const void* view);
  void EndPaint(bool whole);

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

  // While held, queued decodes wait for the release instead of starting
  // (tests look at the queue this way).
  void Hold(bool held);
  // How many decodes ran since the start, and how many wait.
  int64_t DecodesRun() const;
  size_t Queued() const;

 private:
  // The image and its document's settings as they were when asked.
  struct Copy;
  struct Job {
    PreviewKey Key;
    std::string Text;  // Key.Text()
    LSize Size;
    int Purpose = 0;
    std::shared_ptr<Copy> Source;  // what the worker decodes
    uint64_t Round = 0;  // the paint that asked last
    uint64_t Order = 0;  // the ask's place within it
    // The views that asked, with the paint each asked in last; a caller
    // outside any paint keeps the job until it starts.
    std::vector<std::pair<const void*, uint64_t>> Views;
    bool Unpainted = false;
  };

  static std::shared_ptr<Copy> WorkerCopy(const ImageObject& image, int purpose);
  void Ask(const ImageObject& image, const LSize& size, int purpose, const PreviewKey& key);
  void StartRunners(size_t count);
  void RunNext();
  bool Decode(Job& job);
  void Arrived();

  mutable std::mutex mutex_;
  std::list<Job> queued_;
  std::set<std::string> running_;
  // Decodes that failed (a file gone bad): asked again they would fail
  // again, and each failure would bring another paint.
  std::set<std::string> failed_;
  uint64_t round_ = 0, order_ = 0;
  bool held_ = false;
  int64_t run_ = 0;
  std::map<int, std::function<void()>> watchers_;
  int nextWatch_ = 1;
  const void* drainedWithApplication_ = nullptr;
  QThreadPool pool_;  // last: its threads go before what they use
};

}  // namespace tl
