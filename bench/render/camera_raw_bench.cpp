// Camera RAW files against camera JPEGs, release build:
//  (a) Get Image (the add loop) of 100 synthesised 24 MP DNGs whose
//      embedded preview is a full-size camera JPEG, against the same 100
//      JPEG files; the target is at most 1.5 x the JPEG time, with the
//      longest wait of the event pump;
//  (b) the pixels printing needs of 48 RAW files in a contact sheet's
//      cells at 300 dpi: from the embedded preview where it covers them,
//      and by the full demosaic where there is none, two decodes in
//      flight, with the peak memory.
// Each run is a child process of its own (its own peak memory); the
// fastest of a few runs counts. The files are written once into the build
// tree's cache folder (the DNGs as links to one file).
//
//   camera_raw_bench [--repeat N] [--only add|preview|demosaic]
//   camera_raw_bench --card FOLDER PHOTO.jpg...
//       writes one DNG per photograph into FOLDER (its sensor data made
//       from the photograph, the photograph itself as the embedded preview,
//       every other one in portrait with orientation 6), for trying the
//       import on a card-like folder

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/render/camera_files.h"
#include "bench/render/child_run.h"
#include "bench/render/gap_watch.h"
#include "color/image_color_settings.h"
#include "document/layout_document.h"
#include "document/layout_object.h"
#include "document/undo_store.h"
#include "imaging/builtin_extensions.h"
#include "imaging/image_header.h"
#include "imaging/image_loader.h"
#include "imaging/jpeg_reader.h"
#include "imaging/pixel_matcher.h"
#include "render/image_add_loop.h"
#include "tests/imaging/dng_writer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAddFiles = 100;
constexpr int kPrintFiles = 48;
constexpr int kDecodesInFlight = 2;
// A contact sheet cell of 60 x 40 mm at 300 dpi.
constexpr tl::LSize kCellPixels = {709, 472};
constexpr double kRatioTarget = 1.5;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int64_t PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::atoll(line.c_str() + 6);
  return 0;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Gradient(int x, int y, uint8_t* rgb) {
  rgb[0] = uint8_t(x * 255 / tl::bench::kCameraWidth);
  rgb[1] = uint8_t(y * 255 / tl::bench::kCameraHeight);
  rgb[2] = uint8_t((x + y) & 0xFF);
}

// One DNG with `preview` embedded, linked under `count` names.
std::vector<std::string> DngFiles(const std::string& name, const std::vector<uint8_t>& preview, int width, int height,
                                  int count) {
  const fs::path folder = fs::path(TL_BENCH_CACHE_DIR) / ("dng-" + name);
  fs::create_directories(folder);
  const fs::path first = folder / "IMG_0001.DNG";
  if (!fs::exists(first)) {
    tl::test::DngContent content;
    content.Width = tl::bench::kCameraWidth;
    content.Height = tl::bench::kCameraHeight;
    content.Pixel = Gradient;
    content.Preview = preview;
    content.PreviewWidth = width;
    content.PreviewHeight = height;
    content.Make = "Tessaline Bench";
    content.Model = "24 MP";
    content.DateTimeOriginal = "2026:12:13 12:00:00";
    const std::vector<uint8_t> bytes = tl::test::MakeDngBytes(content);
    std::ofstream(first, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "IMG_%04d.DNG", i);
    std::error_code ec;
    if (i > 1 && !fs::exists(folder / file)) fs::create_hard_link(first, folder / file, ec);
    files.push_back((folder / file).string());
  }
  for (const std::string& f : files) ReadAll(f);  // into the page cache
  return files;
}

struct Result {
  double Ms = 0, LongestGapMs = 0;
  int Done = 0;
  int64_t PeakKb = 0;
};

using tl::bench::GapWatch;

Result GetImage(const std::vector<std::string>& files, tl::LSize) {
  Result r;
  tl::DocumentPtr d(tl::DocumentNew(nullptr, nullptr));
  tl::UndoRecord(*d, tl::kUndoGetImages);
  const Clock::time_point start = Clock::now();
  GapWatch watch(start);
  r.Done = tl::AddImageFiles(*d, files, watch).Added;
  const Clock::time_point end = Clock::now();
  r.Ms = Milliseconds(end - start);
  r.LongestGapMs = watch.LongestMs(end);
  return r;
}

