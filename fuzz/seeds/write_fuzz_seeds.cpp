// Writes starting inputs for every fuzz target, made with the tests' own
// file builders: one small, valid file for each structure a reader knows
// (bit depths, colour modes, compressions, embedded profiles, Exif and
// Photoshop blocks, layout elements, settings). scripts/fuzz merges them
// into fuzz/corpus/ so that fuzzing starts deep inside every reader.
//
//   write_fuzz_seeds FOLDER    writes FOLDER/<target>/<name>
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "color/profile_open.h"
#include "imaging/photoshop_resources.h"
#include "persistence/preferences.h"
#include "print/driver_extension.h"
#include "print/driver_items.h"
#include "print/pdf_destination.h"
#include "resources/app_folders.h"
#include "tests/imaging/camera_fixtures.h"
#include "tests/imaging/extended_fixtures.h"
#include "tests/imaging/fixtures.h"
#include "tests/persistence/persistence_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ExifBuilder;

// The JPEG APPn marker codes the seed files put their metadata under: APP1 for Exif, APP2 for ICC
// profile segments, APP5 for the capture record and APP13 for Photoshop resource blocks.
constexpr int kApp1 = 0xE1, kApp2 = 0xE2, kApp5 = 0xE5, kApp13 = 0xED;

// A recipe's change from its defaults, and the file name of the result.
template <class Recipe>
struct Variant {
  // Becomes the file name under the target's folder, so names must be unique within a target or a
  // later seed overwrites an earlier one.
  const char* Name;
  // Applied to a recipe after the writer has set its common size, so it can override the size as
  // well as the format fields.
  std::function<void(Recipe&)> Change;
};

// Collects every seed under one root folder and keeps going after a failed write, so main can
// report a count and still return an error.
class SeedWriter {
 public:
  explicit SeedWriter(fs::path root) : root_(std::move(root)) {}
  // Creates the target folder on demand; a failure there is ignored because the write that follows
  // fails too and sets the failed flag.
  void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::error_code error;
    fs::create_directories(root_ / target, error);
    if (!test::WriteBytes((root_ / target / name).string(), bytes)) failed_ = true;
    // Counted whether or not the write succeeded, so the printed total is the number of seeds
    // attempted.
    ++count_;
  }
  void Put(const std::string& target, const std::string& name, const std::string& text) {
    // Text seeds (settings, setting blocks) are stored byte for byte, with no terminator added.
    Put(target, name, Bytes(text.begin(), text.end()));
  }
  bool Failed() const { return failed_; }
  int Count() const { return count_; }

 private:
  fs::path root_;
  bool failed_ = false;
  int count_ = 0;
};

// Quality 60 keeps these JPEGs small, since they are also embedded as thumbnails and EPS data
// elsewhere.
Bytes SmallJpeg(int width, int height, int components = 3) {
  test::JpegRecipe recipe;
  recipe.Width = width;
  recipe.Height = height;
  recipe.Components = components;
  recipe.Quality = 60;
  return test::MakeJpeg(recipe);
}

// Every Exif field the labels and the capture matching read.
ExifBuilder CameraExif(bool bigEndian) {
  // bigEndian picks the byte order of the TIFF structure inside, so the same fields exercise both
  // readers of byte order.
  ExifBuilder exif(bigEndian);
  exif.Ascii(ExifBuilder::kIfd0, 271, "Maker");
  exif.Ascii(ExifBuilder::kIfd0, 272, "Model 7");
  exif.Short(ExifBuilder::kIfd0, 274, 6);  // orientation
  exif.Rational(ExifBuilder::kIfd0, 282, 300, 1);
  exif.Rational(ExifBuilder::kIfd0, 283, 300, 1);
  exif.Short(ExifBuilder::kIfd0, 296, 2);
  exif.Ascii(ExifBuilder::kIfd0, 306, "2026:12:10 12:00:00");
  exif.Rational(ExifBuilder::kExifIfd, 33434, 1, 250);  // exposure time
  exif.Rational(ExifBuilder::kExifIfd, 33437, 28, 10);  // f-number
  exif.Short(ExifBuilder::kExifIfd, 34855, 400);        // ISO
  exif.Undefined(ExifBuilder::kExifIfd, 36864, {'0', '2', '3', '0'});
  exif.Ascii(ExifBuilder::kExifIfd, 36867, "2026:12:10 12:00:00");
  exif.SRational(ExifBuilder::kExifIfd, 37380, -1, 3);  // exposure bias
  exif.Short(ExifBuilder::kExifIfd, 37383, 5);          // metering
  exif.Short(ExifBuilder::kExifIfd, 37385, 16);         // flash
  exif.Rational(ExifBuilder::kExifIfd, 37386, 50, 1);   // focal length
  exif.Short(ExifBuilder::kExifIfd, 40961, 1);          // colour space
  exif.Short(ExifBuilder::kExifIfd, 41990, 1);          // scene
  exif.Short(ExifBuilder::kExifIfd, 41992, 2);          // contrast
  exif.Short(ExifBuilder::kExifIfd, 41993, 1);          // saturation
  exif.Short(ExifBuilder::kExifIfd, 41994, 1);          // sharpness
  return exif;
}

