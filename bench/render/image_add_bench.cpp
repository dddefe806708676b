// Get Image over camera-sized JPEG files (6000 x 4000, no embedded
// thumbnail) into the default layout and into the "Contact Sheet A4"
// template:
//  (a) serial: the files added one after another on one thread with the
//      import services, as Get Image did before the add loop;
//  (b) the add loop, its workers reading the files ahead of the adds;
//  (c) the add loop again over the same files into a new layout, in a new
//      process: what the disk cache of previews saves;
//  (d) opening the layout the add loop makes of the files, saved as the
//      program saves it, in a new process with the disk cache warm.
// For each count of files it reports the wall times, the longest time the
// loop kept the event pump waiting and the peak memory (VmHWM): the memory
// curve, images against peak memory. Each run is a process of its own, so
// that none inherits another's peak; the fastest of the repeats counts
// (the machine may be shared), the gap and the memory are the worst seen.
// The first 100 files are written once into a cache folder of the build
// tree; larger counts are hard links to them under names of their own, so
// that 2,000 files cost no more disk than 100 (each is a file of its own to
// the program: its own path, its own previews). The disk cache lives in a
// folder of the build tree, emptied before each first run.
//
//   image_add_bench [--files 100,300,1000,2000] [--layout default|contact|both]
//                   [--workers N] [--repeat N] [--serial 0|1] [--second 0|1]
//                   [--open 0|1]
#include <sys/resource.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/render/camera_files.h"
#include "bench/render/child_run.h"
#include "bench/render/gap_watch.h"
#include "document/layout_document.h"
#include "document/undo_store.h"
#include "imaging/builtin_extensions.h"
#include "imaging/preview_disk_cache.h"
#include "layout/add_image.h"
#include "layout/arrange.h"
#include "persistence/image_services.h"
#include "render/gui_application.h"
#include "render/image_add_loop.h"
#include "render/layout_io.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRepeats = 1;
constexpr int kDistinctFiles = 100;  // files written; the rest are links to them
constexpr double kRatioTarget = 0.6;
constexpr double kGapTargetMs = 100;
constexpr double kSecondTarget = 0.25;
constexpr double kPeakTargetMb = 1536;
constexpr double kOpenTargetS = 10;
constexpr const char* kContactSheet = TL_SOURCE_DIR "/resources/templates/Contact Sheet A4.qlt";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of the calling thread.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int64_t StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::atoll(line.c_str() + n + 1);
  return 0;
}

struct RunResult {
  double Milliseconds = 0;
  double CpuMilliseconds = 0;  // user and system time of all threads
  double InterfaceCpuMs = 0;    // of the thread that adds (the interface thread)
  double LongestGapMs = 0;  // between two pumps (or the start and the first)
  double ClosingGapMs = 0;  // from the last pump to the loop's end
  int LongestGapFile = 0;   // the file the longest gap between pumps fell on
  double LongestGapRanMs = 0;  // how long the interface thread ran in it
  int Added = 0;
  int Pages = 0;
  int64_t BaseKilobytes = 0;  // resident before the run
  int64_t PeakKilobytes = 0;  // VmHWM after it
};

struct Setup {
  bool contact = false;
  int workers = 0;
};

// `count` camera files: the written ones, or links to them.
std::vector<std::string> Files(int count) {
  const std::vector<std::string> written = tl::bench::CameraFiles(std::min(count, kDistinctFiles));
  if (count <= kDistinctFiles) return written;
  const fs::path folder = fs::path(TL_BENCH_CACHE_DIR) / "image_add_linked";
  fs::create_directories(folder);
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.jpg", i + 1);
    const fs::path path = folder / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_hard_link(written[size_t(i % kDistinctFiles)], path, ec);
    if (ec) {
      std::fprintf(stderr, "cannot link %s: %s\n", path.c_str(), ec.message().c_str());
      std::exit(1);
    }
    files.push_back(path.string());
  }
  return files;
}

