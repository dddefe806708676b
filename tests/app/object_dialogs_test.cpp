// The layout and object dialogs as a user meets them: opened by their
// commands, filled in with keys and the mouse, confirmed or cancelled, on
// the real widgets. Setting TL_DIALOG_SHOTS to a folder keeps a picture of
// every dialog there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "app/dialogs/auto_rotation_dlg.h"
#include "app/dialogs/caption_dlg.h"
#include "app/dialogs/crop_dlg.h"
#include "app/dialogs/crop_preview.h"
#include "app/dialogs/cutoff_lines_dlg.h"
#include "app/dialogs/duplicate_dlg.h"
#include "app/dialogs/free_line_dlg.h"
#include "app/dialogs/free_text_dlg.h"
#include "app/dialogs/header_footer_dlg.h"
#include "app/dialogs/image_alignment_dlg.h"
#include "app/dialogs/image_size_dlg.h"
#include "app/dialogs/image_stamp_dlg.h"
#include "app/dialogs/labels_dlg.h"
#include "app/dialogs/length_dlg.h"
#include "app/dialogs/page_margins_dlg.h"
#include "app/dialogs/go_to_page_dlg.h"
#include "app/document/gp_doc.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "imaging/offscreen_bitmap.h"
#include "layout/image_geometry.h"
#include "layout/typed_length.h"
#include "layout/units.h"
#include "persistence/layout_writer.h"
#include "render/layout_io.h"
#include "render/screen_page.h"
#include "resources/command_ids.h"
#include "render/band_text_fit.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// Message code that sink_ is checked to have seen after a margin or image size value is refused by
// OK; the tests only compare it, never read its meaning.
constexpr int kOutOfRange = 10410;

// Fixture that opens a layout with generated photographs and drives its dialogs through the
// running application. A timer watches for the modal dialog the command opens and hands it to a
// test lambda, which works the dialog's named child widgets with keys and mouse clicks.
class ObjectDialogs : public AppTest {
 protected:
  // The watch timers are destroyed before the base teardown, so no timeout can reach a dialog or
  // application that is already gone.
  void TearDown() override {
    watches_.clear();
    AppTest::TearDown();
  }

  // A new layout from `templateName` with `count` photographs.
  LayoutDocument& Sheet(int count, const std::string& templateName = "Contact Sheet A4.qlt") {
    // The application is started only on the first call, so a test that opens a second layout
    // reuses the running one.
    if (!app_) Start();
    CGPDoc* doc = NewLayout(templateName);
    EXPECT_NE(doc, nullptr);
    if (count > 0) {
      // Photo i is 120 + 40 × i pixels wide and 90 high: p0 is 120 by 90, p3 is 240 by 90. The
      // crop and fitted-size tests rely on these sizes.
      fs::create_directories(Folder() + "/photos");
      for (int i = 0; i < count; ++i)
        EXPECT_TRUE(WritePhoto(Folder() + "/photos/p" + std::to_string(i) + ".jpg", 120 + 40 * i, 90));
      // The folder is queued as the answer to the Get Image prompt before the command runs, so no
      // file dialog waits for input.
      prompts_->Images.push_back({Folder() + "/photos"});
      Trigger(kCmdGetImage);
    }
    return *doc->Layout();
  }

  // Image objects in document order; other objects such as free text and lines are skipped.
  std::vector<ImageObject*> Images(LayoutDocument& d) {
    std::vector<ImageObject*> images;
    for (LayoutObject* o : d.Objects)
      if (ImageObject* image = AsImage(o)) images.push_back(image);
    return images;
  }

  // Clears every object's selection first, so only the listed objects stay selected. When several
  // images are listed, CurrentImage ends up as the last of them.
  void SelectOnly(LayoutDocument& d, std::initializer_list<LayoutObject*> objects) {
    for (LayoutObject* o : d.Objects) o->Selected = 0;
    for (LayoutObject* o : objects) {
      o->Selected = 1;
      if (ImageObject* image = AsImage(o)) d.CurrentImage = image;
    }
    // The selection counts and the actions' enabled state are refreshed, so Enabled() checks see
    // the new selection at once.
    RecountSelection(d);
    Frame().Actions().Update();
  }

  // The layout as Save would write it.
  std::string Saved(const LayoutDocument& d) {
    // Writes the text to compare.qlf. Tests compare two such strings to prove that a layout did or
    // did not change.
    std::string xml;
    EXPECT_TRUE(LayoutFileText(Folder() + "/compare.qlf", d, {}, xml));
    return xml;
  }