Bytes ResolutionBlock() {
  // Passed through untouched as the resource's data; the Photoshop, EPS and PSD seeds all reuse
  // this one block.
  const Bytes resolution = {0, 0x48, 0, 0, 0, 1, 0, 1, 0, 0x48, 0, 0, 0, 1, 0, 1};
  return test::PhotoshopBlock(kResourceResolution, "", resolution);
}

void WriteJpegSeeds(SeedWriter& out, const Bytes& profile) {
  // Three component counts give one JPEG each for gray, colour and CMYK decoding.
  out.Put("jpeg", "gray.jpg", SmallJpeg(16, 8, 1));
  out.Put("jpeg", "color.jpg", SmallJpeg(16, 16));
  out.Put("jpeg", "cmyk.jpg", SmallJpeg(8, 8, 4));
  test::JpegRecipe progressive;
  progressive.Width = 24, progressive.Height = 16, progressive.Progressive = true, progressive.Quality = 50;
  out.Put("jpeg", "progressive.jpg", test::MakeJpeg(progressive));
  test::JpegRecipe dense;
  dense.Width = dense.Height = 8, dense.DensityUnit = 2, dense.XDensity = 118, dense.YDensity = 59;
  out.Put("jpeg", "density.jpg", test::MakeJpeg(dense));

  test::JpegRecipe exif;
  exif.Width = exif.Height = 8;
  ExifBuilder fields = CameraExif(false);
  // A thumbnail gives the Exif reader a second image inside the first IFD chain to follow.
  fields.Thumbnail(SmallJpeg(8, 8));
  exif.Markers = {{kApp1, fields.App1()}};
  out.Put("jpeg", "exif.jpg", test::MakeJpeg(exif));

  test::JpegRecipe icc;
  icc.Width = icc.Height = 8;
  // The profile is split into two ICC segments numbered 1 of 2 and 2 of 2, so the reader must join
  // them; with an odd size, say 3145 bytes, half is 1572 and the second segment carries 1573.
  const size_t half = profile.size() / 2;
  icc.Markers = {{kApp2, test::IccSegment(1, 2, Bytes(profile.begin(), profile.begin() + half))},
                 {kApp2, test::IccSegment(2, 2, Bytes(profile.begin() + half, profile.end()))}};
  out.Put("jpeg", "icc.jpg", test::MakeJpeg(icc));

  test::JpegRecipe photoshop;
  // Without the JFIF header the APP13 marker is the first segment the reader meets.
  photoshop.Width = photoshop.Height = 8, photoshop.Jfif = false;
  // The APP13 data starts with this identifier and its terminating zero; the resource blocks
  // follow directly after it.
  Bytes app13 = {'P', 'h', 'o', 't', 'o', 's', 'h', 'o', 'p', ' ', '3', '.', '0', 0};
  const Bytes blocks = ResolutionBlock();
  app13.insert(app13.end(), blocks.begin(), blocks.end());
  photoshop.Markers = {{kApp13, app13}};
  out.Put("jpeg", "photoshop.jpg", test::MakeJpeg(photoshop));
}

void WriteExifSeeds(SeedWriter& out) {
  // One Exif seed per byte order, named after the usual Intel and Motorola labels for little- and
  // big-endian TIFF.
  for (const bool big : {false, true}) {
    ExifBuilder exif = CameraExif(big);
    exif.Thumbnail(SmallJpeg(8, 8));
    // Added after the regular fields so that a reader that follows offsets meets one pointing
    // outside the data.
    exif.Raw(ExifBuilder::kIfd0, 315, 2, 1000,
             0xFFFFFF00);  // an offset past the end
    out.Put("exif", big ? "motorola.tif" : "intel.tif", exif.Tiff());
  }
}

