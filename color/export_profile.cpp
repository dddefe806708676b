#include "color/export_profile.h"

#include "color/lcms_handles.h"
#include "color/profile_open.h"
#include "color/profile_places.h"
#include "color/profile_roles.h"
#include "imaging/extended_facts.h"

namespace tl {
namespace {

constexpr uint32_t kClassPrinter = FourCC("prtr");
constexpr uint32_t kClassDisplay = FourCC("mntr");

// A profile pixels can be converted into: RGB, of a device that shows or
// prints, with a table (or matrix) from the connection space.
bool UsableForOutput(cmsHPROFILE profile) {
  const uint32_t deviceClass = ProfileDeviceClass(profile);
  if (ProfileColorSpace(profile) != kRoleRgb) return false;
  if (deviceClass != kClassPrinter && deviceClass != kClassDisplay) return false;
  return cmsIsIntentSupported(profile, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT) ||
         cmsIsIntentSupported(profile, INTENT_PERCEPTUAL, LCMS_USED_AS_OUTPUT);
}

}  // namespace

std::string DefaultExportProfileName() { return std::string(kDefaultRgbProfileName); }

bool LoadExportProfile(const std::string& choice, ExportProfile& profile) {
  profile = {};
  const std::string path = ResolveProfileName(choice.empty() ? DefaultExportProfileName() : choice);
  if (path.empty() || !ReadWholeFile(path, profile.Bytes, int64_t(kMaxProfileBytes))) return false;
  const ProfilePtr opened = OpenProfileFromMemory(profile.Bytes);
  if (!opened || !UsableForOutput(opened.get())) return false;
  profile.Path = path;
  return true;
}

}  // namespace tl
