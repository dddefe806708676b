// The soft proof: a screen purpose that shows what the printer will make
// of a picture. Its chain is the picture's output chain (source, tuning,
// simulation, the layout's printer profile with the layout's intent and
// black point choice for the printer step) followed by the monitor
// profile (the layout's black point choice comes with the output chain);
// the printer step to the monitor is relative colorimetric, or
// absolute colorimetric when the paper's colour is simulated.
//
// A proof transform is baked once per chain and options into a lookup
// table of kGridPoints per axis (LittleCMS' own resampling, with the gamut
// checks beside it) and kept while it stays valid; building one takes long
// enough that the interface thread asks for it and draws without it until
// it is there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "color/gamut_check.h"
#include "color/lcms_handles.h"
#include "color/profile_chain.h"
#include "document/geometry.h"

namespace tl {

struct ImageObject;
struct LayoutDocument;
struct OffscreenBitmap;

struct ProofOptions {
  bool PaperColor = false;  // "Simulate Paper Color": the paper's white and the ink's black as they are
  bool BlackInk = false;    // "Simulate Black Ink": the ink's black as it is
  friend bool operator==(const ProofOptions&, const ProofOptions&) = default;
};

// Why a picture cannot be proofed.
enum class ProofRefusal {
  None,
  ByPrinterDriver,         // the layout leaves colour to the printer driver
  PrinterProfileMissing,   // the printer profile does not open
  PrinterProfileUnfit,     // it lacks the tables a proof needs
  ChainMissing,            // the picture's own profiles do not open
  NotRgb,                  // only RGB pictures are proofed
};

// The proof chain of an image: its output chain and the monitor profile.
// `previewMatched`: the preview already holds monitor colours (the
// colour-matched view), so the chain starts at the monitor profile.
// `hooks` are used for the embedded profile only.
ProofRefusal BuildProofChain(const ImageObject& image, bool previewMatched, const ColorMatchHooks& hooks,
                             ProfileChain& chain);

// The printer profile of a document's output, checked for a proof.
ProofRefusal CheckPrinterProfile(const LayoutDocument& document);

// The paper of the document's printer profile shown absolutely on its
// monitor profile; false when either does not open.
bool ProofPaperColor(const LayoutDocument& document, ColorRef& paper);

// What names a chain with its options: equal keys, equal proofs; empty
// when a profile of the chain cannot be named (never reused).
std::string ProofKey(const ProfileChain& chain, const ProofOptions& options);

class ProofTransform {
 public:
  static constexpr int kGridPoints = 33;

  // Null when a transform cannot be built.
  static std::shared_ptr<const ProofTransform> Build(const ProfileChain& chain, const ProofOptions& options);

  // The proof colours of 8-bit BGRA pixels, in place (the fourth byte is
  // kept).
  void Apply(OffscreenBitmap& bitmap) const;
  void Apply(uint8_t* bgra, size_t count) const;

  // The paper as the monitor shows it: its media white when the paper's
  // colour is simulated, else white.
  ColorRef Paper() const { return paper_; }
  const ProofOptions& Options() const { return options_; }

  // The gamut checks of the chain's source colours against the printer and
  // the monitor; null when they cannot be built.
  const GamutCheck* PrinterGamut() const { return printerGamut_.get(); }
  const GamutCheck* MonitorGamut() const { return monitorGamut_.get(); }

 private:
  TransformPtr display_;
  ProofOptions options_;
  ColorRef paper_ = kWhite;
  std::unique_ptr<GamutCheck> printerGamut_;
  std::unique_ptr<GamutCheck> monitorGamut_;
};

}  // namespace tl
