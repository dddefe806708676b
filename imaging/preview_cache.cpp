/*
 * Holds previews in a list ordered by last use, with a hash map from each key's text to its list
 * node, and held_ as the running byte total. Public calls take mutex_, and Drop and Trim assume it
 * is already held. Trim never drops bitmaps whose shared_ptr is also held elsewhere, so held_ can
 * stay above budget until they are let go.
 */
#include "imaging/preview_cache.h"

#include <sys/stat.h>

#include <utility>

namespace tl {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

// True for null, or for a bitmap held by the cache alone.
bool Unshared(const std::shared_ptr<OffscreenBitmap>& p) { return !p || p.use_count() == 1; }

}  // namespace

bool ReadFileIdentity(const std::string& path, FileIdentity& identity) {
  struct stat s {};
  if (path.empty() || stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  identity.Path = path;
  identity.Size = uint64_t(s.st_size);
  // For example, 12 s and 500 ns give 12000000500.
  identity.ModifiedNs = int64_t(s.st_mtim.tv_sec) * kNanosecondsPerSecond + s.st_mtim.tv_nsec;
  return true;
}

std::string PreviewKey::Text() const {
  // The path goes last: it is the only part that may hold any character.
  return std::to_string(File.Size) + ' ' + std::to_string(File.ModifiedNs) + ' ' + Request + ' ' + File.Path;
}

size_t CachedPreview::Bytes() const {
  return (Preview ? Preview->ByteSize() : 0) + (Mask ? Mask->ByteSize() : 0);
}

CachedPreview PreviewCache::Find(const PreviewKey& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = index_.find(key.Text());
  if (it == index_.end()) return {};
  // splice moves the node to the front without invalidating the iterators that index_ keeps.
  order_.splice(order_.begin(), order_, it->second);
  // The copy raises the use counts, so Trim below cannot drop what is being returned.
  CachedPreview found = it->second->Preview;
  Trim();  // what was let go since the last put may go now
  return found;
}

void PreviewCache::Put(const PreviewKey& key, CachedPreview preview) {
  if (!preview) return;
  std::lock_guard<std::mutex> lock(mutex_);
  std::string text = key.Text();
  // The old entry goes first, so its bytes are not counted twice.
  if (const auto it = index_.find(text); it != index_.end()) Drop(it->second);
  const size_t bytes = preview.Bytes();
  order_.push_front(Entry{text, key.File.Path, std::move(preview), bytes});
  index_.emplace(std::move(text), order_.begin());
  held_ += bytes;
  Trim();
}

void PreviewCache::Forget(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = order_.begin(); it != order_.end();) {
    if (it->Path != path) {
      ++it;
      continue;
    }
    // The iterator advances before its node is erased.
    Drop(it++);
  }
}

void PreviewCache::Drop(Order::iterator it) {
  held_ -= it->Bytes;
  index_.erase(it->Key);
  order_.erase(it);
}

void PreviewCache::Trim() {
  if (held_ <= budget_ || order_.empty()) return;
  // A preview larger than the whole budget is not kept once let go.
  const Entry& newest = order_.front();
  // For example, a 300 MB preview under a 256 MB budget is dropped at the first Trim after its
  // last outside holder lets go.
  if (newest.Bytes > budget_ && Unshared(newest.Preview.Preview) && Unshared(newest.Preview.Mask))
    Drop(order_.begin());
  // From the least recently drawn; the newest stays, as it was just asked
  // for or drawn.
  for (auto it = order_.end(); held_ > budget_ && it != order_.begin();) {
    --it;
    // Stopping at the front keeps the newest entry, and shared entries are skipped. Drop(it++)
    // leaves `it` just past the dropped node, ready for the next decrement.
    if (it == order_.begin()) break;
    if (!Unshared(it->Preview.Preview) || !Unshared(it->Preview.Mask)) continue;
    Drop(it++);
  }
}

void PreviewCache::SetBudget(size_t budgetBytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  budget_ = budgetBytes;
  Trim();
}

size_t PreviewCache::Budget() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return budget_;
}

size_t PreviewCache::HeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

size_t PreviewCache::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return order_.size();
}

bool PreviewCache::Holds(const PreviewKey& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return index_.count(key.Text()) != 0;
}

PreviewCache& SharedPreviewCache() {
  static PreviewCache cache;
  return cache;
}

}  // namespace tl
