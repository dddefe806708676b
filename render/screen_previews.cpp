#include "render/screen_previews.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "color/match_bitmap.h"
#include "color/matched_previews.h"
#include "document/layout_document.h"
#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
#include "layout/image_geometry.h"
#include "render/worker_priority.h"

namespace tl {
namespace {

// Reduced sizes tried, smallest first: 1/8, 1/4, 1/2 and the whole.
constexpr int kLargestReduction = 8;
// A held preview this much smaller than asked still looks sharp enough
// (rounding of the drawn size).
constexpr double kRoundingSlack = 1.0;

int32_t Reduced(int32_t side, int divisor) { return (side + divisor - 1) / divisor; }

void DrainShared() { ScreenPreviews::Shared().Drain(); }

// The paint this thread is in: the view and its round; none outside paints.
struct CurrentPaint {
  const void* View = nullptr;
  uint64_t Round = 0;
};
thread_local CurrentPaint tCurrentPaint;

std::string Counted(const std::string& text) { return std::to_string(text.size()) + ':' + text; }

// What a matched decode depends on besides what the file's key holds: the
// image's source and simulation profiles and the screen profile its
// document names.
std::string MatchingText(const ImageObject& image) {
  std::string text = " s" + std::to_string(image.ImageSrcUseEmbedProfile) + ',' + std::to_string(image.SrcProfileState) +
                     ',' + std::to_string(image.ImageSrcIntent) + ',' + Counted(image.ImageSrcProfile) + " v" +
                     std::to_string(image.ImageSimMethod) + ',' + std::to_string(image.SimProfileState) + ',' +
                     std::to_string(image.ImageSimIntent) + ',' + Counted(image.ImageSimProfile) + " o";
  if (image.Owner)
    text += std::to_string(image.Owner->OutputMonitorProfileState) + ',' + Counted(image.Owner->OutputMonitorProfile);
  return text;
}

}  // namespace

LSize ScreenPreviewSize(LSize picture, QSizeF needed, LSize held) {
  if (picture.cx <= 0 || picture.cy <= 0) return {0, 0};
  const double wantX = std::min<double>(needed.width(), picture.cx);
  const double wantY = std::min<double>(needed.height(), picture.cy);
  if (held.cx + kRoundingSlack >= wantX && held.cy + kRoundingSlack >= wantY) return {0, 0};
  for (int divisor = kLargestReduction; divisor > 1; divisor /= 2) {
    const LSize reduced = {Reduced(picture.cx, divisor), Reduced(picture.cy, divisor)};
    if (reduced.cx + kRoundingSlack >= wantX && reduced.cy + kRoundingSlack >= wantY) {
      if (reduced.cx <= held.cx && reduced.cy <= held.cy) return {0, 0};
      return reduced;
    }
  }
  return picture;
}

int ViewPreviewPurpose(const ImageObject& image) {
  return PreviewIsMatched(image.Preview.get()) ? kMatchScreenTuned : kMatchNone;
}

CachedPreview DecodePreviewAt(const ImageObject& image, const LSize& size, int purpose) {
  ImageObject copy(image);
  copy.Preview.reset();
  copy.PreviewMask.reset();
  ColorPixelMatcher matcher;
  BitmapPtr mask;
  int message = 0;
  BitmapPtr pixels = DecodeImagePixels(copy, purpose, &size, &mask, purpose == kMatchNone ? nullptr : &matcher, message);
  if (!pixels) return {};
  return {std::move(pixels), std::move(mask)};
}

struct ScreenPreviews::Copy {
  ImageObject Image;
  DocumentPtr Settings;
};

// The worker's copy of the image: the document may change meanwhile. A
// matched decode reads the document's colour settings, so it gets a copy
// of them (without objects); a raw one needs none.
std::shared_ptr<ScreenPreviews::Copy> ScreenPreviews::WorkerCopy(const ImageObject& image, int purpose) {
  auto copy = std::shared_ptr<Copy>(new (std::nothrow) Copy{image, nullptr});
  if (!copy) return nullptr;
  copy->Image.Preview.reset();
  copy->Image.PreviewMask.reset();
  copy->Image.Owner = nullptr;
  if (purpose != kMatchNone && image.Owner) {
    copy->Settings.reset(DocumentNew(image.Owner, nullptr));
    if (!copy->Settings) return nullptr;
    copy->Settings->RecordState = 0;  // a copy of settings: nothing arranges it
    copy->Image.Owner = copy->Settings.get();
  }
  return copy;
}

ScreenPreviews& ScreenPreviews::Shared() {
  static ScreenPreviews previews;
  return previews;
}

// The cache the workers fill is made first, so that it outlives them.
ScreenPreviews::ScreenPreviews() { SharedPreviewCache(); }

ScreenPreviews::~ScreenPreviews() { Drain(); }

void ScreenPreviews::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.clear();
  }
  pool_.clear();
  pool_.waitForDone();
}

