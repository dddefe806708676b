// Camera RAW, HEIF/AVIF, WebP and JPEG XL through the extended-formats
// importer: files written by the libraries' own encoders and synthesised
// DNGs (size, orientation, Exif facts, pixels, the RAW preview against the
// full decode), the shared corpus' real files against exiftool, and damaged
// files that must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "document/layout_object.h"
#include "imaging/extended_importer.h"
#include "imaging/image_codes.h"
#include "imaging/image_header.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "imaging/resample_bitmap.h"
#include "tests/imaging/camera_fixtures.h"
#include "tests/imaging/corpus_support.h"
#include "tests/imaging/dng_writer.h"
#include "tests/imaging/extended_fixtures.h"

namespace tl {
namespace {

const std::string kDate = "2025:11:02 16:20:45";

class CameraFormatsTest : public ::testing::Test {
 protected:
  BuiltInFormatImporter importer_;
  test::ScopedExtensions extensions_{&importer_};
  test::TempFolder dir_;
};

// The mean absolute difference per channel between a decode and the
// fixtures' picture at the decode's size, read in the picture's stored
// orientation through `stored` (which maps decoded x, y to stored x, y).
double MeanDifference(const OffscreenBitmap& b, int width, int height,
                      const std::function<void(int, int, int&, int&)>& stored) {
  double sum = 0;
  for (int y = 0; y < b.Height; ++y) {
    for (int x = 0; x < b.Width; ++x) {
      int sx = 0, sy = 0;
      stored(x, y, sx, sy);
      uint8_t want[3];
      test::CameraPicturePixel(sx, sy, width, height, want);
      const uint32_t got = test::RgbAt(b, x, y);
      sum += std::abs(int(got >> 16 & 0xFF) - want[0]) + std::abs(int(got >> 8 & 0xFF) - want[1]) +
             std::abs(int(got & 0xFF) - want[2]);
    }
  }
  return sum / (3.0 * b.Width * b.Height);
}

struct ModernCase {
  const char* Name;
  uint32_t Kind;
  int Orientation;      // recorded by the container (HEIF) or codestream (JPEG XL)
  bool Lossless;
  double Tolerance;     // mean difference in levels
};

// Each format written by its own library, with an Exif block whose own
// orientation (8) must not turn a picture the library has turned already.
const ModernCase kModernCases[] = {
    {"lossless.webp", kKindWebp, 1, true, 0.01},
    {"lossy.webp", kKindWebp, 1, false, 4},
    {"plain.heic", kKindHeif, 1, false, 4},
    {"turned.heic", kKindHeif, 6, false, 4},
    {"plain.avif", kKindAvif, 1, false, 4},
    {"turned.avif", kKindAvif, 8, false, 4},
    {"lossless.jxl", kKindJpegXl, 1, true, 0.01},
    {"turned.jxl", kKindJpegXl, 6, true, 0.01},
};

bool WriteModern(const std::string& path, const ModernCase& c, const test::ModernRecipe& recipe) {
  if (c.Kind == kKindWebp) return test::WriteWebpFile(path, recipe);
  if (c.Kind == kKindJpegXl) return test::WriteJxlFile(path, recipe);
  return test::WriteHeifFile(path, recipe, c.Kind == kKindAvif);
}

TEST_F(CameraFormatsTest, ModernFormatsGiveSizeExifAndPixelsTurnedOnce) {
  for (const ModernCase& c : kModernCases) {
    SCOPED_TRACE(c.Name);
    test::ModernRecipe recipe;
    recipe.Width = 96;
    recipe.Height = 64;
    recipe.Orientation = c.Orientation;
    recipe.Lossless = c.Lossless;
    recipe.Exif = test::CameraExif("Phone Maker", "Phone 7", kDate, 8);
    const std::string path = dir_.File(c.Name);
    if (!WriteModern(path, c, recipe)) {
      ADD_FAILURE() << "the library has no encoder for " << c.Name;
      continue;
    }
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    EXPECT_EQ(image.FileKind, c.Kind);
    EXPECT_EQ(image.ColorSpace, kSpaceRgb);
    const bool quarter = c.Orientation >= 5;
    EXPECT_EQ(image.ImageDesc.Width(), quarter ? 64 : 96);
    EXPECT_EQ(image.ImageDesc.Height(), quarter ? 96 : 64);
    EXPECT_EQ(image.Exif.Maker, "Phone Maker");
    EXPECT_EQ(image.Exif.Model, "Phone 7");
    EXPECT_EQ(image.Exif.DateTimeOriginal, kDate);
    // HEIF and JPEG XL pictures are turned by their library as the file
    // says; a WebP file's only orientation is its Exif one, as for a JPEG.
    EXPECT_EQ(image.Exif.Orientation, c.Kind == kKindWebp ? 8 : 1);
    int message = 0;
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, nullptr, nullptr, nullptr, message);
    ASSERT_TRUE(pixels) << message;
    const int w = pixels->Width, h = pixels->Height;
    // Orientation 6 turns the stored picture clockwise, 8 counter-clockwise.
    const auto stored = [&](int x, int y, int& sx, int& sy) {
      if (c.Orientation == 6) {
        sx = y;
        sy = w - 1 - x;
      } else if (c.Orientation == 8) {
        sx = h - 1 - y;
        sy = x;
      } else {
        sx = x;
        sy = y;
      }
    };
    EXPECT_LE(MeanDifference(*pixels, 96, 64, stored), c.Tolerance);
  }
}

// Channel `c` of a decode laid over white paper through its mask, as the
// page shows it.
int OverPaper(const OffscreenBitmap& pixels, const OffscreenBitmap* mask, int x, int y, int c) {
  const int alpha = mask ? test::AlphaAt(*mask, x, y) : 255;
  const int value = pixels.Row(y)[size_t(x) * 4 + size_t(c)];
  return (value * alpha + 255 * (255 - alpha) + 127) / 255;
}

double MeanOverPaperDifference(const OffscreenBitmap& a, const OffscreenBitmap* aMask, const OffscreenBitmap& b,
                               const OffscreenBitmap* bMask) {
  double sum = 0;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(OverPaper(a, aMask, x, y, c) - OverPaper(b, bMask, x, y, c));
  return sum / (3.0 * a.Width * a.Height);
}

bool FourthBytesClear(const OffscreenBitmap& pixels) {
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < pixels.Width; ++x)
      if (pixels.Row(y)[size_t(x) * 4 + 3] != 0) return false;
  return true;
}

