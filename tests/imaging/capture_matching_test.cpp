// The capture-matching engine and the decode path over it: the level a
// file's capture data gives, the engine's call sequence and its failures,
// the modes' corrections, and the decodes that go through it (screen
// widths in multiples of 4, full size for output, automatic tuning, the
// preview call) or never do (files without capture data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "document/layout_object.h"
#include "imaging/bitmap_orientation.h"
#include "imaging/byte_source.h"
#include "imaging/capture_data.h"
#include "imaging/capture_engine.h"
#include "imaging/capture_tone.h"
#include "imaging/exif_reader.h"
#include "imaging/image_codes.h"
#include "imaging/image_header.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "tests/imaging/extended_fixtures.h"

namespace tl {
namespace {

using test::Bytes;
using test::ExifBuilder;

// JPEG marker codes: APP1 carries the Exif segment and APP5 the capture record built by
// test::CaptureRecordMarker.
constexpr int kApp1 = 0xE1, kApp5 = 0xE5;
constexpr uint16_t kTagColorSpace = 40961, kTagExifVersion = 36864, kTagScene = 41990, kTagContrast = 41992,
                   kTagSaturation = 41993, kTagWhiteBalance = 41987;

// A dull, slightly green picture: much for the correction to do.
void DullPixel(int x, int y, uint8_t* c) {
  // Each channel stays in a narrow band. Over 160 by 120, red runs 70 to 159, green 80 to 159 and
  // blue only 60 to 109 (at x=159, y=119: 60 + 278*50/280 = 109), so the picture is flat and short
  // of blue.
  c[0] = uint8_t(70 + (x * 90) / 160);
  c[1] = uint8_t(80 + (y * 80) / 120);
  c[2] = uint8_t(60 + ((x + y) * 50) / 280);
}

// A TIFF structure whose Exif directory points to an interoperability
// directory holding `index` (and, optionally, the colour space tag).
Bytes InteropTiff(bool big, const std::string& index, int colorSpace = -1) {
  // The TIFF is built by hand so that its offsets are fixed: the 8-byte header, then IFD0 at 8
  // with one entry (2 + 12 + 4 bytes) ending at 26, then the Exif directory at 26, then the
  // interoperability directory right after it.
  Bytes b;
  // Writes a 16-bit value in the file's byte order, with the most significant byte first for "MM".
  auto u16 = [&](uint32_t v) {
    if (big) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
    else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
  };
  // Writes a 32-bit value as two 16-bit halves, with the high half first only in big-endian order.
  auto u32 = [&](uint32_t v) {
    if (big) { u16(v >> 16); u16(v & 0xFFFF); }
    else { u16(v & 0xFFFF); u16(v >> 16); }
  };
  b.insert(b.end(), {uint8_t(big ? 'M' : 'I'), uint8_t(big ? 'M' : 'I')});
  // The TIFF magic number, then the offset of IFD0, placed directly after the 8-byte header.
  u16(42);
  u32(8);
  u16(1);  // IFD0: the Exif pointer
  // Tag 34665 has type LONG (4) and count 1, and its value is the Exif directory's offset, 26. The
  // zero after it ends the directory chain.
  u16(34665), u16(4), u32(1), u32(26);
  u32(0);
  // With the colour space entry the Exif directory has two entries, so the interoperability offset
  // moves from 26 + 2 + 12 + 4 = 44 to 56.
  const uint16_t exifEntries = colorSpace >= 0 ? 2 : 1;
  u16(exifEntries);  // at 26
  const uint32_t interop = 26 + 2 + 12 * exifEntries + 4;
  // A SHORT value sits in the first two bytes of the 4-byte value field in either byte order, so
  // writing the value and then a zero pad is valid for both "II" and "MM". A colorSpace of -1
  // leaves the entry out.
  if (colorSpace >= 0) u16(kTagColorSpace), u16(3), u32(1), u16(uint32_t(colorSpace)), u16(0);
  // Tag 40965 links the Exif directory to the interoperability directory, and the reader must
  // follow this link to reach the index.
  u16(40965), u16(4), u32(1), u32(interop);
  u32(0);
  // The interoperability directory holds one entry: tag 1, type ASCII (2), count 4, with its four
  // bytes stored inline.
  u16(1);
  Bytes text(index.begin(), index.end());
  // The index is cut or zero-padded to exactly four bytes so that it fills the value field; "R98"
  // gains a terminating zero.
  text.resize(4, 0);
  u16(1), u16(2), u32(4);
  b.insert(b.end(), text.begin(), text.end());
  u32(0);
  return b;
}

// An APP1 Exif segment starts with the identifier "Exif" and two zero bytes, before the TIFF
// structure.
Bytes App1Of(const Bytes& tiff) {
  Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  return app1;
}

// The fixture writes test files into a temporary folder and reads them with the built-in importer
// and capture matcher.
class CaptureMatchingTest : public ::testing::Test {
 protected:
  // Calls without a name reuse "capture.jpg" and overwrite it, so each file's header must be read
  // before the next write. A failed write is only flagged, and the path is still returned.
  std::string WriteJpeg(const std::vector<std::pair<int, Bytes>>& markers, const char* name = "capture.jpg",
                        int width = 160, int height = 120, int components = 3) {
    test::JpegRecipe recipe;
    recipe.Width = width;
    recipe.Height = height;
    recipe.Components = components;
    recipe.Pixel = DullPixel;
    recipe.Markers = markers;
    const std::string path = dir_.File(name);
    EXPECT_TRUE(test::WriteBytes(path, test::MakeJpeg(recipe)));
    return path;
  }
  // A JPEG with both kinds of capture data (level 6).
  std::string FullCaptureJpeg(const char* name = "full.jpg", int width = 160, int height = 120) {
    // Exif version 0220 together with a scene tag raises the Exif part of the level, as the level
    // test's cases show. Contrast and saturation then give the Exif mode something to render.
    ExifBuilder exif(false);
    exif.Undefined(ExifBuilder::kExifIfd, kTagExifVersion, {'0', '2', '2', '0'});
    exif.Short(ExifBuilder::kExifIfd, kTagColorSpace, 1);
    exif.Short(ExifBuilder::kExifIfd, kTagScene, 1);  // landscape
    exif.Short(ExifBuilder::kExifIfd, kTagContrast, 2);
    exif.Short(ExifBuilder::kExifIfd, kTagSaturation, 1);
    return WriteJpeg({{kApp1, exif.App1()}, {kApp5, test::CaptureRecordMarker(2, 0, 255, 150, 135, 0)}}, name,
                     width, height);
  }
  // A failed header read is flagged, but the default object is still returned.
  ImageObject Header(const std::string& path) {
    ImageObject image;
    EXPECT_TRUE(ReadImageHeader(image, path));
    return image;
  }

