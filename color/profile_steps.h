// The profiles of a multi-profile LittleCMS transform with the intent and
// black point choice of each link, as the proof and the gamut checks build
// them from a profile chain.
//
// Each link from one entry to the next uses the first entry's intent: a
// device profile inside the chain is read once as a destination (with the
// previous entry's intent) and once as a source (with its own); an
// abstract or link profile is read once.
#pragma once

#include <cstddef>
#include <vector>

#include "color/lcms_handles.h"
#include "color/profile_chain.h"

namespace tl {

struct ProfileSteps {
  std::vector<cmsHPROFILE> Profiles;
  std::vector<cmsUInt32Number> Intents;
  std::vector<cmsBool> BlackPoint;

  void Add(cmsHPROFILE profile, int intent, bool blackPoint = false);
  // A transform through the steps; null when LittleCMS cannot build it.
  TransformPtr Build(cmsUInt32Number input, cmsUInt32Number output, cmsUInt32Number flags) const;
};

// Whether the step into `into` with `intent` maps black onto its black:
// where the chain marks it and the step is relative colorimetric.
bool CompensatedStep(const ProfileChainEntry& into, int intent);

// The first `count` entries of `chain`, the last one read as a source: the
// pixels arrive in the profile connection space.
ProfileSteps LeadingSteps(const ProfileChain& chain, size_t count);

// The LittleCMS pixel type of a profile's device values: 8-bit BGRA for
// RGB, 16-bit RGB or CMYK for `wide`; 0 for any other colour space.
cmsUInt32Number DeviceFormat(cmsHPROFILE profile, bool wide);

}  // namespace tl