// The TIFF builder writes only to a file, so the bytes go through a fixed temporary path; a failed
// write yields an empty seed, which is still written and counted.
Bytes TiffBytes(const test::TiffRecipe& recipe) {
  const std::string path = (fs::temp_directory_path() / "tl-fuzz-seed.tif").string();
  Bytes bytes = test::WriteTiff(path, recipe) ? test::ReadBytes(path) : Bytes();
  std::error_code error;
  // Removal errors are ignored; the next call overwrites the same path anyway.
  fs::remove(path, error);
  return bytes;
}

void WriteTiffSeeds(SeedWriter& out, const Bytes& profile) {
  // Each variant changes the defaults in one direction, so every seed reaches a different branch
  // of the TIFF reader.
  const std::vector<Variant<test::TiffRecipe>> variants = {
      {"rgb.tif", [](test::TiffRecipe&) {}},
      {"gray.tif", [](test::TiffRecipe& r) { r.Samples = 1, r.Photometric = 1; }},
      {"gray16.tif", [](test::TiffRecipe& r) { r.Samples = 1, r.Photometric = 1, r.Bits = 16; }},
      {"bilevel.tif", [](test::TiffRecipe& r) { r.Samples = 1, r.Photometric = 0, r.Bits = 1; }},
      {"rgb16.tif", [](test::TiffRecipe& r) { r.Bits = 16; }},
      {"cmyk.tif", [](test::TiffRecipe& r) { r.Samples = 4, r.Photometric = 5; }},
      {"alpha.tif", [](test::TiffRecipe& r) { r.Samples = 4, r.ExtraSamples = 1; }},
      {"planar.tif", [](test::TiffRecipe& r) { r.Planar = 2; }},
      {"tiled.tif", [](test::TiffRecipe& r) { r.TileWidth = r.TileHeight = 16; }},
      {"lzw.tif", [](test::TiffRecipe& r) { r.Compression = 5; }},
      {"deflate.tif", [](test::TiffRecipe& r) { r.Compression = 8; }},
      {"packbits.tif", [](test::TiffRecipe& r) { r.Compression = 32773; }},
      {"inch.tif", [](test::TiffRecipe& r) { r.ResolutionUnit = 3, r.XResolution = 118, r.YResolution = 59; }},
      {"palette.tif",
       [](test::TiffRecipe& r) {
         r.Samples = 1, r.Photometric = 3, r.Bits = 4;
         // Three planes of 16 entries each; only the first two planes are filled below and the
         // third stays zero.
         r.ColorMap.assign(3 * 16, 0);
         // i times 4369 runs from 0 to 65535 in 16 equal steps (15 × 4369 = 65535).
         for (int i = 0; i < 16; ++i) r.ColorMap[i] = r.ColorMap[16 + i] = uint16_t(i * 4369);
       }},
      {"icc.tif", [&profile](test::TiffRecipe& r) { r.Icc = profile; }},
  };
  // Every variant starts from a fresh recipe, so no change carries over into the next one.
  for (const auto& v : variants) {
    test::TiffRecipe recipe;
    recipe.Width = 20, recipe.Height = 12;
    v.Change(recipe);
    // top is the largest sample value for the bit depth, capped at 16 bits: 16 bits gives 65535, 1
    // bit gives 1.
    const int top = (1 << std::min(recipe.Bits, 16)) - 1;
    // The remainder keeps every sample inside the depth; for the bilevel seed at x=1, y=1, s=0 the
    // sum 20 gives 20 % 2 = 0.
    recipe.Sample = [top](int x, int y, int s) { return uint32_t((x * 13 + y * 7 + s * 5) % (top + 1)); };
    out.Put("tiff", v.Name, TiffBytes(recipe));
  }
}