  test::TempFolder dir_;
  BuiltInFormatImporter importer_;
  BuiltInCaptureMatcher matcher_;
  // This member is declared after importer_ and matcher_, so both exist when it is built with
  // their addresses and are destroyed only after it.
  test::ScopedExtensions extensions_{&importer_, &matcher_};
};

TEST_F(CaptureMatchingTest, LevelComesFromTheFilesCaptureData) {
  // Builds an Exif segment with one IFD0 text entry and the given SHORT tags in the Exif
  // directory. The version tag is added only when `version` is not null, and exactly four
  // characters are copied, without the terminator.
  auto exifWith = [](std::initializer_list<std::pair<uint16_t, uint16_t>> shorts, const char* version) {
    ExifBuilder e(true);
    e.Ascii(ExifBuilder::kIfd0, 271, "Maker");
    if (version) e.Undefined(ExifBuilder::kExifIfd, kTagExifVersion, Bytes(version, version + 4));
    for (auto [tag, value] : shorts) e.Short(ExifBuilder::kExifIfd, tag, value);
    return e.App1();
  };
  const Bytes record = test::CaptureRecordMarker(0, 10, 240, 0, 0, kRecordLevelsMeasured);
  Bytes badRecord = record;
  badRecord[9] = 2;  // a version this engine does not know
  Bytes saturated = test::CaptureRecordMarker(0, 0, 0, 0, 250, 0);
  struct Case {
    const char* Name;
    std::vector<std::pair<int, Bytes>> Markers;
    int16_t Level;
  };
  // Levels are bit flags, so a file with both kinds of data gets both flags. The cases show that
  // the print flag needs more than the sRGB statement or camera contrast and saturation: it needs
  // an uncalibrated colour space, an R03 index, or a scene tag under Exif 2.2 or later.
  const Case cases[] = {
      {"no Exif", {}, 0},
      {"Exif without colour facts", {{kApp1, exifWith({{37385, 0}}, "0230")}}, 0},
      // The sRGB statement every camera JPEG makes is no print data: such
      // files print through their plain source profile.
      {"sRGB colour space", {{kApp1, exifWith({{kTagColorSpace, 1}}, "0210")}}, 0},
      {"sRGB with normal rendering tags of Exif 2.3",
       {{kApp1, exifWith({{kTagColorSpace, 1}, {kTagScene, 0}, {kTagContrast, 0}, {kTagSaturation, 0}}, "0230")}}, 0},
      {"camera contrast and saturation only",
       {{kApp1, exifWith({{kTagColorSpace, 1}, {kTagContrast, 2}, {kTagSaturation, 1}}, "0230")}}, 0},
      {"uncalibrated colour space", {{kApp1, exifWith({{kTagColorSpace, 0xFFFF}}, nullptr)}}, kLevelExifPrint},
      {"interoperability R98", {{kApp1, App1Of(InteropTiff(false, "R98"))}}, 0},
      {"interoperability R03", {{kApp1, App1Of(InteropTiff(true, "R03"))}}, kLevelExifPrint},
      {"interoperability THM", {{kApp1, App1Of(InteropTiff(false, "THM"))}}, 0},
      {"Exif 2.2 portrait scene", {{kApp1, exifWith({{kTagScene, 2}}, "0220")}}, kLevelExifPrint},
      {"scene tags before Exif 2.2", {{kApp1, exifWith({{kTagScene, 2}, {kTagWhiteBalance, 1}}, "0210")}}, 0},
      {"capture record", {{kApp5, record}}, kLevelCaptureRecord},
      {"both", {{kApp1, exifWith({{kTagScene, 1}}, "0221")}, {kApp5, record}},
       kLevelExifPrint | kLevelCaptureRecord},
      {"record of another version", {{kApp5, badRecord}}, 0},
      {"record with an impossible saturation", {{kApp5, saturated}}, 0},
      {"the mask variant's APP5 mark is no record", {{kApp5, {'E', 'F', 'F', 'H', 'E', 'A', 'D', 0, 1, 2}}}, 0},
  };
  // Every case rewrites capture.jpg and reads its header straight away. The trace names the case
  // that fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ImageObject image = Header(WriteJpeg(c.Markers));
    EXPECT_EQ(image.CaptureMatchingLevel, c.Level);
  }
  // Gray pictures never have a level, whatever they carry.
  ImageObject gray =
      Header(WriteJpeg({{kApp1, exifWith({{kTagColorSpace, 1}}, "0220")}, {kApp5, record}}, "gray.jpg", 32, 32, 1));
  EXPECT_EQ(gray.CaptureMatchingLevel, 0);
}

// The same directories written in both byte orders must give equal fields. The stored colour space
// 0xFFFF is expected back as -1, with its presence bit set beside the index's.
TEST_F(CaptureMatchingTest, PrintFieldsReadTheSameInBothByteOrders) {
  ExifPrintFields little, big;
  const Bytes l = InteropTiff(false, "R03", 0xFFFF), b = InteropTiff(true, "R03", 0xFFFF);
  ASSERT_TRUE(ReadExifPrintFields(MemoryByteSource(l.data(), l.size()), little));
  ASSERT_TRUE(ReadExifPrintFields(MemoryByteSource(b.data(), b.size()), big));
  EXPECT_EQ(little, big);
  EXPECT_EQ(little.InteropIndex, "R03");
  EXPECT_EQ(little.ColorSpace, -1);
  EXPECT_EQ(little.Presence, uint32_t(kPrintHasInteropIndex | kPrintHasColorSpace));
  // A directory pointing back at itself is read once.
  Bytes loop = InteropTiff(false, "R98");
  // With one Exif entry, that entry starts at 28 and its 4-byte value field at 28 + 8 = 36.
  // Writing 26 there in little-endian order points the interoperability link back at the Exif
  // directory itself.
  const size_t pointer = 26 + 2 + 8;  // the interoperability pointer's value
  loop[pointer] = 26, loop[pointer + 1] = 0;
  ExifPrintFields fields;
  EXPECT_TRUE(ReadExifPrintFields(MemoryByteSource(loop.data(), loop.size()), fields));
  // Read as an interoperability directory, the Exif directory holds no tag 1, so the read succeeds
  // and finds no index.
  EXPECT_TRUE(fields.InteropIndex.empty());
}

// Runs the analysis and conversion of `rows` in `mode` and returns the output.
Bytes Convert(const std::string& path, int mode, const Bytes& rows, int width, int height) {
  // Follows the call order the engine requires: Open, SelectMode, SetDataFormat, an optional
  // analysis pass, and then a conversion pass. In that pass each fed row is taken before the next
  // is fed, and it ends with EndConversion and Close.
  std::unique_ptr<CaptureEngine> engine;
  EXPECT_EQ(CaptureEngine::Open(path, engine), kCaptureOk);
  // Open leaves the pointer empty on failure. The empty result then fails the callers' comparisons
  // rather than crashing here.
  if (!engine) return {};
  EXPECT_EQ(engine->SelectMode(mode), kCaptureOk);
  EXPECT_EQ(engine->SetDataFormat(kFormatRgbRows), kCaptureOk);
  const int analysis = engine->BeginAnalysis(height, width, kQualityPrint);
  // Non-negative results other than kCaptureOk, such as kCaptureNoAnalysis for measured levels,
  // mean the engine skips analysis, so rows are analysed only on kCaptureOk.
  EXPECT_GE(analysis, 0);
  if (analysis == kCaptureOk) {
    for (int y = 0; y < height; ++y) EXPECT_EQ(engine->AnalyseRow(&rows[size_t(y) * width * 3]), kCaptureOk);
    EXPECT_EQ(engine->EndAnalysis(), kCaptureOk);
  }
  int outputRows = 0;
  // The engine reports how many rows it will produce, and for this format that must equal the
  // input height.
  EXPECT_EQ(engine->BeginConversion(height, width, kQualityPrint, outputRows), kCaptureOk);
  EXPECT_EQ(outputRows, height);
  // Output rows keep the input's 3 bytes per pixel, so the buffer has the input's size.
  Bytes out(rows.size());
  for (int y = 0; y < height; ++y) {
    int ready = 0;
    // Each fed row makes exactly one row ready, and it is taken at once; feeding again first would
    // be refused.
    EXPECT_EQ(engine->FeedRow(&rows[size_t(y) * width * 3], ready), kCaptureOk);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(engine->TakeRow(&out[size_t(y) * width * 3]), kCaptureOk);
  }
  EXPECT_EQ(engine->EndConversion(), kCaptureOk);
  EXPECT_EQ(engine->Close(), kCaptureOk);
  return out;
}

// The mean absolute difference per byte over a's length; both buffers must be the same size. For
// {10, 20} against {12, 17} it is (2 + 3) / 2 = 2.5.
double MeanDifference(const Bytes& a, const Bytes& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

// The largest absolute difference of any single byte; for the same pair it is 3.
int LargestMove(const Bytes& a, const Bytes& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

// The engine interprets the data, it does not edit the picture: data that
// asks for nothing leaves the rows as they are, the Exif rendering tags
// change them a little, and only measured levels or automatic tuning
// analyse the tones, each within the bound per channel.
TEST_F(CaptureMatchingTest, ModesRenderWhatTheDataAsksWithinTheBound) {
  // The test feeds its own rows, not the files' pixels; each file supplies only its capture data.
  // Doubled coordinates sample DullPixel over 128 by 96 of its range, so red runs from 70 to 140.
  const int width = 64, height = 48;
  Bytes rows(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) DullPixel(x * 2, y * 2, &rows[(size_t(y) * width + size_t(x)) * 3]);
  // Interoperability index R03 with colour space 0xFFFF: data that states a space but asks for no
  // rendering change.
  const std::string adobe = WriteJpeg({{kApp1, App1Of(InteropTiff(false, "R03", 0xFFFF))}}, "adobe.jpg");
  const std::string full = FullCaptureJpeg();
  const std::string measured =
      WriteJpeg({{kApp5, test::CaptureRecordMarker(0, 60, 160, 0, 0, kRecordLevelsMeasured)}}, "measured.jpg");
  const std::string unmeasured =
      WriteJpeg({{kApp5, test::CaptureRecordMarker(0, 60, 160, 150, 135, 0)}}, "unmeasured.jpg");
  struct Case {
    const char* Name;
    std::string Path;
    int Mode;
    double LeastMean, MostMean;  // mean move per channel value
  };
  // A lower mean above zero proves that a mode changed the rows, and the upper mean shows that it
  // stayed mild. Measured levels and automatic tuning may move values as far as the bound.
  const Case cases[] = {
      {"Adobe RGB stated, nothing asked", adobe, kModeExif, 0, 0},
      {"Exif rendering tags: hard contrast, low saturation, landscape", full, kModeExif, 0.2, 4},
      {"a record without measured levels", unmeasured, kModeVividex, 0.05, 3},
      {"record and Exif tags", full, kModeVividexExif, 0.2, 5},
      {"measured levels stretch the tones", measured, kModeVividex, 8, kMaxLevelShift},
      {"automatic tuning", adobe, kModeAutomaticTuning, 4, kMaxLevelShift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Bytes out = Convert(c.Path, c.Mode, rows, width, height);
    EXPECT_EQ(Convert(c.Path, c.Mode, rows, width, height), out);  // deterministic
    // Whatever the mode, no byte may move more than kMaxLevelShift from its input.
    EXPECT_LE(LargestMove(out, rows), kMaxLevelShift);
    EXPECT_GE(MeanDifference(out, rows), c.LeastMean);
    EXPECT_LE(MeanDifference(out, rows), c.MostMean);
  }
}

TEST_F(CaptureMatchingTest, EveryCorrectionStaysWithinTheBoundAtAnyStrength) {
  // The widest data there is: hard contrast, high saturation, sharpening,
  // measured levels far inside the range, the strongest preview strength.
  ToneTargets targets;
  // Fixed black and white levels of 96 and 160, with every other target at its strongest, push the
  // correction against the bound.
  targets.Analyse = targets.FixedLevels = true;
  targets.FixedBlack = 96;
  targets.FixedWhite = 160;
  targets.Contrast = 1;
  targets.Saturation = 1.5;
  targets.Sharpness = 1;
  ToneStatistics statistics;
  // Gives 86 samples (0, 3, ..., 255), with red rising, green falling and blue at half of red.
  for (int v = 0; v < 256; v += 3) statistics.Add(uint8_t(v), uint8_t(255 - v), uint8_t(v / 2));
  const ToneCorrection k = BuildCorrection(targets, &statistics, kMaxStrength);
  Bytes row(256 * 3), out(256 * 3);
  // The row spans every red value, runs blue downward, and alternates green between 0 and 255 so
  // that sharpening meets the largest possible edges.
  for (int x = 0; x < 256; ++x) {
    row[size_t(x) * 3] = uint8_t(x);
    row[size_t(x) * 3 + 1] = uint8_t(x % 2 ? 255 : 0);
    row[size_t(x) * 3 + 2] = uint8_t(255 - x);
  }
  ApplyCorrection(k, row.data(), false, out.data(), 256);
  EXPECT_LE(LargestMove(out, row), kMaxLevelShift);
  EXPECT_FALSE(IsIdentity(k));
  // Default targets build the identity even with statistics present, so the non-identity above
  // comes from the targets alone.
  EXPECT_TRUE(IsIdentity(BuildCorrection(ToneTargets(), &statistics)));
}

// Each refused call leaves the engine usable: the test goes on through a full analysis and
// conversion after them.
TEST_F(CaptureMatchingTest, EngineRefusesCallsOutOfOrderAndBadArguments) {
  std::unique_ptr<CaptureEngine> engine;
  // A file that cannot be opened gives a file error and leaves no engine.
  EXPECT_EQ(CaptureEngine::Open(dir_.File("missing.jpg"), engine), kCaptureFileError);
  EXPECT_FALSE(engine);

  const std::string plain = WriteJpeg({}, "plain.jpg");
  ASSERT_EQ(CaptureEngine::Open(plain, engine), kCaptureOk);
  int16_t level = -1;
  // A plain JPEG reads level 0, and ReadLevel works before any mode is chosen.
  EXPECT_EQ(engine->ReadLevel(level), kCaptureOk);
  EXPECT_EQ(level, 0);
  uint8_t row[48 * 3] = {};
  int rows = 0, ready = 0;
  EXPECT_EQ(engine->BeginAnalysis(16, 48, kQualityPrint), kCaptureOutOfOrder);  // no mode yet
  // None of these modes is accepted on a file without capture data. Automatic tuning needs no such
  // data and is accepted.
  for (int mode : {1, 2, 3, 4, 6, 7})
    EXPECT_EQ(engine->SelectMode(mode), kCaptureModeRefused) << mode;  // without the data they need
  EXPECT_EQ(engine->SelectMode(kModeAutomaticTuning), kCaptureOk);
  EXPECT_EQ(engine->SetDataFormat(600), kCaptureBadArgument);
  EXPECT_EQ(engine->SetPreviewLevels(256), kCaptureOutOfOrder);  // only in the preview call
  EXPECT_EQ(engine->SetDataFormat(kFormatPreview), kCaptureOk);
  uint8_t parameters[kPreviewParameterBytes] = {};
  // A parameter block must be exactly kPreviewParameterBytes long.
  EXPECT_EQ(engine->SetPreviewParameters(parameters, 1000, kQualityPrint), kCaptureBadArgument);
  // A block of the right size is still refused when its strength byte is 11.
  parameters[kPreviewStrengthOffset] = 11;
  EXPECT_EQ(engine->SetPreviewParameters(parameters, sizeof parameters, kQualityPrint), kCaptureBadArgument);
  // Once the preview format is set, SetPreviewLevels is in order but rejects a value of 1. Before
  // that, the call was refused for its order alone.
  EXPECT_EQ(engine->SetPreviewLevels(1), kCaptureBadArgument);
  // 150 is not one of the quality values, and the next line shows that a zero height is refused
  // too.
  EXPECT_EQ(engine->BeginAnalysis(16, 48, 150), kCaptureBadArgument);
  EXPECT_EQ(engine->BeginAnalysis(0, 48, kQualityPrint), kCaptureBadArgument);
  // Rows can be analysed only after BeginAnalysis has succeeded.
  EXPECT_EQ(engine->AnalyseRow(row), kCaptureOutOfOrder);
  // Analysis takes the height first, then the width: here two rows of 48 pixels at screen quality.
  ASSERT_EQ(engine->BeginAnalysis(2, 48, kQualityScreen), kCaptureOk);
  EXPECT_EQ(engine->EndAnalysis(), kCaptureOutOfOrder);  // rows missing
  EXPECT_EQ(engine->AnalyseRow(row), kCaptureOk);
  EXPECT_EQ(engine->AnalyseRow(row), kCaptureOk);
  EXPECT_EQ(engine->AnalyseRow(row), kCaptureOutOfOrder);  // one too many
  EXPECT_EQ(engine->EndAnalysis(), kCaptureOk);
  EXPECT_EQ(engine->BeginConversion(3, 48, kQualityScreen, rows), kCaptureBadArgument);  // not the analysed size
  ASSERT_EQ(engine->BeginConversion(2, 48, kQualityScreen, rows), kCaptureOk);
  EXPECT_EQ(engine->TakeRow(row), kCaptureOutOfOrder);  // nothing fed
  EXPECT_EQ(engine->FeedRow(row, ready), kCaptureOk);
  EXPECT_EQ(engine->FeedRow(row, ready), kCaptureOutOfOrder);  // the ready row is not taken
  EXPECT_EQ(engine->TakeRow(row), kCaptureOk);
  EXPECT_EQ(engine->EndConversion(), kCaptureOutOfOrder);  // a row is missing
  // Close is accepted even with a conversion unfinished. After it, every call is out of order, a
  // second Close included.
  EXPECT_EQ(engine->Close(), kCaptureOk);
  EXPECT_EQ(engine->ReadLevel(level), kCaptureOutOfOrder);
  EXPECT_EQ(engine->Close(), kCaptureOutOfOrder);
}

TEST_F(CaptureMatchingTest, AnalysisIsSkippedForMeasuredLevelsAndTinyPictures) {
  const std::string measured =
      WriteJpeg({{kApp5, test::CaptureRecordMarker(0, 30, 220, 0, 0, kRecordLevelsMeasured)}}, "measured.jpg");
  std::unique_ptr<CaptureEngine> engine;
  ASSERT_EQ(CaptureEngine::Open(measured, engine), kCaptureOk);
  ASSERT_EQ(engine->SelectMode(kModeVividex), kCaptureOk);
  // Measured levels in the record make analysis unnecessary, and conversion may begin without it.
  EXPECT_EQ(engine->BeginAnalysis(120, 160, kQualityPrint), kCaptureNoAnalysis);
  int rows = 0;
  EXPECT_EQ(engine->BeginConversion(120, 160, kQualityPrint, rows), kCaptureOk);

  // Reopening replaces the engine through the same pointer, giving a fresh one for each check.
  ASSERT_EQ(CaptureEngine::Open(measured, engine), kCaptureOk);
  ASSERT_EQ(engine->SelectMode(kModeAutomaticTuning), kCaptureOk);
  // Seven rows of nine pixels make 63 pixels, one short of the 64 that the last check accepts.
  EXPECT_EQ(engine->BeginAnalysis(7, 9, kQualityPrint), kCaptureTooSmall);
  ASSERT_EQ(CaptureEngine::Open(measured, engine), kCaptureOk);
  ASSERT_EQ(engine->SelectMode(kModeAutomaticTuning), kCaptureOk);
  EXPECT_EQ(engine->BeginAnalysis(8, 8, kQualityPrint), kCaptureOk);  // 64 pixels are enough
}

TEST_F(CaptureMatchingTest, ScreenDecodesUseWidthsInMultiplesOfFour) {
  // A 1000 by 500 picture has a 2:1 ratio, against which the decoded sizes can be checked.
  ImageObject image = Header(FullCaptureJpeg("wide.jpg", 1000, 500));
  image.ImageSrcManagementMode = kModeExif;
  const LSize request = {643, 322};
  int message = 0;
  // The requested width 643 is rounded down to 640, a multiple of 4. The height follows the 2:1
  // ratio to 320 rather than the requested 322.
  BitmapPtr screen = DecodeImagePixels(image, kMatchScreen, &request, nullptr, nullptr, message);
  ASSERT_TRUE(screen) << message;
  EXPECT_EQ(screen->Width, 640);
  EXPECT_EQ(screen->Height, 320);
  // The output purpose ignores the request and decodes the full 1000 by 500.
  BitmapPtr printed = DecodeImagePixels(image, kMatchOutput, &request, nullptr, nullptr, message);
  ASSERT_TRUE(printed) << message;
  EXPECT_EQ(printed->Width, 1000);
  EXPECT_EQ(printed->Height, 500);
  // The plain decode at the same size differs a little: the rows were
  // rendered as the Exif tags ask.
  image.ImageSrcManagementMode = 0;
  const LSize same = {640, 320};
  // Mode 0 with no match gives the plain decode, asked for at the screen decode's exact size so
  // that the pixels line up.
  BitmapPtr plain = DecodeImagePixels(image, kMatchNone, &same, nullptr, nullptr, message);
  ASSERT_TRUE(plain);
  double difference = 0;
  // Samples every seventh pixel in both directions and compares the first of each pixel's four
  // bytes.
  for (int y = 0; y < 320; y += 7)
    for (int x = 0; x < 640; x += 7) difference += std::abs(int(plain->Row(y)[x * 4]) - int(screen->Row(y)[x * 4]));
  // 46 rows (0 to 315) times 92 columns (0 to 637) give 4232 samples.
  const double mean = difference / ((320 / 7 + 1) * (640 / 7 + 1));
  EXPECT_GT(mean, 0.2);
  EXPECT_LT(mean, 5.0);
}

TEST_F(CaptureMatchingTest, FilesWithoutCaptureDataNeverTakeThePath) {
  // As the input settings leave it: the level (0) as the mode.
  const std::string path = WriteJpeg({}, "plain.jpg");
  ImageObject image = Header(path);
  EXPECT_EQ(image.CaptureMatchingLevel, 0);
  image.ImageSrcManagementMode = image.CaptureMatchingLevel;
  const LSize request = {99, 74};
  int message = 0;
  // This decode runs with the fixture's extensions installed; the next one runs with none, through
  // the file's own decoder.
  BitmapPtr matched = DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message);
  test::ScopedExtensions none(nullptr);
  BitmapPtr plain = DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message);
  ASSERT_TRUE(matched && plain);
  EXPECT_EQ(matched->Width, 99);  // not rounded to a multiple of 4: the file's own decoder
  // The two decodes must match byte for byte, so level 0 never sends the file through the engine.
  EXPECT_EQ(std::memcmp(matched->Pixels.get(), plain->Pixels.get(), plain->ByteSize()), 0);
}

TEST_F(CaptureMatchingTest, ModeFollowsWhatTheFileCarries) {
  struct Case {
    const char* Name;
    std::string Path;
    int16_t Mode;
    int16_t Expected;
  };
  const std::string full = FullCaptureJpeg();
  const std::string recordOnly = WriteJpeg({{kApp5, test::CaptureRecordMarker(0, 0, 255, 0, 0, 0)}}, "record.jpg");
  const Case cases[] = {
      {"VDX with capture data becomes VDX/Exif", full, kModeVividex, kModeVividexExif},
      {"Exif without Exif data becomes the level", recordOnly, kModeExif, kLevelCaptureRecord},
      {"a new image's 1 becomes the level", full, 1, kLevelExifPrint | kLevelCaptureRecord},
      {"Exif stays", full, kModeExif, kModeExif},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ImageObject image = Header(c.Path);
    // DecodeImagePixels takes the image by reference and may rewrite its mode to one the file
    // supports, which is checked after the call.
    image.ImageSrcManagementMode = c.Mode;
    const LSize request = {40, 30};
    int message = 0;
    EXPECT_TRUE(DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message)) << message;
    EXPECT_EQ(image.ImageSrcManagementMode, c.Expected);
  }
}

// Counts the purposes it is asked to match for.
class CountingMatcher final : public PixelMatcher {
 public:
  // Records each purpose it is asked to match for and returns the configured outcome.
  bool MatchPixels(const ImageObject&, OffscreenBitmap&, int purpose) override {
    purposes.push_back(purpose);
    return succeed;
  }
  std::vector<int> purposes;
  bool succeed = true;
};

TEST_F(CaptureMatchingTest, MatchedDecodesAreMatchedForTheirPurposeAndFailCleanly) {
  ImageObject image = Header(FullCaptureJpeg());
  image.ImageSrcManagementMode = kModeExif;
  CountingMatcher matcher;
  const LSize request = {80, 60};
  int message = 0;
  EXPECT_TRUE(DecodeImagePixels(image, kMatchNone, &request, nullptr, &matcher, message));
  EXPECT_TRUE(DecodeImagePixels(image, kMatchScreenTuned, &request, nullptr, &matcher, message));
  // Only the tuned screen decode calls the matcher; the decode without a match purpose never
  // reaches it.
  EXPECT_EQ(matcher.purposes, std::vector<int>{kMatchScreenTuned});
  matcher.succeed = false;
  // A failing matcher fails the whole decode and reports missing profiles.
  EXPECT_FALSE(DecodeImagePixels(image, kMatchOutput, &request, nullptr, &matcher, message));
  EXPECT_EQ(message, kMessageMissingProfiles);

  // With the file deleted, the decode fails to open it.
  std::remove(image.ImagePath.c_str());
  EXPECT_FALSE(DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message));
  EXPECT_EQ(message, kMessageFailedToOpen);
}

