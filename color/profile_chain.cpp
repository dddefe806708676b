/*
 * Assembles the ordered profile chain of one image for one purpose: source, optional tuning and
 * simulation, then output. Each entry carries an ICC intent and a key naming the profile for
 * transform reuse. The Append helpers return false when a profile is missing or the chain is full,
 * and BuildProfileChain stops at the first failure, leaving the entries appended so far.
 */
#include "color/profile_chain.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>

#include "color/content_hash.h"
#include "color/intents.h"
#include "color/profile_open.h"
#include "color/profile_roles.h"
#include "color/tone_tuning.h"
#include "color/tuning_profile.h"
#include "document/layout_document.h"
#include "imaging/capture_matching.h"
#include "imaging/embedded_profile.h"
#include "imaging/pixel_matcher.h"

namespace tl {
namespace {

// Fixed keys for the two profiles opened without a path, so every load of each shares one name.
constexpr char kResourceProfileKey[] = "resource:ICC/208";
constexpr char kAdobeRgbProfileKey[] = "builtin:AdobeRGB";

// A file profile is the same profile while its path, size and time stay.
std::string FileKey(const std::string& path) {
  struct stat info {};
  // When stat fails the key is the bare path; otherwise size and modification time join it, e.g. a
  // 3144-byte file yields "file:/p.icc|3144|<seconds>.<nine-digit nanoseconds>".
  if (stat(path.c_str(), &info) != 0) return "file:" + path;
  char tail[80];
  std::snprintf(tail, sizeof tail, "|%jd|%jd.%09ld", intmax_t(info.st_size), intmax_t(info.st_mtim.tv_sec),
                long(info.st_mtim.tv_nsec));
  return "file:" + path + tail;
}

std::string MemoryKey(const std::vector<uint8_t>& bytes) {
  char key[64];
  // Content hash plus byte count, so equal embedded profiles from different files share a key: 560
  // bytes gives "memory:<16 hex digits>:560".
  std::snprintf(key, sizeof key, "memory:%016" PRIx64 ":%zu", ContentHash(bytes.data(), bytes.size()),
                bytes.size());
  return key;
}

bool Append(ProfileChain& chain, ProfilePtr profile, int intent, std::string path, std::string key) {
  // Refuses a null profile and stops at kMaxEntries (6), so too many steps fail the chain rather
  // than lengthen it.
  if (!profile || chain.Entries.size() >= ProfileChain::kMaxEntries) return false;
  chain.Entries.push_back({std::move(profile), intent, std::move(path), std::move(key)});
  return true;
}

bool AppendFile(ProfileChain& chain, ProfilePtr profile, int intentCode, const std::string& path) {
  if (!profile) return false;
  // The intent code is resolved against the opened profile, which is why the profile is checked
  // before it is moved.
  const int intent = IccIntentForCode(intentCode, profile.get());
  return Append(chain, std::move(profile), intent, path, FileKey(path));
}

// The file's own profile: one that does not open or does not describe the
// image's colour space counts as absent, as if the file had none.
bool AppendEmbeddedSource(const ImageObject& image, const ColorMatchHooks& hooks, ProfileChain& chain) {
  std::vector<uint8_t> bytes;
  if (!hooks.ReadEmbeddedProfile || !hooks.ReadEmbeddedProfile(image, bytes)) return false;
  ProfilePtr profile = OpenProfileFromMemory(bytes);
  if (!profile || ProfileColorSpace(profile.get()) != image.ColorSpace) return false;
  const int intent = IccIntentForCode(image.ImageSrcIntent, profile.get());
  return Append(chain, std::move(profile), intent, {}, MemoryKey(bytes));
}

// The rows of the capture-matching path stay in the colour space the file
// states: its own profile, Adobe RGB for "R03", else the working profile
// (sRGB).
bool AppendCaptureSource(const ImageObject& image, const ColorMatchHooks& hooks, ProfileChain& chain) {
  // An embedded profile that cannot be read, opened or matched to the colour space falls through
  // to Adobe RGB or the working profile instead of failing.
  if (image.HasEmbeddedProfile && AppendEmbeddedSource(image, hooks, chain)) return true;
  if (hooks.StatesAdobeRgb && hooks.StatesAdobeRgb(image)) {
    ProfilePtr adobe = OpenAdobeRgbProfile();
    if (!adobe) return false;
    const int intent = IccIntentForCode(image.ImageSrcIntent, adobe.get());
    return Append(chain, std::move(adobe), intent, {}, kAdobeRgbProfileKey);
  }
  ProfilePtr resource = OpenResourceProfile();
  if (!resource) return false;
  const int intent = IccIntentForCode(image.ImageSrcIntent, resource.get());
  return Append(chain, std::move(resource), intent, {}, kResourceProfileKey);
}

bool AppendSource(const ImageObject& image, const ColorMatchHooks& hooks, ProfileChain& chain) {
  // Capture-matched images take the capture source regardless of ImageSrcUseEmbedProfile.
  if (image.ImageSrcManagementMode != 0) return AppendCaptureSource(image, hooks, chain);
  if (image.HasEmbeddedProfile && image.ImageSrcUseEmbedProfile && AppendEmbeddedSource(image, hooks, chain))
    return true;
  std::string path;
  ProfilePtr chosen = OpenRoleProfile(image.ColorSpace, image.SrcProfileState, image.ImageSrcProfile, &path);
  // Unlike the embedded profile, a chosen profile of the wrong colour space fails the whole chain.
  if (!chosen || ProfileColorSpace(chosen.get()) != image.ColorSpace) return false;
  return AppendFile(chain, std::move(chosen), image.ImageSrcIntent, path);
}

bool AppendTuning(const ImageObject& image, ProfileChain& chain) {
  for (const TuningStep& step : TuningSteps(image)) {
    std::string path;
    ProfilePtr profile = OpenTuningProfile(step.Kind, step.Level, &path);
    // A tuning step whose profile does not open fails the chain; no step is skipped.
    if (!AppendFile(chain, std::move(profile), kIntentCodeEndorsedByProfile, path)) return false;
  }
  return true;
}

bool AppendSimulation(const ImageObject& image, ProfileChain& chain) {
  std::string path;
  // The simulation profile is always opened in the CMYK role.
  ProfilePtr profile = OpenRoleProfile(kRoleCmyk, image.SimProfileState, image.ImageSimProfile, &path);
  return AppendFile(chain, std::move(profile), image.ImageSimIntent, path);
}

bool AppendOutput(const LayoutDocument* document, int purpose, ProfileChain& chain) {
  std::string path;
  ProfilePtr profile;
  if (purpose != kMatchOutput) {
    // Screen purposes use the document's monitor profile, or the system default monitor profile
    // without a document.
    profile = document ? OpenRoleProfile(kRoleMonitor, document->OutputMonitorProfileState,
                                         document->OutputMonitorProfile, &path)
                       : OpenRoleProfile(kRoleMonitor, kProfileModeSystemDefault, {}, &path);
  } else {
    // Without a document output falls to the default branch, so the kByApplication case, which
    // reads the document, only runs with one.
    switch (document ? int(document->OutputPrinterControls) : int(kByPrinterDriver)) {
      case kByApplication:
        profile = OpenRoleProfile(kRolePrinter, document->OutputPrinterProfileState, document->OutputPrinterProfile,
                                  &path);
        break;
      case kByMonitorSimulation:
        profile = OpenRoleProfile(kRoleMonitor, kProfileModeSystemDefault, {}, &path);
        break;
      default:
        profile = OpenRoleProfile(kRoleRgb, kProfileModeBuiltIn, {}, &path);
        break;
    }
  }
  // The output entry's intent is not used, so the profile-endorsed code is passed.
  return AppendFile(chain, std::move(profile), kIntentCodeEndorsedByProfile, path);
}

}  // namespace

ColorMatchHooks DefaultColorMatchHooks() {
  ColorMatchHooks hooks;
  hooks.ReadEmbeddedProfile = ReadEmbeddedProfile;
  hooks.ProcessAutoTuningPreview = ProcessAutoTuningPreview;
  hooks.StatesAdobeRgb = CaptureStatesAdobeRgb;
  return hooks;
}

bool BuildProfileChain(const ImageObject& image, int purpose, const ColorMatchHooks& hooks, ProfileChain& chain) {
  // Cleared first so a reused chain never keeps entries from an earlier build, even when this
  // build fails.
  chain.Entries.clear();
  if (image.ColorTuneMode == kTuningAutomatic && hooks.ProcessAutoTuningPreview) hooks.ProcessAutoTuningPreview(image);
  if (!AppendSource(image, hooks, chain)) return false;
  const bool tuned = purpose == kMatchScreenTuned || purpose == kMatchOutput;
  // Tuning is left out for capture-matched images even on the tuned screen and output.
  if (tuned && image.ImageSrcManagementMode == 0 && !AppendTuning(image, chain)) return false;
  const bool simulated = image.ImageSimMethod != 0 && image.ColorSpace == kRoleRgb;
  if (simulated && !AppendSimulation(image, chain)) return false;
  if (!AppendOutput(image.Owner, purpose, chain)) return false;
  if (purpose == kMatchOutput && image.Owner && image.Owner->BlackPointCompensation) {
    // Compensation applies only to output; the last entry is the output profile and, when
    // simulating, the one before it is the simulation profile.
    chain.Entries.back().CompensateBlack = true;
    if (simulated) chain.Entries[chain.Entries.size() - 2].CompensateBlack = true;
  }
  return true;
}

}  // namespace tl
