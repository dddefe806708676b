#include "render/screen_previews.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "imaging/image_codes.h"
#include "imaging/image_loader.h"
#include "imaging/pixel_matcher.h"
#include "imaging/preview.h"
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

ScreenPreviews& ScreenPreviews::Shared() {
  static ScreenPreviews previews;
  return previews;
}

// The cache the workers fill is made first, so that it outlives them.
ScreenPreviews::ScreenPreviews() { SharedPreviewCache(); }

ScreenPreviews::~ScreenPreviews() { Drain(); }

void ScreenPreviews::Drain() {
  pool_.clear();
  pool_.waitForDone();
}

CachedPreview ScreenPreviews::For(const ImageObject& image, QSizeF needed) {
  if (!image.Preview) return {};
  const LSize picture = {image.ImageDesc.Width(), image.ImageDesc.Height()};
  const bool quarter = image.RotateFlip & kQuarterTurnMask;
  const LSize shown = quarter ? LSize{picture.cy, picture.cx} : picture;
  const LSize size = ScreenPreviewSize(shown, needed, {image.Preview->Width, image.Preview->Height});
  if (size.cx <= 0) return {};
  PreviewKey key;
  if (!PreviewKeyOf(image, size, kMatchNone, key)) return {};
  if (CachedPreview found = SharedPreviewCache().Find(key)) return found;
  Start(image, size, key);
  return {};
}

void ScreenPreviews::Start(const ImageObject& image, const LSize& size, const PreviewKey& key) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!decoding_.insert(key.Text()).second) return;  // already on its way
    // The application goes before the program's statics: the decodes end
    // with it, while everything they use is still there.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application != drainedWithApplication_) {
      drainedWithApplication_ = application;
      qAddPostRoutine(DrainShared);
    }
  }
  // The worker decodes from a copy: the document may change meanwhile.
  ImageObject copy(image);
  copy.Preview.reset();
  copy.PreviewMask.reset();
  copy.Owner = nullptr;
  pool_.start([this, copy = std::move(copy), size, key]() mutable {
    YieldToInterfaceThread();
    BitmapPtr mask;
    int message = 0;
    BitmapPtr pixels = DecodeImagePixels(copy, kMatchNone, &size, &mask, nullptr, message);
    if (pixels) SharedPreviewCache().Put(key, {std::move(pixels), std::move(mask)});
    {
      std::lock_guard<std::mutex> lock(mutex_);
      decoding_.erase(key.Text());
    }
    Arrived();
  });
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

}  // namespace tl