void WriteBmpSeeds(SeedWriter& out) {
  // Plain fields rather than change functions, since the BMP variants differ only in these four
  // values.
  struct BmpVariant {
    const char* Name;
    int Bits;
    uint32_t Compression;
    bool TopDown, Core;
  };
  const BmpVariant variants[] = {{"rgb24.bmp", 24, 0, false, false}, {"rgb16.bmp", 16, 0, false, false},
                                 {"index8.bmp", 8, 0, false, false}, {"index4.bmp", 4, 0, true, false},
                                 {"index1.bmp", 1, 0, false, false}, {"core.bmp", 8, 0, false, true},
                                 {"rle8.bmp", 8, 1, false, false},   {"rle4.bmp", 4, 2, false, false}};
  for (const BmpVariant& v : variants) {
    test::BmpRecipe recipe;
    recipe.Bits = v.Bits, recipe.Compression = v.Compression, recipe.TopDown = v.TopDown, recipe.CoreHeader = v.Core;
    // Only indexed depths get a palette, with 2^Bits entries: 256, 16 or 2.
    if (v.Bits <= 8)
      for (int i = 0; i < (1 << v.Bits); ++i) recipe.Palette.push_back(uint32_t(i * 0x010203));
    // An index mask for palette depths, a 24-bit mask for direct colour; with 1 bit the mask is 1,
    // so pixels alternate between the two palette entries.
    const uint32_t top = v.Bits <= 8 ? (1u << v.Bits) - 1 : 0xFFFFFF;
    recipe.Pixel = [top](int x, int y) { return uint32_t(x * 5 + y * 3) & top; };
    // The two compressed variants are given fixed RleData bytes, one sequence for each compression
    // value.
    if (v.Compression == 1) recipe.RleData = {4, 1, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 0, 1};
    if (v.Compression == 2) recipe.RleData = {4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 0, 1};
    out.Put("bmp", v.Name, test::MakeBmp(recipe));
  }
}

void WriteEpsSeeds(SeedWriter& out, const Bytes& profile) {
  test::EpsRecipe binary;
  // A recipe left at its defaults gives the baseline binary EPS.
  out.Put("eps", "binary.eps", test::MakeEps(binary));
  test::EpsRecipe hex;
  hex.Encoding = 2, hex.Channels = 1, hex.BlockBytes = 8;
  out.Put("eps", "hex-gray.eps", test::MakeEps(hex));
  test::EpsRecipe cmyk;
  cmyk.Channels = 4, cmyk.Pad = 1;
  out.Put("eps", "cmyk.eps", test::MakeEps(cmyk));
  test::EpsRecipe jpeg;
  jpeg.Encoding = 3, jpeg.Width = 8, jpeg.Height = 8, jpeg.JpegData = SmallJpeg(8, 8);
  out.Put("eps", "jpeg.eps", test::MakeEps(jpeg));
  test::EpsRecipe resources;
  resources.Resources = ResolutionBlock();
  // A length-prefixed name: the first byte, 7, counts the letters of "Outline".
  const Bytes name = {7, 'O', 'u', 't', 'l', 'i', 'n', 'e', 0, 0};
  const Bytes clipName = test::PhotoshopBlock(kResourceClippingPathName, "", name);
  const Bytes path = test::PhotoshopBlock(2000, "Outline", test::RectanglePath(0.25, 0.25, 0.75, 0.75));
  const Bytes thumbnail = test::PhotoshopThumbnailBlock(kResourceThumbnail, SmallJpeg(8, 8));
  // The clipping-path name, the path and the thumbnail are appended after the resolution block, in
  // that order.
  for (const Bytes* block : {&clipName, &path, &thumbnail})
    resources.Resources.insert(resources.Resources.end(), block->begin(), block->end());
  // The profile goes into the recipe's Profile field, separate from the resource blocks.
  resources.Profile = profile;
  out.Put("eps", "resources.eps", test::MakeEps(resources));
  test::TiffRecipe preview;
  preview.Width = 6, preview.Height = 4;
  preview.Sample = [](int x, int y, int s) { return uint32_t(x * 40 + y + s); };
  // The binary EPS is wrapped with a small TIFF preview produced through the same temporary-file
  // route as the TIFF seeds.
  out.Put("eps", "dos.eps", test::DosEps(test::MakeEps(binary), TiffBytes(preview)));
}

