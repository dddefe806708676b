// Benchmark of opening Print Preferences on a Gutenprint PPD queue of the
// tests' own CUPS server, as the photographer waits for the dialog: the
// printer opened from its PPD (parsed once per process, asked again for a
// newer one each time) with its lists, the layout's values given to it and
// read back. The first opening, which parses the PPD and starts the
// Gutenprint library, is left out.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/layout_document.h"
#include "print/print_preferences.h"
#include "bench/print/bench_cups_server.h"

namespace {

tl::test::CupsServer* Server() { return tl::bench::BenchCupsServer(); }

void BM_OpenPrintPreferencesOnPpdQueue(benchmark::State& state) {
  if (!Server()) return state.SkipWithError("the CUPS test server did not start");
  const tl::DocumentPtr document(tl::DocumentNew(nullptr, nullptr));
  tl::LayoutDocument& d = *document;
  d.PrinterName = tl::test::kRollQueue;
  tl::PrinterSettings settings;
  if (!tl::PrinterSettingsLoad(d, settings, d.PrinterName)) return state.SkipWithError("the queue did not open");
  size_t qualities = 0;
  for (auto _ : state) {
    tl::PrintPreferences prefs;
    if (!tl::OpenPrintPreferences(d, settings, prefs)) return state.SkipWithError("Print Preferences did not open");
    qualities = prefs.DriverQualities.size();
  }
  state.counters["qualities"] = double(qualities);
}

BENCHMARK(BM_OpenPrintPreferencesOnPpdQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