struct AlphaCase {
  const char* Name;
  uint32_t Kind;
  bool Lossless;
  bool Premultiplied;
  double Tolerance;    // mean difference over paper, in levels, against the PNG
  int AlphaTolerance;  // of the mask in the middle of each alpha band
};

const AlphaCase kAlphaCases[] = {
    {"lossless.webp", kKindWebp, true, false, 0.5, 0},
    {"lossy.webp", kKindWebp, false, false, 4, 2},
    {"alpha.heic", kKindHeif, false, false, 4, 6},
    {"premultiplied.heic", kKindHeif, false, true, 4, 6},
    {"alpha.avif", kKindAvif, false, false, 4, 6},
    {"alpha.jxl", kKindJpegXl, true, false, 0.5, 0},
};

// WebP, HEIF/AVIF and JPEG XL pictures with an alpha channel get their mask
// as a PNG picture with the same alpha does: laid over paper they show the
// same, at full size and at a reduced size, whether their colours are
// stored straight or premultiplied.
TEST_F(CameraFormatsTest, AlphaBecomesTheMaskAsForPng) {
  test::ModernRecipe recipe;
  recipe.Alpha = true;
  const std::string pngPath = dir_.File("alpha.png");
  ASSERT_TRUE(test::WritePngFile(pngPath, recipe));
  ImageObject png;
  ASSERT_TRUE(ReadImageHeader(png, pngPath));
  int message = 0;
  BitmapPtr pngMask;
  BitmapPtr pngPixels = DecodeImagePixels(png, kMatchNone, nullptr, &pngMask, nullptr, message);
  ASSERT_TRUE(pngPixels && pngMask) << message;
  std::string noEncoder;
  for (const AlphaCase& c : kAlphaCases) {
    SCOPED_TRACE(c.Name);
    recipe.Lossless = c.Lossless;
    recipe.Premultiplied = c.Premultiplied;
    const std::string path = dir_.File(c.Name);
    if (!WriteModern(path, {c.Name, c.Kind, 1, c.Lossless, 0}, recipe)) {
      noEncoder += std::string(" ") + c.Name;
      continue;
    }
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    EXPECT_EQ(image.ImageDesc.Depth(), 32) << "described with transparency, as PNG is";
    BitmapPtr mask;
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, nullptr, &mask, nullptr, message);
    ASSERT_TRUE(pixels) << message;
    ASSERT_TRUE(mask);
    ASSERT_EQ(pixels->Width, recipe.Width);
    ASSERT_EQ(pixels->Height, recipe.Height);
    EXPECT_TRUE(FourthBytesClear(*pixels));
    const int y = recipe.Height / 2;
    for (int band = 0; band < 3; ++band) {
      const int x = recipe.Width * (2 * band + 1) / 6;
      EXPECT_NEAR(test::AlphaAt(*mask, x, y), test::CameraPictureAlpha(x, recipe.Width), c.AlphaTolerance) << x;
    }
    EXPECT_LE(MeanOverPaperDifference(*pixels, mask.get(), *pngPixels, pngMask.get()), c.Tolerance);
    // A reduced decode keeps the mask beside the pixels.
    const LSize reduced = {recipe.Width / 2, recipe.Height / 2};
    pixels = DecodeImagePixels(image, kMatchNone, &reduced, &mask, nullptr, message);
    ASSERT_TRUE(pixels && mask) << message;
    EXPECT_EQ(mask->Width, pixels->Width);
    EXPECT_EQ(mask->Height, pixels->Height);
    EXPECT_NEAR(test::AlphaAt(*mask, pixels->Width / 6, pixels->Height / 2), 0, c.AlphaTolerance + 2);
    EXPECT_NEAR(test::AlphaAt(*mask, pixels->Width * 5 / 6, pixels->Height / 2), 255, c.AlphaTolerance + 2);
  }
  if (!noEncoder.empty()) GTEST_SKIP() << "no encoder installed for" << noEncoder;
}

