// Benchmarks of listing the printers as the program and `tessaline-cli
// printers` do, on the tests' own CUPS server: four queues (three
// Gutenprint PPD queues and an IPP Everywhere queue) and the "PDF file"
// destination. The list alone, and the list with every printer opened and
// its papers, sources and media types read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "print/printer_settings.h"
#include "bench/print/bench_cups_server.h"

namespace {

tl::test::CupsServer* Server() { return tl::bench::BenchCupsServer(); }

constexpr size_t kListed = 5;  // four queues and the PDF file destination

void BM_ListPrinters(benchmark::State& state) {
  if (!Server()) return state.SkipWithError("the CUPS test server did not start");
  for (auto _ : state) {
    const std::vector<tl::PrinterEntry> printers = tl::ListPrinters();
    if (printers.size() != kListed) return state.SkipWithError("not every printer listed");
    benchmark::DoNotOptimize(printers.data());
  }
}

void BM_ListPrintersWithTheirChoices(benchmark::State& state) {
  if (!Server()) return state.SkipWithError("the CUPS test server did not start");
  size_t papers = 0;
  for (auto _ : state) {
    const std::vector<tl::PrinterEntry> printers = tl::ListPrinters();
    if (printers.size() != kListed) return state.SkipWithError("not every printer listed");
    papers = 0;
    for (const tl::PrinterEntry& printer : printers) {
      tl::PrinterSettings settings;
      if (!tl::PrinterSettingsOpen(settings, printer.Name)) return state.SkipWithError("a printer did not open");
      papers += settings.PaperSizes.size();
    }
  }
  state.counters["papers"] = double(papers);
}

BENCHMARK(BM_ListPrinters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPrintersWithTheirChoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
