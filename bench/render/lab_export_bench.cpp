// Exporting the sheet of print_beside_vips_bench (48 camera-sized JPEGs
// six to an A4 page) to JPEG pages for a lab, beside printing it into a
// 300 dpi PDF, both as `tessaline-cli render` does. Each run is a process
// of its own; the two alternate and the fastest of each counts (the
// machine may be shared); the peak memory is the largest seen. Target: the
// export takes at most 1.2 x the print's time.
//
//   lab_export_bench [--repeat N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/render/process_run.h"

namespace {

namespace fs = std::filesystem;
using tl::bench::CommandFigures;
using tl::bench::FastestRuns;
using tl::bench::RunProcess;

constexpr int kDefaultRepeats = 3;
constexpr double kTimeTarget = 1.2;
constexpr const char* kDpi = "300";

}  // namespace

int main(int argc, char** argv) {
  int repeats = kDefaultRepeats;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--repeat") == 0) repeats = std::max(1, std::atoi(argv[++i]));
  const fs::path folder = fs::path(TL_BENCH_CACHE_DIR) / "lab_export";
  fs::remove_all(folder);
  fs::create_directories(folder / "pages");
  const std::string layout = (folder / "six_to_a_page.qlf").string();
  // The print benchmark's own sheet, made by that benchmark.
  if (!RunProcess({TL_SHEET_MAKER, "--make-layout", folder.string(), layout}).ok) return 1;

  const std::vector<std::string> print = {TL_CLI, "render", layout, "-o", (folder / "out.pdf").string(), "--dpi", kDpi};
  const std::vector<std::string> lab = {TL_CLI, "render", layout, "--jpeg", (folder / "pages" / "page").string(),
                                        "--dpi", kDpi};
  std::vector<CommandFigures> best;
  if (!FastestRuns({print, lab}, {"PDF print", "JPEG pages"}, repeats, best)) return 1;
  double load[1] = {0};
  getloadavg(load, 1);
  const char* names[] = {"PDF print", "JPEG pages"};
  const double time = best[1].milliseconds / best[0].milliseconds;
  std::printf("48 camera JPEGs six to an A4 page at %s dpi; load %.1f, fastest of %d runs each\n", kDpi, load[0],
              repeats);
  for (int k = 0; k < 2; ++k)
    std::printf("%-11s %8.0f ms  peak %6.1f MB\n", names[k], best[k].milliseconds, best[k].peakMegabytes);
  std::printf("export %.2f x the print's time (target at most %.1f)\n", time, kTimeTarget);
  return time <= kTimeTarget ? 0 : 1;
}