  // Runs `act` on the first modal dialog of type D once it shows; the
  // watch gives up after a few seconds so a dialog that never shows fails
  // the test instead of hanging it.
  template <class D>
  void WhenModal(std::function<void(D*)> act) {
    // The timer is owned by watches_, so it outlives this call and keeps polling while Trigger
    // blocks in the dialog's own event loop.
    auto timer = std::make_unique<QTimer>();
    QTimer* watch = timer.get();
    // Shared tick budget: 400 ticks of 10 ms give the dialog about four seconds to show.
    auto left = std::make_shared<int>(400);
    // Reset here so that Run reports only on this watch, not on an earlier dialog.
    seen_ = false;
    QObject::connect(watch, &QTimer::timeout, [this, watch, act, left] {
      // qobject_cast yields null while no modal widget is up, or while the modal widget is some
      // other type, so the watch keeps waiting.
      if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
        // Stopped before act runs, because act starts nested event loops in which another tick
        // would otherwise call act a second time.
        watch->stop();
        seen_ = true;
        // Clicks, focus checks and grabs need the window to be really shown on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
        // A dialog the act left open is closed, so the test goes on.
        if (dialog->isVisible()) dialog->reject();
      } else if (--*left <= 0) {
        // After the budget runs out the watch stops with seen_ still false, and Run reports that
        // the dialog never showed.
        watch->stop();
      }
    });
    // Polling every 10 ms keeps the wait short without blocking the event loop.
    watch->start(10);
    watches_.push_back(std::move(timer));
  }

  // Opens the dialog of `command`, lets `act` work in it, and says whether
  // it showed.
  template <class D>
  bool Run(int command, std::function<void(D*)> act) {
    // The watch is armed before Trigger, because Trigger does not return until the modal dialog
    // has closed.
    WhenModal<D>(std::move(act));
    Trigger(command);
    // Read after Trigger returns, that is after the dialog has closed, or straight away if no
    // dialog opened.
    return seen_;
  }

  // Looks the edit up by object name. A missing edit is recorded as a failure and null is
  // returned, so callers check for it before use.
  static QLineEdit* Edit(QWidget* dialog, const char* name) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    EXPECT_TRUE(edit) << name;
    return edit;
  }
  // Types `text` over what the edit holds.
  static void Type(QWidget* dialog, const char* name, const QString& text) {
    // A missing edit is already a failure through Edit, so typing is simply skipped.
    QLineEdit* edit = Edit(dialog, name);
    if (!edit) return;
    // Focus, select all, then Backspace clears the old text the way a user would. Each key is then
    // sent one at a time, so the edit's validators and edit handlers run as they do for real
    // typing.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  template <class W>
  static void Click(QWidget* dialog, const char* name) {
    // ASSERT works here because the helper returns void; it ends the helper on a missing widget,
    // not the whole test.
    auto* w = dialog->findChild<W*>(name);
    ASSERT_TRUE(w) << name;
    // Clicks 8 pixels in from the left at half the widget's height, not at the widget's centre.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
  }
  static void Choose(QWidget* dialog, const char* comboName, int index) {
    auto* combo = dialog->findChild<QComboBox*>(comboName);
    ASSERT_TRUE(combo) << comboName;
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices. The
    // signal is emitted by hand so the dialog's handlers for a user choice run.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  static void Ok(QDialog* dialog) {
    // Takes the first button box found in the dialog and clicks its OK button with the mouse.
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
  static void Cancel(QDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  }
  // A refused OK: the dialog stays and the edit named has the focus with
  // its text selected.
  static void ExpectRefusedOn(QDialog* dialog, const char* editName) {
    // A refused OK leaves the dialog visible instead of accepting it.
    EXPECT_TRUE(dialog->isVisible());
    QLineEdit* edit = Edit(dialog, editName);
    EXPECT_EQ(QApplication::focusWidget(), edit) << editName;
    if (edit) {
      // The whole text is selected, so the user's next keystroke replaces the rejected value.
      EXPECT_EQ(edit->selectedText(), edit->text());
    }
  }
  static void Shot(QWidget* dialog, const char* name) {
    // Pictures are saved only when the environment variable names a folder. The file is named
    // after the dialog plus .png.
    if (const char* folder = std::getenv("TL_DIALOG_SHOTS"))
      dialog->grab().save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
  }

  // Every watch armed during the test, kept alive until TearDown.
  std::vector<std::unique_ptr<QTimer>> watches_;
  // Set by the most recent watch once its dialog has shown.
  bool seen_ = false;
};

TEST_F(ObjectDialogs, PageMarginsAreTypedInTheLayoutsUnitAndRefusedWhenTheyCannotPrint) {
  LayoutDocument& d = Sheet(2);
  // The printer margins are kept, because refused margins are expected to come back to these
  // values.
  const LRect printer = d.PrinterMargins;
  const LRect margins = d.LayoutMargin;
  const int32_t mode = d.LayoutMarginMode;
  ASSERT_TRUE(Run<CPageMarginsDlg>(kCmdPageMargins, [&](CPageMarginsDlg* dialog) {
    Shot(dialog, "page_margins");
    // The edits are enabled only once manual margins are chosen.
    Click<QRadioButton>(dialog, "manualRadio");
    EXPECT_TRUE(Edit(dialog, "leftEdit")->isEnabled());
    // Zero on every side is narrower than the printer can print, so OK must refuse it.
    for (const char* name : {"leftEdit", "topEdit", "rightEdit", "bottomEdit"}) Type(dialog, name, "0");
    Ok(dialog);
    ExpectRefusedOn(dialog, "leftEdit");
    EXPECT_TRUE(sink_->Saw(kOutOfRange));
    // The refusal puts back the printer margin shown at opening, written in millimetres.
    EXPECT_EQ(Edit(dialog, "bottomEdit")->text().toStdString(), LengthText(printer.bottom, kUnitMillimetre))
        << "the values shown at opening come back";
    // 20 mm is stored as 283 and 25.5 mm as 361. That is about 14.17 units per millimetre,
    // rounded.
    Type(dialog, "leftEdit", "20");
    Type(dialog, "rightEdit", "25.5");
    Ok(dialog);
    EXPECT_FALSE(dialog->isVisible());
  }));
  // Mode 1 is the manual mode that was chosen in the dialog.
  EXPECT_EQ(d.LayoutMarginMode, 1);
  EXPECT_EQ(d.LayoutMargin.left, 283);
  EXPECT_EQ(d.LayoutMargin.right, 361);
  // Bottom was left at the restored printer value, so it is stored unchanged.
  EXPECT_EQ(d.LayoutMargin.bottom, printer.bottom);
  // A single Undo restores both the margins and the margin mode.
  EXPECT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(d.LayoutMargin, margins);
  EXPECT_EQ(d.LayoutMarginMode, mode);
}

// Manual margins wider than the printer's: the automatic layout flows
// inside them, and the page the view draws is the one that prints.
// The Labels dialog's Sample shows the lines the band prints, and says
// how many it cuts: all items do not fit a contact sheet's band.
TEST_F(ObjectDialogs, LabelsSampleShowsWhatPrints) {
  Sheet(4);
  Trigger(kCmdSelectAll);
  QString whole, cut;
  // The sample is read twice: once with the preset the dialog opens with, and once after choosing
  // the preset with the most items.
  ASSERT_TRUE(Run<CLabelsDlg>(kCmdLabels, [&](CLabelsDlg* dialog) {
    auto* preset = dialog->findChild<QComboBox*>("presetCombo");
    whole = dialog->findChild<QLabel*>("sampleLabel")->text();
    // The second-to-last preset, which the code marks as All Items.
    Choose(dialog, "presetCombo", preset->count() - 2);  // "All Items"
    cut = dialog->findChild<QLabel*>("sampleLabel")->text();
    SaveShot(dialog, "item06-labels");
    Cancel(dialog);
  }));
  EXPECT_TRUE(whole.contains("Name: ")) << whole.toStdString();
  EXPECT_FALSE(whole.contains("do not fit the label band")) << whole.toStdString();
  // With every item on, the sample reports lines cut from the band.
  EXPECT_TRUE(cut.contains("do not fit the label band")) << cut.toStdString();
  // Lets pending layout and paint events finish before the frame is grabbed.
  Settle();
  SaveShot(&Frame(), "item06");
}

// Six photos make the automatic layout flow, so every placed image can be checked against the
// margins.
TEST_F(ObjectDialogs, ManualMarginsAreWhereTheLayoutFlows) {
  LayoutDocument& d = Sheet(6);
  ASSERT_TRUE(Run<CPageMarginsDlg>(kCmdPageMargins, [&](CPageMarginsDlg* dialog) {
    Click<QRadioButton>(dialog, "manualRadio");
    Type(dialog, "leftEdit", "30");
    Type(dialog, "topEdit", "40");
    Ok(dialog);
  }));
  ASSERT_EQ(d.LayoutMarginMode, 1);
  // With manual margins, the printable rectangle starts at the typed margins, not at the
  // printer's.
  EXPECT_EQ(d.PrintableRect.left, d.LayoutMargin.left);
  EXPECT_EQ(d.PrintableRect.top, d.LayoutMargin.top);
  for (ImageObject* image : Images(d)) {
    EXPECT_GE(image->Origin.x, d.LayoutMargin.left);
    // Images on later pages lie further down by whole page heights. Taking the remainder gives
    // each one's offset within its own page.
    EXPECT_GE(image->Origin.y % d.PageHeight, d.LayoutMargin.top);
  }
  Settle();
  SaveShot(&Frame(), "item05");
}

TEST_F(ObjectDialogs, ImageAlignmentRearrangesAndCorrectsASpacingTooWide) {
  LayoutDocument& d = Sheet(3);
  ASSERT_TRUE(Run<CImageAlignmentDlg>(kCmdImageAlignment, [&](CImageAlignmentDlg* dialog) {
    Shot(dialog, "image_alignment");
    // Left alignment is chosen so that the spacing decides where the second image starts.
    Click<QRadioButton>(dialog, "leftRadio");
    // 5000 mm is wider than the page allows, so OK must refuse it.
    Type(dialog, "horizontalSpacingEdit", "5000");
    Ok(dialog);
    ExpectRefusedOn(dialog, "horizontalSpacingEdit");
    // The refused spacing is replaced by three quarters of the printable width, shown in
    // millimetres.
    EXPECT_EQ(Edit(dialog, "horizontalSpacingEdit")->text().toStdString(),
              LengthText(d.PrintableRect.Width() * 3 / 4, kUnitMillimetre));
    // The refusal also sounds exactly one beep.
    EXPECT_EQ(sink_->beeps, 1);
    Type(dialog, "horizontalSpacingEdit", "2");
    Ok(dialog);
  }));
  EXPECT_EQ(d.AlignHorizontal, kAlignLeft);
  // 2 mm is stored as 28 units.
  EXPECT_EQ(d.AlignHorizontalSpacing, 28);
  std::vector<ImageObject*> images = Images(d);
  EXPECT_EQ(images[0]->Origin.x, d.PrintableRect.left);
  // The second image follows the first one's right edge plus the 28-unit spacing.
  EXPECT_EQ(images[1]->Origin.x, images[0]->Origin.x + images[0]->Size.cx + 28);

  // In free layout the alignment command turns off.
  Trigger(kCmdFreeLayout);
  EXPECT_FALSE(Enabled(kCmdImageAlignment)) << "alignment is for automatic layout";
}

TEST_F(ObjectDialogs, AutomaticRotationSetsTheLayoutOrTheDefaultsWhenNoneIsOpen) {
  // No photos are needed, since only the layout's rotation setting is tested.
  LayoutDocument& d = Sheet(0);
  ASSERT_TRUE(Run<CAutoRotationDlg>(kCmdAutoRotation, [&](CAutoRotationDlg* dialog) {
    Shot(dialog, "auto_rotation");
    // The radio name is built from the current value: an AutoRotation of 0 names rotation0Radio.
    const QString shown = QStringLiteral("rotation%1Radio").arg(d.AutoRotation);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(shown)->isChecked()) << "the layout's own setting";
    Click<QRadioButton>(dialog, "rotation3Radio");
    Ok(dialog);
  }));
  EXPECT_EQ(d.AutoRotation, 3);
  // The change marks the layout as modified.
  EXPECT_EQ(d.Modified, 1);

  // Modified is cleared before closing, and the next assert expects no document to be left open.
  d.Modified = 0;
  Trigger(kCmdFileClose);
  Settle();
  ASSERT_EQ(Active(), nullptr);
  // The command stays available with no layout open.
  ASSERT_TRUE(Enabled(kCmdAutoRotation));
  ASSERT_TRUE(Run<CAutoRotationDlg>(kCmdAutoRotation, [&](CAutoRotationDlg* dialog) {
    Click<QRadioButton>(dialog, "rotation1Radio");
    Ok(dialog);
  }));
  // With no layout open, the choice goes to the application's default document instead.
  EXPECT_EQ(App().Preferences().ApplicationDefaultDocument->AutoRotation, 1);
}

