// Benchmarks of the layout view as a user works in it:
//  - DragHundredOfTwoHundred: 100 selected images dragged on a free page of
//    200; each iteration is one mouse-move step, the model's update and
//    the repaint it asks for (target: under 16 ms at 100 %); press_ms is
//    the button press that prepares the drag's pictures;
//  - ZoomStepsOnHundred: a page of 100 images zoomed in from 1 : 1 to 4 : 1
//    and out again, each step with its repaint (target: under 30 ms);
//  - UndoRedoOnFiveHundred: a contact sheet of 500 images over several
//    pages, 20 steps that turn every image (each reflows the whole layout);
//    each iteration is one Undo or Redo command as the menu runs it, with
//    the arrangement it causes and the view's repaint (target: under
//    50 ms);
//  - CropDragOnTwentyFourMegapixels: a 6000 x 4000 picture in a 150 mm
//    AutoCrop frame at 100 %, its picture dragged inside the frame with
//    Alt held; each iteration is one mouse-move step with its repaint from
//    the preview the image holds (target: under 16 ms);
//  - ScrollEightyPagesAtHalf: a contact sheet of 80 pages of 6000 x 4000
//    camera JPEGs (30 a page, ten files repeated) at 50 %; each iteration
//    turns to the next page with its repaint, the pass over all 80 pages
//    that first drew them left out (target: every page under 50 ms);
//  - ZoomTwentyFiveToTwoHundred: a page of 25 different camera JPEGs
//    shown at 100 % with nothing cached beyond the held previews; each
//    iteration zooms to 200 % and pumps events until the larger previews
//    of the pictures in the window are decoded and drawn (target: sharp
//    within 500 ms).
// Run from a release build: build/release/bin/view_bench. The pictures and
// layouts are made in a private folder when the run starts; the camera
// files once, in the build tree's cache folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "bench/render/camera_files.h"
#include "document/object_geometry.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "imaging/builtin_extensions.h"
#include "imaging/offscreen_bitmap.h"
#include "imaging/preview_cache.h"
#include "imaging/preview_disk_cache.h"
#include "layout/image_geometry.h"
#include "persistence/template_library.h"
#include "render/image_add_loop.h"
#include "render/layout_io.h"
#include "render/screen_previews.h"
#include "resources/command_ids.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 1280, kWindowHeight = 960;
constexpr int kStepPixels = 3;  // one mouse-move step

class NoProgress final : public tl::ImageAddProgress {
 public:
  bool Pump() override { return false; }
};

// A private home: the user's preferences, templates and caches stay out.
struct Home {
  fs::path Folder = fs::temp_directory_path() / ("tessaline-view-bench-" + std::to_string(getpid()));
  Home() {
    fs::create_directories(Folder);
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(v, (Folder / v).c_str(), 1);
  }
  ~Home() {
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
};

// `count` camera-like pictures in boxes of `box` layout units on a contact
// sheet, on the first page unless more pages are allowed; the layout's
// path, empty on failure.
std::string MakePage(const fs::path& folder, int count, int32_t box, bool free, bool onePage = true) {
  QImage picture(2400, 1600, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  const std::string first = (folder / "picture.jpg").string();
  QImageWriter(QString::fromStdString(first), "jpeg").write(picture);
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    files.push_back((folder / QStringLiteral("p%1.jpg").arg(i).toStdString()).string());
    fs::copy_file(first, files.back(), fs::copy_options::overwrite_existing);
  }
  const std::string path = (folder / QStringLiteral("page%1.qlf").arg(count).toStdString()).string();
  tl::DocumentPtr d = tl::LoadRenderedLayoutFile(tl::InstalledTemplateFolder() + "/Contact Sheet A4.qlt");
  if (!d) return {};
  d->DocumentPath = path;
  d->DefaultImageSettings->Size = {box, box};
  NoProgress progress;
  tl::AddImageFiles(*d, files, progress);
  if (onePage && d->PageNumber != 1) return {};
  d->Free = free;
  return tl::SaveLayoutFileWithPreview(path, *d) ? path : std::string();
}

// The program with the layout open in a window of the benchmark's size.
struct Program {
  tl::CTessalineApp app;
  tl::CGPDoc* document = nullptr;
  tl::CGPView* view = nullptr;

