/*
 * Caches soft-proof work in three layers keyed by text. An image's colour settings map to a chosen
 * chain key in chosen_, chain keys map to built ProofTransforms in transforms_, and each image's
 * last proofed bitmap stays in shown_ until its preview, transform or proof choices change.
 * Transform builds the profile chain outside the lock, then Start builds the transform either on
 * the calling thread or on the global thread pool. building_ and running_ track pending builds,
 * and the Idle condition variable wakes threads waiting for them. Paper caches the simulated paper
 * colour per printer and monitor profile settings.
 */
#include "render/screen_proof.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <vector>

#include "color/matched_previews.h"
#include "color/profile_roles.h"
#include "imaging/offscreen_bitmap.h"
#include "resources/string_table.h"

namespace tl {
namespace {

// String table entries read by ProofRefusalText; the last one serves every refusal not named
// there.
constexpr int kPrinterDriverString = 15401;
constexpr int kPrinterProfileMissingString = 15402;
constexpr int kPrinterProfileUnfitString = 15403;

// Shared by every wait on the store: Transform and WaitIdle wait on it with mutex_ held, and each
// background build notifies it once done.
std::condition_variable& Idle() {
  static std::condition_variable idle;
  return idle;
}

// What decides an image's proof chain, without opening a profile: the
// image's colour settings and file, the document's output settings.
std::string Settings(const ImageObject& image, const ProofOptions& options) {
  const LayoutDocument* d = image.Owner;
  // The file counts only where its own profile or capture data may be
  // taken: pictures that share their settings share one chain.
  const bool ownSource = image.ImageSrcManagementMode != 0 || (image.HasEmbeddedProfile && image.ImageSrcUseEmbedProfile);
  std::string s = ownSource ? image.ImagePath : std::string();
  char numbers[160];
  // Every field is fenced by '|' so that neighbouring numbers cannot run together into the same
  // text.
  std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d|%d|%d|%d|%d|%d,%d,%d|%d|%u|%d|%d", image.HasEmbeddedProfile,
                image.ImageSrcManagementMode, image.ImageSrcUseEmbedProfile, image.SrcProfileState,
                image.ImageSrcIntent, image.ImageSimMethod, image.SimProfileState, image.ImageSimIntent,
                image.ColorTune[0], image.ColorTune[1], image.ColorTune[2], image.ColorTuneMode, image.ColorSpace,
                options.PaperColor, options.BlackInk);
  s += numbers;
  s += "|" + image.ImageSrcProfile + "|" + image.ImageSimProfile;
  // Without an owning document, only the image's own settings and the options count.
  if (d) {
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%d", d->OutputPrinterControls, d->OutputPrinterProfileState,
                  d->OutputMonitorProfileState, d->BlackPointCompensation);
    s += numbers;
    s += "|" + d->OutputPrinterProfile + "|" + d->OutputMonitorProfile;
  }
  return s;
}

// Key of the papers_ cache: the paper colour depends only on these printer and monitor profiles.
std::string PaperSettings(const LayoutDocument& d) {
  return std::to_string(d.OutputPrinterProfileState) + "|" + d.OutputPrinterProfile + "|" +
         std::to_string(d.OutputMonitorProfileState) + "|" + d.OutputMonitorProfile;
}

// Writes only the blue, green and red bytes of a BGRA pixel; the fourth byte stays as the
// transform left it.
void Paint(uint8_t* bgra, ColorRef color) {
  bgra[0] = ColorBlue(color);
  bgra[1] = ColorGreen(color);
  bgra[2] = ColorRed(color);
}

// The warnings over one row of proofed pixels, from the source row.
void MarkRow(const ProofTransform& t, const ScreenProof& proof, const uint8_t* source, uint8_t* shown, size_t width,
             std::vector<uint8_t>& outside) {
  // Mark is given the untransformed source row, and its flags in `outside` choose which shown
  // pixels are painted over.
  if (proof.MonitorWarning && t.MonitorGamut()) {
    t.MonitorGamut()->Mark(source, width, proof.Threshold, outside.data());
    for (size_t x = 0; x < width; ++x)
      if (outside[x]) Paint(shown + 4 * x, proof.MonitorWarningColor);
  }
  // The printer's warning wins where both apply: it is what the proof is for.
  if (proof.GamutWarning && t.PrinterGamut()) {
    t.PrinterGamut()->Mark(source, width, proof.Threshold, outside.data());
    for (size_t x = 0; x < width; ++x)
      if (outside[x]) Paint(shown + 4 * x, proof.WarningColor);
  }
}