fs::path DiskCacheFolder() { return fs::path(TL_BENCH_CACHE_DIR) / "xdg-cache"; }

// The document Get Image adds to, with the series' undo step taken.
tl::DocumentPtr NewSeries(const Setup& setup) {
  tl::DocumentPtr d;
  if (setup.contact) {
    tl::LayoutReadOptions options;
    options.RecordSummary = false;
    d = tl::LoadRenderedLayoutFile(kContactSheet, options);
  } else {
    d.reset(tl::DocumentNew(nullptr, nullptr));
  }
  if (!d) {
    std::fprintf(stderr, "cannot make the layout\n");
    std::exit(1);
  }
  tl::UndoRecord(*d, tl::kUndoGetImages);
  return d;
}

RunResult RunSerial(const std::vector<std::string>& files, const Setup& setup) {
  RunResult r;
  tl::DocumentPtr d = NewSeries(setup);
  r.BaseKilobytes = StatusKilobytes("VmRSS:");
  const Clock::time_point start = Clock::now();
  tl::ImageImportServices services;
  tl::ImageAddSession session;
  for (const std::string& path : files) {
    tl::ImageToAdd file;
    file.Path = path;
    r.Added += tl::AddImageFile(*d, file, services, &session);
  }
  services.RebuildLabels(*d);
  tl::ArrangeLayout(*d);
  r.Milliseconds = Milliseconds(Clock::now() - start);
  r.PeakKilobytes = StatusKilobytes("VmHWM:");
  r.Pages = d->PageNumber;
  return r;
}

using tl::bench::GapWatch;

RunResult RunLoop(const std::vector<std::string>& files, const Setup& setup) {
  RunResult r;
  tl::DocumentPtr d = NewSeries(setup);
  r.BaseKilobytes = StatusKilobytes("VmRSS:");
  const Clock::time_point start = Clock::now();
  const double startCpu = ThreadCpuMilliseconds();
  GapWatch watch(start);
  r.Added = tl::AddImageFiles(*d, files, watch, setup.workers).Added;
  const Clock::time_point end = Clock::now();
  r.InterfaceCpuMs = ThreadCpuMilliseconds() - startCpu;
  r.Milliseconds = Milliseconds(end - start);
  r.LongestGapMs = watch.LongestMs(end);
  r.ClosingGapMs = watch.ClosingMs(end);
  r.LongestGapFile = watch.LongestFile();
  r.LongestGapRanMs = watch.LongestRanMs();
  r.PeakKilobytes = StatusKilobytes("VmHWM:");
  r.Pages = d->PageNumber;
  return r;
}

fs::path SavedLayoutPath() { return fs::path(TL_BENCH_CACHE_DIR) / "image_add_open.qlf"; }

// The layout of `files` as the add loop makes it, saved as the program
// saves it: the time is the save's.
RunResult RunSave(const std::vector<std::string>& files, const Setup& setup) {
  RunResult r;
  tl::DocumentPtr d = NewSeries(setup);
  GapWatch watch(Clock::now());
  r.Added = tl::AddImageFiles(*d, files, watch, setup.workers).Added;
  const Clock::time_point start = Clock::now();
  if (!tl::SaveLayoutFileWithPreview(SavedLayoutPath().string(), *d)) {
    std::fprintf(stderr, "cannot save %s\n", SavedLayoutPath().c_str());
    std::exit(1);
  }
  r.Milliseconds = Milliseconds(Clock::now() - start);
  r.Pages = d->PageNumber;
  return r;
}

