// Benchmarks of the undo history on its own, with the real arrangement:
//  - UndoSnapshot/500: the snapshot a step takes of a 500-image layout
//    (target: under 5 ms);
//  - UndoRedoStep/500: one undo or redo on that layout with the
//    arrangement it causes (the view's repaint is in view_bench);
//  - MixedHistory/100: 200 mixed steps on 100 images; history_mb is the
//    history's own count, heap_mb what the heap grew by (target: under
//    20 MB).
// Run from a release build: build/release/bin/undo_bench.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>

#include "document/clipboard.h"
#include "document/delete_selection.h"
#include "document/duplicate.h"
#include "document/keyboard_move.h"
#include "document/layout_document.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "layout/arrange.h"
#include "layout/edit_services.h"
#include "layout/orientation.h"
#include "layout/rotate_commands.h"

namespace tl {
namespace {

constexpr int kSteps = 20;

DocumentPtr Images(int count) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->AlignHorizontalSpacing = 10;
  d->AlignVerticalSpacing = 10;
  for (int i = 0; i < count; ++i) {
    ImageObject* image = ImageObjectNew(d->DefaultImageSettings, &d->Objects);
    image->Owner = d.get();
    image->ImagePath = "/photos/bench/" + std::to_string(i) + ".jpg";
    image->LabelText = image->ImagePath;
    image->Size = image->SizeAbsolute = {60 + (i * 7) % 31, 60 + (i * 13) % 31};
    image->Selected = i % 2;
  }
  RecountSelection(*d);
  ArrangeLayout(*d);
  return d;
}

void BM_UndoSnapshot(benchmark::State& state) {
  DocumentPtr d = Images(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(UndoRecord(*d, kUndoImageGeometry));
    state.PauseTiming();
    UndoDropLatest(*d);
    state.ResumeTiming();
  }
  UndoClear(*d);
}

void BM_UndoRedoStep(benchmark::State& state) {
  DocumentPtr d = Images(int(state.range(0)));
  LayoutEditServices edit;
  // Steps that resize half of the images: every undo and redo reflows all.
  for (int s = 0; s < kSteps; ++s) {
    UndoRecord(*d, kUndoImageGeometry);
    for (LayoutObject* o : d->Objects)
      if (o->Selected) o->Size.cx += 5;
    d->Modified = 1;
    edit.Arrange(*d);
  }
  int done = kSteps;
  bool back = true;
  for (auto _ : state) {
    if (back ? !UndoRestore(*d, edit) : !RedoRestore(*d, edit)) state.SkipWithError("a step failed");
    done += back ? -1 : 1;
    if (done == 0 || done == kSteps) back = !back;
  }
  UndoClear(*d);
}

void BM_MixedHistory(benchmark::State& state) {
  LayoutEditServices edit;
  for (auto _ : state) {
    DocumentPtr d = Images(int(state.range(0)));
    // The layout's own growth (duplicates) counts in too: an upper bound.
    const size_t heapBefore = mallinfo2().uordblks;
    std::mt19937 rng(38);
    for (int i = 0; i < 200; ++i) {
      for (LayoutObject* o : d->Objects) o->Selected = rng() % 4 == 0;
      RecountSelection(*d);
      bool made = false;
      switch (rng() % 6) {
        case 0: made = DeleteSelection(*d, edit); break;
        case 1: made = DuplicateSelection(*d, edit); break;
        case 2: made = CutSelection(*d, edit) && PasteClipboard(*d, edit); break;
        case 3: made = RotateSelectedImages(*d, kTurnClockwise); break;
        case 4:
          d->Free = 1;
          made = NudgeSelection(*d, kNudgeRight, edit);
          UndoCloseSeries(*d);
          break;
        default:
          made = UndoRecord(*d, kUndoImageGeometry);
          for (LayoutObject* o : d->Objects)
            if (o->Selected) o->Size.cy += 3;
          break;
      }
      benchmark::DoNotOptimize(made);
    }
    state.counters["steps"] = double(UndoStepCount(*d));
    state.counters["history_mb"] = double(UndoHistoryBytes(*d)) / (1 << 20);
    state.counters["heap_mb"] = double(mallinfo2().uordblks - heapBefore) / (1 << 20);
    state.counters["objects"] = ObjectCount(d->Objects);
    ResetUndoStore();
  }
}

BENCHMARK(BM_UndoSnapshot)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoStep)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedHistory)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
