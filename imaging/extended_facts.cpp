#include "imaging/extended_facts.h"

#include <cstring>

#include "imaging/file_handle.h"

namespace tl {
namespace {

// HEIF's Exif item starts with a 4-byte offset word, JPEG XL's box too,
// and some writers put "Exif\0\0" before the TIFF header as in JPEG.
constexpr size_t kTiffHeaderSearchBytes = 16;

bool IsTiffHeaderAt(const std::vector<uint8_t>& block, size_t i) {
  if (i + 4 > block.size()) return false;
  const uint8_t* p = block.data() + i;
  return (p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) || (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42);
}

}  // namespace

void KeepTiffStructure(std::vector<uint8_t>& block) {
  for (size_t i = 0; i <= kTiffHeaderSearchBytes && i < block.size(); ++i) {
    if (IsTiffHeaderAt(block, i)) {
      block.erase(block.begin(), block.begin() + std::ptrdiff_t(i));
      return;
    }
  }
  block.clear();
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int64_t maxBytes) {
  bytes.clear();
  FilePtr file = OpenForReading(path);
  if (!file) return false;
  const int64_t length = FileLength(file.get());
  if (length <= 0 || length > maxBytes || !SeekTo(file.get(), 0)) return false;
  bytes.resize(size_t(length));
  return ReadExact(file.get(), bytes.data(), bytes.size());
}

}  // namespace tl