  bool Open(const std::string& path) {
    if (!app.InitInstance({path})) return false;
    document = app.Documents().Active();
    if (!document || !document->View()) return false;
    app.MainFrame()->resize(kWindowWidth, kWindowHeight);
    view = document->View();
    QApplication::processEvents();
    view->SetZoom(1, 1);
    view->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    return true;
  }
  ~Program() {
    if (document && document->Layout()) document->Layout()->Modified = 0;
  }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons, modifiers);
  QApplication::sendEvent(target, &event);
}

// The pressed mouse moved back and forth over 40 steps of kStepPixels
// (and `rise` pixels down, then up), so that what it drags stays on the
// page; each iteration is one step with the repaint it asks for. The
// button is released at the end; the slowest step in milliseconds.
double TimeDragSteps(benchmark::State& state, QWidget* port, QPoint start, int rise) {
  QPoint at = start;
  int step = 0;
  double worst = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    const bool back = (step / 20) % 2;
    ++step;
    at += QPoint(back ? -kStepPixels : kStepPixels, back ? -rise : rise);
    timer.start();
    SendMouse(port, QEvent::MouseMove, at, Qt::LeftButton);
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  SendMouse(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
  QApplication::processEvents();
  return worst;
}

void BM_DragHundredOfTwoHundred(benchmark::State& state) {
  Home home;
  const std::string path = MakePage(home.Folder, 200, 150, true);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the page of 200 pictures could not be opened");
    return;
  }
  tl::LayoutDocument& d = *program.document->Layout();
  std::vector<tl::ImageObject*> images;
  for (tl::LayoutObject* o : d.Objects)
    if (tl::ImageObject* image = tl::AsImage(o)) images.push_back(image);
  for (size_t i = 0; i < images.size(); ++i) images[i]->Selected = i % 2 == 0;
  tl::RecountSelection(d);
  d.CurrentImage = images.front();
  program.view->Invalidate();
  QApplication::processEvents();

  QWidget* port = program.view->viewport();
  const QPoint start = program.view->Geometry().ToDevice(tl::AreaCentre(tl::ObjectArea(*images.front())));
  QElapsedTimer timer;
  timer.start();
  SendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton);
  QApplication::processEvents();
  const double pressed = timer.nsecsElapsed() / 1e6;
  if (!program.view->DragActive()) {
    state.SkipWithError("the press did not start a drag");
    return;
  }
  state.counters["worst_ms"] = TimeDragSteps(state, port, start, 1);
  state.counters["press_ms"] = pressed;
  state.counters["selected"] = double(d.SelectedImageCount);
}

void BM_ZoomStepsOnHundred(benchmark::State& state) {
  Home home;
  const std::string path = MakePage(home.Folder, 100, 220, false);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the page of 100 pictures could not be opened");
    return;
  }
  // 1 : 1 -> 2 : 1 -> 3 : 1 -> 4 : 1 -> 3 : 1 -> 2 : 1 -> 1 : 1, round again.
  int step = 0;
  double worst = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    const bool in = step % 6 < 3;
    ++step;
    timer.start();
    if (in) program.view->ZoomIn();
    else program.view->ZoomOut();
    program.view->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["worst_ms"] = worst;
}

void BM_UndoRedoOnFiveHundred(benchmark::State& state) {
  constexpr int kImages = 500, kSteps = 20;
  Home home;
  const std::string path = MakePage(home.Folder, kImages, 360, false, false);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the layout of 500 pictures could not be opened");
    return;
  }
  tl::LayoutDocument& d = *program.document->Layout();
  tl::CommandActions& actions = program.app.MainFrame()->Actions();
  actions.Trigger(tl::kCmdSelectAllImages);
  for (int s = 0; s < kSteps; ++s) actions.Trigger(tl::kCmdRotate90CW);
  QApplication::processEvents();
  if (tl::UndoStepCount(d) < size_t(kSteps)) {
    state.SkipWithError("the turns did not make their steps");
    return;
  }
  int done = kSteps;
  bool back = true;
  double worst = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    if (!actions.Trigger(back ? tl::kCmdEditUndo : tl::kCmdEditRedo)) state.SkipWithError("a step was refused");
    program.view->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
    done += back ? -1 : 1;
    if (done == 0 || done == kSteps) back = !back;
  }
  state.counters["worst_ms"] = worst;
  state.counters["images"] = double(d.SelectedImageCount);
  state.counters["pages"] = double(d.PageNumber);
}

