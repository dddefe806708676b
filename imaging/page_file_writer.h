// Writers of exported pages: one page image of a known size, handed over
// a band of rows at a time, written as JPEG, TIFF (8 or 16 bits per
// sample) or PNG with its resolution and an ICC profile embedded byte for
// byte. No writer holds more than a few rows of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

enum class PageFileFormat { Jpeg, Tiff8, Tiff16, Png };

struct PageFileSetup {
  int32_t Width = 0;
  int32_t Height = 0;
  double Ppi = 300;
  PageFileFormat Format = PageFileFormat::Jpeg;
  int Quality = 95;                               // JPEG only, 1 to 100
  const std::vector<uint8_t>* Profile = nullptr;  // embedded as it is; null: none
};

class PageFileWriter {
 public:
  virtual ~PageFileWriter() = default;
  // `rows` rows of 32-bit pixels (bytes blue, green, red, unused), each
  // `stride` bytes after the one before. False once anything failed.
  virtual bool WriteRows(const uint8_t* pixels, size_t stride, int32_t rows) = 0;
  // Ends the file after its last row and closes it; false when any part of
  // it did not reach the disk.
  virtual bool Finish() = 0;
};

using PageFileWriterPtr = std::unique_ptr<PageFileWriter>;

// Opens `path` (created or truncated) for a page of `setup`; null when it
// cannot be opened or the setup cannot be written.
PageFileWriterPtr OpenPageFileWriter(const std::string& path, const PageFileSetup& setup);

PageFileWriterPtr OpenJpegPageWriter(const std::string& path, const PageFileSetup& setup);
PageFileWriterPtr OpenTiffPageWriter(const std::string& path, const PageFileSetup& setup);
PageFileWriterPtr OpenPngPageWriter(const std::string& path, const PageFileSetup& setup);

// ".jpg", ".tif" or ".png".
const char* PageFileExtension(PageFileFormat format);

// Blue, green, red, unused to red, green, blue: `width` pixels.
void BgrxToRgb(const uint8_t* in, uint8_t* out, int32_t width);

}  // namespace tl