TEST_F(ObjectDialogs, TheBannerLengthStaysWithinItsLimits) {
  // A contact sheet has no banner length, so the command must be disabled.
  Sheet(0, "Contact Sheet A4.qlt");
  EXPECT_FALSE(Enabled(kCmdBannerLength)) << "only banners have a length";
  // The banner becomes the active layout, and the length command turns on for it.
  LayoutDocument& banner = Sheet(2, "Banner Roll 210 mm.qlt");
  ASSERT_EQ(banner.Banner, 1);
  ASSERT_TRUE(Enabled(kCmdBannerLength));
  ASSERT_TRUE(Run<CLengthDlg>(kCmdBannerLength, [&](CLengthDlg* dialog) {
    Shot(dialog, "length");
    EXPECT_EQ(dialog->findChild<QLabel*>("maxLabel")->text().toStdString(),
              LengthText(30000, kUnitMillimetre) + " mm");
    Type(dialog, "lengthEdit", "5000");
    Ok(dialog);
    ExpectRefusedOn(dialog, "lengthEdit");
    // The over-long value is replaced by the maximum.
    EXPECT_EQ(Edit(dialog, "lengthEdit")->text().toStdString(), LengthText(30000, kUnitMillimetre));
    Type(dialog, "lengthEdit", "1500");
    Ok(dialog);
  }));
  // 1500 mm is stored as 21260 units.
  EXPECT_EQ(banner.PageHeight, 21260);
  // Changing the banner length adds no undo step.
  EXPECT_FALSE(UndoAvailable(banner));
}

TEST_F(ObjectDialogs, ImageSizeResizesTheSelectedImagesAndTheDefaults) {
  LayoutDocument& d = Sheet(3);
  // With nothing selected there is nothing to resize, so the command is off.
  EXPECT_FALSE(Enabled(kCmdImageSize));
  Trigger(kCmdSelectAll);
  std::vector<ImageObject*> images = Images(d);
  ASSERT_TRUE(Run<CImageSizeDlg>(kCmdImageSize, [&](CImageSizeDlg* dialog) {
    Shot(dialog, "image_size");
    // 5 mm is below the smallest width the dialog accepts.
    Type(dialog, "widthEdit", "5");  // below 141 units
    Ok(dialog);
    ExpectRefusedOn(dialog, "widthEdit");
    EXPECT_TRUE(sink_->Saw(kOutOfRange));
    // The click toggles the proportion link, so width and height can both be set to 60.
    Click<QCheckBox>(dialog, "constrainCheck");
    Type(dialog, "widthEdit", "60");
    Type(dialog, "heightEdit", "60");
    // Tab index 1 holds the frame settings.
    dialog->findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
    Shot(dialog, "image_size_frame");
    Click<QRadioButton>(dialog, "frameCustomRadio");
    for (const char* name : {"frameLeftEdit", "frameTopEdit", "frameRightEdit", "frameBottomEdit"})
      Type(dialog, name, "2");
    Ok(dialog);
  }));
  for (ImageObject* image : images) {
    EXPECT_EQ(image->FrameSetting, kFrameCustom);
    // A 2 mm frame on each side is 28 units.
    EXPECT_EQ(image->FrameRect, (LRect{28, 28, 28, 28}));
    // 60 mm is 850 units.
    EXPECT_EQ(image->Size, (LSize{850, 850}));
    EXPECT_EQ(image->SizeRatio, 0);
  }
  EXPECT_EQ(UndoChangeCode(d), kUndoImageGeometry);

  // The step count is taken now, so the next dialog can be shown to add no undo step.
  const size_t steps = UndoStepCount(d);
  ASSERT_TRUE(Run<CImageSizeDlg>(kCmdDefaultImageSize, [&](CImageSizeDlg* dialog) {
    Click<QRadioButton>(dialog, "ratioRadio");
    // In relative mode the absolute width edit is disabled.
    EXPECT_FALSE(Edit(dialog, "widthEdit")->isEnabled());
    Type(dialog, "widthPercentEdit", "25");
    // With proportions constrained, the height percentage follows the width.
    EXPECT_EQ(Edit(dialog, "heightPercentEdit")->text(), "25") << "constrained";
    Ok(dialog);
  }));
  EXPECT_EQ(d.DefaultImageSettings->SizeMethod, kSizeRelative);
  // 25 percent is stored as 250.
  EXPECT_EQ(d.DefaultImageSettings->SizeRelative, (LSize{250, 250}));
  EXPECT_EQ(UndoStepCount(d), steps) << "the defaults take no step";
  // The last change code is still the one from the earlier resize.
  EXPECT_EQ(UndoChangeCode(d), kUndoImageGeometry);
}