// One 6000 x 4000 camera-like picture on a free A4 page; the layout's path.
std::string MakeLargePicturePage(const fs::path& folder) {
  QImage picture(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) row[x] = qRgb((x / 7) % 256, (y / 5) % 256, ((x + y) / 11) % 256);
  }
  const std::string file = (folder / "large.jpg").string();
  if (!QImageWriter(QString::fromStdString(file), "jpeg").write(picture)) return {};
  const std::string path = (folder / "large.qlf").string();
  tl::DocumentPtr d = tl::LoadRenderedLayoutFile(tl::InstalledTemplateFolder() + "/Contact Sheet A4.qlt");
  if (!d) return {};
  d->DocumentPath = path;
  NoProgress progress;
  tl::AddImageFiles(*d, {file}, progress);
  d->Free = 1;
  for (tl::LayoutObject* o : d->Objects)
    if (tl::ImageObject* image = tl::AsImage(o)) {
      image->Origin = {300, 300};
      image->Size = {2126, 2126};  // 150 mm
      image->SizeMethod = tl::kSizeFixed;
      image->FrameSetting = tl::kFrameNone;
      image->FrameRect = {};
      image->SizeImageOption = tl::kAutoCrop;
      tl::UpdateEffectiveImageOption(*image);
    }
  return tl::SaveLayoutFileWithPreview(path, *d) ? path : std::string();
}

void BM_CropDragOnTwentyFourMegapixels(benchmark::State& state) {
  Home home;
  const std::string path = MakeLargePicturePage(home.Folder);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the page with the 24 MP picture could not be opened");
    return;
  }
  tl::LayoutDocument& d = *program.document->Layout();
  tl::ImageObject* image = nullptr;
  for (tl::LayoutObject* o : d.Objects)
    if (tl::ImageObject* i = tl::AsImage(o)) image = i;
  if (!image) {
    state.SkipWithError("no picture");
    return;
  }
  QWidget* port = program.view->viewport();
  const QPoint start = program.view->Geometry().ToDevice(tl::AreaCentre(tl::ObjectArea(*image)));
  SendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::AltModifier);
  QApplication::processEvents();
  if (!program.view->DragActive()) {
    state.SkipWithError("Alt and the press did not start a crop");
    return;
  }
  state.counters["worst_ms"] = TimeDragSteps(state, port, start, 0);
  state.counters["cropped"] = image->CropMode == tl::kCropCut ? 1 : 0;
  state.counters["preview_px"] = image->Preview ? double(image->Preview->Width) * image->Preview->Height : 0;
}

// Camera files on a contact sheet of boxes of `box` units, saved with its
// previews; the layout's path, empty on failure. The disk cache of previews
// is on, as in the program, so that a file repeated is decoded once.
std::string MakeCameraSheet(const fs::path& folder, const std::vector<std::string>& files, int32_t box,
                            int32_t pages) {
  tl::UsePreviewDiskCache(tl::DefaultPreviewDiskFolder());
  const std::string path = (folder / QStringLiteral("camera%1.qlf").arg(files.size()).toStdString()).string();
  tl::DocumentPtr d = tl::LoadRenderedLayoutFile(tl::InstalledTemplateFolder() + "/Contact Sheet A4.qlt");
  if (!d) return {};
  d->DocumentPath = path;
  d->MaxPageCount = int16_t(std::max<int32_t>(d->MaxPageCount, pages));
  d->DefaultImageSettings->Size = {box, box};
  NoProgress progress;
  tl::AddImageFiles(*d, files, progress);
  if (d->PageNumber != pages) {
    std::fprintf(stderr, "%zu pictures in boxes of %d make %d pages, not %d\n", files.size(), box, d->PageNumber, pages);
    return {};
  }
  return tl::SaveLayoutFileWithPreview(path, *d) ? path : std::string();
}

constexpr int kWaitSliceMs = 2;
constexpr int32_t kCameraBox = 500;  // 30 a page on the A4 contact sheet, 5 x 6

