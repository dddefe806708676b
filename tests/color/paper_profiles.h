// Printer profiles the proof tests build: an RGB inkjet on a paper, as
// lookup tables between device RGB and Lab. The inks reach a share of
// sRGB's chroma, the darkest ink lies at a given lightness and the paper
// has its own white, so a glossy paper (wide gamut, deep black, bright
// white) and a matte one (small gamut, grey black, warm white) differ the
// way real ones do.
#pragma once

#include <lcms2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tl::test {

struct PaperModel {
  const char* Description = "Paper";
  double Chroma = 1.0;       // share of sRGB's chroma the inks reach
  double BlackLightness = 0; // L* of the darkest ink
  cmsCIELab Paper = {100, 0, 0};  // the paper's white, absolute (D50)
};

PaperModel GlossyPaper();
PaperModel MattePaper();

// The profile's bytes (ICC v4, output class, Lab connection space, 33
// points per axis both ways).
std::vector<uint8_t> PaperProfileBytes(const PaperModel& paper);

// Media-relative Lab the model prints for device RGB (0..1), and the device
// RGB for a Lab (clipped to the device): the two tables of the profile.
cmsCIELab PaperLab(const PaperModel& paper, const double rgb[3]);
void PaperDevice(const PaperModel& paper, const cmsCIELab& lab, double rgb[3]);

}  // namespace tl::test
