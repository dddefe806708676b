/*
 * Keeps a process-wide list of weak references to the previews marked as matched, guarded by one
 * mutex. Lookups compare addresses against the previews still alive, so a freed preview stops
 * counting as matched once its last owner lets it go.
 */
#include "color/matched_previews.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tl {
namespace {

struct MatchedPreviews {
  std::mutex Mutex;
  std::vector<std::weak_ptr<OffscreenBitmap>> Previews;
};

MatchedPreviews& Shared() {
  static MatchedPreviews previews;
  return previews;
}

}  // namespace

void MarkPreviewMatched(const std::shared_ptr<OffscreenBitmap>& preview) {
  if (!preview) return;
  MatchedPreviews& m = Shared();
  const std::lock_guard lock(m.Mutex);
  // Expired entries are pruned on every mark so the list tracks only live previews; marking one
  // preview twice lists it twice, which the lookup tolerates.
  std::erase_if(m.Previews, [](const std::weak_ptr<OffscreenBitmap>& p) { return p.expired(); });
  m.Previews.push_back(preview);
}

bool PreviewIsMatched(const OffscreenBitmap* preview) {
  if (!preview) return false;
  MatchedPreviews& m = Shared();
  const std::lock_guard lock(m.Mutex);
  return std::any_of(m.Previews.begin(), m.Previews.end(),
                     [preview](const std::weak_ptr<OffscreenBitmap>& p) { return p.lock().get() == preview; });
}

}  // namespace tl
