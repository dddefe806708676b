#include "persistence/image_file_list.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace tl {
namespace {

namespace fs = std::filesystem;

// A folder by its device and inode, so that a link back up the tree does
// not send the walk round in circles.
using FolderId = std::pair<dev_t, ino_t>;

constexpr const char* kRawExtensions[] = {"dng", "cr2", "cr3", "crw", "nef", "nrw", "arw", "srf", "sr2", "raf",
                                          "orf", "rw2", "rwl", "pef", "kdc", "dcr", "mrw", "x3f", "srw", "3fr",
                                          "fff", "iiq", "erf", "mos", "mef", "gpr"};
constexpr const char* kJpegExtensions[] = {"jpg", "jpeg", "jpe"};
constexpr const char* kOtherPictureExtensions[] = {"tif", "tiff", "bmp", "eps", "eff", "psd", "psb", "png", "pct",
                                                   "pict", "heic", "heif", "hif", "avif", "webp", "jxl"};
// What a card or a photo folder holds beside the pictures: sidecars and
// thumbnails of the camera's own (a .thm file is a small JPEG), texts,
// videos and sound.
constexpr const char* kNotPictureExtensions[] = {"xmp", "thm", "txt", "lrv", "ctg", "xml", "json", "ini", "dat",
                                                 "mov", "mp4", "m4v", "avi", "mts", "m2ts", "mpg", "mpeg", "3gp",
                                                 "wav", "mp3", "m4a", "aac"};
constexpr size_t kSignatureBytes = 16;

std::string Extension(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

template <size_t N>
bool ExtensionIn(const std::string& path, const char* const (&list)[N]) {
  const std::string extension = Extension(path);
  return std::any_of(std::begin(list), std::end(list),
                     [&](const char* e) { return strcasecmp(extension.c_str(), e) == 0; });
}

bool StartsWith(const uint8_t* head, size_t size, const char* text, size_t at = 0) {
  const size_t n = std::strlen(text);
  return size >= at + n && std::memcmp(head + at, text, n) == 0;
}

// The signatures of the formats the import reads.
bool HasPictureSignature(const std::string& path) {
  uint8_t head[kSignatureBytes] = {};
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const size_t size = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (size < 4) return false;
  if (head[0] == 0xFF && (head[1] == 0xD8 || head[1] == 0x0A)) return true;  // JPEG, JPEG XL codestream
  if (head[0] == 0xC5 && head[1] == 0xD0 && head[2] == 0xD3 && head[3] == 0xC6) return true;  // DOS EPS
  for (const char* signature : {"II", "MM", "BM", "\x89PNG", "8BPS", "%!PS", "FUJIFILM"})
    if (StartsWith(head, size, signature)) return true;
  if (StartsWith(head, size, "RIFF") && StartsWith(head, size, "WEBP", 8)) return true;
  if (StartsWith(head, size, "JXL ", 4)) return true;
  for (const char* brand : {"heic", "heix", "mif1", "avif", "crx "})
    if (StartsWith(head, size, "ftyp", 4) && StartsWith(head, size, brand, 8)) return true;
  return false;
}

bool IdentifyFolder(const fs::path& path, FolderId& id) {
  struct stat facts;
  if (stat(path.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return false;
  id = {facts.st_dev, facts.st_ino};
  return true;
}

// `enclosing`: the folders the walk is inside of. `named`: the user named
// this entry, which is then taken whatever it is.
void Collect(const fs::path& path, bool named, std::set<FolderId>& enclosing, std::vector<std::string>& files) {
  FolderId id;
  if (!IdentifyFolder(path, id)) {
    if (named || LooksLikePicture(path.string())) files.push_back(path.string());
    return;
  }
  if (!enclosing.insert(id).second) return;
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind('.', 0) != 0) entries.push_back(it->path());
  std::sort(entries.begin(), entries.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  for (const fs::path& entry : entries) Collect(entry, false, enclosing, files);
  enclosing.erase(id);
}

// The folder and the name without its extension, alike in any case.
std::string PairKey(const std::string& path) {
  const fs::path p(path);
  std::string stem = p.stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return p.parent_path().string() + "/" + stem;
}

void DropPartners(std::vector<std::string>& files, RawJpegPairs pairs) {
  if (pairs == RawJpegPairs::Both) return;
  std::map<std::string, int> kinds;  // bit 1: a RAW file, bit 2: a JPEG file
  for (const std::string& f : files) kinds[PairKey(f)] |= (HasRawExtension(f) ? 1 : 0) | (HasJpegExtension(f) ? 2 : 0);
  const auto dropped = [&](const std::string& f) {
    if (kinds[PairKey(f)] != 3) return false;
    return pairs == RawJpegPairs::RawOnly ? HasJpegExtension(f) : HasRawExtension(f);
  };
  files.erase(std::remove_if(files.begin(), files.end(), dropped), files.end());
}

}  // namespace

bool HasRawExtension(const std::string& path) { return ExtensionIn(path, kRawExtensions); }
bool HasJpegExtension(const std::string& path) { return ExtensionIn(path, kJpegExtensions); }

bool LooksLikePicture(const std::string& path) {
  if (ExtensionIn(path, kNotPictureExtensions)) return false;
  if (HasRawExtension(path) || HasJpegExtension(path) || ExtensionIn(path, kOtherPictureExtensions)) return true;
  return HasPictureSignature(path);
}

std::vector<std::string> CollectImageFiles(const std::vector<std::string>& names, RawJpegPairs pairs) {
  std::vector<std::string> files;
  std::set<FolderId> enclosing;
  for (const std::string& name : names) Collect(name, true, enclosing, files);
  DropPartners(files, pairs);
  return files;
}

}  // namespace tl