void WritePngSeeds(SeedWriter& out, const Bytes& profile) {
  // As with TIFF, each PNG variant moves one field away from the defaults set in the loop below.
  const std::vector<Variant<test::PngRecipe>> variants = {
      {"rgb.png", [](test::PngRecipe&) {}},
      {"gray.png", [](test::PngRecipe& r) { r.ColorType = 0; }},
      {"gray1.png", [](test::PngRecipe& r) { r.ColorType = 0, r.BitDepth = 1; }},
      {"gray-trns.png", [](test::PngRecipe& r) { r.ColorType = 0, r.TransparentGray = 3; }},
      {"rgb16.png", [](test::PngRecipe& r) { r.BitDepth = 16; }},
      {"gray-alpha.png", [](test::PngRecipe& r) { r.ColorType = 4; }},
      {"rgba.png", [](test::PngRecipe& r) { r.ColorType = 6; }},
      {"interlaced.png", [](test::PngRecipe& r) { r.Interlaced = true; }},
      {"phys.png", [](test::PngRecipe& r) { r.PixelsPerMetre = 11811; }},
      {"icc.png", [&profile](test::PngRecipe& r) { r.Icc = profile; }},
      {"palette.png",
       [](test::PngRecipe& r) {
         r.ColorType = 3, r.BitDepth = 4;
         for (uint32_t i = 0; i < 16; ++i) r.Palette.push_back(i * 0x100F01);
         // Only the first three palette entries get alpha values.
         r.PaletteAlpha = {0, 128, 255};
       }},
  };
  // Width and height are set before the change, so a variant could still override them.
  for (const auto& v : variants) {
    test::PngRecipe recipe;
    recipe.Width = 12, recipe.Height = 8;
    v.Change(recipe);
    // Palette images index the 16 entries above, so the mask is 15; otherwise it follows the bit
    // depth: 1 bit gives 1, 16 bits gives 65535.
    const uint32_t top = recipe.ColorType == 3 ? 15 : (1u << recipe.BitDepth) - 1;
    // A bitwise mask, unlike the remainder used for TIFF; at x=3, y=1, c=0 on a 1-bit gray image,
    // 38 & 1 gives 0.
    recipe.Sample = [top](int x, int y, int c) { return uint32_t(x * 11 + y * 5 + c * 3) & top; };
    out.Put("png", v.Name, test::MakePng(recipe));
  }
}

// Camera RAW, HEIF/AVIF, WebP and JPEG XL files from the libraries' own
// encoders (and a DNG written tag by tag), small enough for the corpus.
void WriteCameraFormatSeeds(SeedWriter& out) {
  test::DngRecipe dng;
  dng.Width = 16, dng.Height = 12, dng.PreviewWidth = 16, dng.PreviewHeight = 12, dng.Orientation = 6;
  out.Put("raw", "preview.dng", test::MakeDng(dng));
  // The second DNG differs from the first only in a preview width of zero.
  dng.PreviewWidth = 0;
  out.Put("raw", "sensor.dng", test::MakeDng(dng));
  test::TempFolder folder;
  test::ModernRecipe recipe;
  recipe.Width = 16, recipe.Height = 12;
  recipe.Exif = test::CameraExif("Maker", "Model", "2026:01:02 03:04:05", 6);
  // A seed is written only when its encoder reported success, so a missing codec skips those seeds
  // without marking the run as failed.
  const auto put = [&](const char* target, const char* name, bool written) {
    if (written) out.Put(target, name, test::ReadBytes(folder.File(name)));
  };
  put("webp", "lossless.webp", test::WriteWebpFile(folder.File("lossless.webp"), recipe));
  put("jxl", "lossless.jxl", test::WriteJxlFile(folder.File("lossless.jxl"), recipe));
  // The recipe is changed in place, so the order matters: the turned files and both lossy files
  // carry orientation 6, the lossless ones do not.
  recipe.Orientation = 6;
  put("heif", "turned.heic", test::WriteHeifFile(folder.File("turned.heic"), recipe, false));
  put("heif", "turned.avif", test::WriteHeifFile(folder.File("turned.avif"), recipe, true));
  put("jxl", "turned.jxl", test::WriteJxlFile(folder.File("turned.jxl"), recipe));
  // Lossless is switched off only after the turned files are written, so only the last two seeds
  // are lossy.
  recipe.Lossless = false;
  put("webp", "lossy.webp", test::WriteWebpFile(folder.File("lossy.webp"), recipe));
  put("jxl", "lossy.jxl", test::WriteJxlFile(folder.File("lossy.jxl"), recipe));
}

