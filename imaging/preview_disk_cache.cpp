/*
 * Keeps previews as files in one folder, named by hashes of the file identity and the request. An
 * entry holds a magic mark, the full key text, the size, a checksum and blue-green-red pixels.
 * Read accepts an entry only when all of these agree, removes a corrupt one and touches a good
 * one. Write goes through a uniquely named temporary renamed over the entry, then keeps held_ near
 * the budget under mutex_ by removing the least recently modified entries. A failed write turns
 * the whole cache off, TakeProblem reports that once, and UsePreviewDiskCache replaces the
 * program's one instance.
 */
#include "imaging/preview_disk_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/file_handle.h"
#include "resources/app_folders.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'L', 'P', 'R', 'E', 'V', '1', '\n'};
// Previews are colour pictures without a mask: the fourth byte is not kept.
constexpr size_t kEntryBytesPerPixel = 3;
constexpr const char* kEntryExtension = ".tlpreview";
// A temporary name ends in ".part" plus the process and a serial, so its extension is not
// kEntryExtension and counting and dropping skip it.
constexpr const char* kTemporaryMark = ".part";
// No preview entry comes near this; a larger file is not read.
constexpr uint64_t kMaxEntryBytes = uint64_t(64) << 20;
// Dropping goes below the budget by a tenth, so that the folder is not
// looked through again at the next write.
constexpr uint64_t kDropToTenths = 9;
// The 64-bit FNV-1a offset basis and prime.
constexpr uint64_t kFnvOffset = 14695981039346656037ull, kFnvPrime = 1099511628211ull;

// Passing a hash in continues hashing from it.
uint64_t Fnv(const std::string& text, uint64_t hash = kFnvOffset) {
  for (const unsigned char c : text) hash = (hash ^ c) * kFnvPrime;
  return hash;
}

// Catches a damaged entry whose sizes still agree: eight bytes at a time.
uint64_t Checksum(const uint8_t* data, size_t size) {
  uint64_t hash = kFnvOffset;
  size_t i = 0;
  // Whole 8-byte words are read through memcpy, so any alignment works; a 10-byte block takes one
  // word and then two single bytes.
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    hash = (hash ^ word) * kFnvPrime;
  }
  for (; i < size; ++i) hash = (hash ^ data[i]) * kFnvPrime;
  return hash;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