// A file read with an alpha channel and replaced by one without before its
// decode shows its whole picture: the missing alpha is opaque.
TEST_F(CameraFormatsTest, AFileReplacedByOneWithoutAlphaStaysVisible) {
  for (const ModernCase& c : kModernCases) {
    if (c.Orientation != 1) continue;
    SCOPED_TRACE(c.Name);
    const std::string path = dir_.File(c.Name);
    test::ModernRecipe recipe;
    recipe.Alpha = true;
    if (!WriteModern(path, c, recipe)) continue;  // told by the test above
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    recipe.Alpha = false;
    ASSERT_TRUE(WriteModern(path, c, recipe));
    int message = 0;
    BitmapPtr mask;
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, nullptr, &mask, nullptr, message);
    ASSERT_TRUE(pixels && mask) << message;
    EXPECT_EQ(test::AlphaAt(*mask, 0, recipe.Height / 2), 255);
    EXPECT_EQ(test::AlphaAt(*mask, recipe.Width / 2, recipe.Height / 2), 255);
  }
}

// The same formats without an alpha channel are described and decoded as
// before: no mask, fourth bytes clear.
TEST_F(CameraFormatsTest, PicturesWithoutAlphaGetNoMask) {
  const test::ModernRecipe recipe;
  for (const ModernCase& c : kModernCases) {
    if (c.Orientation != 1) continue;
    SCOPED_TRACE(c.Name);
    const std::string path = dir_.File(c.Name);
    if (!WriteModern(path, c, recipe)) continue;  // told by the test above
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    EXPECT_EQ(image.ImageDesc.Depth(), 24);
    int message = 0;
    BitmapPtr mask;
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, nullptr, &mask, nullptr, message);
    ASSERT_TRUE(pixels) << message;
    EXPECT_FALSE(mask);
    EXPECT_TRUE(FourthBytesClear(*pixels));
  }
}

TEST_F(CameraFormatsTest, DngGivesCameraFactsOrientationAndItsPreview) {
  test::DngRecipe dng;
  dng.Orientation = 6;
  dng.DateTimeOriginal = kDate;
  const std::string path = dir_.File("IMG_0001.DNG");
  ASSERT_TRUE(test::WriteBytes(path, test::MakeDng(dng)));
  ImageObject image;
  ASSERT_TRUE(ReadImageHeader(image, path));
  EXPECT_EQ(image.FileKind, kKindCameraRaw);
  EXPECT_EQ(image.ImageDesc.Width(), 240);  // stored orientation; the Exif orientation turns it
  EXPECT_EQ(image.ImageDesc.Height(), 160);
  EXPECT_EQ(image.Exif.Maker, "Tessaline Test");
  EXPECT_EQ(image.Exif.Model, "Synthetic DNG");
  EXPECT_EQ(image.Exif.DateTimeOriginal, kDate);
  EXPECT_EQ(image.Exif.Orientation, 6);
  EXPECT_EQ(image.Exif.IsoSpeed, 400);
  EXPECT_EQ(image.HasEmbeddedProfile, 0) << "RAW pixels come out in the default sRGB";
}