TEST_F(ObjectDialogs, CropIsDrawnOnThePreviewAndRefusedWithoutAWidth) {
  LayoutDocument& d = Sheet(1);
  ImageObject* image = Images(d)[0];
  SelectOnly(d, {image});
  const LSize before = image->Size;
  ASSERT_TRUE(Run<CCropDlg>(kCmdCrop, [&](CCropDlg* dialog) {
    // In pixels, the width shows p0's 120-pixel width.
    Choose(dialog, "unitCombo", kUnitPixels);
    EXPECT_EQ(Edit(dialog, "widthEdit")->text(), "120");
    CCropPreview* preview = dialog->Preview();
    // ToWidget maps picture pixels to preview coordinates. Dragging from (30, 20) to (90, 70)
    // keeps a 60-pixel-wide part starting at x = 30.
    const QPoint from = preview->ToWidget(30, 20).toPoint(), to = preview->ToWidget(90, 70).toPoint();
    QTest::mousePress(preview, Qt::LeftButton, {}, from);
    QTest::mouseMove(preview, to);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
    Shot(dialog, "crop");
    // A tolerance of 2 allows for rounding through widget coordinates.
    EXPECT_NEAR(Edit(dialog, "xEdit")->text().toInt(), 30, 2);
    EXPECT_NEAR(Edit(dialog, "widthEdit")->text().toInt(), 60, 2);
    // Dragging inside moves the part kept without changing its size.
    const QPoint inside = preview->ToWidget(60, 45).toPoint();
    QTest::mousePress(preview, Qt::LeftButton, {}, inside);
    // The drag goes 200 widget pixels to the right, far past the picture's edge.
    QTest::mouseMove(preview, inside + QPoint(200, 0));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, inside + QPoint(200, 0));
    // The kept part is stopped at the picture's right edge, 120 pixels, instead of leaving the
    // picture.
    EXPECT_EQ(preview->Kept().right, 120) << "kept on the picture";
    EXPECT_NEAR(Edit(dialog, "widthEdit")->text().toInt(), 60, 2);
    // A kept height of zero must be refused.
    Type(dialog, "heightEdit", "0");
    Ok(dialog);
    ExpectRefusedOn(dialog, "heightEdit");
    EXPECT_TRUE(sink_->Saw(kCropEmptySide));
    Type(dialog, "heightEdit", "45");
    Ok(dialog);
  }));
  EXPECT_EQ(image->CropMode, kCropCut);
  // The kept part reaches the right edge, so nothing is cut from that side.
  EXPECT_EQ(image->CropArea.right, 0);
  // CropArea holds what is cut from each side, so 90 minus top and bottom gives the 45 pixels
  // kept.
  EXPECT_EQ(90 - image->CropArea.top - image->CropArea.bottom, 45);
  EXPECT_NE(image->Size, before);
  // One Undo removes the crop entirely.
  Trigger(kCmdUndo);
  EXPECT_EQ(image->CropMode, kCropNone);
}

// A camera picture in a contact sheet's small frame keeps a small preview;
// the crop dialog draws it from a decode as large as its picture area,
// and a larger one once the dialog is made larger.
TEST_F(ObjectDialogs, CropDialogShowsACameraPictureAsLargeAsItsAreaDrawsIt) {
  // 4000 by 3000 is far larger than the small preview a contact sheet frame keeps.
  constexpr int kCameraWidth = 4000, kCameraHeight = 3000;
  LayoutDocument& d = Sheet(0);
  fs::create_directories(Folder() + "/camera");
  ASSERT_TRUE(WritePhoto(Folder() + "/camera/IMG_0001.jpg", kCameraWidth, kCameraHeight));
  prompts_->Images.push_back({Folder() + "/camera/IMG_0001.jpg"});
  ASSERT_TRUE(Trigger(kCmdGetImage));
  ASSERT_EQ(Images(d).size(), 1u);
  ImageObject* image = Images(d)[0];
  ASSERT_TRUE(image->Preview);
  // The width of the preview held with the image. The dialog's picture must exceed it and must
  // leave it untouched.
  const int held = image->Preview->Width;
  ASSERT_LT(held, 300) << "a contact sheet's frame keeps a small preview";
  SelectOnly(d, {image});

  // The picture's area in device pixels, and the picture drawn in it.
  const auto expectCovered = [&](CCropPreview* preview, const char* when) {
    // Widget coordinates are scaled by the device pixel ratio to compare them with the picture's
    // pixels.
    const double ratio = preview->devicePixelRatioF();
    const QPointF topLeft = preview->ToWidget(0, 0), bottomRight = preview->ToWidget(kCameraWidth, kCameraHeight);
    const QSizeF area = QSizeF(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()) * ratio;
    const QImage& picture = preview->Picture();
    EXPECT_GT(area.width(), held) << when;
    // The +1 tolerance allows for rounding of the area.
    EXPECT_GE(picture.width() + 1, area.width()) << when;
    EXPECT_GE(picture.height() + 1, area.height()) << when;
    // A reduced decode of the file, not the held preview enlarged.
    EXPECT_EQ(kCameraWidth % picture.width(), 0) << when << ": " << picture.width();
    return picture.width();
  };
  ASSERT_TRUE(Run<CCropDlg>(kCmdCrop, [&](CCropDlg* dialog) {
    CCropPreview* preview = dialog->Preview();
    const int first = expectCovered(preview, "as opened");
    // Tripling the dialog's size grows the picture area, which must bring a larger decode.
    dialog->resize(dialog->width() * 3, dialog->height() * 3);
    Settle();
    const int enlarged = expectCovered(preview, "enlarged");
    EXPECT_GT(enlarged, first);
    Shot(dialog, "crop_camera");
    // Made smaller again, the larger picture serves.
    dialog->resize(dialog->width() / 3, dialog->height() / 3);
    Settle();
    // Shrinking back keeps the larger picture instead of decoding again.
    EXPECT_EQ(preview->Picture().width(), enlarged);
  }));
  EXPECT_EQ(image->Preview->Width, held) << "the image keeps its small preview";
}

