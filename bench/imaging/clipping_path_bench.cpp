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

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kRecordBytes = 26;
constexpr int kOutlineKnots = 64;
constexpr int kManySubpaths = 2000;

void PutFraction(uint8_t* p, double fraction) {
  const uint32_t v = uint32_t(int32_t(fraction * (1 << 24)));
  p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

void AddSubpath(Bytes& path, int knots) {
  Bytes record(kRecordBytes, 0);
  record[2] = uint8_t(knots >> 8), record[3] = uint8_t(knots);
  path.insert(path.end(), record.begin(), record.end());
}

// A knot on an ellipse around the centre, its control points along the
// tangent so that the curves between knots are round.
void AddKnot(Bytes& path, double angle, double leg) {
  Bytes record(kRecordBytes, 0);
  record[1] = 1;  // closed subpath, linked knot
  const double y = 0.5 + 0.4 * std::sin(angle), x = 0.5 + 0.4 * std::cos(angle);
  const double dy = leg * std::cos(angle), dx = -leg * std::sin(angle);
  const double points[3][2] = {{y - dy, x - dx}, {y, x}, {y + dy, x + dx}};
  for (int k = 0; k < 3; ++k) {
    PutFraction(&record[2 + 8 * k], points[k][0]);
    PutFraction(&record[6 + 8 * k], points[k][1]);
  }
  path.insert(path.end(), record.begin(), record.end());
}

Bytes Outline(int knots) {
  Bytes path;
  AddSubpath(path, knots);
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