CachedPreview ScreenPreviews::For(const ImageObject& image, QSizeF needed) {
  if (!image.Preview) return {};
  const LSize size = ScreenPreviewSize(ShownPixelSize(image), needed, {image.Preview->Width, image.Preview->Height});
  if (size.cx <= 0) return {};
  const int purpose = ViewPreviewPurpose(image);
  PreviewKey key;
  if (!PreviewKeyOf(image, size, purpose, key)) return {};
  if (purpose != kMatchNone) key.Request += MatchingText(image);
  if (CachedPreview found = SharedPreviewCache().Find(key)) return found;
  Ask(image, size, purpose, key);
  return {};
}

void ScreenPreviews::BeginPaint(const void* view) {
  std::lock_guard<std::mutex> lock(mutex_);
  tCurrentPaint = {view, ++round_};
}

void ScreenPreviews::EndPaint(bool whole) {
  const CurrentPaint paint = tCurrentPaint;
  tCurrentPaint = {};
  if (!whole || !paint.View) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto job = queued_.begin(); job != queued_.end();) {
    std::erase_if(job->Views, [&paint](const auto& v) { return v.first == paint.View && v.second < paint.Round; });
    if (job->Views.empty() && !job->Unpainted) job = queued_.erase(job);
    else ++job;
  }
}

void ScreenPreviews::Ask(const ImageObject& image, const LSize& size, int purpose, const PreviewKey& key) {
  const CurrentPaint paint = tCurrentPaint;
  std::string text = key.Text();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_.count(text) || failed_.count(text)) return;  // on its way, or never to come
    auto job = std::find_if(queued_.begin(), queued_.end(), [&text](const Job& j) { return j.Text == text; });
    const bool known = job != queued_.end();
    if (!known) {
      std::shared_ptr<Copy> source = WorkerCopy(image, purpose);
      if (!source) return;
      job = queued_.emplace(queued_.end());
      job->Key = key;
      job->Text = std::move(text);
      job->Size = size;
      job->Purpose = purpose;
      job->Source = std::move(source);
    }
    // Asked again, it goes with the latest paint's pictures.
    job->Round = paint.View ? paint.Round : round_;
    job->Order = ++order_;
    if (!paint.View) {
      job->Unpainted = true;
    } else {
      auto view = std::find_if(job->Views.begin(), job->Views.end(), [&paint](const auto& v) { return v.first == paint.View; });
      if (view == job->Views.end()) job->Views.emplace_back(paint.View, paint.Round);
      else view->second = paint.Round;
    }
    if (known || held_) return;
  }
  StartRunners(1);
}

// Each runner takes whichever job is first when it starts; a runner that
// finds none (they were dropped) ends at once.
void ScreenPreviews::StartRunners(size_t count) {
  if (count == 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The application goes before the program's statics: the decodes end
    // with it, while everything they use is still there.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application != drainedWithApplication_) {
      drainedWithApplication_ = application;
      qAddPostRoutine(DrainShared);
    }
  }
  for (size_t i = 0; i < count; ++i) pool_.start([this] { RunNext(); });
}

void ScreenPreviews::RunNext() {
  Job job;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (held_ || queued_.empty()) return;
    // The latest paint's pictures first, in the order it drew them.
    const auto first = std::min_element(queued_.begin(), queued_.end(), [](const Job& a, const Job& b) {
      return a.Round != b.Round ? a.Round > b.Round : a.Order < b.Order;
    });
    job = std::move(*first);
    queued_.erase(first);
    running_.insert(job.Text);
    ++run_;
  }
  YieldToInterfaceThread();
  const bool decoded = Decode(job);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_.erase(job.Text);
    if (!decoded) failed_.insert(job.Text);
  }
  if (decoded) Arrived();
}

bool ScreenPreviews::Decode(Job& job) {
  CachedPreview decoded = DecodePreviewAt(job.Source->Image, job.Size, job.Purpose);
  if (!decoded) return false;
  SharedPreviewCache().Put(job.Key, std::move(decoded));
  return true;
}

void ScreenPreviews::Arrived() {
  std::vector<std::function<void()>> watchers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, watcher] : watchers_) watchers.push_back(watcher);
  }
  for (const auto& watcher : watchers) watcher();
}

int ScreenPreviews::Watch(std::function<void()> arrived) {
  std::lock_guard<std::mutex> lock(mutex_);
  watchers_[nextWatch_] = std::move(arrived);
  return nextWatch_++;
}

void ScreenPreviews::Unwatch(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  watchers_.erase(id);
}

bool ScreenPreviews::WaitForDone(int ms) { return pool_.waitForDone(ms); }

void ScreenPreviews::Hold(bool held) {
  size_t waiting = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = held;
    waiting = queued_.size();
  }
  if (!held) StartRunners(waiting);
}

int64_t ScreenPreviews::DecodesRun() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return run_;
}

size_t ScreenPreviews::Queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queued_.size();
}

}  // namespace tl