std::shared_ptr<OffscreenBitmap> ProofPixels(const OffscreenBitmap& preview, const ProofTransform& t,
                                             const ScreenProof& proof) {
  // The unique bitmap is released into a shared_ptr because shown_ keeps it while callers draw it.
  std::shared_ptr<OffscreenBitmap> shown(OffscreenBitmapNew(preview.Width, preview.Height).release());
  if (!shown || !shown->Pixels) return nullptr;
  // The transform works in place, so it runs on a copy; the preview's own rows stay untouched for
  // measuring the warnings.
  std::memcpy(shown->Pixels.get(), preview.Pixels.get(), preview.ByteSize());
  t.Apply(*shown);
  if (!proof.GamutWarning && !proof.MonitorWarning) return shown;
  // One flag buffer the width of a row serves every row.
  const size_t width = size_t(preview.Width);
  std::vector<uint8_t> outside(width);
  for (int32_t y = 0; y < preview.Height; ++y) MarkRow(t, proof, preview.Row(y), shown->Row(y), width, outside);
  return shown;
}

}  // namespace

ProofStore& ProofStore::Shared() {
  // Never destroyed: a worker may finish while the program ends.
  static ProofStore* store = new ProofStore;
  return *store;
}

void ProofStore::SetReadyNotice(std::function<void()> notice) {
  const std::lock_guard lock(mutex_);
  notice_ = std::move(notice);
}

// With `wait`, the transform is built on the calling thread and stored at once, and building_ is
// never touched. Otherwise the key is marked as building before the task is queued, so that later
// Transform calls do not start a second build.
void ProofStore::Start(std::string key, ProfileChain chain, const ProofOptions& options, bool wait) {
  if (wait) {
    std::shared_ptr<const ProofTransform> built = ProofTransform::Build(chain, options);
    const std::lock_guard lock(mutex_);
    transforms_[key] = std::move(built);
    return;
  }
  building_.insert(key);
  ++running_;
  // The chain moves into a shared_ptr the pool's task can hold; its entries are dropped as soon as
  // the transform is built.
  auto shared = std::make_shared<ProfileChain>(std::move(chain));
  QThreadPool::globalInstance()->start([this, key, shared, options] {
    std::shared_ptr<const ProofTransform> built = ProofTransform::Build(*shared, options);
    shared->Entries.clear();
    {
      const std::lock_guard lock(mutex_);
      transforms_[key] = std::move(built);
      building_.erase(key);
      // The notice is queued before anyone waiting sees the store idle, so
      // that events handled after the wait draw the new proof.
      if (notice_ && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), notice_, Qt::QueuedConnection);
      // running_ drops under the lock and the notify follows after it is released; waiters recheck
      // their conditions under the lock.
      --running_;
    }
    Idle().notify_all();
  });
}

std::shared_ptr<const ProofTransform> ProofStore::Transform(const ImageObject& image, const ProofOptions& options,
                                                            bool wait, ProofRefusal* refusal) {
  // A preview rebuilt by colour matching is proofed from different pixels, so '|m' keeps its
  // choice apart from that of a raw preview with the same settings.
  const std::string settings = Settings(image, options) + (PreviewIsMatched(image.Preview.get()) ? "|m" : "");
  std::unique_lock lock(mutex_);
  auto chosen = chosen_.find(settings);
  if (chosen == chosen_.end()) {
    // Building the chain opens profiles, so the lock is let go. If another thread chose for the
    // same settings meanwhile, emplace keeps that earlier entry and c is dropped.
    lock.unlock();
    ProfileChain chain;
    Chosen c;
    c.Refusal = BuildProofChain(image, PreviewIsMatched(image.Preview.get()), DefaultColorMatchHooks(), chain);
    if (c.Refusal == ProofRefusal::None) c.Key = ProofKey(chain, options);
    // A chain whose profiles cannot be named is never shared.
    if (c.Refusal == ProofRefusal::None && c.Key.empty()) c.Key = "unnamed:" + settings;
    lock.lock();
    chosen = chosen_.emplace(settings, c).first;
    // A build starts only when the key has neither a transform nor a build under way, so chains
    // that name the same profiles share one transform.
    if (!c.Key.empty() && !transforms_.count(c.Key) && !building_.count(c.Key)) {
      lock.unlock();
      Start(c.Key, std::move(chain), options, wait);
      lock.lock();
    }
  }
  // The refusal is reported even when the choice comes from the cache.
  if (refusal) *refusal = chosen->second.Refusal;
  const std::string key = chosen->second.Key;
  if (key.empty()) return nullptr;
  // Blocks until no build of this key is pending, including a build another caller started.
  if (wait) Idle().wait(lock, [this, &key] { return !building_.count(key); });
  const auto found = transforms_.find(key);
  // Null while a background build is still going, or when the build gave nothing.
  return found == transforms_.end() ? nullptr : found->second;
}