TEST_F(ObjectDialogs, DuplicateNumberMakesTheCopiesOneUndoTakesAway) {
  LayoutDocument& d = Sheet(2);
  // One image is selected, so each copy duplicates only that image.
  SelectOnly(d, {Images(d)[0]});
  ASSERT_TRUE(Run<CDuplicateDlg>(kCmdDuplicateNumber, [&](CDuplicateDlg* dialog) {
    Shot(dialog, "duplicate");
    // 1000 copies is over the limit and must be refused.
    Type(dialog, "countEdit", "1000");
    Ok(dialog);
    ExpectRefusedOn(dialog, "countEdit");
    // The refused value is replaced by the 999 maximum.
    EXPECT_EQ(Edit(dialog, "countEdit")->text(), "999");
    Type(dialog, "countEdit", "3");
    Ok(dialog);
  }));
  // Three copies of one image plus the two photos make 5 images.
  EXPECT_EQ(ImageCount(d), 5);
  Trigger(kCmdUndo);
  // One Undo takes back all three copies.
  EXPECT_EQ(ImageCount(d), 2);
}

TEST_F(ObjectDialogs, SpecifiedPageJumpsToATypedPage) {
  LayoutDocument& d = Sheet(0);
  // Pages can be added one by one only in free layout.
  Trigger(kCmdFreeLayout);
  Trigger(kCmdInsertPageBehind);
  Trigger(kCmdInsertPageBehind);
  // Two inserts after the first page give three pages.
  ASSERT_EQ(d.PageNumber, 3);
  ASSERT_TRUE(Run<CSpecifiedPageDlg>(kCmdSpecifiedPage, [&](CSpecifiedPageDlg* dialog) {
    Shot(dialog, "go_to_page");
    EXPECT_EQ(dialog->findChild<QLabel*>("pageCountLabel")->text(), "/ 3 Page");
    Type(dialog, "pageEdit", "0");
    Ok(dialog);
    // Page 0 does not exist, so it must be refused and replaced by 1.
    ExpectRefusedOn(dialog, "pageEdit");
    EXPECT_EQ(Edit(dialog, "pageEdit")->text(), "1");
    Type(dialog, "pageEdit", "3");
    Ok(dialog);
  }));
  // Page numbers typed start at 1, and the view counts from 0, so page 3 is index 2.
  EXPECT_EQ(Active()->View()->CurrentPage(), 2);
}

TEST_F(ObjectDialogs, LabelsAndCaptionsGoToTheSelectedImages) {
  LayoutDocument& d = Sheet(2);
  Trigger(kCmdSelectAll);
  ASSERT_TRUE(Run<CLabelsDlg>(kCmdLabels, [&](CLabelsDlg* dialog) {
    auto* items = dialog->findChild<QListWidget*>("itemList");
    // Pictures without Exif data get 10 items. The defaults dialog below lists 25.
    EXPECT_EQ(items->count(), 10) << "no Exif items for pictures without Exif data";
    // Preset index 6, which the code marks as Number - Name.
    Choose(dialog, "presetCombo", 6);  // "Number - Name"
    EXPECT_EQ(items->item(1)->checkState(), Qt::Checked);
    const QString sample = dialog->findChild<QLabel*>("sampleLabel")->text();
    EXPECT_TRUE(sample.startsWith("Number: ")) << sample.toStdString();
    EXPECT_TRUE(sample.contains("Name: p")) << sample.toStdString();
    Shot(dialog, "labels");
    // Ticking one more item makes the set a custom one.
    QListWidgetItem* created = items->item(2);
    // The click selects the row. setCheckState then ticks it explicitly.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(created).center());
    created->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog->findChild<QComboBox*>("presetCombo")->currentText(), "Number - Name - Created");
    Ok(dialog);
  }));
  for (ImageObject* image : Images(d)) {
    // 0x7 is the 0x3 of Number - Name with one more bit for Created.
    EXPECT_EQ(image->LabelItems, 0x7);
    EXPECT_NE(image->LabelText.find("Created: "), std::string::npos);
  }
  EXPECT_EQ(UndoChangeCode(d), kUndoLabels);

  ImageObject* first = Images(d)[0];
  ASSERT_TRUE(Run<CCaptionDlg>(kCmdCaption, [&](CCaptionDlg* dialog) {
    auto* location = dialog->findChild<QComboBox*>("locationCombo");
    auto* model = qobject_cast<QStandardItemModel*>(location->model());
    // The location on the label's side is disabled in the list.
    EXPECT_FALSE(model->item(location->findData(first->LabelLocation))->isEnabled()) << "the label's side";
    Type(dialog, "captionEdit", "Harbour");
    Shot(dialog, "caption");
    Ok(dialog);
  }));
  for (ImageObject* image : Images(d)) EXPECT_EQ(image->CaptionString, "Harbour");

  ASSERT_TRUE(Run<CLabelsDlg>(kCmdDefaultLabels, [&](CLabelsDlg* dialog) {
    // The defaults dialog lists all 25 items.
    EXPECT_EQ(dialog->findChild<QListWidget*>("itemList")->count(), 25);
    Choose(dialog, "presetCombo", 1);
    Ok(dialog);
  }));
  // Preset 1 leaves a single item, 0x1.
  EXPECT_EQ(d.DefaultImageSettings->LabelItems, 0x1);
}

