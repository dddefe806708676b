// The soft proof on screen: the proofed copies of the previews the view
// keeps (never decoded again), with the gamut warnings painted over them,
// and the paper's own colour when it is simulated. The page drawing asks
// for them while a proof is on.
//
// Proof transforms are built on a worker thread; until one is there its
// pictures are drawn as they are, and the ready notice asks the views to
// draw again. The command line and the tests wait for them instead.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "color/gamut_check.h"
#include "color/proof_transform.h"
#include "document/layout_document.h"

namespace tl {

// How the view proofs, the View menu's and the preferences' choices.
struct ScreenProof {
  bool On = false;
  ProofOptions Options;
  bool GamutWarning = false;    // pixels the printer cannot print
  bool MonitorWarning = false;  // pixels the monitor cannot show
  double Threshold = kDefaultGamutThreshold;
  ColorRef WarningColor = kDefaultGamutWarningColor;
  ColorRef MonitorWarningColor = kDefaultMonitorWarningColor;
  bool Wait = false;  // build transforms on the drawing thread
  friend bool operator==(const ScreenProof&, const ScreenProof&) = default;
};

class ProofStore {
 public:
  static ProofStore& Shared();

  // Run on the interface thread each time a transform asked for is done.
  void SetReadyNotice(std::function<void()> notice);

  // The proof transform of an image's preview; null while it is being
  // built (unless `wait`) or when the image cannot be proofed (`refusal`
  // says why).
  std::shared_ptr<const ProofTransform> Transform(const ImageObject& image, const ProofOptions& options, bool wait,
                                                  ProofRefusal* refusal = nullptr);

  // The proofed copy of the image's preview with the warnings asked for;
  // null: the preview is drawn as it is. `larger`: a preview of the same
  // picture decoded larger for a zoom (raw or matched as the image's own),
  // proofed in its place.
  std::shared_ptr<OffscreenBitmap> Proofed(const ImageObject& image, const ScreenProof& proof,
                                           std::shared_ptr<OffscreenBitmap> larger = nullptr);

  // The simulated paper of the document's printer on the monitor.
  std::optional<ColorRef> Paper(const LayoutDocument& document);

  // Forgets every transform and proofed picture.
  void Clear();
  // Looks at the profiles again (they may have changed on disk) when asked
  // next; transforms and proofed pictures whose profiles stayed the same
  // are kept.
  void ForgetChoices();
  // Forgets the proofed pictures only, as a proof turned off and on again.
  void ForgetProofed();

  // Waits until no transform is being built.
  void WaitIdle();

 private:
  struct Shown {
    std::weak_ptr<OffscreenBitmap> Preview;
    std::shared_ptr<const ProofTransform> Transform;
    ScreenProof Proof;
    std::shared_ptr<OffscreenBitmap> Pixels;
  };
  struct Chosen {
    std::string Key;  // empty: refused
    ProofRefusal Refusal = ProofRefusal::None;
  };
  void Start(std::string key, ProfileChain chain, const ProofOptions& options, bool wait);

  std::mutex mutex_;
  std::function<void()> notice_;
  std::map<std::string, Chosen> chosen_;  // image settings -> proof key
  std::map<std::string, std::shared_ptr<const ProofTransform>> transforms_;
  std::set<std::string> building_;
  std::map<const ImageObject*, Shown> shown_;
  std::map<std::string, ColorRef> papers_;
  int running_ = 0;
};

// The printer gamut of an image's preview: null while its check is being
// built (unless `wait`) or when it cannot be proofed.
std::optional<GamutReport> PreviewGamutReport(const ImageObject& image, double threshold, bool wait = false);

// The message of a refusal (empty for none).
std::string ProofRefusalText(ProofRefusal refusal);

}  // namespace tl
