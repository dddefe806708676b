// Benchmarks of clipping path masks at the size of a 24-megapixel EPS:
//  - an ordinary outline, one subpath of curved knots;
//  - a path of 2,000 such subpaths of four knots (260 KB of records, the
//    shape of the EPS fuzz target's slowest inputs), of which only the
//    last one shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/byte_source.h"
#include "imaging/clipping_path.h"
#include "imaging/offscreen_bitmap.h"
#include "tests/imaging/path_records.h"

namespace {

using tl::test::Bytes;
using tl::test::PathPoint;

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kOutlineKnots = 64;
constexpr int kManySubpaths = 2000;

// A knot on an ellipse around the centre, its control points along the
// tangent so that the curves between knots are round.
void AddKnot(Bytes& path, double angle, double leg) {
  const double y = 0.5 + 0.4 * std::sin(angle), x = 0.5 + 0.4 * std::cos(angle);
  const double dy = leg * std::cos(angle), dx = -leg * std::sin(angle);
  const Bytes knot = tl::test::PathKnot(PathPoint{y - dy, x - dx}, PathPoint{y, x}, PathPoint{y + dy, x + dx});
  path.insert(path.end(), knot.begin(), knot.end());
}

Bytes Outline(int knots) {
  Bytes path = tl::test::PathSubpath(knots);
  for (int i = 0; i < knots; ++i) AddKnot(path, 2 * M_PI * i / knots, 0.01);
  return path;
}

void DrawMask(benchmark::State& state, const Bytes& path) {
  tl::BitmapPtr mask = tl::OffscreenBitmapNew(kWidth, kHeight);
  const tl::MemoryByteSource source(path.data(), path.size());
  for (auto _ : state) tl::DrawClippingPath(source, *mask);
  state.counters["path_bytes"] = double(path.size());
}

void BM_OutlineMask24Mp(benchmark::State& state) { DrawMask(state, Outline(kOutlineKnots)); }
BENCHMARK(BM_OutlineMask24Mp)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ManySubpathsMask24Mp(benchmark::State& state) {
  Bytes path;
  for (int i = 0; i < kManySubpaths; ++i) {
    const Bytes outline = Outline(4);
    path.insert(path.end(), outline.begin(), outline.end());
  }
  DrawMask(state, path);
}
BENCHMARK(BM_ManySubpathsMask24Mp)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