TEST_F(ObjectDialogs, FreeTextIsInsertedOnTheVisiblePageAndEdited) {
  LayoutDocument& d = Sheet(1);
  // Nothing is selected, so there is no free text to edit.
  EXPECT_FALSE(Enabled(kCmdEditFreeText));
  // Cancel inserts nothing.
  ASSERT_TRUE(Run<CFreeTextDlg>(kCmdInsertFreeText, [&](CFreeTextDlg* dialog) {
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>("textEdit"), "gone");
    Cancel(dialog);
  }));
  // After the cancelled insert, every object is still an image.
  const int objects = ObjectCount(d.Objects);
  EXPECT_EQ(objects, ImageCount(d));
  ASSERT_TRUE(Run<CFreeTextDlg>(kCmdInsertFreeText, [&](CFreeTextDlg* dialog) {
    auto* text = dialog->findChild<QPlainTextEdit*>("textEdit");
    QTest::keyClicks(text, "Summer");
    // Return starts a second line. The layout stores it as CR LF, and the dialog shows it back as
    // a plain newline.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "2024");
    Click<QToolButton>(dialog, "boldButton");
    // The edit box itself shows bold as soon as Bold is clicked.
    EXPECT_TRUE(text->font().bold()) << "the box shows the text as it will print";
    // An angle of 500 is out of range and must be refused.
    Type(dialog, "angleEdit", "500");
    Shot(dialog, "free_text");
    Ok(dialog);
    ExpectRefusedOn(dialog, "angleEdit");
    Type(dialog, "angleEdit", "15");
    Ok(dialog);
  }));
  FreeTextObject* text = nullptr;
  for (LayoutObject* o : d.Objects)
    if (AsFreeText(o)) text = AsFreeText(o);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->String, "Summer\r\n2024");
  EXPECT_EQ(text->Style.FontFace, kFaceBold);
  EXPECT_EQ(text->Angle, 15);
  // The new text lies horizontally within the page area the view shows.
  const LRect shown = Active()->View()->VisiblePageArea();
  EXPECT_GE(text->Origin.x, shown.left);
  EXPECT_LE(text->Origin.x + text->Size.cx, shown.right);
  ASSERT_TRUE(Enabled(kCmdEditFreeText)) << "the new text is selected";

  ASSERT_TRUE(Run<CFreeTextDlg>(kCmdEditFreeText, [&](CFreeTextDlg* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("textEdit");
    EXPECT_EQ(edit->toPlainText(), "Summer\n2024");
    edit->setPlainText(QString(200, 'W'));
    // The last entry of the size list, which the code marks as 420 points.
    Choose(dialog, "sizeCombo", dialog->findChild<QComboBox*>("sizeCombo")->count() - 1);  // 420 points
    Ok(dialog);
    // 200 W's at that size make a line too wide, so OK refuses it.
    EXPECT_TRUE(dialog->isVisible()) << "a line wider than 45.5 inches";
    EXPECT_TRUE(sink_->Saw(10681));
    edit->setPlainText("Autumn");
    Ok(dialog);
  }));
  EXPECT_EQ(text->String, "Autumn");
  // Editing free text is recorded with the image geometry change code.
  EXPECT_EQ(UndoChangeCode(d), kUndoImageGeometry);
  // One Undo brings back the text as it was inserted.
  Trigger(kCmdUndo);
  EXPECT_EQ(text->String, "Summer\r\n2024");
}

TEST_F(ObjectDialogs, FreeLinesAreInsertedAndEditedOneAtATime) {
  LayoutDocument& d = Sheet(1);
  // Inserted twice with the same settings, so the two lines can be used to test Edit Free Line
  // below.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Run<CFreeLineDlg>(kCmdInsertFreeLine, [&](CFreeLineDlg* dialog) {
      Click<QRadioButton>(dialog, "arrowMark2Radio");
      Click<QToolButton>(dialog, "arrowType3Button");
      Click<QToolButton>(dialog, "dashButton");
      // Zero thickness must be refused.
      Type(dialog, "thicknessEdit", "0");
      Ok(dialog);
      ExpectRefusedOn(dialog, "thicknessEdit");
      Type(dialog, "thicknessEdit", "20");
      // The sample pixmap is drawn from the current settings.
      EXPECT_FALSE(dialog->Sample()->pixmap().isNull());
      Shot(dialog, "free_line");
      Ok(dialog);
    }));
  std::vector<FreeLineObject*> lines;
  for (LayoutObject* o : d.Objects)
    if (FreeLineObject* line = AsFreeLine(o)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The settings chosen give arrows on both ends, a 60-degree unfilled head, dashes and thickness
  // 20.
  EXPECT_EQ(lines[0]->ArrowMark, kArrowBothSide);
  EXPECT_EQ(lines[0]->ArrowAngle, 60);
  EXPECT_EQ(lines[0]->ArrowFill, 0);
  EXPECT_EQ(lines[0]->LineStyle, kLineDash);
  EXPECT_EQ(lines[0]->Thickness, 20);

  SelectOnly(d, {lines[0], lines[1]});
  // Edit Free Line needs exactly one free line, so two selected lines turn it off.
  EXPECT_FALSE(Enabled(kCmdEditFreeLine)) << "two free lines";
  SelectOnly(d, {lines[1], Images(d)[0]});
  // A single free line among selected images still enables it.
  ASSERT_TRUE(Enabled(kCmdEditFreeLine)) << "one free line among images";
  ASSERT_TRUE(Run<CFreeLineDlg>(kCmdEditFreeLine, [&](CFreeLineDlg* dialog) {
    Type(dialog, "angleEdit", "-90");
    Ok(dialog);
  }));
  EXPECT_EQ(lines[1]->Angle, -90);
  // Only the edited line turns; the other keeps its inserted angle of 45.
  EXPECT_EQ(lines[0]->Angle, 45);
}

// The font box shows the application font for a layout without a font
// name; OK writes the font the box shows.
// A caption typed with the dialog's defaults lands on a side without a
// band: OK gives it one that shows it, and one Undo takes both back.
TEST_F(ObjectDialogs, ACaptionGetsABandThatShowsItInOneUndoStep) {
  LayoutDocument& d = Sheet(1);
  ImageObject* image = Images(d)[0];
  Trigger(kCmdSelectAll);
  const LRect before = image->FrameRect;
  // The caption's side starts with no band, which is the case under test.
  ASSERT_EQ(before.top, 0) << "the caption's side has no band";
  ASSERT_TRUE(Run<CCaptionDlg>(kCmdCaption, [&](CCaptionDlg* dialog) {
    Type(dialog, "captionEdit", "Harbour");
    Ok(dialog);
  }));
  EXPECT_EQ(image->CaptionString, "Harbour");
  EXPECT_GT(image->FrameRect.top, 0);
  // The new band is big enough that the caption text is not cut.
  EXPECT_FALSE(FitBandText(*image, CaptionBandText(*image)).Cut());
  Settle();
  SaveShot(&Frame(), "item07");
  Trigger(kCmdUndo);
  const ImageObject* undone = Images(d)[0];
  // One Undo removes both the caption and its band.
  EXPECT_TRUE(undone->CaptionString.empty());
  EXPECT_EQ(undone->FrameRect, before);
}

TEST_F(ObjectDialogs, HeaderFooterWritesTheFontItShows) {
  LayoutDocument& d = Sheet(1);
  // The layout has no header and footer font name.
  ASSERT_TRUE(d.HeaderFooterStyle.FontName.view().empty());
  QString shown;
  ASSERT_TRUE(Run<CHeaderFooterDlg>(kCmdHeaderFooter, [&](CHeaderFooterDlg* dialog) {
    shown = dialog->findChild<QComboBox*>("fontCombo")->currentText();
    Ok(dialog);
  }));
  // The combo falls back to Tahoma, and OK writes that name into the layout.
  EXPECT_EQ(shown, "Tahoma");
  EXPECT_EQ(d.HeaderFooterStyle.FontName.str(), shown.toStdString());
}