void BM_ScrollEightyPagesAtHalf(benchmark::State& state) {
  constexpr int kPages = 80, kPerPage = 30, kDistinct = 10;
  Home home;
  const std::vector<std::string> camera = tl::bench::CameraFiles(kDistinct);
  std::vector<std::string> files;
  for (int i = 0; i < kPages * kPerPage; ++i) files.push_back(camera[size_t(i % kDistinct)]);
  const std::string path = MakeCameraSheet(home.Folder, files, kCameraBox, kPages);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the 80 pages of camera pictures could not be opened");
    return;
  }
  tl::CommandActions& actions = program.app.MainFrame()->Actions();
  const int64_t decodesBefore = tl::ScreenPreviews::Shared().DecodesRun();
  program.view->SetZoom(1, 2);
  QElapsedTimer timer;
  double firstWorst = 0;
  for (int page = 0; page < kPages; ++page) {  // each page drawn once
    timer.start();
    program.view->SetCurrentPage(page);
    program.view->viewport()->repaint();
    firstWorst = std::max(firstWorst, timer.nsecsElapsed() / 1e6);
  }
  actions.Trigger(tl::kCmdFirstPage);
  QApplication::processEvents();
  double worst = 0;
  for (auto _ : state) {
    timer.start();
    if (!actions.Trigger(program.view->CurrentPage() + 1 < kPages ? tl::kCmdNextPage : tl::kCmdFirstPage))
      state.SkipWithError("the page command was refused");
    program.view->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["worst_ms"] = worst;
  state.counters["first_pass_worst_ms"] = firstWorst;
  state.counters["pages"] = double(program.document->Layout()->PageNumber);
  state.counters["decodes"] = double(tl::ScreenPreviews::Shared().DecodesRun() - decodesBefore);
}

void BM_ZoomTwentyFiveToTwoHundred(benchmark::State& state) {
  constexpr int kPictures = 25;
  Home home;
  const std::string path = MakeCameraSheet(home.Folder, tl::bench::CameraFiles(kPictures), kCameraBox, 1);
  Program program;
  if (path.empty() || !program.Open(path)) {
    state.SkipWithError("the page of 25 camera pictures could not be opened");
    return;
  }
  tl::ScreenPreviews& previews = tl::ScreenPreviews::Shared();
  QElapsedTimer timer;
  double worst = 0, worstPaint = 0, worstDecoded = 0;
  int64_t decodes = 0;
  for (auto _ : state) {
    // Nothing larger than the held previews is cached when the zoom starts.
    program.view->SetZoom(1, 1);
    program.view->viewport()->repaint();
    previews.WaitForDone(60000);
    tl::SharedPreviewCache().SetBudget(0);
    tl::SharedPreviewCache().SetBudget(tl::kDefaultPreviewMemoryBytes);
    const int64_t before = previews.DecodesRun();
    timer.start();
    program.view->ChangeZoom({2, 1});
    program.view->viewport()->repaint();
    worstPaint = std::max(worstPaint, timer.nsecsElapsed() / 1e6);
    // Sharp once nothing waits or runs and the repaint their arrival asks
    // for has been drawn. Meanwhile the interface thread sleeps between
    // its events, as it does in the program, instead of spinning.
    while (!(previews.WaitForDone(kWaitSliceMs) && previews.Queued() == 0)) QApplication::processEvents();
    worstDecoded = std::max(worstDecoded, timer.nsecsElapsed() / 1e6);
    QApplication::processEvents();
    program.view->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    decodes = previews.DecodesRun() - before;
    state.SetIterationTime(ms / 1000);
  }
  state.counters["worst_ms"] = worst;
  state.counters["zoom_paint_ms"] = worstPaint;    // the first paint, with the held previews
  state.counters["decoded_ms"] = worstDecoded;     // the last larger preview in the cache
  state.counters["decodes"] = double(decodes);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  tl::InstallBuiltInImportExtensions();
  benchmark::RegisterBenchmark("DragHundredOfTwoHundred", BM_DragHundredOfTwoHundred)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(400);
  benchmark::RegisterBenchmark("ZoomStepsOnHundred", BM_ZoomStepsOnHundred)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(60);
  benchmark::RegisterBenchmark("UndoRedoOnFiveHundred", BM_UndoRedoOnFiveHundred)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(80);
  benchmark::RegisterBenchmark("CropDragOnTwentyFourMegapixels", BM_CropDragOnTwentyFourMegapixels)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(200);
  benchmark::RegisterBenchmark("ScrollEightyPagesAtHalf", BM_ScrollEightyPagesAtHalf)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(160);
  benchmark::RegisterBenchmark("ZoomTwentyFiveToTwoHundred", BM_ZoomTwentyFiveToTwoHundred)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