// Opening the saved layout as the program opens a file; `Added` counts the
// images that came with a preview.
RunResult RunOpen(const std::vector<std::string>&, const Setup&) {
  RunResult r;
  r.BaseKilobytes = StatusKilobytes("VmRSS:");
  tl::LayoutReadOptions options;
  options.RecordSummary = false;
  const Clock::time_point start = Clock::now();
  const tl::DocumentPtr d = tl::LoadRenderedLayoutFile(SavedLayoutPath().string(), options);
  r.Milliseconds = Milliseconds(Clock::now() - start);
  r.PeakKilobytes = StatusKilobytes("VmHWM:");
  if (!d) {
    std::fprintf(stderr, "cannot open %s\n", SavedLayoutPath().c_str());
    std::exit(1);
  }
  for (const tl::LayoutObject* o : d->Objects)
    if (const tl::ImageObject* image = tl::AsImage(o)) r.Added += image->Preview != nullptr;
  r.Pages = d->PageNumber;
  return r;
}

using Run = RunResult (*)(const std::vector<std::string>&, const Setup&);

// Runs `run` in a child process and brings its result, with the child's
// processor time, back.
RunResult InChild(Run run, const std::vector<std::string>& files, const Setup& setup) {
  return tl::bench::InChildProcess<RunResult>([&] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::unique_ptr<QGuiApplication> application = tl::EnsureGuiApplication();
    tl::InstallBuiltInImportExtensions();
    tl::UsePreviewDiskCache(tl::DefaultPreviewDiskFolder());
    RunResult r = run(files, setup);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    r.CpuMilliseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return r;
  });
}

double PeakMegabytes(const RunResult& r) { return double(r.PeakKilobytes) / 1024.0; }

// The fastest time of `runs` with the worst gap and memory of them all.
RunResult Summary(const std::vector<RunResult>& runs) {
  RunResult best = runs.front();
  for (const RunResult& r : runs) {
    if (r.Milliseconds < best.Milliseconds) {
      best.Milliseconds = r.Milliseconds;
      best.CpuMilliseconds = r.CpuMilliseconds;
      best.InterfaceCpuMs = r.InterfaceCpuMs;
    }
    if (r.LongestGapMs > best.LongestGapMs) {
      best.LongestGapMs = r.LongestGapMs;
      best.ClosingGapMs = r.ClosingGapMs;
      best.LongestGapFile = r.LongestGapFile;
      best.LongestGapRanMs = r.LongestGapRanMs;
    }
    best.PeakKilobytes = std::max(best.PeakKilobytes, r.PeakKilobytes);
  }
  return best;
}

RunResult Repeated(Run run, const std::vector<std::string>& files, const Setup& setup, int repeats, bool coldCache) {
  std::vector<RunResult> runs;
  for (int i = 0; i < repeats; ++i) {
    std::error_code ec;
    if (coldCache) fs::remove_all(DiskCacheFolder(), ec);
    runs.push_back(InChild(run, files, setup));
  }
  return Summary(runs);
}

void PrintRun(const char* name, const RunResult& r) {
  // The processor time over the wall time: how many cores the run had.
  const double cores = r.Milliseconds > 0 ? r.CpuMilliseconds / r.Milliseconds : 0.0;
  std::printf(
      "  %s %8.0f ms (cpu %7.0f ms, %.2f cores)  %4d added on %3d pages  peak %6.0f MB (%.2f MB per image)"
      "  gap %6.1f ms\n",
      name, r.Milliseconds, r.CpuMilliseconds, cores, r.Added, r.Pages, PeakMegabytes(r),
      r.Added ? PeakMegabytes(r) / r.Added : 0.0, r.LongestGapMs);
  std::fflush(stdout);
}

std::vector<int> Counts(const char* text) {
  std::vector<int> counts;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    if (std::atoi(item.c_str()) > 0) counts.push_back(std::atoi(item.c_str()));
  return counts;
}

double LoadNow() {
  double load[1] = {0};
  getloadavg(load, 1);
  return load[0];
}

struct Cases {
  bool serial = true, second = true, open = true;
};