TEST_F(ObjectDialogs, HeaderAndFooterArePrintedAndCancelDropsItsStep) {
  LayoutDocument& d = Sheet(1);
  // The saved text and the step count are kept to prove that Cancel changes neither.
  const std::string before = Saved(d);
  const size_t steps = UndoStepCount(d);
  ASSERT_TRUE(Run<CHeaderFooterDlg>(kCmdHeaderFooter, [&](CHeaderFooterDlg* dialog) {
    // The undo step exists while the dialog is open. Cancel must drop it again.
    EXPECT_TRUE(UndoAvailable(d)) << "the snapshot is taken as the dialog opens";
    dialog->findChild<QPlainTextEdit*>("footerTextEdit")->setPlainText("Changed");
    Cancel(dialog);
  }));
  EXPECT_EQ(UndoStepCount(d), steps);
  EXPECT_EQ(Saved(d), before);

  ASSERT_TRUE(Run<CHeaderFooterDlg>(kCmdHeaderFooter, [&](CHeaderFooterDlg* dialog) {
    dialog->findChild<QPlainTextEdit*>("footerTextEdit")->setPlainText("Proof sheet @");
    dialog->findChild<QCheckBox*>("footerTextCheck")->setChecked(true);
    dialog->findChild<QCheckBox*>("footerDatePageCheck")->setChecked(true);
    Click<QCheckBox>(dialog, "footerFixedDateCheck");
    // A fixed date shows up in the label after a colon.
    EXPECT_TRUE(dialog->findChild<QLabel*>("footerDateLabel")->text().startsWith(": "));
    // A 0.1 mm footer height is too low and must be refused.
    Type(dialog, "footerHeightEdit", "0.1");
    Ok(dialog);
    ExpectRefusedOn(dialog, "footerHeightEdit");
    Type(dialog, "footerHeightEdit", "8");
    Shot(dialog, "header_footer");
    Ok(dialog);
  }));
  EXPECT_EQ(d.Footer.Enabled, 1);
  // 8 mm is stored as 113 units.
  EXPECT_EQ(d.Footer.Offset, 113);
  EXPECT_EQ(d.Footer.UseFixedDate, 1);
  // rfind at position 0 is a starts-with test: the work text begins with the footer text and CR
  // LF.
  EXPECT_EQ(d.Footer.WorkText.rfind("Proof sheet @\r\n", 0), 0u);
  // The footer shows on the page the view draws.
  ScreenView view = Active()->View()->ScreenState();
  // The page is rendered the way the view draws it, at the view's client size.
  const QImage page = RenderScreenPage(d, view, QRect(QPoint(0, 0), view.ClientSize));
  const PageDrawContext c = ScreenDrawContext(d, view);
  // The footer band is the bottom 113 units of the printable rectangle, mapped to image pixels.
  const QRect band = c.MapOnPage({d.PrintableRect.left, d.PrintableRect.bottom - 113, d.PrintableRect.right,
                                  d.PrintableRect.bottom});
  int ink = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x)
      if (page.rect().contains(x, y) && qGray(page.pixel(x, y)) < 128) ++ink;
  // More than 10 dark pixels means something was drawn in the footer band.
  EXPECT_GT(ink, 10);
}

TEST_F(ObjectDialogs, CutoffLinesOfferTheirControlsForTheirMode) {
  LayoutDocument& d = Sheet(1);
  // The colour is queued as the answer to the colour prompt opened by colorButton.
  prompts_->Colors.push_back(MakeColor(200, 0, 0));
  ASSERT_TRUE(Run<CCutoffLinesDlg>(kCmdCutoffLines, [&](CCutoffLinesDlg* dialog) {
    EXPECT_TRUE(dialog->findChild<QPushButton*>("helpButton"));
    // The length edit is off in the mode the dialog opens with.
    EXPECT_FALSE(Edit(dialog, "lengthEdit")->isEnabled());
    Click<QRadioButton>(dialog, "othersRadio");
    EXPECT_TRUE(Edit(dialog, "lengthEdit")->isEnabled()) << "At Corner is the default type";
    Click<QRadioButton>(dialog, "aroundImageRadio");
    // Around Image takes no length, so the edit turns off again.
    EXPECT_FALSE(Edit(dialog, "lengthEdit")->isEnabled());
    Click<QRadioButton>(dialog, "atCornerRadio");
    // Non-numeric input must be refused.
    Type(dialog, "lengthEdit", "x");
    Ok(dialog);
    ExpectRefusedOn(dialog, "lengthEdit");
    Type(dialog, "lengthEdit", "3");
    QTest::mouseClick(dialog->findChild<QPushButton*>("colorButton"), Qt::LeftButton);
    Shot(dialog, "cutoff_lines");
    Ok(dialog);
  }));
  EXPECT_EQ(d.CutLineMode, kCutLineOthers);
  EXPECT_EQ(d.CutLineOthersType, kCutAtCorner);
  // 3 mm is stored as 43 units.
  EXPECT_EQ(d.CutLineCornerLength, 43);
  // The colour stored is the one the prompt returned.
  EXPECT_EQ(d.CutLineColor, MakeColor(200, 0, 0));
  EXPECT_EQ(UndoChangeCode(d), kUndoCutLines);
}

TEST_F(ObjectDialogs, TheStampPictureIsChosenPreviewedAndPlaced) {
  LayoutDocument& d = Sheet(1);
  ASSERT_TRUE(WritePhoto(Folder() + "/logo.jpg", 80, 40));
  // Queued as the answer to the file prompt that chooseButton opens.
  prompts_->StampPictures.push_back(Folder() + "/logo.jpg");
  ASSERT_TRUE(Run<CImageStampDlg>(kCmdImageStamp, [&](CImageStampDlg* dialog) {
    EXPECT_FALSE(dialog->findChild<QPushButton*>("chooseButton")->isEnabled()) << "off until In Use";
    Click<QRadioButton>(dialog, "inUseRadio");
    QTest::mouseClick(dialog->findChild<QPushButton*>("chooseButton"), Qt::LeftButton);
    // After choosing, the preview shows the picture.
    EXPECT_FALSE(dialog->PreviewLabel()->pixmap().isNull());
    EXPECT_FALSE(Edit(dialog, "widthEdit")->isEnabled());
    Click<QRadioButton>(dialog, "manualRadio");
    // Unconstrained, the typed 20 by 10 size is kept as entered.
    dialog->findChild<QCheckBox*>("constrainCheck")->setChecked(false);
    Type(dialog, "xEdit", "5");
    Type(dialog, "yEdit", "5");
    Type(dialog, "widthEdit", "20");
    Type(dialog, "heightEdit", "10");
    Shot(dialog, "image_stamp");
    Ok(dialog);
  }));
  EXPECT_EQ(d.ImageStampInUse, 1);
  EXPECT_EQ(d.ImageStampFileName, Folder() + "/logo.jpg");
  EXPECT_EQ(d.ImageStampSettings, 1);
  // 20 mm is 283 units and 10 mm is 142 units.
  EXPECT_EQ(d.ImageStampSize, (LSize{283, 142}));
  EXPECT_EQ(UndoChangeCode(d), kUndoImageStamp);
}

