// The disk cache of small previews, in the user's cache folder, so that a
// picture brought in again (a second Get Image, a layout opened again) is
// not decoded from its camera file twice. Each entry is one file named by
// a hash of the file's identity and of what was asked; inside, the whole
// key (checked on reading), the size, a checksum and the pixels as they
// are (blue, green, red): a preview from the cache is the very picture the
// decode made, so nothing a user sees or sorts by changes with the cache,
// and reading one costs no decoding. A preview of a frame shown at 100 %
// takes about 0.2 MB (6 x 4 cm), so the default budget keeps some 9,000
// of them. Entries
// are written under a temporary name and renamed, so that a reader never
// sees half of one; a corrupt or stale entry is removed and made again.
// The oldest entries go when the folder passes its budget. When the folder
// cannot be written (read-only, full), the cache is turned off for the
// session and says so once. Any thread may call.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "imaging/offscreen_bitmap.h"
#include "imaging/preview_cache.h"

namespace tl {

inline constexpr uint64_t kDefaultPreviewDiskBytes = uint64_t(2) << 30;

// "previews" in the program's cache folder ($XDG_CACHE_HOME/tessaline).
std::string DefaultPreviewDiskFolder();

class PreviewDiskCache {
 public:
  PreviewDiskCache(std::string folder, uint64_t budgetBytes = kDefaultPreviewDiskBytes);
  PreviewDiskCache(const PreviewDiskCache&) = delete;
  PreviewDiskCache& operator=(const PreviewDiskCache&) = delete;

  // The preview kept for `key`; null when there is none, or when the entry
  // is stale or corrupt (then it is removed).
  BitmapPtr Read(const PreviewKey& key);
  // Keeps `preview` for `key`; false when it could not be written (the
  // cache is then off for the rest of the session).
  bool Write(const PreviewKey& key, const OffscreenBitmap& preview);

  // False once the folder proved unusable.
  bool Usable() const { return usable_; }
  // True exactly once after the cache was turned off: the caller tells
  // the user then.
  bool TakeProblem();

  void SetBudget(uint64_t budgetBytes);
  // Bytes of the entries, as counted since the folder was last looked at.
  uint64_t HeldBytes();
  const std::string& Folder() const { return folder_; }
  // The entry file of `key` (whether it exists or not).
  std::string EntryPath(const PreviewKey& key) const;

 private:
  void TurnOff();
  void CountFolder();           // with mutex_ held
  void DropOldest(uint64_t to);  // with mutex_ held

  const std::string folder_;
  std::mutex mutex_;
  uint64_t budget_;
  uint64_t held_ = 0;
  bool counted_ = false;
  std::atomic<bool> usable_{true};
  std::atomic<bool> problemTold_{false};
  std::atomic<uint32_t> serial_{0};
};

// The program's disk cache: none until the program (not a library user, a
// test or a fuzzer) turns it on with UsePreviewDiskCache, normally in
// DefaultPreviewDiskFolder; an empty folder turns it off. Set it up before
// any preview is made: the cache it replaces must not be in use.
void UsePreviewDiskCache(const std::string& folder, uint64_t budgetBytes = kDefaultPreviewDiskBytes);
PreviewDiskCache* SharedPreviewDiskCache();

}  // namespace tl