void Measure(const char* layoutName, const Setup& setup, const std::vector<int>& counts, int repeats,
             const Cases& cases) {
  std::printf("%s:\n", layoutName);
  std::vector<std::pair<int, RunResult>> curve;
  for (int count : counts) {
    const std::vector<std::string> files = Files(count);
    std::printf(" %d files, load %.1f, fastest of %d run%s\n", count, LoadNow(), repeats, repeats == 1 ? "" : "s");
    RunResult s;
    if (cases.serial) {
      s = Repeated(RunSerial, files, setup, repeats, true);
      PrintRun("(a) serial:    ", s);
    }
    const RunResult loop = Repeated(RunLoop, files, setup, repeats, true);
    PrintRun("(b) add loop:  ", loop);
    std::printf("  interface thread: %.0f ms of processor time, %.2f ms per file\n", loop.InterfaceCpuMs,
                loop.InterfaceCpuMs / std::max(1, count));
    curve.emplace_back(count, loop);
    if (cases.serial) {
      std::printf("  loop / serial: %.2f (target at most %.1f)\n", loop.Milliseconds / s.Milliseconds, kRatioTarget);
      // What the ratio comes to when every core is the run's own: the loop's
      // processor time spread over the cores against the serial's.
      const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
      std::printf("  loop / serial with the cores free: %.2f (processor time)\n",
                  loop.CpuMilliseconds / double(cores) / s.CpuMilliseconds);
    }
    if (cases.second) {
      const RunResult again = Repeated(RunLoop, files, setup, repeats, false);
      PrintRun("(c) second:    ", again);
      std::printf("  second / first: %.2f (target under %.2f)\n", again.Milliseconds / loop.Milliseconds, kSecondTarget);
    }
    if (cases.open) {
      const RunResult saved = InChild(RunSave, files, setup);
      std::printf("  saved in %.0f ms\n", saved.Milliseconds);
      const RunResult opened = Repeated(RunOpen, files, setup, repeats, false);
      PrintRun("(d) open:      ", opened);
      std::printf("  open: %.2f s (target under %.0f s)\n", opened.Milliseconds / 1e3, kOpenTargetS);
    }
    std::printf(
        "  longest gap between pumps: %.1f ms at file %d (the interface thread ran %.1f ms of it),"
        " closing pass %.1f ms (target under %.0f ms); peak %s %.0f MB\n",
        loop.LongestGapMs, loop.LongestGapFile, loop.LongestGapRanMs, loop.ClosingGapMs, kGapTargetMs,
        PeakMegabytes(loop) < kPeakTargetMb ? "under 1.5 GB:" : "OVER 1.5 GB:", PeakMegabytes(loop));
  }
  std::printf(" memory curve (%s, add loop): images -> peak MB\n", layoutName);
  for (const auto& [count, r] : curve) std::printf("  %5d -> %6.0f\n", count, PeakMegabytes(r));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {100, 300, 1000, 2000};
  int repeats = kDefaultRepeats;
  Cases cases;
  std::string layout = "both";
  Setup setup;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--files") == 0) counts = Counts(argv[i + 1]);
    if (std::strcmp(argv[i], "--workers") == 0) setup.workers = std::max(0, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--repeat") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--layout") == 0) layout = argv[i + 1];
    if (std::strcmp(argv[i], "--serial") == 0) cases.serial = std::atoi(argv[i + 1]) != 0;
    if (std::strcmp(argv[i], "--second") == 0) cases.second = std::atoi(argv[i + 1]) != 0;
    if (std::strcmp(argv[i], "--open") == 0) cases.open = std::atoi(argv[i + 1]) != 0;
  }
  if (counts.empty()) counts = {100};
  // Every run keeps its disk cache of previews in the build tree.
  setenv("XDG_CACHE_HOME", DiskCacheFolder().c_str(), 1);
  std::printf("files of %d x %d pixels, %ld processors\n", tl::bench::kCameraWidth, tl::bench::kCameraHeight,
              sysconf(_SC_NPROCESSORS_ONLN));
  if (layout != "contact") Measure("default layout", setup, counts, repeats, cases);
  if (layout != "default") {
    Setup contact = setup;
    contact.contact = true;
    Measure("\"Contact Sheet A4\"", contact, counts, repeats, cases);
  }
  return 0;
}