TEST_F(CaptureMatchingTest, AutomaticTuningWorksForEveryKindAndItsPreview) {
  // A PNG (the engine's own decode path takes rows from any decoder) and a
  // TIFF (rows in blue-green-red order) as well as a JPEG.
  test::PngRecipe png;
  png.Width = 160;
  png.Height = 120;
  // Channel c of the same DullPixel colour, so that the PNG and the TIFF hold identical samples.
  png.Sample = [](int x, int y, int c) {
    uint8_t p[3];
    DullPixel(x, y, p);
    return uint32_t(p[c]);
  };
  const std::string pngPath = dir_.File("tuned.png");
  ASSERT_TRUE(test::WriteBytes(pngPath, test::MakePng(png)));
  test::TiffRecipe tiff;
  tiff.Width = 160;
  tiff.Height = 120;
  // Sample s takes DullPixel channel s, just as the PNG does.
  tiff.Sample = [](int x, int y, int s) {
    uint8_t p[3];
    DullPixel(x, y, p);
    return uint32_t(p[s]);
  };
  const std::string tiffPath = dir_.File("tuned.tif");
  ASSERT_TRUE(test::WriteTiff(tiffPath, tiff));
  const std::string jpegPath = WriteJpeg({}, "tuned.jpg");
  BitmapPtr reference;
  for (const std::string& path : {pngPath, tiffPath, jpegPath}) {
    SCOPED_TRACE(path);
    ImageObject image = Header(path);
    image.ImageSrcManagementMode = 0;
    // ColorTuneMode 1 turns on automatic tuning without any capture mode; the plain decode below
    // sets it back to 0.
    image.ColorTuneMode = 1;
    const LSize request = {80, 60};
    int message = 0;
    BitmapPtr tuned = DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message);
    ASSERT_TRUE(tuned) << message;
    image.ColorTuneMode = 0;
    BitmapPtr plain = DecodeImagePixels(image, kMatchNone, &request, nullptr, nullptr, message);
    ASSERT_TRUE(plain);
    // Tuning must change at least one byte compared with the plain decode.
    EXPECT_NE(std::memcmp(tuned->Pixels.get(), plain->Pixels.get(), plain->ByteSize()), 0);
    // PNG and TIFF carry the same pixels: their tuned rows agree exactly.
    if (path != jpegPath) {
      // The first non-JPEG result becomes the reference. The JPEG is compared only with its own
      // plain decode.
      if (!reference) reference = std::move(tuned);
      else EXPECT_EQ(std::memcmp(tuned->Pixels.get(), reference->Pixels.get(), reference->ByteSize()), 0);
    }
  }

  // The preview call writes the tuned picture, turned as shown, into the preview.
  ImageObject image = Header(pngPath);
  image.ImageSrcManagementMode = 0;
  image.ColorTuneMode = 1;
  // Rotated by 90 degrees, the 160 by 120 picture shows as 120 by 160, and 45 by 60 keeps that
  // ratio at three eighths of its size.
  image.RotateFlip = kRotate90;
  BitmapPtr preview = OffscreenBitmapNew(45, 60);
  ASSERT_TRUE(preview);
  ASSERT_TRUE(matcher_.ProcessPreview(image, *preview));
  const LSize shown = {45, 60};
  int message = 0;
  // The decode at the shown size, with the same rotation and tuning, is the reference against
  // which the preview is checked.
  BitmapPtr decoded = DecodeImagePixels(image, kMatchNone, &shown, nullptr, nullptr, message);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width, 45);
  ASSERT_EQ(decoded->Height, 60);
  // The same correction: the preview call analyses every pixel (print
  // quality), the screen decode every other one, so they differ by a few
  // levels at most.
  int worst = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 45; ++x)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int(preview->Row(y)[x * 4 + c]) - int(decoded->Row(y)[x * 4 + c])));
  EXPECT_LE(worst, 4);
  // A path to a file that was never written makes the preview call fail.
  image.ImagePath = dir_.File("gone.png");
  EXPECT_FALSE(matcher_.ProcessPreview(image, *preview));
}

}  // namespace
}  // namespace tl