// The embedded JPEG serves a preview; printing at full size demosaics. The
// two agree within a few levels on average, and both show the picture.
TEST_F(CameraFormatsTest, RawPreviewMatchesTheFullDecode) {
  test::DngRecipe dng;
  dng.PreviewWidth = 120;
  dng.PreviewHeight = 80;
  const std::string path = dir_.File("half_preview.dng");
  ASSERT_TRUE(test::WriteBytes(path, test::MakeDng(dng)));
  ImageObject image;
  ASSERT_TRUE(ReadImageHeader(image, path));
  int message = 0;
  const LSize small = {120, 80};
  BitmapPtr preview = DecodeImagePixels(image, kMatchNone, &small, nullptr, nullptr, message);
  ASSERT_TRUE(preview) << message;
  BitmapPtr full = DecodeImagePixels(image, kMatchOutput, nullptr, nullptr, nullptr, message);
  ASSERT_TRUE(full) << message;
  ASSERT_EQ(full->Width, 240);
  ASSERT_EQ(full->Height, 160);
  const auto same = [](int x, int y, int& sx, int& sy) {
    sx = x;
    sy = y;
  };
  EXPECT_LE(MeanDifference(*preview, 120, 80, same), 3.0);
  // Demosaicing blurs the band's edge a little; the rest is the picture.
  EXPECT_LE(MeanDifference(*full, 240, 160, same), 4.0);
  BitmapPtr shrunk = ResampledCopy(*full, 120, 80);
  ASSERT_TRUE(shrunk);
  double sum = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      const uint32_t a = test::RgbAt(*preview, x, y), b = test::RgbAt(*shrunk, x, y);
      for (int s = 0; s < 24; s += 8) sum += std::abs(int(a >> s & 0xFF) - int(b >> s & 0xFF));
    }
  EXPECT_LE(sum / (3.0 * 120 * 80), 4.0);
}

struct PreviewCase {
  const char* Name;
  int PreviewWidth, PreviewHeight;  // as the file states them
  int JpegWidth, JpegHeight;        // the embedded JPEG's own size
  LSize Request;
  int Purpose;
  bool PreviewServes;
};

// Whether a RAW decode comes from the embedded JPEG or from the sensor
// data: the JPEG is a plain colour the sensor's picture never shows. A
// preview that covers the request serves it even where its reduced decode
// does not (a square box over a 3:2 picture), and printing uses it where it
// covers the device's pixels.
TEST_F(CameraFormatsTest, RawPreviewServesTheRequestsItCovers) {
  const uint8_t kMarker[3] = {200, 40, 160};
  const PreviewCase cases[] = {
      {"square box, reduced decode", 240, 160, 240, 160, {60, 60}, kMatchNone, true},
      {"preview at its size", 240, 160, 240, 160, {240, 160}, kMatchNone, true},
      {"print covered", 240, 160, 240, 160, {120, 80}, kMatchOutput, true},
      {"print beyond the preview", 120, 80, 120, 80, {240, 160}, kMatchOutput, false},
      {"preview beyond the preview", 120, 80, 120, 80, {200, 140}, kMatchNone, false},
      {"stub: a tiny JPEG in a big one's place", 240, 160, 24, 16, {120, 80}, kMatchNone, false},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::JpegRecipe jpeg;
    jpeg.Width = c.JpegWidth;
    jpeg.Height = c.JpegHeight;
    jpeg.Jfif = false;
    jpeg.Pixel = [&](int, int, uint8_t* rgb) { std::copy(kMarker, kMarker + 3, rgb); };
    test::DngContent content;
    content.Width = 240;
    content.Height = 160;
    content.Pixel = [](int x, int y, uint8_t* rgb) { test::CameraPicturePixel(x, y, 240, 160, rgb); };
    content.Preview = test::MakeJpeg(jpeg);
    content.PreviewWidth = c.PreviewWidth;
    content.PreviewHeight = c.PreviewHeight;
    content.Make = "Tessaline Test";
    content.Model = "Marked Preview";
    const std::string path = dir_.File("marked.dng");
    ASSERT_TRUE(test::WriteBytes(path, test::MakeDngBytes(content)));
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    int message = 0;
    BitmapPtr pixels = DecodeImagePixels(image, c.Purpose, &c.Request, nullptr, nullptr, message);
    ASSERT_TRUE(pixels) << message;
    const uint32_t centre = test::RgbAt(*pixels, pixels->Width / 2, pixels->Height / 2);
    const int distance = std::abs(int(centre >> 16 & 0xFF) - kMarker[0]) +
                         std::abs(int(centre >> 8 & 0xFF) - kMarker[1]) + std::abs(int(centre & 0xFF) - kMarker[2]);
    if (c.PreviewServes)
      EXPECT_LE(distance, 12);
    else
      EXPECT_GT(distance, 60);
  }
}

