// The View menu's soft proof: "Proof" and its options "Simulate Paper
// Color" and "Simulate Black Ink", "Gamut Warning" and "Monitor Gamut
// Warning". The choices hold for every layout window; the proof itself is
// drawn by the renderer. A layout whose printer profile cannot be proofed
// keeps the proof off and says why: in a message when asked for it, in the
// tool tip while the command is disabled.
#include <QAction>
#include <QPointer>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/shell/tool_windows.h"
#include "app/view/gp_view.h"
#include "document/message_box.h"
#include "render/screen_proof.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"

namespace tl {
namespace {

// The layout of the active window; null when there is none.
LayoutDocument* ActiveLayout(CMainFrame& frame) {
  CChildFrame* child = frame.ActiveChild();
  return child && child->View() ? child->View()->Document().Layout() : nullptr;
}

ProofRefusal Refusal(CMainFrame& frame) {
  const LayoutDocument* d = ActiveLayout(frame);
  return d ? CheckPrinterProfile(*d) : ProofRefusal::ByPrinterDriver;
}

}  // namespace

void CMainFrame::RegisterProofCommands() {
  CommandHandlerMap& commands = app_.Router().FrameHandlers();
  ScreenProof& proof = app_.Proof();
  const auto redraw = [this] { app_.Documents().RedrawAll(); };
  const auto proofOn = [&proof] { return proof.On; };
  // The driver matching colours leaves nothing to proof with.
  const auto proofable = [this] { return ActiveLayout(*this) && Refusal(*this) != ProofRefusal::ByPrinterDriver; };

  CommandHandler toggle;
  toggle.Run = [this, &proof, redraw] {
    if (!proof.On) {
      const ProofRefusal refusal = Refusal(*this);
      if (refusal != ProofRefusal::None) {
        ShowMessageText(ProofRefusalText(refusal), MessageIcon::Stop);
        return;
      }
      // Profiles may have changed on disk since the last proof.
      ProofStore::Shared().ForgetChoices();
    }
    proof.On = !proof.On;
    redraw();
  };
  toggle.Enabled = proofable;
  toggle.Checked = proofOn;
  commands.Add(kCmdProof, toggle);

  const auto option = [&](int id, bool* flag) {
    CommandHandler h;
    h.Run = [flag, redraw] { *flag = !*flag, redraw(); };
    h.Enabled = [proofable, proofOn] { return proofable() && proofOn(); };
    h.Checked = [flag] { return *flag; };
    commands.Add(id, h);
  };
  option(kCmdSimulatePaperColor, &proof.Options.PaperColor);
  option(kCmdSimulateBlackInk, &proof.Options.BlackInk);
  option(kCmdGamutWarning, &proof.GamutWarning);
  option(kCmdMonitorGamutWarning, &proof.MonitorWarning);

  // A finished proof transform is drawn at once, and the gamut report of
  // the current picture shown.
  ProofStore::Shared().SetReadyNotice([frame = QPointer<CMainFrame>(this)] {
    if (!frame) return;
    frame->app_.Documents().RedrawAll();
    frame->app_.ToolWindows().Follow();
  });
}

void CMainFrame::UpdateProofToolTip() {
  QAction* action = actions_->Action(kCmdProof);
  if (!action) return;
  const ProofRefusal refusal = ActiveLayout(*this) ? Refusal(*this) : ProofRefusal::None;
  if (refusal == ProofRefusal::ByPrinterDriver) {
    action->setToolTip(QString::fromStdString(ProofRefusalText(refusal)));
    return;
  }
  const std::string_view tip = CommandToolTip(kCmdProof);
  action->setToolTip(QString::fromUtf8(tip.data(), qsizetype(tip.size())));
}

}  // namespace tl