// The print path's decodes: for output, at `size`, two at a time. Each
// image takes its document's input colour settings after its header, as
// every image of a layout does: a bare image object keeps the record's
// default management mode, which sends a DNG (a TIFF structure) through
// the capture-matching decode at its full 24 MP instead.
Result PrintDecodes(const std::vector<std::string>& files, tl::LSize size) {
  Result r;
  const tl::DocumentPtr document(tl::DocumentNew(nullptr, nullptr));
  std::atomic<int> next{0}, done{0};
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < kDecodesInFlight; ++w)
    workers.emplace_back([&] {
      for (int i; (i = next++) < int(files.size());) {
        tl::ImageObject image;
        if (!tl::ReadImageHeader(image, files[size_t(i)])) continue;
        tl::ApplyInputColorSettings(image, *document);
        int message = 0;
        if (tl::DecodeImagePixels(image, tl::kMatchOutput, &size, nullptr, nullptr, message)) ++done;
      }
    });
  for (std::thread& t : workers) t.join();
  r.Ms = Milliseconds(Clock::now() - start);
  r.Done = done;
  return r;
}

Result InChild(Result (*run)(const std::vector<std::string>&, tl::LSize), const std::vector<std::string>& files,
               tl::LSize size) {
  return tl::bench::InChildProcess<Result>([&] {
    tl::InstallBuiltInImportExtensions();
    Result r = run(files, size);
    r.PeakKb = PeakKilobytes();
    return r;
  });
}

Result Best(Result (*run)(const std::vector<std::string>&, tl::LSize), const std::vector<std::string>& files,
            tl::LSize size, int repeats) {
  Result best;
  for (int i = 0; i < repeats; ++i) {
    const Result r = InChild(run, files, size);
    if (i == 0 || r.Ms < best.Ms) best = r;
  }
  return best;
}

void Print(const char* name, const Result& r) {
  std::printf("%-44s %8.0f ms  %3d done  longest pump wait %5.0f ms  peak %6.0f MB\n", name, r.Ms, r.Done,
              r.LongestGapMs, r.PeakKb / 1024.0);
}

// The DNGs of --card: the photographs' pixels as the sensor's picture.
int WriteCard(const fs::path& folder, int count, char** photos) {
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const std::vector<uint8_t> jpeg = ReadAll(photos[i]);
    tl::BitmapPtr picture = tl::DecodeJpegMemory(jpeg.data(), jpeg.size());
    if (!picture) {
      std::fprintf(stderr, "%s does not decode\n", photos[i]);
      return 1;
    }
    tl::test::DngContent content;
    content.Width = picture->Width & ~1;
    content.Height = picture->Height & ~1;
    const tl::OffscreenBitmap& p = *picture;
    content.Pixel = [&p](int x, int y, uint8_t* rgb) {
      const uint8_t* bgr = p.Row(y) + size_t(x) * tl::OffscreenBitmap::kBytesPerPixel;
      rgb[0] = bgr[2], rgb[1] = bgr[1], rgb[2] = bgr[0];
    };
    content.Preview = jpeg;
    content.PreviewWidth = picture->Width;
    content.PreviewHeight = picture->Height;
    content.Orientation = i % 2 ? 6 : 1;
    content.Make = "Tessaline";
    content.Model = "Card Camera";
    content.DateTimeOriginal = "2026:12:13 10:0" + std::to_string(i % 10) + ":00";
    const std::vector<uint8_t> bytes = tl::test::MakeDngBytes(content);
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.DNG", i + 1);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--card") == 0) return WriteCard(argv[2], argc - 3, argv + 3);
  int repeats = 3;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--repeat") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  const auto wanted = [&only](const char* part) { return only.empty() || only == part; };
  const std::vector<std::string> jpegs = tl::bench::CameraFiles(kAddFiles);
  const std::vector<uint8_t> fullPreview = ReadAll(jpegs.front());
  const std::vector<std::string> fullDngs =
      DngFiles("full-preview", fullPreview, tl::bench::kCameraWidth, tl::bench::kCameraHeight, kAddFiles);

  if (wanted("add")) {
    const Result jpeg = Best(GetImage, jpegs, {}, repeats);
    const Result raw = Best(GetImage, fullDngs, {}, repeats);
    Print("Get Image, 100 JPEG files of 24 MP", jpeg);
    Print("Get Image, 100 DNG files of 24 MP", raw);
    std::printf("RAW / JPEG: %.2f (target at most %.1f)\n", raw.Ms / jpeg.Ms, kRatioTarget);
  }

  // Without a preview every print decode is a full demosaic.
  const std::vector<std::string> previewDngs(fullDngs.begin(), fullDngs.begin() + kPrintFiles);
  if (wanted("preview"))
    Print("print 48 DNGs at 300 dpi, preview used", Best(PrintDecodes, previewDngs, kCellPixels, repeats));
  if (wanted("demosaic")) {
    const std::vector<std::string> bareDngs = DngFiles("no-preview", {}, 0, 0, kPrintFiles);
    Print("print 48 DNGs at 300 dpi, full demosaic", Best(PrintDecodes, bareDngs, kCellPixels, 1));
  }
  return 0;
}