// Cut and scribbled files of every kind: each either fails with a load
// message or gives a picture; none crashes or hangs.
TEST_F(CameraFormatsTest, DamagedFilesFailCleanly) {
  std::vector<std::string> paths;
  test::DngRecipe dng;
  paths.push_back(dir_.File("whole.dng"));
  ASSERT_TRUE(test::WriteBytes(paths.back(), test::MakeDng(dng)));
  test::ModernRecipe recipe;
  recipe.Exif = test::CameraExif("M", "N", kDate, 1);
  for (const ModernCase& c : kModernCases) {
    paths.push_back(dir_.File(std::string("whole_") + c.Name));
    ASSERT_TRUE(WriteModern(paths.back(), c, recipe));
  }
  for (const std::string& whole : paths) {
    const test::Bytes bytes = test::ReadBytes(whole);
    for (const double fraction : {0.05, 0.3, 0.6, 0.95}) {
      SCOPED_TRACE(whole + " " + std::to_string(fraction));
      test::Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() * fraction));
      test::Bytes scribbled = bytes;
      for (size_t i = size_t(bytes.size() * fraction); i < scribbled.size(); i += 97) scribbled[i] ^= 0x5A;
      for (const test::Bytes& damaged : {cut, scribbled}) {
        const std::string path = dir_.File("damaged" + std::string(whole.substr(whole.rfind('.'))));
        ASSERT_TRUE(test::WriteBytes(path, damaged));
        ImageObject image;
        if (!ReadImageHeader(image, path)) continue;
        int message = 0;
        const LSize size = {50, 40};
        BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, &size, nullptr, nullptr, message);
        if (!pixels) {
          EXPECT_TRUE(message == kMessageNotSupported || message == kMessageNotEnoughMemory) << message;
        }
      }
    }
  }
}

// The shared corpus' camera and web files: what reads gives exiftool's size,
// camera and date; the damaged, pruned and unsupported ones fail cleanly.
struct CorpusCase {
  const char* Path;
  uint32_t Kind;
  int ShownWidth;  // after the Exif orientation
  int ShownHeight;
  bool Decodes;
};

const CorpusCase kCorpus[] = {
    {"raw/camera/kodak_dc50.kdc", kKindCameraRaw, 768, 512, true},
    {"raw/camera/canon_eos_d30.crw", kKindCameraRaw, 2176, 1448, true},
    {"raw/camera/canon_eos550d_magiclantern.dng", kKindCameraRaw, 1734, 1156, true},
    {"heif/iphone_xr_orient6_displayp3.heic", kKindHeif, 3024, 4032, true},
    {"heif/canon_eos_r5_10bit_pq.hif", kKindHeif, 2400, 1600, true},
    {"avif/pixel4a_srgb_icc_exif_xmp.avif", kKindAvif, 403, 302, true},
    {"avif/cosmos_10bit_444_p3_pq_nclx.avif", kKindAvif, 1024, 428, true},
    {"avif/irot90_no_exif.avif", kKindAvif, 480, 160, true},
    {"webp/lossy_simple_vp8.webp", kKindWebp, 128, 128, true},
    {"webp/lossless_vp8l.webp", kKindWebp, 512, 512, true},
    {"webp/lossy_alpha_alph.webp", kKindWebp, 1000, 307, true},
    {"webp/nikon_d5300_adobergb_exif_xmp.webp", kKindWebp, 1200, 800, true},
    {"jxl/jpeg_recompressed_nikon_d1x_exif_icc.jxl", kKindJpegXl, 200, 130, true},
    {"jxl/lossless_modular_orient6_icc.jxl", kKindJpegXl, 480, 160, true},
    {"jxl/bare_codestream_8bit.jxl", kKindJpegXl, 1440, 1080, true},
};