void WritePsdSeeds(SeedWriter& out) {
  const std::vector<Variant<test::PsdRecipe>> variants = {
      {"rgb.psd", [](test::PsdRecipe&) {}},
      {"packbits.psd", [](test::PsdRecipe& r) { r.Compression = 1; }},
      {"gray.psd", [](test::PsdRecipe& r) { r.Mode = 1, r.Channels = 1; }},
      {"cmyk.psd", [](test::PsdRecipe& r) { r.Mode = 4, r.Channels = 4; }},
      {"rgb16.psd", [](test::PsdRecipe& r) { r.Depth = 16; }},
      {"large.psd", [](test::PsdRecipe& r) { r.Version = 2; }},
      {"layers.psd", [](test::PsdRecipe& r) { r.LayerCount = 1, r.Channels = 4; }},
      {"bitmap.psd", [](test::PsdRecipe& r) { r.Mode = 0, r.Channels = 1, r.Depth = 1; }},
      {"indexed.psd",
       [](test::PsdRecipe& r) {
         r.Mode = 2, r.Channels = 1;
         // 768 bytes of colour-mode data; i times 7 is truncated to a byte, so the values wrap
         // around.
         r.ColorModeData.resize(768);
         for (size_t i = 0; i < r.ColorModeData.size(); ++i) r.ColorModeData[i] = uint8_t(i * 7);
       }},
      {"resources.psd",
       [](test::PsdRecipe& r) {
         r.Resources = ResolutionBlock();
         const Bytes thumbnail = test::PhotoshopThumbnailBlock(kResourceThumbnail, SmallJpeg(8, 8));
         r.Resources.insert(r.Resources.end(), thumbnail.begin(), thumbnail.end());
       }},
  };
  for (const auto& v : variants) {
    test::PsdRecipe recipe;
    v.Change(recipe);
    // Depth gives the mask: 8 bits gives 255, 16 gives 65535 and the bitmap variant's 1 gives 1.
    const uint32_t top = (1u << recipe.Depth) - 1;
    recipe.Sample = [top](int x, int y, int c) { return uint32_t(x * 17 + y * 9 + c * 5) & top; };
    out.Put("psd", v.Name, test::MakePsd(recipe));
  }
}

void WritePictSeeds(SeedWriter& out) {
  // Alpha is fully opaque; x scales the red byte and y the green byte, and blue stays fixed.
  const auto argb = [](int x, int y) { return uint32_t(0xFF000000u | x * 0x110000u | y * 0x1100u | 0x40u); };
  // Every picture shares the same frame; only the opcodes written into it differ.
  test::PictBuilder direct(0, 0, 8, 12);
  direct.Direct32(12, 8, 4, 3, 0, 0, argb);
  out.Put("pict", "direct32.pct", direct.Picture());
  test::PictBuilder alpha(0, 0, 8, 12);
  alpha.ExtendedHeader(144, 0, 0, 8, 12);
  alpha.Direct32(12, 8, 4, 4, 0, 0, argb);
  out.Put("pict", "alpha.pct", alpha.Picture());
  test::PictBuilder unpacked(0, 0, 8, 12);
  unpacked.Direct32(12, 8, 1, 3, 0, 0, argb);
  out.Put("pict", "unpacked.pct", unpacked.Picture());
  test::PictBuilder region(0, 0, 8, 12);
  // The same pixels as the first picture, drawn through a region given as a list of spans.
  region.Direct32(12, 8, 4, 3, 0, 0, argb, test::PictBuilder::Region(0, 0, 8, 12, {{2, 3, 9}, {6, 3, 9}}));
  out.Put("pict", "region.pct", region.Picture());
  test::PictBuilder direct16(0, 0, 8, 12);
  direct16.Direct16(12, 8, 3, [](int x, int y) { return uint16_t(x * 1000 + y * 33); });
  out.Put("pict", "direct16.pct", direct16.Picture());
  std::vector<uint32_t> colors;
  // Sixteen colours, enough for the 4-bit table that the indexed picture indexes.
  for (uint32_t i = 0; i < 16; ++i) colors.push_back(i * 0x0F0E0D);
  test::PictBuilder indexed(0, 0, 8, 12);
  indexed.Indexed(12, 8, 4, true, colors, [](int x, int y) { return (x + y) % 16; });
  out.Put("pict", "indexed.pct", indexed.Picture());
  test::PictBuilder bits(0, 0, 8, 12);
  bits.Indexed(12, 8, 8, false, colors, [](int x, int y) { return (x * y) % 16; });
  out.Put("pict", "bits.pct", bits.Picture());
  // A wider frame than the others, matching the 16-pixel row the black-and-white bits are drawn
  // with.
  test::PictBuilder blackWhite(0, 0, 8, 16);
  blackWhite.BlackWhite(16, 8, [](int x, int y) { return (x + y) % 3 == 0; });
  blackWhite.Comment({'h', 'i'});
  out.Put("pict", "blackwhite.pct", blackWhite.Picture());
  test::PictBuilder drawing(0, 0, 8, 12);
  drawing.Opcode(0x0001, test::PictBuilder::Region(0, 0, 8, 12));  // clip
  drawing.Opcode(0x001A, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});    // foreground colour
  drawing.Opcode(0x0031, {0, 0, 0, 0, 0, 5, 0, 5});                // paintRect
  drawing.Direct32(12, 8, 4, 3, 0, 0, argb);
  // The only picture that passes false to Picture, after the drawing opcodes that come before its
  // pixels.
  out.Put("pict", "drawing.pct", drawing.Picture(false));
}

