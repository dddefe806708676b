/*
 * Builds a little-endian DNG in memory from a DngContent. CfaData turns the caller's sRGB pixels
 * into a 16-bit linear RGGB mosaic. TiffBuilder holds pending tags in a map and writes them out
 * one directory at a time, with oversized values placed right after each directory. MakeDngBytes
 * writes the mosaic and the optional JPEG preview first, then the preview directory, then the Exif
 * directory, then the main directory. Each later directory points to earlier ones through the
 * offsets they returned, and Finish patches the main directory's offset into the header.
 */
#include "tests/imaging/dng_writer.h"

#include <cmath>
#include <cstring>
#include <map>

namespace tl::test {
namespace {

using Bytes = std::vector<uint8_t>;

// TIFF field type codes, written into each entry's type slot and chosen per call by the helpers
// below.
constexpr uint16_t kShort = 3, kLong = 4, kRational = 5, kByte = 1, kAscii = 2, kSRational = 10, kUndefined = 7;
// Every colour matrix value is written over this denominator, e.g. 32406 becomes 32406/10000 =
// 3.2406.
constexpr uint32_t kMatrixDenominator = 10000;
// XYZ (D65) to linear sRGB: the colour matrix of a camera whose native
// primaries are sRGB's.
constexpr int32_t kXyzToSrgb[9] = {32406, -15372, -4986, -9689, 18758, 415, 557, -2040, 10570};

// Input is in 0..1. For example, 0.5 takes the power branch: (0.555/1.055)^2.4 is about 0.214,
// which CfaData then scales to about 14025.
double SrgbToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// A little-endian TIFF written directory by directory; values that do not
// fit an entry go right after their directory.
class TiffBuilder {
 public:
  // Byte-order mark, the number 42, then four zero bytes that Finish later overwrites with the
  // first directory's offset.
  TiffBuilder() : out_{'I', 'I', 42, 0, 0, 0, 0, 0} {}
  // Setting a tag twice keeps only the last value. The map also makes Directory emit entries in
  // ascending tag order.
  void Field(uint16_t tag, uint16_t type, uint32_t count, const Bytes& value) { fields_[tag] = {type, count, value}; }
  void Shorts(uint16_t tag, std::initializer_list<uint16_t> values) {
    Bytes b;
    for (uint16_t v : values) Put16(b, v);
    Field(tag, kShort, uint32_t(values.size()), b);
  }
  void Long(uint16_t tag, uint32_t value) {
    Bytes b;
    Put32(b, value);
    Field(tag, kLong, 1, b);
  }
  void Ascii(uint16_t tag, const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    Field(tag, kAscii, uint32_t(b.size()), b);
  }
  // Signed numerators are stored as their two's-complement bits through the cast, so one writer
  // serves both the rational and signed rational types.
  void Rationals(uint16_t tag, uint16_t type, const std::vector<std::pair<int32_t, uint32_t>>& values) {
    Bytes b;
    for (const auto& [n, d] : values) {
      Put32(b, uint32_t(n));
      Put32(b, d);
    }
    Field(tag, type, uint32_t(values.size()), b);
  }
  // Appends raw bytes at a 4-byte boundary and returns their offset for a later offset tag. It
  // does not touch the pending fields, so it may run between setting fields and calling Directory.
  uint32_t Data(const Bytes& data) {
    Align();
    const uint32_t at = uint32_t(out_.size());
    out_.insert(out_.end(), data.begin(), data.end());
    return at;
  }
  // Writes the fields set since the last directory; returns its offset.
  uint32_t Directory() {
    // Aligning first keeps the directory on a word boundary, whatever odd-sized data came before
    // it.
    Align();
    const uint32_t at = uint32_t(out_.size());
    // Out-of-line values start after the entry count (2 bytes), 12 bytes per entry and the
    // next-directory link (4 bytes). For example, 5 fields at offset 100 put values at 100 + 2 +
    // 60 + 4 = 166.
    uint32_t values = at + 2 + uint32_t(fields_.size()) * 12 + 4;
    Bytes dir, extra;
    Put16(dir, uint16_t(fields_.size()));
    for (const auto& [tag, f] : fields_) {
      Put16(dir, tag);
      Put16(dir, f.type);
      Put32(dir, f.count);
      // Values of up to four bytes sit in the entry itself, left-justified and zero-padded.
      if (f.value.size() <= 4) {
        Bytes inline4 = f.value;
        inline4.resize(4, 0);
        dir.insert(dir.end(), inline4.begin(), inline4.end());
      } else {
        Put32(dir, values + uint32_t(extra.size()));
        extra.insert(extra.end(), f.value.begin(), f.value.end());
        // Padding keeps every out-of-line value at an even offset.
        if (extra.size() % 2) extra.push_back(0);
      }
    }
    // The next-directory link is zero: directories here are reached only through tags that hold
    // their offsets.
    Put32(dir, 0);
    out_.insert(out_.end(), dir.begin(), dir.end());
    out_.insert(out_.end(), extra.begin(), extra.end());
    // Clearing makes the following directory start with no fields.
    fields_.clear();
    return at;
  }
  Bytes Finish(uint32_t first) {
    // memcpy stores the offset in host byte order, so the header matches the 'II' mark only on a
    // little-endian host.
    std::memcpy(out_.data() + 4, &first, 4);
    return out_;
  }
  // Byte by byte: GCC 12 warns wrongly about inserting a short list.
  static void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  static void Put32(Bytes& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
  }

