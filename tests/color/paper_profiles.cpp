/*
 * Builds ICC v4 output profiles for a modelled RGB printer on paper. PaperLab sends device RGB
 * through sRGB into Lab, squeezes lightness between the ink's black and 100 and scales a and b by
 * the paper's chroma share; PaperDevice undoes that and clips to the device. PaperProfileBytes
 * samples both functions onto 33-point 16-bit grids through the sampler callbacks, writes the
 * forward table into the AToB tags and the backward table into the BToA tags, adds the media white
 * and the description, computes the profile ID and serialises the profile. The sRGB/Lab transforms
 * are made once and shared by both directions.
 */
#include "tests/color/paper_profiles.h"

#include <algorithm>
#include <cmath>

#include "color/lcms_handles.h"

namespace tl::test {
namespace {

// Both tables use the same grid of 33 points per axis.
constexpr int kGridPoints = 33;

struct SrgbLab {
  TransformPtr toLab, fromLab;
  SrgbLab() {
    ProfilePtr srgb(cmsCreate_sRGBProfile()), lab(cmsCreateLab4Profile(nullptr));
    // NOOPTIMIZE and NOCACHE make LittleCMS evaluate the full floating-point pipeline on each call
    // instead of an optimised approximation, so the model is exact at the grid nodes.
    toLab.reset(cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                   cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    fromLab.reset(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, srgb.get(), TYPE_RGB_DBL,
                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
  }
};

const SrgbLab& Srgb() {
  // Built on the first call and shared by PaperLab and PaperDevice after that.
  static const SrgbLab s;
  return s;
}

struct Sampling {
  const PaperModel* Paper;
};

// Grid nodes arrive as 16-bit values; dividing by 65535 gives device RGB in 0..1, e.g. node 65535
// is 1.0. The Lab result is stored in ICC v4 16-bit encoding, and returning TRUE lets the sampling
// go on.
int SampleForward(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const auto* s = static_cast<const Sampling*>(cargo);
  const double rgb[3] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0};
  const cmsCIELab lab = PaperLab(*s->Paper, rgb);
  cmsFloat2LabEncoded(out, &lab);
  return TRUE;
}

int SampleBackward(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const auto* s = static_cast<const Sampling*>(cargo);
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, in);
  double rgb[3];
  PaperDevice(*s->Paper, lab, rgb);
  // PaperDevice has already clamped to 0..1, so the rounded values stay within 0..65535.
  for (int i = 0; i < 3; ++i) out[i] = cmsUInt16Number(std::lround(rgb[i] * 65535.0));
  return TRUE;
}

// The caller owns the returned pipeline. The tone curve stages get no curves, which LittleCMS
// fills with identity curves, so only the grid shapes the colours.
cmsPipeline* Table(cmsSAMPLER16 sampler, Sampling& sampling) {
  cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, kGridPoints, 3, 3, nullptr);
  cmsStageSampleCLut16bit(clut, sampler, &sampling, 0);
  // LittleCMS writes a table as A curves, the grid and B curves.
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  return pipeline;
}

// The profile's bytes; the benchmarks use this file without the test
// helpers.
std::vector<uint8_t> Bytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  // The first call passes no buffer and only asks for the size; a failed call gives an empty
  // vector.
  if (!cmsSaveProfileToMem(profile, nullptr, &size)) return {};
  std::vector<uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  return bytes;
}

}  // namespace

// Glossy: 92 % of sRGB's chroma, black at L* 2 and a slightly cool white.
PaperModel GlossyPaper() { return {"Test Glossy Paper", 0.92, 2.0, {96.5, 0.5, -3.0}}; }
// Matte: 55 % of the chroma, a grey black at L* 16 and a warm white, which gives a much smaller
// gamut.
PaperModel MattePaper() { return {"Test Matte Paper", 0.55, 16.0, {93.0, 0.8, 4.5}}; }

cmsCIELab PaperLab(const PaperModel& paper, const double rgb[3]) {
  cmsCIELab lab;
  cmsDoTransform(Srgb().toLab.get(), rgb, &lab, 1);
  const double k = paper.BlackLightness;
  // Lightness is squeezed into k..100. For matte (k = 16), sRGB L* 50 becomes 16 + 84 × 0.5 = 58
  // and black becomes 16; an a* of 80 becomes 44.
  return {k + (100.0 - k) * lab.L / 100.0, lab.a * paper.Chroma, lab.b * paper.Chroma};
}

void PaperDevice(const PaperModel& paper, const cmsCIELab& lab, double rgb[3]) {
  const double k = paper.BlackLightness;
  // This is the inverse: L* 58 on matte gives (58 − 16) × 100 / 84 = 50. Anything darker than k
  // clamps to 0, and a* or b* beyond the inks' reach lands outside sRGB, where the RGB clamp below
  // clips it.
  const cmsCIELab own = {std::clamp((lab.L - k) * 100.0 / (100.0 - k), 0.0, 100.0), lab.a / paper.Chroma,
                         lab.b / paper.Chroma};
  cmsDoTransform(Srgb().fromLab.get(), &own, rgb, 1);
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
}

std::vector<uint8_t> PaperProfileBytes(const PaperModel& paper) {
  ProfilePtr profile(cmsCreateProfilePlaceholder(nullptr));
  cmsSetProfileVersion(profile.get(), 4.3);
  cmsSetDeviceClass(profile.get(), cmsSigOutputClass);
  cmsSetColorSpace(profile.get(), cmsSigRgbData);
  cmsSetPCS(profile.get(), cmsSigLabData);
  cmsSetHeaderRenderingIntent(profile.get(), INTENT_RELATIVE_COLORIMETRIC);
  Sampling sampling{&paper};
  PipelinePtr forward(Table(SampleForward, sampling)), backward(Table(SampleBackward, sampling));
  for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag})
    cmsWriteTag(profile.get(), tag, forward.get());
  for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag})
    cmsWriteTag(profile.get(), tag, backward.get());
  cmsCIEXYZ white;
  // The paper's white is given as absolute Lab against D50 and is stored as XYZ in the media white
  // tag.
  cmsLab2XYZ(cmsD50_XYZ(), &white, &paper.Paper);
  cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, &white);
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", paper.Description);
  cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, text);
  cmsWriteTag(profile.get(), cmsSigCopyrightTag, text);
  cmsMLUfree(text);
  // The ID is an MD5 over the profile's contents, so it is computed only after every tag is
  // written.
  cmsMD5computeID(profile.get());
  return Bytes(profile.get());
}

}  // namespace tl::test