std::shared_ptr<OffscreenBitmap> ProofStore::Proofed(const ImageObject& image, const ScreenProof& proof,
                                                     std::shared_ptr<OffscreenBitmap> larger) {
  // A larger decode stands in for the image's preview. The kept copy is keyed by the image's
  // address, so switching between the two rebuilds it.
  const std::shared_ptr<OffscreenBitmap> preview = larger ? std::move(larger) : image.Preview;
  if (!preview || !preview->Pixels) return nullptr;
  const std::shared_ptr<const ProofTransform> transform = Transform(image, proof.Options, proof.Wait);
  if (!transform) return nullptr;
  const std::lock_guard lock(mutex_);
  // Copies of previews that are gone (images deleted, documents closed)
  // are let go as new ones come.
  if (!shown_.count(&image)) std::erase_if(shown_, [](const auto& kept) { return kept.second.Preview.expired(); });
  Shown& shown = shown_[&image];
  // The preview is held weakly so the cache does not keep it alive. The kept copy is reused only
  // when the preview, the transform and every ScreenProof field match, and only if a copy was
  // made.
  const bool same = shown.Preview.lock() == preview && shown.Transform == transform && shown.Proof == proof;
  if (same && shown.Pixels) return shown.Pixels;
  shown.Preview = preview;
  shown.Transform = transform;
  shown.Proof = proof;
  // Runs with mutex_ held, so other callers wait. A null result is stored but made again next
  // time, since reuse needs Pixels.
  shown.Pixels = ProofPixels(*preview, *transform, proof);
  return shown.Pixels;
}

std::optional<ColorRef> ProofStore::Paper(const LayoutDocument& d) {
  const std::string settings = PaperSettings(d);
  {
    const std::lock_guard lock(mutex_);
    // Only colours found are cached; a refusal or a failed ProofPaperColor is checked again on the
    // next call.
    if (const auto found = papers_.find(settings); found != papers_.end()) return found->second;
  }
  if (CheckPrinterProfile(d) != ProofRefusal::None) return std::nullopt;
  ColorRef paper = kWhite;
  if (!ProofPaperColor(d, paper)) return std::nullopt;
  const std::lock_guard lock(mutex_);
  papers_[settings] = paper;
  return paper;
}

void ProofStore::Clear() {
  const std::lock_guard lock(mutex_);
  chosen_.clear();
  shown_.clear();
  papers_.clear();
  // A transform still being built arrives later under its key.
  std::erase_if(transforms_, [this](const auto& kept) { return !building_.count(kept.first); });
}

// Transforms stay, so fresh chains that give the same keys reuse them.
void ProofStore::ForgetChoices() {
  const std::lock_guard lock(mutex_);
  chosen_.clear();
  papers_.clear();
}

void ProofStore::ForgetProofed() {
  const std::lock_guard lock(mutex_);
  shown_.clear();
}

// Waits for every background build of any key; builds made with `wait` never raise running_.
void ProofStore::WaitIdle() {
  std::unique_lock lock(mutex_);
  Idle().wait(lock, [this] { return running_ == 0; });
}

std::optional<GamutReport> PreviewGamutReport(const ImageObject& image, double threshold, bool wait) {
  if (!image.Preview || !image.Preview->Pixels) return std::nullopt;
  // Uses default ProofOptions, so its choice and transform are keyed apart from a proof whose
  // options differ.
  const auto transform = ProofStore::Shared().Transform(image, {}, wait);
  if (!transform || !transform->PrinterGamut()) return std::nullopt;
  // Measured on the image's own preview, never a larger decode, with the threshold clamped first.
  return MeasureGamut(*transform->PrinterGamut(), *image.Preview, ClampGamutThreshold(threshold));
}

std::string ProofRefusalText(ProofRefusal refusal) {
  switch (refusal) {
    case ProofRefusal::None: return {};
    case ProofRefusal::ByPrinterDriver: return StringCopy(kPrinterDriverString);
    case ProofRefusal::PrinterProfileMissing: return StringCopy(kPrinterProfileMissingString);
    // Any refusal not named above gets the unfit-profile message.
    default: return StringCopy(kPrinterProfileUnfitString);
  }
}

}  // namespace tl
