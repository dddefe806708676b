/*
 * Turns bytes, files and a built-in resource into LittleCMS profile handles that have all passed
 * one set of checks. Every opener ends in OpenProfileFromMemory. It limits the length to the
 * profile's own size field, lets LittleCMS parse it, then runs ProfileIsValid; a handle that fails
 * any step is dropped and null is returned. ProfileIsValid checks the header's device class,
 * colour space and connection space, then HasConversionTables reads the tags a transform would
 * need. The file reader and the profile made from primaries and a gamma both go through memory and
 * take that same path.
 */
#include "color/profile_open.h"

#include <cstdio>
#include <initializer_list>
#include <memory>

#include "color/resource_profile.h"

namespace tl {
namespace {

// Header (128 bytes) plus the tag count.
constexpr size_t kMinProfileBytes = 132;

// Deleter for FilePtr, so the file is closed on every early return of OpenProfileFile.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads four bytes most significant first: bytes 00 00 02 0C give 524.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool KnownDeviceClass(uint32_t deviceClass) {
  switch (deviceClass) {
    case cmsSigInputClass:
    case cmsSigDisplayClass:
    case cmsSigOutputClass:
    case cmsSigLinkClass:
    case cmsSigColorSpaceClass:
    case cmsSigAbstractClass:
      return true;
    default:  // named-colour profiles convert nothing; anything else is not ICC
      return false;
  }
}

bool KnownColorSpace(uint32_t space) {
  switch (space) {
    case cmsSigXYZData:
    case cmsSigLabData:
    case cmsSigLuvData:
    case cmsSigYCbCrData:
    case cmsSigYxyData:
    case cmsSigRgbData:
    case cmsSigGrayData:
    case cmsSigHsvData:
    case cmsSigHlsData:
    case cmsSigCmykData:
    case cmsSigCmyData:
      return true;
    default:
      break;
  }
  // "2CLR".."FCLR" and "MCH1".."MCHF": multi-ink device spaces.
  const uint32_t tail = space & 0x00FFFFFFu;
  // First character of the four-character code; with the tail the comment above names, it must lie
  // in 2..9 or A..F, so 1CLR and GCLR are refused.
  const char lead = char(space >> 24);
  if (tail == 0x00434C52u) return (lead >= '2' && lead <= '9') || (lead >= 'A' && lead <= 'F');
  if ((space & 0xFFFFFF00u) == 0x4D434800u) {
    const char last = char(space & 0xFF);
    return (last >= '1' && last <= '9') || (last >= 'A' && last <= 'F');
  }
  return false;
}

// Both checks are needed: cmsIsTag only looks in the tag directory, while cmsReadTag parses the
// tag data and yields null when it cannot.
bool TagReadable(cmsHPROFILE profile, cmsTagSignature tag) {
  return cmsIsTag(profile, tag) && cmsReadTag(profile, tag) != nullptr;
}

bool AllTagsReadable(cmsHPROFILE profile, std::initializer_list<cmsTagSignature> tags) {
  for (cmsTagSignature tag : tags)
    if (!TagReadable(profile, tag)) return false;
  return true;
}

// Whether the profile carries tables a transform can be built from; reading
// a tag parses it, so damaged tag data is caught here rather than later.
bool HasConversionTables(cmsHPROFILE profile) {
  // Link and abstract profiles are only read forward, so one readable A2B0 or D2B0 table is enough
  // for them, and the matrix and curve tags below are not considered.
  const uint32_t deviceClass = ProfileDeviceClass(profile);
  if (deviceClass == cmsSigLinkClass || deviceClass == cmsSigAbstractClass)
    return TagReadable(profile, cmsSigAToB0Tag) || TagReadable(profile, cmsSigDToB0Tag);
  // For the other classes, one readable table in either direction and at any intent is enough;
  // only without one does the fallback below decide.
  for (cmsTagSignature lut : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                              cmsSigBToA2Tag})
    if (TagReadable(profile, lut)) return true;
  // Gray needs its one tone curve, and RGB needs all three colorants and all three curves; every
  // other space without a table, such as CMYK, fails.
  switch (ProfileColorSpace(profile)) {
    case cmsSigGrayData:
      return TagReadable(profile, cmsSigGrayTRCTag);
    case cmsSigRgbData:
      return AllTagsReadable(profile, {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag,
                                       cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag});
    default:
      return false;
  }
}

}  // namespace

