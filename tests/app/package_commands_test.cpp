// Fill Page and Picture Package as a user meets them: run by their
// commands on a layout with a photograph, the package chosen in its dialog
// with the keyboard, taken back with Undo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/dialogs/picture_package_dlg.h"
#include "app/document/gp_doc.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "document/selection.h"
#include "resources/command_ids.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr LSize kPassport = {496, 638};  // 35 x 45 mm

class PackageCommands : public AppTest {
 protected:
  void TearDown() override {
    watch_.reset();
    AppTest::TearDown();
  }

  // A new contact sheet with one photograph, selected.
  LayoutDocument& SheetWithOnePhoto() {
    Start();
    CGPDoc* doc = NewLayout("Contact Sheet A4.qlt");
    EXPECT_NE(doc, nullptr);
    fs::create_directories(Folder() + "/photos");
    EXPECT_TRUE(WritePhoto(Folder() + "/photos/portrait.jpg", 90, 120));
    prompts_->Images.push_back({Folder() + "/photos"});
    Trigger(kCmdGetImage);
    LayoutDocument& d = *doc->Layout();
    EXPECT_EQ(ImageCount(d), 1);
    for (LayoutObject* o : d.Objects) {
      if (ImageObject* image = AsImage(o)) {
        image->Selected = 1;
        d.CurrentImage = image;
      }
    }
    RecountSelection(d);
    Frame().Actions().Update();
    return d;
  }

  // Runs `act` on the Picture Package dialog once it shows; gives up after
  // a few seconds so that a dialog that never shows fails the test.
  void WhenPackageDialog(std::function<void(CPicturePackageDlg*)> act) {
    watch_ = std::make_unique<QTimer>();
    auto left = std::make_shared<int>(400);
    seen_ = false;
    QObject::connect(watch_.get(), &QTimer::timeout, [this, act, left] {
      if (auto* dialog = qobject_cast<CPicturePackageDlg*>(QApplication::activeModalWidget())) {
        watch_->stop();
        seen_ = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
      } else if (--*left <= 0) {
        watch_->stop();
      }
    });
    watch_->start(10);
  }

  // Setting TL_DIALOG_SHOTS to a folder keeps a picture of the dialog and
  // of the window after the package there.
  static void Shot(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("TL_DIALOG_SHOTS"))
      widget->grab().save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
  }

  std::unique_ptr<QTimer> watch_;
  bool seen_ = false;
};

// The eight-passport sheet from one picture: the command, End and Up to
// the passport row, Enter. The automatic contact sheet turns free first,
// so Undo takes the package back and then the layout mode.
TEST_F(PackageCommands, PicturePackageChosenWithKeysLaysThePictureOut) {
  LayoutDocument& d = SheetWithOnePhoto();
  ASSERT_TRUE(Enabled(kCmdPicturePackage));
  WhenPackageDialog([](CPicturePackageDlg* dialog) {
    auto* list = dialog->findChild<QListWidget*>("packageList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentRow(), 0);
    // Packages larger than A4's printable area are grey.
    EXPECT_FALSE(list->item(4)->flags() & Qt::ItemIsEnabled);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentItem()->text().toStdString(), "8 passport photos of 35x45 mm with 2 mm gaps on 10x15 cm");
    Shot(dialog, "picture_package");
    QTest::keyClick(list, Qt::Key_Return);
  });
  ASSERT_TRUE(Trigger(kCmdPicturePackage));
  ASSERT_TRUE(seen_);
  EXPECT_EQ(d.Free, 1);
  ASSERT_EQ(ImageCount(d), 8);
  Settle();
  Shot(&Frame(), "picture_package_sheet");
  for (const LayoutObject* o : d.Objects) {
    if (IsImage(o)) {
      EXPECT_TRUE(o->Size == kPassport || (o->Size == LSize{kPassport.cy, kPassport.cx}));
    }
  }
  Trigger(kCmdUndo);
  EXPECT_EQ(ImageCount(d), 1);
  EXPECT_EQ(d.Free, 1);
  Trigger(kCmdUndo);
  EXPECT_EQ(d.Free, 0);
}

TEST_F(PackageCommands, CancelledPackageChangesNothing) {
  LayoutDocument& d = SheetWithOnePhoto();
  WhenPackageDialog([](CPicturePackageDlg* dialog) {
    QTest::keyClick(dialog->findChild<QListWidget*>("packageList"), Qt::Key_Escape);
  });
  ASSERT_TRUE(Trigger(kCmdPicturePackage));
  ASSERT_TRUE(seen_);
  EXPECT_EQ(ImageCount(d), 1);
  EXPECT_EQ(d.Free, 0);
}

// The contact sheet takes 30 pictures a page: Fill Page adds 29 copies,
// one Undo takes them away; without a selection the commands are grey.
TEST_F(PackageCommands, FillPageFillsTheContactSheetsPage) {
  LayoutDocument& d = SheetWithOnePhoto();
  ASSERT_TRUE(Trigger(kCmdFillPage));
  EXPECT_EQ(ImageCount(d), 30);
  EXPECT_EQ(d.PageNumber, 1);
  Trigger(kCmdUndo);
  EXPECT_EQ(ImageCount(d), 1);
  Trigger(kCmdSelectNone);
  EXPECT_FALSE(Enabled(kCmdFillPage));
  EXPECT_FALSE(Enabled(kCmdPicturePackage));
}

}  // namespace
}  // namespace tl::test
