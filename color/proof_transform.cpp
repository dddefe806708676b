/*
 * Builds and runs the soft proof of a layout's image. BuildProofChain takes the image's output
 * chain, which ends at the layout's printer profile, and appends the monitor profile.
 * ProofTransform::Build turns that chain into one BGRA-to-BGRA LittleCMS transform that passes
 * through the printer twice, and builds gamut checks against the printer and the monitor beside
 * it. CheckPrinter is the shared printer test and runs both when the chain is made and when the
 * transform is built. ProofKey names a chain from its per-entry file keys, so a built transform
 * can be reused while the profile files stay unchanged.
 */
#include "color/proof_transform.h"

#include <sys/stat.h>

#include <cstdio>
#include <thread>

#include "color/profile_open.h"
#include "color/profile_roles.h"
#include "color/profile_steps.h"
#include "document/layout_document.h"
#include "imaging/offscreen_bitmap.h"
#include "imaging/pixel_matcher.h"

namespace tl {
namespace {

// NOCACHE turns off LittleCMS's cache of the last pixel; GRIDPOINTS gives the precomputed table
// kGridPoints (33) nodes per axis.
constexpr cmsUInt32Number kDisplayFlags = cmsFLAGS_NOCACHE | cmsFLAGS_GRIDPOINTS(ProofTransform::kGridPoints);

// A profile file is the same profile while its path, size and time stay.
std::string FileKey(const std::string& path) {
  struct stat info {};
  // An empty path or a failed stat gives an empty key, and ProofKey then treats the whole chain as
  // unnamed.
  if (path.empty() || stat(path.c_str(), &info) != 0) return {};
  char tail[80];
  // The key holds the size and the modification time to the nanosecond. A 1234-byte file changed
  // at 12.5 s gives "file:<path>|1234|12.500000000", so rewriting the file changes the key.
  std::snprintf(tail, sizeof tail, "|%jd|%jd.%09ld", intmax_t(info.st_size), intmax_t(info.st_mtim.tv_sec),
                long(info.st_mtim.tv_nsec));
  return "file:" + path + tail;
}

ProfilePtr OpenPrinterProfile(const LayoutDocument& d, std::string* path = nullptr) {
  return OpenRoleProfile(kRolePrinter, d.OutputPrinterProfileState, d.OutputPrinterProfile, path);
}

ProofRefusal CheckPrinter(cmsHPROFILE printer) {
  if (!printer) return ProofRefusal::PrinterProfileMissing;
  const uint32_t deviceClass = ProfileDeviceClass(printer);
  const bool device = deviceClass == cmsSigOutputClass || deviceClass == cmsSigDisplayClass ||
                      deviceClass == cmsSigInputClass || deviceClass == cmsSigColorSpaceClass;
  // DeviceFormat is nonzero only for RGB and CMYK, so gray and multi-ink printer profiles are
  // refused, as are link and abstract ones.
  if (!device || !DeviceFormat(printer, false)) return ProofRefusal::PrinterProfileUnfit;
  // The proof goes into the printer and out of it again colorimetrically.
  if (!cmsIsIntentSupported(printer, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT) ||
      !cmsIsIntentSupported(printer, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
    return ProofRefusal::PrinterProfileUnfit;
  return ProofRefusal::None;
}

bool AppendMonitor(const LayoutDocument& d, ProfileChain& chain, int intent) {
  std::string path;
  ProfilePtr monitor = OpenRoleProfile(kRoleMonitor, d.OutputMonitorProfileState, d.OutputMonitorProfile, &path);
  // Only RGB monitor profiles are taken, because the proof writes 8-bit BGRA pixels.
  if (!monitor || ProfileColorSpace(monitor.get()) != cmsSigRgbData) return false;
  std::string key = FileKey(path);
  chain.Entries.push_back({std::move(monitor), intent, path, std::move(key)});
  return true;
}

// A preview already matched for the monitor: monitor -> printer -> monitor,
// with the intent the output chain gives the printer step.
bool MatchedPreviewChain(const LayoutDocument& d, int printerIntent, bool compensate, ProfileChain& chain) {
  // The output chain passed in is replaced entirely; on failure it holds at most the monitor
  // entry.
  chain.Entries.clear();
  if (!AppendMonitor(d, chain, printerIntent)) return false;
  std::string path;
  ProfilePtr printer = OpenPrinterProfile(d, &path);
  std::string key = FileKey(path);
  // A printer profile that fails to open is still pushed, with a null handle;
  // ProofTransform::Build refuses any chain with a null entry.
  chain.Entries.push_back({std::move(printer), INTENT_RELATIVE_COLORIMETRIC, path, std::move(key), compensate});
  return true;
}

// The printer's bare paper shown absolutely on the monitor.
ColorRef PaperOnMonitor(cmsHPROFILE printer, cmsHPROFILE monitor) {
  ProfileSteps steps;
  steps.Add(printer, INTENT_ABSOLUTE_COLORIMETRIC);
  steps.Add(monitor, INTENT_ABSOLUTE_COLORIMETRIC);
  // Paper means no ink: all zeros for a CMYK printer and 255 in every channel for RGB. The fourth
  // byte of `white` exists only for the CMYK input's K channel.
  const bool cmyk = ProfileColorSpace(printer) == cmsSigCmykData;
  // One colour: a table would cost more than it saves.
  TransformPtr paper = steps.Build(cmyk ? TYPE_CMYK_8 : TYPE_RGB_8, TYPE_RGB_8, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
  // When the transform cannot be built, the paper is shown as plain white.
  if (!paper) return kWhite;
  const uint8_t white[4] = {uint8_t(cmyk ? 0 : 255), uint8_t(cmyk ? 0 : 255), uint8_t(cmyk ? 0 : 255), 0};
  uint8_t shown[3] = {255, 255, 255};
  cmsDoTransform(paper.get(), white, shown, 1);
  return MakeColor(shown[0], shown[1], shown[2]);
}

}  // namespace

ProofRefusal CheckPrinterProfile(const LayoutDocument& d) {
  // Only a layout that leaves colour to the application can be proofed; this test comes first, so
  // the printer profile is not even opened otherwise.
  if (d.OutputPrinterControls != kByApplication) return ProofRefusal::ByPrinterDriver;
  const ProfilePtr printer = OpenPrinterProfile(d);
  return CheckPrinter(printer.get());
}

ProofRefusal BuildProofChain(const ImageObject& image, bool previewMatched, const ColorMatchHooks& hooks,
                             ProfileChain& chain) {
  chain.Entries.clear();
  const LayoutDocument* d = image.Owner;
  if (!d) return ProofRefusal::ByPrinterDriver;
  if (const ProofRefusal printer = CheckPrinterProfile(*d); printer != ProofRefusal::None) return printer;
  if (image.ColorSpace != cmsSigRgbData) return ProofRefusal::NotRgb;
  // Automatic tuning changes a preview, never a proof of it.
  ColorMatchHooks own;
  // Only the embedded-profile and stated-colour-space hooks are copied; every other member of
  // `own` keeps its default.
  own.ReadEmbeddedProfile = hooks.ReadEmbeddedProfile;
  own.StatesAdobeRgb = hooks.StatesAdobeRgb;
  if (!BuildProfileChain(image, kMatchOutput, own, chain) || chain.Entries.size() < 2)
    return ProofRefusal::ChainMissing;
  // The link into the printer (the last entry) uses the intent of the entry before it, so that
  // entry holds the layout's printer intent, and the printer's own CompensateBlack holds the black
  // point choice.
  const int printerIntent = chain.Entries[chain.Entries.size() - 2].Intent;
  const bool compensate = chain.Entries.back().CompensateBlack;
  // For a matched preview, the chain is rebuilt from the monitor profile with that intent and
  // black point choice, and the source, tuning and simulation entries are dropped.
  if (previewMatched && !MatchedPreviewChain(*d, printerIntent, compensate, chain)) return ProofRefusal::ChainMissing;
  // The printer entry now records the printer-to-monitor step. Build takes the intent actually
  // used from the options, but this value enters ProofKey.
  chain.Entries.back().Intent = INTENT_RELATIVE_COLORIMETRIC;
  if (!AppendMonitor(*d, chain, INTENT_RELATIVE_COLORIMETRIC)) return ProofRefusal::ChainMissing;
  return ProofRefusal::None;
}

bool ProofPaperColor(const LayoutDocument& d, ColorRef& paper) {
  const ProfilePtr printer = OpenPrinterProfile(d);
  const ProfilePtr monitor = OpenRoleProfile(kRoleMonitor, d.OutputMonitorProfileState, d.OutputMonitorProfile);
  // This uses the same printer test as the proof, so a paper colour is reported only for a printer
  // that could be proofed.
  if (CheckPrinter(printer.get()) != ProofRefusal::None || !monitor) return false;
  paper = PaperOnMonitor(printer.get(), monitor.get());
  return true;
}

std::string ProofKey(const ProfileChain& chain, const ProofOptions& options) {
  std::string key = "proof";
  for (const ProfileChainEntry& entry : chain.Entries) {
    // One unnamed entry makes the whole key empty, so that proof is never reused.
    if (entry.Key.empty()) return {};
    // Entries keyed k1 (intent 0, compensated) and k2 (intent 1) with PaperColor on give
    // "proof|k1@0b|k2@1|paper|".
    key += "|" + entry.Key + "@" + std::to_string(entry.Intent) + (entry.CompensateBlack ? "b" : "");
  }
  key += options.PaperColor ? "|paper" : "|";
  key += options.BlackInk ? "|ink" : "|";
  return key;
}

std::shared_ptr<const ProofTransform> ProofTransform::Build(const ProfileChain& chain, const ProofOptions& options) {
  const size_t count = chain.Entries.size();
  // At least one source entry, the printer and the monitor are needed; printerAt - 1 below relies
  // on this.
  if (count < 3) return nullptr;
  for (const ProfileChainEntry& entry : chain.Entries)
    if (!entry.Profile) return nullptr;
  const size_t printerAt = count - 2;
  cmsHPROFILE printer = chain.Entries[printerAt].Profile.get();
  cmsHPROFILE monitor = chain.Entries.back().Profile.get();
  if (CheckPrinter(printer) != ProofRefusal::None) return nullptr;

  // Printer to monitor: the paper's own white and black when simulated,
  // else the paper's white as the screen's white and, unless the ink's
  // black is simulated, the ink's black as the screen's black.
  const int shown = options.PaperColor ? INTENT_ABSOLUTE_COLORIMETRIC : INTENT_RELATIVE_COLORIMETRIC;
  const bool screenBlack = !options.PaperColor && !options.BlackInk;
  // With count 3 (source, printer, monitor), the steps are source@I0, printer@I0, then
  // printer@shown and monitor@shown, where I0 is the source's intent.
  ProfileSteps steps = LeadingSteps(chain, printerAt);
  const int printerIntent = chain.Entries[printerAt - 1].Intent;
  steps.Add(printer, printerIntent, CompensatedStep(chain.Entries[printerAt], printerIntent));
  steps.Add(printer, shown);
  // screenBlack is false whenever the paper is simulated, so the absolute step never asks for
  // black point compensation.
  steps.Add(monitor, shown, screenBlack);

  auto proof = std::make_shared<ProofTransform>();
  proof->options_ = options;
  // The gamut checks' grids take as long as the table: they are built
  // beside it (LittleCMS guards the profiles they share).
  const ProfileSteps leading = LeadingSteps(chain, printerAt);
  // The thread writes only monitorGamut_, while this thread writes display_, paper_ and
  // printerGamut_. `proof` and `leading` are captured by reference, so the join must come before
  // any return.
  std::thread monitorCheck([&proof, &leading, monitor] { proof->monitorGamut_ = GamutCheck::Build(leading, monitor); });
  proof->display_ = steps.Build(TYPE_BGRA_8, TYPE_BGRA_8, kDisplayFlags);
  if (proof->display_ && options.PaperColor) proof->paper_ = PaperOnMonitor(printer, monitor);
  // The printer gamut check is skipped when the display table failed, since the proof is discarded
  // then.
  if (proof->display_) proof->printerGamut_ = GamutCheck::Build(leading, printer);
  monitorCheck.join();
  if (!proof->display_) return nullptr;
  return proof;
}

void ProofTransform::Apply(uint8_t* bgra, size_t count) const {
  // Input and output are both 8-bit BGRA, so one buffer serves as source and destination; a count
  // of zero skips the LittleCMS call.
  if (count > 0) cmsDoTransform(display_.get(), bgra, bgra, cmsUInt32Number(count));
}

void ProofTransform::Apply(OffscreenBitmap& bitmap) const {
  if (!bitmap.Pixels || bitmap.Width <= 0 || bitmap.Height <= 0) return;
  // The pixels are converted as one contiguous run of Width × Height.
  Apply(bitmap.Pixels.get(), size_t(bitmap.Width) * size_t(bitmap.Height));
}

}  // namespace tl