// What the issue promises: a decorated contact sheet built with the
// dialogs alone, saved, and read back as it was made.
TEST_F(ObjectDialogs, ADecoratedContactSheetIsBuiltWithTheDialogsAlone) {
  // The Run results are not asserted here. The file read back below is what gets checked.
  LayoutDocument& d = Sheet(4);
  Trigger(kCmdSelectAll);
  Run<CImageSizeDlg>(kCmdImageSize, [](CImageSizeDlg* dialog) {
    Type(dialog, "widthEdit", "60");
    Ok(dialog);
  });
  Run<CLabelsDlg>(kCmdLabels, [](CLabelsDlg* dialog) {
    Choose(dialog, "presetCombo", 6);  // "Number - Name"
    Ok(dialog);
  });
  Run<CCaptionDlg>(kCmdCaption, [](CCaptionDlg* dialog) {
    Type(dialog, "captionEdit", "Harbour");
    Ok(dialog);
  });
  Run<CFreeTextDlg>(kCmdInsertFreeText, [](CFreeTextDlg* dialog) {
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>("textEdit"), "Summer 2024");
    Ok(dialog);
  });
  Run<CFreeLineDlg>(kCmdInsertFreeLine, [](CFreeLineDlg* dialog) {
    Click<QRadioButton>(dialog, "arrowMark1Radio");
    Ok(dialog);
  });
  ASSERT_TRUE(WritePhoto(Folder() + "/logo.jpg", 40, 20));
  prompts_->StampPictures.push_back(Folder() + "/logo.jpg");
  Run<CImageStampDlg>(kCmdImageStamp, [](CImageStampDlg* dialog) {
    Click<QRadioButton>(dialog, "inUseRadio");
    QTest::mouseClick(dialog->findChild<QPushButton*>("chooseButton"), Qt::LeftButton);
    Click<QRadioButton>(dialog, "manualRadio");
    Type(dialog, "widthEdit", "10");
    Ok(dialog);
  });
  Run<CHeaderFooterDlg>(kCmdHeaderFooter, [](CHeaderFooterDlg* dialog) {
    dialog->findChild<QPlainTextEdit*>("headerTextEdit")->setPlainText("Proof");
    dialog->findChild<QCheckBox*>("headerTextCheck")->setChecked(true);
    dialog->findChild<QCheckBox*>("footerDatePageCheck")->setChecked(true);
    Ok(dialog);
  });
  Run<CCutoffLinesDlg>(kCmdCutoffLines, [](CCutoffLinesDlg* dialog) {
    Click<QRadioButton>(dialog, "othersRadio");
    Ok(dialog);
  });
  if (const char* folder = std::getenv("TL_DIALOG_SHOTS"))
    Frame().grab().save(QString::fromLocal8Bit(folder) + "/decorated_sheet.png");

  const std::string path = Folder() + "/decorated.qlf";
  // Queued as the answer to the Save As prompt.
  prompts_->SaveAsPaths.push_back(path);
  Trigger(kCmdFileSaveAs);
  DocumentPtr read = LoadRenderedLayoutFile(path);
  ASSERT_TRUE(read);
  int images = 0, texts = 0, lines = 0;
  for (const LayoutObject* o : read->Objects) {
    if (const ImageObject* image = AsImage(o)) {
      ++images;
      // The Number - Name preset gives 0x3.
      EXPECT_EQ(image->LabelItems, 0x3);
      EXPECT_EQ(image->CaptionString, "Harbour");
      // Fitted into 60 mm by the current picture's proportions.
      EXPECT_LE(image->Size.cx, 850);
      // At 850 wide, the 240 by 90 photo is 850 × 90 / 240 ≈ 319 high.
      EXPECT_LE(image->Size.cy, 319);
    }
    if (const FreeTextObject* text = AsFreeText(o)) texts += text->String == "Summer 2024";
    if (const FreeLineObject* line = AsFreeLine(o)) lines += line->ArrowMark == kArrowOneSide;
  }
  EXPECT_EQ(images, 4);
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(read->ImageStampInUse, 1);
  // The 10 mm stamp width is 142 units.
  EXPECT_EQ(read->ImageStampSize.cx, 142);
  EXPECT_EQ(read->Header.Text, "Proof");
  EXPECT_EQ(read->Header.DispText, 1);
  EXPECT_EQ(read->Footer.DispDatePage, 1);
  EXPECT_EQ(read->CutLineMode, kCutLineOthers);
  // Saving the loaded layout must produce the same text as saving the one built in the
  // application.
  EXPECT_EQ(Saved(*read), Saved(d)) << "the file holds the layout as it was made";
}

// Every dialog, changed and cancelled, leaves the layout as it was.
TEST_F(ObjectDialogs, CancelLeavesTheLayoutExactlyAsItWas) {
  LayoutDocument& d = Sheet(2);
  // With every image selected, the image commands in the case list are enabled.
  Trigger(kCmdSelectAll);
  const std::string before = Saved(d);
  // Every enabled, editable edit gets a 7 typed over its text, and every enabled unchecked radio
  // button is clicked. Then the dialog is cancelled.
  const auto typeEverything = [](QDialog* dialog) {
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
      if (edit->isEnabled() && !edit->isReadOnly()) {
        edit->selectAll();
        QTest::keyClicks(edit, "7");
      }
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
      if (radio->isEnabled() && !radio->isChecked()) radio->click();
    Cancel(dialog);
  };
  // A command paired with the watch that must be armed before that command is triggered.
  struct Case {
    int command;
    std::function<void()> watch;
  };
  const Case cases[] = {
      {kCmdPageMargins, [&] { WhenModal<CPageMarginsDlg>(typeEverything); }},
      {kCmdImageAlignment, [&] { WhenModal<CImageAlignmentDlg>(typeEverything); }},
      {kCmdAutoRotation, [&] { WhenModal<CAutoRotationDlg>(typeEverything); }},
      {kCmdImageSize, [&] { WhenModal<CImageSizeDlg>(typeEverything); }},
      {kCmdDefaultImageSize, [&] { WhenModal<CImageSizeDlg>(typeEverything); }},
      {kCmdCrop, [&] { WhenModal<CCropDlg>(typeEverything); }},
      {kCmdDuplicateNumber, [&] { WhenModal<CDuplicateDlg>(typeEverything); }},
      {kCmdLabels, [&] { WhenModal<CLabelsDlg>(typeEverything); }},
      {kCmdDefaultLabels, [&] { WhenModal<CLabelsDlg>(typeEverything); }},
      {kCmdCaption, [&] { WhenModal<CCaptionDlg>(typeEverything); }},
      {kCmdDefaultCaption, [&] { WhenModal<CCaptionDlg>(typeEverything); }},
      {kCmdCutoffLines, [&] { WhenModal<CCutoffLinesDlg>(typeEverything); }},
      {kCmdImageStamp, [&] { WhenModal<CImageStampDlg>(typeEverything); }},
      {kCmdInsertFreeText, [&] { WhenModal<CFreeTextDlg>(typeEverything); }},
      {kCmdInsertFreeLine, [&] { WhenModal<CFreeLineDlg>(typeEverything); }},
  };
  for (const Case& c : cases) {
    // Failures inside the loop name the command they came from.
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Enabled(c.command));
    c.watch();
    Trigger(c.command);
    // Each dialog must actually show for its case to count.
    EXPECT_TRUE(seen_);
    // After Cancel, the saved text must match the text taken before any dialog opened.
    EXPECT_EQ(Saved(d), before);
  }
}

}  // namespace
}  // namespace tl::test
