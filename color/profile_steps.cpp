/*
 * Turns a profile chain into the parallel arrays cmsCreateExtendedTransform takes: a profile
 * handle, an intent and a black-point flag per step. LeadingSteps reads a device profile twice,
 * first as a destination and then as a source, and reads an abstract or link profile once. The
 * handles are borrowed from the chain, which must outlive the steps.
 */
#include "color/profile_steps.h"

#include "color/profile_open.h"

namespace tl {
namespace {

bool PassedOnce(cmsHPROFILE profile) {
  const uint32_t deviceClass = ProfileDeviceClass(profile);
  return deviceClass == cmsSigAbstractClass || deviceClass == cmsSigLinkClass;
}

}  // namespace

bool CompensatedStep(const ProfileChainEntry& into, int intent) {
  return into.CompensateBlack && intent == INTENT_RELATIVE_COLORIMETRIC;
}

void ProfileSteps::Add(cmsHPROFILE profile, int intent, bool blackPoint) {
  Profiles.push_back(profile);
  Intents.push_back(cmsUInt32Number(intent));
  BlackPoint.push_back(blackPoint ? TRUE : FALSE);
}

TransformPtr ProfileSteps::Build(cmsUInt32Number input, cmsUInt32Number output, cmsUInt32Number flags) const {
  if (Profiles.empty()) return nullptr;
  // A negative value makes cmsSetAdaptationState return the current state without changing it. The
  // arrays are copied because LittleCMS takes non-const pointers and Build is const.
  std::vector<cmsFloat64Number> adaptation(Profiles.size(), cmsSetAdaptationState(-1));
  std::vector<cmsHPROFILE> profiles = Profiles;
  std::vector<cmsUInt32Number> intents = Intents;
  std::vector<cmsBool> blackPoint = BlackPoint;
  return TransformPtr(cmsCreateExtendedTransform(nullptr, cmsUInt32Number(profiles.size()), profiles.data(),
                                                 blackPoint.data(), intents.data(), adaptation.data(), nullptr, 0,
                                                 input, output, flags));
}

ProfileSteps LeadingSteps(const ProfileChain& chain, size_t count) {
  ProfileSteps steps;
  const auto& entries = chain.Entries;
  if (count == 0 || count > entries.size()) return steps;
  steps.Add(entries[0].Profile.get(), entries[0].Intent);
  // Device entries A, B, C with count 3 give A@A, B@A, B@B, C@B, C@C, because each link uses the
  // intent of the entry it leaves.
  for (size_t k = 1; k < count; ++k) {
    cmsHPROFILE profile = entries[k].Profile.get();
    if (PassedOnce(profile)) {
      steps.Add(profile, entries[k].Intent);
      continue;
    }
    steps.Add(profile, entries[k - 1].Intent, CompensatedStep(entries[k], entries[k - 1].Intent));
    steps.Add(profile, entries[k].Intent);
  }
  return steps;
}

cmsUInt32Number DeviceFormat(cmsHPROFILE profile, bool wide) {
  switch (ProfileColorSpace(profile)) {
    case cmsSigRgbData:
      return wide ? TYPE_RGB_16 : TYPE_BGRA_8;
    case cmsSigCmykData:
      return wide ? TYPE_CMYK_16 : TYPE_CMYK_8;
    default:
      return 0;
  }
}

}  // namespace tl
