// Output sharpening of a 24-megapixel picture (6000 x 4000) at 720 ppi on
// one core, reported as megapixels per second; the target is at least 25.
// The radius is the rule's for a 12 x 8 inch print seen from 21.6 inches
// (sigma 3, the widest kernel), and for a small print (sigma 1.92).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/layout_document.h"
#include "imaging/offscreen_bitmap.h"
#include "imaging/print_sharpen.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

void SharpenCamera(benchmark::State& state) {
  tl::BitmapPtr bitmap = tl::OffscreenBitmapNew(kWidth, kHeight);
  for (size_t i = 0; i < bitmap->ByteSize(); ++i) bitmap->Pixels[i] = uint8_t((i * 2654435761u) >> 24);
  const double inches = double(state.range(0));
  const tl::SharpenSettings s =
      tl::PrintSharpenSettings(tl::kSharpenMatte, tl::kSharpenStandard, 720, inches, inches * 2 / 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tl::SharpenLuminance(*bitmap, s));
  }
  state.counters["sigma"] = s.Sigma;
  state.counters["Mpixel/s"] =
      benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SharpenCamera)->Arg(12)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
