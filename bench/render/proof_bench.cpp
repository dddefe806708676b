// Soft proof benchmarks (release build):
//  - building a proof transform for a printer profile;
//  - a page of 100 pictures at 100 % redrawn as the proof is turned on
//    (the profiles looked at again, as the command does, and each preview
//    proofed from the transform kept), with and without the gamut warning,
//    the warning also the first time, with no colour decided before;
//  - later redraws with the proof on, beside a normal redraw.
// The 100 pictures differ: each sweeps its own surface through the RGB
// cube, so that no picture's colours answer for another's.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "color/proof_transform.h"
#include "render/gui_application.h"
#include "render/screen_proof.h"
#include "tests/color/paper_profiles.h"
#include "tests/render/render_fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 10, kRows = 10;
constexpr int32_t kBox = 180, kStep = 200;  // layout units
constexpr int kPictureWidth = 480, kPictureHeight = 320;

// Picture `index`: (x, y, x + y + 2 index + 1) on each axis, plus offsets.
void WritePicture(const std::string& file, int index) {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  const int red = 23 * index, green = 41 * index, blue = red + green + 2 * index + 1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb((x + red) % 256, (y + green) % 256, (x + y + blue) % 256));
  QImageWriter(QString::fromStdString(file), "jpeg").write(picture);
}

struct Setup {
  fs::path Folder;
  tl::DocumentPtr Document;
  Setup() {
    char pattern[] = "/tmp/proof-bench-XXXXXX";
    Folder = mkdtemp(pattern);
    const std::vector<uint8_t> matte = tl::test::PaperProfileBytes(tl::test::MattePaper());
    std::ofstream((Folder / "matte.icc").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(matte.data()), std::streamsize(matte.size()));
    Document = tl::test::NewDocument();
    for (int i = 0; i < kColumns * kRows; ++i) {
      const std::string file = (Folder / ("picture" + std::to_string(i) + ".jpg")).string();
      WritePicture(file, i);
      const int32_t left = 100 + (i % kColumns) * kStep, top = 100 + (i / kColumns) * kStep;
      tl::test::PlacePicture(*Document, file, {left, top, left + kBox, top + kBox});
    }
    Document->OutputPrinterControls = tl::kByApplication;
    Document->OutputPrinterProfileState = 2;
    Document->OutputPrinterProfile = (Folder / "matte.icc").string();
  }
  ~Setup() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

tl::ScreenView ProofView(bool on, bool warning = false) {
  tl::ScreenView view = tl::test::PageView(*Shared().Document);
  view.Proof.On = on;
  view.Proof.GamutWarning = warning;
  view.Proof.Wait = true;
  return view;
}

// The proof turned on: the choices of profiles are made again and every
// preview proofed anew (as after a change of its options).
void TurnProofOn(benchmark::State& state, bool warning) {
  const tl::ScreenView view = ProofView(true, warning);
  tl::test::RenderScreen(*Shared().Document, view);  // the transform is built once
  for (auto _ : state) {
    tl::ProofStore::Shared().ForgetChoices();
    tl::ProofStore::Shared().ForgetProofed();
    benchmark::DoNotOptimize(tl::test::RenderScreen(*Shared().Document, view));
  }
}

// The warning turned on for pictures whose colours were never decided: a
// threshold of its own each time leaves nothing remembered.
void BM_GamutWarningFirstTime100(benchmark::State& state) {
  tl::ScreenView view = ProofView(true, true);
  tl::test::RenderScreen(*Shared().Document, view);
  int turn = 0;
  for (auto _ : state) {
    view.Proof.Threshold = tl::kDefaultGamutThreshold + 1e-6 * (++turn % 1000);
    tl::ProofStore::Shared().ForgetProofed();
    benchmark::DoNotOptimize(tl::test::RenderScreen(*Shared().Document, view));
  }
}

void BM_BuildProofTransform(benchmark::State& state) {
  const tl::LayoutObject* first = nullptr;
  for (const tl::LayoutObject* o : Shared().Document->Objects) {
    first = o;
    break;
  }
  if (!first) state.SkipWithError("no picture");
  const tl::ImageObject& image = static_cast<const tl::ImageObject&>(*first);
  tl::ProfileChain chain;
  if (tl::BuildProofChain(image, false, {}, chain) != tl::ProofRefusal::None) state.SkipWithError("no proof chain");
  for (auto _ : state) benchmark::DoNotOptimize(tl::ProofTransform::Build(chain, {}));
}
BENCHMARK(BM_BuildProofTransform)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_RedrawNormal100(benchmark::State& state) {
  const tl::ScreenView view = ProofView(false);
  for (auto _ : state) benchmark::DoNotOptimize(tl::test::RenderScreen(*Shared().Document, view));
}
BENCHMARK(BM_RedrawNormal100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_RedrawProofTurnedOn100(benchmark::State& state) { TurnProofOn(state, false); }
BENCHMARK(BM_RedrawProofTurnedOn100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_RedrawGamutWarningTurnedOn100(benchmark::State& state) { TurnProofOn(state, true); }
BENCHMARK(BM_RedrawGamutWarningTurnedOn100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

BENCHMARK(BM_GamutWarningFirstTime100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_RedrawProofed100(benchmark::State& state) {
  const tl::ScreenView view = ProofView(true);
  tl::test::RenderScreen(*Shared().Document, view);
  for (auto _ : state) benchmark::DoNotOptimize(tl::test::RenderScreen(*Shared().Document, view));
}
BENCHMARK(BM_RedrawProofed100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_RedrawWarned100(benchmark::State& state) {
  const tl::ScreenView view = ProofView(true, true);
  tl::test::RenderScreen(*Shared().Document, view);
  for (auto _ : state) benchmark::DoNotOptimize(tl::test::RenderScreen(*Shared().Document, view));
}
BENCHMARK(BM_RedrawWarned100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QGuiApplication> app = tl::EnsureGuiApplication();
  benchmark::Initialize(&argc, argv);
  Shared();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