// exiftool's value of a tag, empty when the file has none.
std::string ExiftoolValue(const std::string& path, const char* tag) {
  test::Bytes out = test::RunCommand("exiftool -s3 -d '%Y:%m:%d %H:%M:%S' -" + std::string(tag) + " " +
                                     test::Quoted(path) + " 2>/dev/null");
  std::string text(out.begin(), out.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

TEST_F(CameraFormatsTest, CorpusFilesAgreeWithExiftool) {
  REQUIRE_CORPUS();
  if (!test::HaveTool("exiftool")) GTEST_SKIP() << "exiftool (libimage-exiftool-perl) is not installed";
  for (const CorpusCase& c : kCorpus) {
    SCOPED_TRACE(c.Path);
    const std::string path = corpus + "/" + c.Path;
    ImageObject image;
    ASSERT_TRUE(ReadImageHeader(image, path));
    EXPECT_EQ(FourCCText(image.FileKind), FourCCText(c.Kind));
    const bool quarter = image.Exif.Orientation >= 5;
    EXPECT_EQ(quarter ? image.ImageDesc.Height() : image.ImageDesc.Width(), c.ShownWidth);
    EXPECT_EQ(quarter ? image.ImageDesc.Width() : image.ImageDesc.Height(), c.ShownHeight);
    // A CRW file has no Exif structure: LibRaw names the model without the
    // maker ("EOS D30" for exiftool's "Canon EOS D30").
    const std::string model = ExiftoolValue(path, "Model");
    EXPECT_EQ(image.Exif.Model.empty(), model.empty());
    EXPECT_TRUE(model.size() >= image.Exif.Model.size() &&
                model.compare(model.size() - image.Exif.Model.size(), std::string::npos, image.Exif.Model) == 0)
        << image.Exif.Model << " / " << model;
    if (!image.Exif.DateTimeOriginal.empty()) {
      EXPECT_EQ(image.Exif.DateTimeOriginal, ExiftoolValue(path, "DateTimeOriginal"));
    }
    const LSize size = {160, 120};
    int message = 0;
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, &size, nullptr, nullptr, message);
    EXPECT_EQ(pixels != nullptr, c.Decodes) << message;
  }
}

// Pruned, stub, truncated and broken files: refused, or read without a crash.
TEST_F(CameraFormatsTest, CorpusDamagedFilesFailCleanly) {
  REQUIRE_CORPUS();
  const char* const kDamaged[] = {
      "raw/camera/gopro_hero6_black.gpr",
      "raw/pruned/iphone12pro_proraw_orient6_pruned.dng",
      "raw/pruned/canon_eos_r6_pruned.cr3",
      "raw/stubs/exiftool_nikon_d70.nef",
      "raw/stubs/exiftool_fujifilm_s5pro.raf",
      "raw/stubs/exiftool_panasonic_lx3.rw2",
      "raw/damaged/sony_zv-e10_truncated_orient6.arw",
      "heif/damaged/truncated_mdat.heic",
      "webp/damaged/vp8_bitstream_error.webp",
      "jxl/damaged/fuzz_bad_frame_header.jxl",
  };
  for (const char* name : kDamaged) {
    SCOPED_TRACE(name);
    ImageObject image;
    if (!ReadImageHeader(image, corpus + "/" + name)) continue;
    int message = 0;
    const LSize size = {160, 120};
    BitmapPtr pixels = DecodeImagePixels(image, kMatchNone, &size, nullptr, nullptr, message);
    std::printf("  %s: %s %dx%d, decode %s\n", name, FourCCText(image.FileKind).c_str(), image.ImageDesc.Width(),
                image.ImageDesc.Height(), pixels ? "gives a picture" : std::to_string(message).c_str());
  }
}

}  // namespace
}  // namespace tl
