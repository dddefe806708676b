/*
 * Reads capture data from JPEG and TIFF files. For a JPEG it walks the segments, keeping the first
 * APP1 Exif block and the first APP5 capture record that parse; for a TIFF it reads the Exif print
 * fields from the whole file. CaptureLevelOf folds these into the level bits, with DescribesColor
 * deciding whether the Exif facts count.
 */
#include "imaging/capture_data.h"

#include <cstring>
#include <vector>

#include "imaging/byte_source.h"
#include "imaging/exif_reader.h"
#include "imaging/file_handle.h"
#include "imaging/jpeg_segments.h"

namespace tl {
namespace {

constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kApp5 = 0xE5;
// The literal's own terminator adds the second zero, so comparing 6 bytes checks both zeros.
constexpr char kExifIdentifier[] = "Exif\0";  // with the second zero byte: 6 bytes
constexpr size_t kExifIdentifierBytes = 6;
constexpr size_t kSignatureBytes = sizeof kCaptureRecordSignature;
constexpr uint8_t kMaxSaturationPercent = 200;
constexpr uint8_t kMinMeasuredRange = 16;
constexpr char kExifPrintVersion[] = "0220";
constexpr char kAdobeRgbIndex[] = "R03";
constexpr int16_t kColorSpaceUncalibrated = -1;  // 0xFFFF
constexpr int16_t kStandardScene = 0;

// The segments up to the scan: the Exif block and the capture record.
void ReadJpegCapture(FILE* file, CaptureFacts& facts) {
  FileByteSource source(file, 0, UINT64_MAX);
  ForEachJpegSegment(source, [&](uint8_t code, uint64_t data, uint64_t size) {
    char head[kSignatureBytes] = {};
    // The first 8 bytes are read once for both signature tests, so a segment shorter than 8 bytes
    // matches neither.
    const bool headRead = size >= kSignatureBytes && source.Read(data, head, sizeof head);
    // A block that fails to parse leaves HasExif false, so a later APP1 segment can still be
    // tried.
    if (code == kApp1 && !facts.HasExif && size > kExifIdentifierBytes && headRead &&
        std::memcmp(head, kExifIdentifier, kExifIdentifierBytes) == 0) {
      // The TIFF data begins after the 6-byte identifier, and the sub-source keeps reads inside
      // the segment.
      SubByteSource tiff(source, data + kExifIdentifierBytes, size - kExifIdentifierBytes);
      facts.HasExif = ReadExifPrintFields(tiff, facts.Exif);
    } else if (code == kApp5 && !facts.HasRecord && headRead &&
               std::memcmp(head, kCaptureRecordSignature, kSignatureBytes) == 0) {
      std::vector<uint8_t> bytes;
      facts.HasRecord =
          source.ReadBlock(data, size, bytes) && ParseCaptureRecord(bytes.data(), bytes.size(), facts.Record);
    }
    return true;
  });
}

}  // namespace

bool ParseCaptureRecord(const uint8_t* data, size_t size, CaptureRecord& record) {
  if (size < kCaptureRecordBytes || std::memcmp(data, kCaptureRecordSignature, kSignatureBytes) != 0) return false;
  if (Big16(data + 8) != kCaptureRecordVersion) return false;
  CaptureRecord r;
  r.Scene = Big16(data + 10);
  r.Black = data[12];
  r.White = data[13];
  r.MidTone = data[14];
  r.SaturationPercent = data[15];
  r.Flags = Big16(data + 16);
  if (r.SaturationPercent > kMaxSaturationPercent) return false;
  // With measured levels, white must be at least 16 above black, e.g. black 100 needs white of at
  // least 116; the sum is computed as int, so it cannot wrap.
  if ((r.Flags & kRecordLevelsMeasured) && r.White < r.Black + kMinMeasuredRange) return false;
  // The record is written only on success, so a rejected one leaves the caller's record unchanged.
  record = r;
  return true;
}

bool ReadCaptureFacts(FILE* file, CaptureFileKind& kind, CaptureFacts& facts) {
  facts = CaptureFacts();
  uint8_t head[2];
  // This is the only failure; content of an unknown kind still succeeds as Other.
  if (!SeekTo(file, 0) || !ReadExact(file, head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) {
    kind = CaptureFileKind::Jpeg;
    ReadJpegCapture(file, facts);
  } else if ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')) {
    kind = CaptureFileKind::Tiff;
    FileByteSource tiff(file, 0, UINT64_MAX);
    facts.HasExif = ReadExifPrintFields(tiff, facts.Exif);
  } else {
    kind = CaptureFileKind::Other;
  }
  return true;
}

bool StatesAdobeRgb(const ExifPrintFields& exif) {
  return (exif.Presence & kPrintHasInteropIndex) && exif.InteropIndex == kAdobeRgbIndex;
}

bool DescribesColor(const ExifPrintFields& exif) {
  if (StatesAdobeRgb(exif)) return true;
  if ((exif.Presence & kPrintHasColorSpace) && exif.ColorSpace == kColorSpaceUncalibrated) return true;
  // The version must be at least "0220", e.g. "0230" qualifies and "0210" does not.
  const bool exif22 = (exif.Presence & kPrintHasVersion) && exif.ExifVersion >= kExifPrintVersion;
  // A scene type of 0, standard, is not print data.
  return exif22 && (exif.Presence & kPrintHasSceneCaptureType) && exif.SceneCaptureType != kStandardScene;
}

int16_t CaptureLevelOf(const CaptureFacts& facts) {
  int16_t level = 0;
  if (facts.HasExif && DescribesColor(facts.Exif)) level |= kLevelExifPrint;
  if (facts.HasRecord) level |= kLevelCaptureRecord;
  return level;
}

}  // namespace tl