 private:
  // One pending tag: its type, element count and value bytes, already encoded little-endian.
  struct Entry {
    uint16_t type;
    uint32_t count;
    Bytes value;
  };
  void Align() {
    while (out_.size() % 4) out_.push_back(0);
  }
  Bytes out_;
  // Fields set since the last Directory call, keyed by tag.
  std::map<uint16_t, Entry> fields_;
};

// Produces width × height 16-bit samples in row order, one colour per site.
Bytes CfaData(const DngContent& c) {
  Bytes data;
  data.reserve(size_t(c.Width) * c.Height * 2);
  uint8_t rgb[3];
  for (int y = 0; y < c.Height; ++y) {
    for (int x = 0; x < c.Width; ++x) {
      c.Pixel(x, y, rgb);
      // Even row and even column give 0 (red), odd row and odd column give 2 (blue), and the mixed
      // sites give 1 (green). For example, x=3 and y=2 gives 0 + 1 = 1.
      const int channel = (y % 2) + (x % 2);  // RGGB
      // An sRGB value of 255 becomes 65535, matching the white level written in the main
      // directory.
      TiffBuilder::Put16(data, uint16_t(std::lround(SrgbToLinear(rgb[channel] / 255.0) * 65535)));
    }
  }
  return data;
}

}  // namespace

// Mosaic and preview bytes go first, so their offsets are known before any directory that names
// them is written.
std::vector<uint8_t> MakeDngBytes(const DngContent& c) {
  TiffBuilder tiff;
  const Bytes cfa = CfaData(c);
  const uint32_t cfaAt = tiff.Data(cfa);
  uint32_t previewIfd = 0;
  // previewIfd stays 0 when there is no preview. No directory can start at 0, because the header
  // occupies it.
  if (!c.Preview.empty()) {
    const uint32_t jpegAt = tiff.Data(c.Preview);
    tiff.Long(254, 1);
    tiff.Long(256, uint32_t(c.PreviewWidth));
    tiff.Long(257, uint32_t(c.PreviewHeight));
    tiff.Shorts(258, {8, 8, 8});
    tiff.Shorts(259, {7});
    tiff.Shorts(262, {6});
    tiff.Long(273, jpegAt);
    tiff.Shorts(277, {3});
    // A single strip holds the whole preview.
    tiff.Long(278, uint32_t(c.PreviewHeight));
    tiff.Long(279, uint32_t(c.Preview.size()));
    previewIfd = tiff.Directory();
  }
  // Exposure facts written as rationals, e.g. 56/10 reads as 5.6.
  tiff.Rationals(33434, kRational, {{1, 250}});
  tiff.Rationals(33437, kRational, {{56, 10}});
  tiff.Shorts(34855, {400});
  tiff.Field(36864, kUndefined, 4, {'0', '2', '3', '0'});
  tiff.Ascii(36867, c.DateTimeOriginal);
  // The returned offset is linked from the main directory below.
  const uint32_t exifIfd = tiff.Directory();

  // The main directory comes last, so every offset it references is already known.
  tiff.Long(254, 0);
  tiff.Long(256, uint32_t(c.Width));
  tiff.Long(257, uint32_t(c.Height));
  tiff.Shorts(258, {16});
  tiff.Shorts(259, {1});
  tiff.Shorts(262, {32803});
  tiff.Ascii(271, c.Make);
  tiff.Ascii(272, c.Model);
  tiff.Long(273, cfaAt);
  tiff.Shorts(274, {uint16_t(c.Orientation)});
  tiff.Shorts(277, {1});
  tiff.Long(278, uint32_t(c.Height));
  tiff.Long(279, uint32_t(cfa.size()));
  tiff.Shorts(284, {1});
  tiff.Ascii(306, c.DateTimeOriginal);
  // Links the preview directory only when one was written.
  if (previewIfd) tiff.Long(330, previewIfd);
  // A 2×2 pattern whose colour indices 0,1,1,2 match CfaData's RGGB choice.
  tiff.Shorts(33421, {2, 2});
  tiff.Field(33422, kByte, 4, {0, 1, 1, 2});
  tiff.Long(34665, exifIfd);
  tiff.Field(50706, kByte, 4, {1, 4, 0, 0});
  tiff.Field(50707, kByte, 4, {1, 1, 0, 0});
  tiff.Ascii(50708, c.Make + " " + c.Model);
  // Matches the top of CfaData's 0..65535 scale.
  tiff.Long(50717, 65535);
  std::vector<std::pair<int32_t, uint32_t>> matrix;
  for (int32_t v : kXyzToSrgb) matrix.push_back({v, kMatrixDenominator});
  tiff.Rationals(50721, kSRational, matrix);
  // Equal values for all three channels keep the white balance neutral.
  tiff.Rationals(50728, kRational, {{1, 1}, {1, 1}, {1, 1}});
  tiff.Shorts(50778, {21});
  // Finish makes this directory the one the header points to.
  const uint32_t first = tiff.Directory();
  return tiff.Finish(first);
}

}  // namespace tl::test