void WriteCaptureSeeds(SeedWriter& out) {
  ExifBuilder exif = CameraExif(false);
  test::JpegRecipe both;
  both.Width = both.Height = 8;
  // Both metadata kinds in one file, so the capture matching sees Exif and the APP5 record
  // together.
  both.Markers = {{kApp1, exif.App1()}, {kApp5, test::CaptureRecordMarker(2, 0, 255, 150, 135, 0)}};
  out.Put("capture", "exif-and-record.jpg", test::MakeJpeg(both));
  test::JpegRecipe measured;
  measured.Width = measured.Height = 8;
  measured.Markers = {{kApp5, test::CaptureRecordMarker(0, 30, 220, 0, 0, 1)}};
  out.Put("capture", "measured.jpg", test::MakeJpeg(measured));
  // A JPEG with neither marker covers the case where there is nothing to match.
  out.Put("capture", "plain.jpg", SmallJpeg(8, 8));
}

// The bytes of a profile made with LittleCMS, which is closed.
Bytes SavedProfile(cmsHPROFILE profile) {
  // Wrapped first so the profile is closed on every return, including an early one; a null profile
  // gives empty bytes.
  ProfilePtr owner(profile);
  cmsUInt32Number size = 0;
  // The first call with a null buffer only reports the size the profile needs.
  if (!owner || !cmsSaveProfileToMem(owner.get(), nullptr, &size)) return {};
  Bytes bytes(size);
  if (!cmsSaveProfileToMem(owner.get(), bytes.data(), &size)) return {};
  return bytes;
}

Bytes RgbProfile(double gamma) {
  // The white point and primaries are the usual D65 and Rec. 709 values; only the gamma varies
  // between callers.
  const cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  // One curve serves all three channels.
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&d65, &primaries, curves);
  // cmsCreateRGBProfile keeps copies of the curves, so the curve built here is freed at once.
  cmsFreeToneCurve(curve);
  return SavedProfile(profile);
}

// A CMYK output profile with three grid points per axis both ways.
Bytes SmallCmykProfile() {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* toLab = cmsPipelineAlloc(nullptr, 4, 3);
  cmsPipeline* toCmyk = cmsPipelineAlloc(nullptr, 3, 4);
  // Three grid points per axis: 3^4 = 81 nodes with 3 outputs for the four-input table, 3^3 = 27
  // nodes with 4 outputs for the three-input one.
  std::vector<cmsUInt16Number> forward(81 * 3), backward(27 * 4);
  // The values wrap modulo 65536 and only fill the tables; they follow no colour model.
  for (size_t i = 0; i < forward.size(); ++i) forward[i] = cmsUInt16Number(i * 811 % 65536);
  for (size_t i = 0; i < backward.size(); ++i) backward[i] = cmsUInt16Number(i * 607 % 65536);
  cmsPipelineInsertStage(toLab, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 3, 4, 3, forward.data()));
  cmsPipelineInsertStage(toCmyk, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 3, 3, 4, backward.data()));
  // cmsWriteTag stores copies of the pipelines, which is why both are freed just after.
  cmsWriteTag(profile, cmsSigAToB0Tag, toLab);
  cmsWriteTag(profile, cmsSigBToA0Tag, toCmyk);
  cmsPipelineFree(toLab);
  cmsPipelineFree(toCmyk);
  return SavedProfile(profile);
}

void WriteProfileSeeds(SeedWriter& out, const Bytes& srgb) {
  // The sRGB bytes are the same ones the image seeds embed, also kept as a profile seed of their
  // own.
  out.Put("profile_open", "srgb.icc", srgb);
  out.Put("profile_open", "gamma18.icc", RgbProfile(1.8));
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  // The curve must live until the gray profile has been built, which is why it is freed only on
  // the next line.
  out.Put("profile_open", "gray.icc", SavedProfile(cmsCreateGrayProfile(cmsD50_xyY(), gamma)));
  cmsFreeToneCurve(gamma);
  out.Put("profile_open", "lab4.icc", SavedProfile(cmsCreateLab4Profile(nullptr)));
  out.Put("profile_open", "lab2.icc", SavedProfile(cmsCreateLab2Profile(nullptr)));
  out.Put("profile_open", "xyz.icc", SavedProfile(cmsCreateXYZProfile()));
  out.Put("profile_open", "abstract.icc", SavedProfile(cmsCreateBCHSWabstractProfile(3, 0, 1.1, 0, 0, 5000, 5000)));
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.5);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  // A device link in RGB, with the same gamma 1.5 curve on each of its three channels.
  out.Put("profile_open", "link.icc", SavedProfile(cmsCreateLinearizationDeviceLink(cmsSigRgbData, curves)));
  cmsFreeToneCurve(curve);
  out.Put("profile_open", "cmyk.icc", SmallCmykProfile());
}

