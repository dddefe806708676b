// The memory cache of previews: bitmaps (with their masks) made for a
// file as it is on disk and for what was asked of it, held within a budget
// of bytes; the least recently drawn go first. Workers fill it while the
// interface thread draws from it, so every call locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "imaging/offscreen_bitmap.h"

namespace tl {

inline constexpr size_t kDefaultPreviewMemoryBytes = size_t(512) << 20;
// A screen of 3840 x 2160 pixels shown with previews up to twice as large
// on each side needs some 130 MB.
inline constexpr size_t kMinPreviewMemoryBytes = size_t(256) << 20;

// A file as it is on disk: a change of its size or time makes it another.
struct FileIdentity {
  std::string Path;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;  // last modification, nanoseconds since 1970
};

// The identity of the file at `path` now; false when it cannot be looked at.
bool ReadFileIdentity(const std::string& path, FileIdentity& identity);

// What a preview was made for: the file, and the decode asked of it.
struct PreviewKey {
  FileIdentity File;
  // The rest of the decode: size, orientation, crop, matching, as one text
  // (PreviewRequestKey makes it for an image).
  std::string Request;

  std::string Text() const;
};

struct CachedPreview {
  std::shared_ptr<OffscreenBitmap> Preview;
  std::shared_ptr<OffscreenBitmap> Mask;

  explicit operator bool() const { return Preview != nullptr; }
  size_t Bytes() const;
};

class PreviewCache {
 public:
  explicit PreviewCache(size_t budgetBytes = kDefaultPreviewMemoryBytes) : budget_(budgetBytes) {}
  PreviewCache(const PreviewCache&) = delete;
  PreviewCache& operator=(const PreviewCache&) = delete;

  // The preview held for `key`, now the most recently drawn; empty when none.
  CachedPreview Find(const PreviewKey& key);
  // Holds `preview` for `key` (replacing what was held for it) as the most
  // recently drawn, then drops the least recently drawn ones that nobody
  // else holds until the cache is within its budget. Bitmaps still in use
  // elsewhere stay and count until they are let go; the newest stays
  // unless it alone is larger than the budget. A budget smaller than what
  // one screen shows makes the view decode again and again: the program's
  // is at least kMinPreviewMemoryBytes.
  void Put(const PreviewKey& key, CachedPreview preview);
  // Drops everything held for the file at `path`, whatever its identity.
  void Forget(const std::string& path);

  void SetBudget(size_t budgetBytes);
  size_t Budget() const;
  size_t HeldBytes() const;
  size_t Count() const;
  bool Holds(const PreviewKey& key) const;

 private:
  struct Entry {
    std::string Key;
    std::string Path;
    CachedPreview Preview;
    size_t Bytes = 0;
  };
  using Order = std::list<Entry>;  // most recently drawn first

  // With mutex_ held.
  void Drop(Order::iterator it);
  void Trim();

  mutable std::mutex mutex_;
  size_t budget_;
  size_t held_ = 0;
  Order order_;
  std::unordered_map<std::string, Order::iterator> index_;
};

// The program's one memory cache of previews.
PreviewCache& SharedPreviewCache();

}  // namespace tl
