// The View menu's soft proof on a real layout window: disabled with the
// reason while the printer driver matches colours, drawn once the layout
// prints by application, by the command and by its shortcut, with the
// gamut warning, and kept off with a message for a printer profile that
// does not open or cannot be proofed with.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/gp_doc.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "color/lcms_handles.h"
#include "render/screen_proof.h"
#include "resources/command_ids.h"
#include "tests/app/app_fixture.h"
#include "tests/imaging/fixtures.h"
#include "tests/color/paper_profiles.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPrinterDriverString = 15401;
constexpr int kPrinterProfileMissingString = 15402;
constexpr int kPrinterProfileUnfitString = 15403;

class ProofViewTest : public AppTest {
 protected:
  CGPDoc* SheetWithPhotos() {
    Start();
    CGPDoc* doc = NewLayout();
    if (!doc) return nullptr;
    fs::create_directories(Folder() + "/in");
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
      files.push_back(Folder() + "/in/p" + std::to_string(i) + ".jpg");
      if (!WritePhoto(files.back(), 96, 64)) return nullptr;
    }
    prompts_->Images.push_back(files);
    Trigger(kCmdGetImage);
    Frame().resize(900, 700);
    Settle();
    return doc;
  }

  void PrintByApplication(LayoutDocument& layout, const std::string& profile) {
    layout.OutputPrinterControls = kByApplication;
    layout.OutputPrinterProfileState = 2;
    layout.OutputPrinterProfile = profile;
  }

  // The view as it shows now, once every proof transform its drawing asked
  // for is there and the notice of it has drawn the view again.
  QImage Shown(CGPDoc& doc) {
    Settle();
    doc.View()->viewport()->grab();  // a draw, which asks for the transforms
    ProofStore::Shared().WaitIdle();
    Settle();
    return doc.View()->viewport()->grab().toImage();
  }
};

TEST_F(ProofViewTest, ProofFollowsThePrinterProfileAndItsShortcut) {
  CGPDoc* doc = SheetWithPhotos();
  ASSERT_TRUE(doc);
  LayoutDocument& layout = *doc->Layout();
  ASSERT_EQ(layout.OutputPrinterControls, kByPrinterDriver);
  Frame().Refresh();
  EXPECT_FALSE(Enabled(kCmdProof));
  QAction* proof = Frame().Actions().Action(kCmdProof);
  ASSERT_TRUE(proof);
  EXPECT_EQ(proof->toolTip().toStdString(), ProofRefusalText(ProofRefusal::ByPrinterDriver));
  EXPECT_FALSE(proof->icon().isNull()) << "the tool button would show the menu text with its shortcut";
  EXPECT_FALSE(Trigger(kCmdProof));

  const std::string matte = Folder() + "/matte.icc";
  ASSERT_TRUE(WriteBytes(matte, PaperProfileBytes(MattePaper())));
  PrintByApplication(layout, matte);
  Frame().Refresh();
  EXPECT_TRUE(Enabled(kCmdProof));
  EXPECT_FALSE(Enabled(kCmdGamutWarning)) << "the warning belongs to the proof";
  const QImage normal = Shown(*doc);

  QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(App().Proof().On);
  EXPECT_TRUE(App().Router().State(kCmdProof).Checked);
  const QImage proofed = Shown(*doc);
  EXPECT_NE(proofed, normal) << "the matte paper's proof looks like the screen";

  // Another paper chosen: the proof follows as soon as the views redraw.
  const std::string glossy = Folder() + "/glossy.icc";
  ASSERT_TRUE(WriteBytes(glossy, PaperProfileBytes(GlossyPaper())));
  layout.OutputPrinterProfile = glossy;
  doc->UpdateAllViews();
  const QImage onGlossy = Shown(*doc);
  // (The photos lie inside the glossy paper's gamut, so its proof may look
  // like the screen.)
  EXPECT_NE(onGlossy, proofed) << "the proof kept the matte paper";
  layout.OutputPrinterProfile = matte;
  doc->UpdateAllViews();
  EXPECT_EQ(Shown(*doc), proofed) << "the matte paper's proof is kept while valid";

  ASSERT_TRUE(Trigger(kCmdGamutWarning));
  EXPECT_TRUE(App().Proof().GamutWarning);
  ASSERT_TRUE(Trigger(kCmdSimulatePaperColor));
  EXPECT_NE(Shown(*doc), proofed);

  ASSERT_TRUE(Trigger(kCmdProof));
  EXPECT_FALSE(App().Proof().On);
  EXPECT_EQ(Shown(*doc), normal) << "the proof's options alone change nothing";
}

// A Lab profile: it opens, but has no device values to print with.
std::vector<uint8_t> ProfileWithoutDeviceTables() {
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  cmsUInt32Number size = 0;
  if (!lab || !cmsSaveProfileToMem(lab.get(), nullptr, &size) || size == 0) return {};
  std::vector<uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(lab.get(), bytes.data(), &size)) return {};
  return bytes;
}

TEST_F(ProofViewTest, PrinterProfileAProofCannotUseKeepsTheProofOff) {
  CGPDoc* doc = SheetWithPhotos();
  ASSERT_TRUE(doc);
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    int Message;
  } profiles[] = {
      {"not-a-profile.icc", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'I', 'C', 'C'}, kPrinterProfileMissingString},
      {"lab.icc", ProfileWithoutDeviceTables(), kPrinterProfileUnfitString},
  };
  for (const auto& profile : profiles) {
    SCOPED_TRACE(profile.Name);
    const std::string path = Folder() + "/" + profile.Name;
    ASSERT_FALSE(profile.Bytes.empty());
    ASSERT_TRUE(WriteBytes(path, profile.Bytes));
    PrintByApplication(*doc->Layout(), path);
    const QImage before = Shown(*doc);
    const int modified = doc->Layout()->Modified;
    const int told = sink_->Count(profile.Message);
    Frame().Refresh();
    ASSERT_TRUE(Enabled(kCmdProof)) << "the command is there to say why";
    Trigger(kCmdProof);
    EXPECT_EQ(sink_->Count(profile.Message), told + 1);
    EXPECT_FALSE(App().Proof().On);
    EXPECT_FALSE(App().Router().State(kCmdProof).Checked);
    EXPECT_EQ(doc->Layout()->Modified, modified);
    EXPECT_EQ(doc->Layout()->OutputPrinterProfile, path) << "the layout keeps its choice";
    EXPECT_EQ(Shown(*doc), before);
  }
  EXPECT_FALSE(sink_->Saw(kPrinterDriverString));
}

}  // namespace
}  // namespace tl::test