void WriteLayoutSeeds(SeedWriter& out) {
  const std::string dir = "<Dir>\"/tmp\"</Dir>";
  // A layout with no content, next to one with an orientation and an image, a text and a line.
  out.Put("layout_file", "empty.qlf", test::LayoutXml(""));
  out.Put("layout_file", "objects.qlf",
          test::LayoutXml(
              "<Orientation>Landscape</Orientation>",
              test::ImageXml(dir, "a.jpg") + test::FreeTextXml("Proof") + test::FreeLineXml("100,200", 3000, 45)));
  std::error_code error;
  // A missing templates folder only ends the loop through the error code: no seed is written and
  // nothing is marked as failed.
  for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder() + "/Templates", error)) {
    const std::string name = entry.path().filename().string();
    // Only these two named templates are copied, whatever else the folder holds.
    if (name == "Proof A4.qlt" || name == "Banner Roll 210 mm.qlt")
      out.Put("layout_file", name, test::ReadBytes(entry.path().string()));
  }
}

void WriteSettingsSeeds(SeedWriter& out) {
  PreferenceRecord record;
  // When the defaults cannot be set, no settings seed is written and the run still succeeds.
  if (!SetPreferenceDefaults(record, 1920)) return;
  out.Put("settings_text", "defaults.ini", PreferencesText(record));
  // The second file changes a few fields away from the defaults, so the reader parses values other
  // than the defaults.
  record.unit = 2, record.gridShow = 1, record.appStarts = kStartNoDocument, record.directPrintShow = 1;
  record.directPrintPrinter[0] = "Studio";
  out.Put("settings_text", "changed.ini", PreferencesText(record));
}

void WriteSettingBlockSeeds(SeedWriter& out) {
  DriverExtensionPtr extension = ExtensionLoad(PdfFilePrinterName());
  // Without the PDF printer's extension there are no setting-block seeds; the run still succeeds.
  if (!extension || !ExtensionOpen(*extension, kOpenPlain)) return;
  std::string block;
  if (ExtensionGetDevMode(*extension, block)) out.Put("setting_block", "defaults.txt", block);
  std::vector<int32_t> orientations;
  // The last orientation in the range is chosen, so the second block differs from the defaults
  // whenever the range has more than one value.
  if (ExtensionGetRange(*extension, kItemOrientation, orientations) && !orientations.empty())
    ExtensionSetValue(*extension, kItemOrientation, orientations.back());
  // block is reused, so a failed second read writes nothing rather than the first block again.
  if (ExtensionGetDevMode(*extension, block)) out.Put("setting_block", "changed.txt", block);
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  // Exactly one argument, the output folder; anything else prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  tl::SeedWriter out{std::filesystem::path(argv[1])};
  // One sRGB profile is built once and embedded by the JPEG, TIFF, EPS and PNG writers and by the
  // profile seeds.
  const tl::test::Bytes srgb = tl::SavedProfile(cmsCreate_sRGBProfile());
  tl::WriteJpegSeeds(out, srgb);
  tl::WriteExifSeeds(out);
  tl::WriteTiffSeeds(out, srgb);
  tl::WriteBmpSeeds(out);
  tl::WriteEpsSeeds(out, srgb);
  tl::WritePngSeeds(out, srgb);
  tl::WritePsdSeeds(out);
  tl::WriteCameraFormatSeeds(out);
  tl::WritePictSeeds(out);
  tl::WriteCaptureSeeds(out);
  tl::WriteProfileSeeds(out, srgb);
  tl::WriteLayoutSeeds(out);
  tl::WriteSettingsSeeds(out);
  tl::WriteSettingBlockSeeds(out);
  std::printf("%d seeds written to %s\n", out.Count(), argv[1]);
  // Exit code 1 when any seed failed to write, though every writer has still run.
  return out.Failed() ? 1 : 0;
}