uint32_t ProfileColorSpace(cmsHPROFILE profile) { return uint32_t(cmsGetColorSpace(profile)); }
uint32_t ProfileDeviceClass(cmsHPROFILE profile) { return uint32_t(cmsGetDeviceClass(profile)); }

// The header checks run before HasConversionTables, so an unknown class or space is refused
// without parsing any tag.
bool ProfileIsValid(cmsHPROFILE profile) {
  if (!profile) return false;
  if (!KnownDeviceClass(ProfileDeviceClass(profile))) return false;
  if (!KnownColorSpace(ProfileColorSpace(profile))) return false;
  // A device link's connection field holds its output device space, so it is checked against the
  // same colour-space list; every other class must connect through XYZ or Lab.
  const uint32_t pcs = uint32_t(cmsGetPCS(profile));
  if (ProfileDeviceClass(profile) == cmsSigLinkClass) {
    if (!KnownColorSpace(pcs)) return false;
  } else if (pcs != cmsSigXYZData && pcs != cmsSigLabData) {
    return false;
  }
  return HasConversionTables(profile);
}

ProfilePtr OpenProfileFromMemory(const uint8_t* data, size_t size) {
  // The minimum guards the four-byte read and the header: a 100-byte buffer is refused before any
  // parse.
  if (!data || size < kMinProfileBytes) return nullptr;
  const uint32_t declared = BigEndian32(data);
  // The declared length, not `size`, goes to LittleCMS. A 5000-byte buffer declaring 3000 opens
  // the first 3000 bytes; one declaring 6000 is refused as truncated.
  if (declared < kMinProfileBytes || declared > size) return nullptr;
  ProfilePtr profile(cmsOpenProfileFromMem(data, declared));
  if (!ProfileIsValid(profile.get())) return nullptr;
  return profile;
}

ProfilePtr OpenProfileFile(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got;
  // The total is checked before each append, so the buffer never grows past kMaxProfileBytes, and
  // the read stops at the first chunk that would exceed it.
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    if (bytes.size() + got > kMaxProfileBytes) return nullptr;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // A read error also ends the loop with got == 0, so ferror tells it apart from end of file; a
  // partly read file is never parsed.
  if (std::ferror(file.get())) return nullptr;
  return OpenProfileFromMemory(bytes);
}

ProfilePtr OpenResourceProfile() {
  return OpenProfileFromMemory(kCaptureWorkingProfile, kCaptureWorkingProfileSize);
}

ProfilePtr OpenAdobeRgbProfile() {
  // 563/256 = 2.19921875, close to 2.2.
  constexpr double kGamma = 563.0 / 256.0;
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  ToneCurvePtr curve(cmsBuildGamma(nullptr, kGamma));
  if (!curve) return nullptr;
  cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
  ProfilePtr made(cmsCreateRGBProfile(&white, &primaries, curves));
  if (!made) return nullptr;
  cmsSetHeaderRenderingIntent(made.get(), INTENT_PERCEPTUAL);
  // Through memory, so that it passes the checks every profile passes.
  cmsUInt32Number size = 0;
  // The first call, with a null buffer, only asks LittleCMS for the saved size; the second call
  // writes into a buffer of that size.
  if (!cmsSaveProfileToMem(made.get(), nullptr, &size) || size == 0) return nullptr;
  std::vector<uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(made.get(), bytes.data(), &size)) return nullptr;
  return OpenProfileFromMemory(bytes);
}

}  // namespace tl