bool GetU32(const std::vector<uint8_t>& in, size_t& at, uint32_t& v) {
  // Written this way so that at + 4 cannot overflow.
  if (at > in.size() || in.size() - at < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(in[at + size_t(i)]) << (8 * i);
  at += 4;
  return true;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& data) {
  FilePtr file = OpenForReading(path);
  if (!file) return false;
  struct stat s {};
  // The size is checked before allocating, so a file over 64 MiB is refused without being read. A
  // short read also fails.
  if (fstat(fileno(file.get()), &s) != 0 || uint64_t(s.st_size) > kMaxEntryBytes) return false;
  data.resize(size_t(s.st_size));
  return std::fread(data.data(), 1, data.size(), file.get()) == data.size();
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& data) {
  // O_EXCL fails when the name already exists, so a temporary is never shared.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    // An error or a zero-byte write stops the loop; done then falls short and the result is false.
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool closed = close(fd) == 0;
  return closed && done == data.size();
}

// The entry of `key` for `preview`: magic, key, size, checksum, then the
// pixels as blue, green, red.
bool EncodeEntry(const PreviewKey& key, const OffscreenBitmap& preview, std::vector<uint8_t>& out) {
  if (!preview.Pixels || preview.Width < 1 || preview.Height < 1) return false;
  for (int32_t y = 0; y < preview.Height; ++y)
    for (int32_t x = 0; x < preview.Width; ++x)
      if (preview.Row(y)[x * OffscreenBitmap::kBytesPerPixel + 3] != 0) return false;  // ink, not colour
  const std::string text = key.Text();
  // Example layout: a 40-character key and a 100x50 preview give 8+4+40+4+4+8 = 68 header bytes
  // and 15000 pixel bytes.
  out.assign(kMagic, kMagic + sizeof kMagic);
  PutU32(out, uint32_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  PutU32(out, uint32_t(preview.Width));
  PutU32(out, uint32_t(preview.Height));
  const size_t checksumAt = out.size();
  // Eight zero bytes hold the checksum's place until the pixels are in.
  PutU32(out, 0);
  PutU32(out, 0);
  const size_t pixelsAt = out.size();
  out.resize(pixelsAt + size_t(preview.Width) * size_t(preview.Height) * kEntryBytesPerPixel);
  uint8_t* to = out.data() + pixelsAt;
  for (int32_t y = 0; y < preview.Height; ++y) {
    const uint8_t* from = preview.Row(y);
    for (int32_t x = 0; x < preview.Width; ++x, from += OffscreenBitmap::kBytesPerPixel, to += kEntryBytesPerPixel)
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
  }
  const uint64_t sum = Checksum(out.data() + pixelsAt, out.size() - pixelsAt);
  // The checksum is stored low byte first and read back as two 32-bit halves.
  for (int i = 0; i < 8; ++i) out[checksumAt + size_t(i)] = uint8_t(sum >> (8 * i));
  return true;
}

// Other means a sound start with another key's text; such an entry is left for its own key.
enum class EntryState { Good, Other, Corrupt };

EntryState DecodeEntry(const PreviewKey& key, const std::vector<uint8_t>& data, BitmapPtr& preview) {
  if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return EntryState::Corrupt;
  size_t at = sizeof kMagic;
  uint32_t length = 0, width = 0, height = 0, low = 0, high = 0;
  // After GetU32, `at` is at most the size, so the subtraction cannot wrap.
  if (!GetU32(data, at, length) || data.size() - at < length) return EntryState::Corrupt;
  const std::string text(reinterpret_cast<const char*>(data.data() + at), length);
  at += length;
  if (text != key.Text()) return EntryState::Other;  // two keys of one hash
  if (!GetU32(data, at, width) || !GetU32(data, at, height) || !GetU32(data, at, low) || !GetU32(data, at, high))
    return EntryState::Corrupt;
  // The product is 64-bit, and the remaining bytes must be exactly three per pixel. With the file
  // at most 64 MiB, width and height are each under 2^25, so the int32_t casts keep their values.
  const uint64_t pixels = uint64_t(width) * height;
  if (width == 0 || height == 0 || pixels * kEntryBytesPerPixel != data.size() - at ||
      Checksum(data.data() + at, data.size() - at) != (uint64_t(high) << 32 | low))
    return EntryState::Corrupt;
  preview = OffscreenBitmapNew(int32_t(width), int32_t(height));
  // A failed allocation counts as corrupt, so the file is removed.
  if (!preview) return EntryState::Corrupt;
  const uint8_t* from = data.data() + at;
  for (int32_t y = 0; y < preview->Height; ++y) {
    uint8_t* to = preview->Row(y);
    for (int32_t x = 0; x < preview->Width; ++x, from += kEntryBytesPerPixel, to += OffscreenBitmap::kBytesPerPixel)
      to[0] = from[0], to[1] = from[1], to[2] = from[2];  // the fourth byte stays 0
  }
  return EntryState::Good;
}

bool IsEntry(const fs::path& path) { return path.extension() == kEntryExtension; }

}  // namespace

std::string DefaultPreviewDiskFolder() { return CacheFolder() + "/previews"; }

PreviewDiskCache::PreviewDiskCache(std::string folder, uint64_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {}

std::string PreviewDiskCache::EntryPath(const PreviewKey& key) const {
  const FileIdentity& f = key.File;
  // Different keys can map to one name. DecodeEntry's text comparison tells them apart, and a
  // Write for one replaces the other's entry.
  const uint64_t file = Fnv(f.Path + '\n' + std::to_string(f.Size) + '\n' + std::to_string(f.ModifiedNs));
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%08x%s", static_cast<unsigned long long>(file),
                unsigned(Fnv(key.Request) & 0xffffffffu), kEntryExtension);
  return (fs::path(folder_) / name).string();
}

BitmapPtr PreviewDiskCache::Read(const PreviewKey& key) {
  if (!usable_) return nullptr;
  const std::string path = EntryPath(key);
  std::vector<uint8_t> data;
  if (!ReadWhole(path, data)) return nullptr;
  BitmapPtr preview;
  const EntryState state = DecodeEntry(key, data, preview);
  if (state == EntryState::Good) {
    // Null times set both times to now. DropOldest sorts by modification time, so entries that
    // were read go last. The call's result is ignored.
    utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // recently used: dropped last
    return preview;
  }
  // Other entries stay for their own key.
  if (state == EntryState::Corrupt) std::remove(path.c_str());
  return nullptr;
}

bool PreviewDiskCache::Write(const PreviewKey& key, const OffscreenBitmap& preview) {
  if (!usable_) return false;
  std::vector<uint8_t> entry;
  if (!EncodeEntry(key, preview, entry)) return false;  // the picture, not the folder
  std::error_code ec;
  // The folder is made at every write; a failure sets ec and turns the cache off below.
  fs::create_directories(folder_, ec);
  const std::string path = EntryPath(key);
  const std::string temporary =
      path + kTemporaryMark + std::to_string(getpid()) + '-' + std::to_string(serial_.fetch_add(1));
  // On POSIX, rename replaces an existing entry in one step, so a reader sees either the old file
  // or the new one whole.
  if (ec || !WriteWhole(temporary, entry) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    TurnOff();
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The first write counts what earlier sessions left.
  if (!counted_) CountFolder();
  else held_ += entry.size();
  if (held_ > budget_) {
    CountFolder();
    // Drops to nine tenths of the budget: a 1000 MB budget drops to 900 MB.
    if (held_ > budget_) DropOldest(budget_ / 10 * kDropToTenths);
  }
  return true;
}

void PreviewDiskCache::TurnOff() { usable_ = false; }

// True once after the cache turned off; exchange marks the problem as told.
bool PreviewDiskCache::TakeProblem() { return !usable_ && !problemTold_.exchange(true); }

void PreviewDiskCache::SetBudget(uint64_t budgetBytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  budget_ = budgetBytes;
  // Recounts, so the new budget is compared with the folder as it is now.
  CountFolder();
  if (held_ > budget_) DropOldest(budget_ / 10 * kDropToTenths);
}

uint64_t PreviewDiskCache::HeldBytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The folder is counted lazily, on first use.
  if (!counted_) CountFolder();
  return held_;
}

void PreviewDiskCache::CountFolder() {
  held_ = 0;
  counted_ = true;
  std::error_code ec;
  // Only entry files count, and the first error ends the count.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (IsEntry(it->path())) held_ += it->file_size(ec);
}

// Removes entries oldest modification first until held_ is at most `to`. A failed removal leaves
// held_ unchanged, and min keeps held_ from wrapping below zero.
void PreviewDiskCache::DropOldest(uint64_t to) {
  struct Found {
    fs::file_time_type Time;
    uint64_t Bytes;
    fs::path Path;
  };
  std::vector<Found> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsEntry(it->path())) continue;
    std::error_code e;
    entries.push_back({it->last_write_time(e), it->file_size(e), it->path()});
  }
  std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.Time < b.Time; });
  for (const Found& f : entries) {
    if (held_ <= to) break;
    std::error_code e;
    if (fs::remove(f.Path, e)) held_ -= std::min(held_, f.Bytes);
  }
}

namespace {

std::mutex sharedMutex;
std::unique_ptr<PreviewDiskCache> shared;

}  // namespace

void UsePreviewDiskCache(const std::string& folder, uint64_t budgetBytes) {
  std::lock_guard<std::mutex> lock(sharedMutex);
  // An empty folder installs no disk cache, so SharedPreviewDiskCache returns null and previews
  // are decoded without one.
  shared = folder.empty() ? nullptr : std::make_unique<PreviewDiskCache>(folder, budgetBytes);
}

PreviewDiskCache* SharedPreviewDiskCache() {
  std::lock_guard<std::mutex> lock(sharedMutex);
  return shared.get();
}

}  // namespace tl
