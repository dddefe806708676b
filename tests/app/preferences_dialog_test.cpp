// The Preferences dialog as a user meets it: opened by its command, typed
// into key by key, its tabs, its printer tray, and what OK and Cancel
// leave in the preferences, the layouts and the quick print pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/app_preferences_dlg.h"
#include "app/document/gp_doc.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "document/undo_store.h"
#include "imaging/preview_cache.h"
#include "imaging/preview_disk_cache.h"
#include "layout/units.h"
#include "resources/command_ids.h"
#include "tests/app/app_fixture.h"
#include "tests/imaging/camera_fixtures.h"

namespace tl::test {
namespace {

class PreferencesDialog : public AppTest {
 protected:
  // Runs the command with `drive` working the dialog while it is up.
  void WithDialog(const std::function<void(CAppPreferencesDlg&)>& drive) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CAppPreferencesDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      driven = true;
      drive(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    ASSERT_TRUE(Trigger(kCmdAppPreferences));
    EXPECT_TRUE(driven);
  }

  template <typename T>
  static T* Find(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  static void Type(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
  }
};

TEST_F(PreferencesDialog, TypingIsHeldToNumbersAndOkStoresLayoutUnits) {
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  const int32_t openStep = doc->Layout()->NudgeStep;
  WithDialog([&](CAppPreferencesDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    QTabWidget* tabs = dialog.Tabs();
    EXPECT_EQ(tabs->tabText(0), "General Settings");
    EXPECT_EQ(tabs->tabText(1), "Direct-Print");
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* grid = Find<QLineEdit>(dialog, "gridEdit");
    const int beeps = sink_->beeps;
    Type(grid, "12.5.x");  // a second point and a letter are refused
    EXPECT_EQ(grid->text(), "12.5");
    EXPECT_EQ(sink_->beeps, beeps + 2);
    Type(grid, "40000");  // the last digit would pass 32000
    EXPECT_EQ(grid->text(), "4000");
    Type(grid, "12.5");
    auto* nudge = Find<QLineEdit>(dialog, "nudgeEdit");
    Find<QComboBox>(dialog, "nudgeUnitCombo")->setCurrentIndex(1);
    emit Find<QComboBox>(dialog, "nudgeUnitCombo")->activated(1);
    EXPECT_EQ(nudge->text().toStdString(), LayoutToUnitText(openStep, kUnitInch)) << "the step shown in inches";
    Type(nudge, "0.25");
    QTest::mouseClick(Find<QRadioButton>(dialog, "startNone"), Qt::LeftButton);
    dialog.accept();
  });
  const PreferenceRecord& p = App().Preferences();
  EXPECT_EQ(p.grid, (LSize{177, 177}));
  EXPECT_EQ(p.keyMove, 90);
  EXPECT_EQ(p.appStarts, kStartNoDocument);
  EXPECT_EQ(doc->Layout()->NudgeStep, openStep) << "arrow keys in the open layout move as before";
}

TEST_F(PreferencesDialog, CancelChangesNothing) {
  Start();
  const PreferenceRecord& p = App().Preferences();
  const LSize grid = p.grid;
  WithDialog([&](CAppPreferencesDlg& dialog) {
    Type(Find<QLineEdit>(dialog, "gridEdit"), "99");
    QTest::mouseClick(Find<QRadioButton>(dialog, "quickPrintEnabled"), Qt::LeftButton);
    Find<QComboBox>(dialog, "unitCombo")->setCurrentIndex(1);
    dialog.reject();
  });
  EXPECT_EQ(p.grid, grid);
  EXPECT_EQ(p.quickPrint, 0);
  EXPECT_EQ(p.unit, kUnitMillimetre);
}

TEST_F(PreferencesDialog, UnitChosenWithoutALayoutIsWhatNewLayoutsShow) {
  Start();
  ASSERT_EQ(Active(), nullptr);
  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* unit = Find<QComboBox>(dialog, "unitCombo");
    unit->setCurrentIndex(1);
    emit unit->activated(1);
    dialog.accept();
  });
  EXPECT_EQ(App().Preferences().unit, kUnitInch);
  EXPECT_EQ(App().Preferences().ApplicationDefaultDocument->DisplayUnit, kUnitInch);
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Layout()->DisplayUnit, kUnitInch);
  EXPECT_TRUE(doc->Frame()->StatusText().endsWith("inch")) << doc->Frame()->StatusText().toStdString();
}

// The number of undo steps: shown and typed in "General Settings", kept in
// the preferences on OK and applied to the open layouts' histories at once.
TEST_F(PreferencesDialog, UndoStepsReachTheOpenLayoutsAtOnce) {
  struct DefaultLimitsAfter {
    ~DefaultLimitsAfter() { UndoSetLimits(kDefaultUndoSteps, kDefaultUndoBytes); }
  } restore;
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  LayoutDocument& layout = *doc->Layout();
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(UndoRecord(layout, kUndoImageGeometry));
    layout.Modified = 1;
  }
  ASSERT_EQ(UndoStepCount(layout), 40u);
  const auto typeSteps = [](QSpinBox* spin, const QString& keys) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, keys);
  };

  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* spin = Find<QSpinBox>(dialog, "undoStepsSpin");
    EXPECT_EQ(spin->value(), 200);
    typeSteps(spin, "25");
    dialog.reject();
  });
  EXPECT_EQ(App().Preferences().undoSteps, 200) << "Cancel keeps the number";
  EXPECT_EQ(UndoStepCount(layout), 40u);

  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* spin = Find<QSpinBox>(dialog, "undoStepsSpin");
    typeSteps(spin, "25");
    EXPECT_EQ(spin->value(), 25);
    dialog.accept();
  });
  EXPECT_EQ(App().Preferences().undoSteps, 25);
  EXPECT_EQ(UndoStepCount(layout), 25u) << "the oldest steps of the open layout are dropped at once";
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(UndoRecord(layout, kUndoImageGeometry));
  EXPECT_EQ(UndoStepCount(layout), 25u);
  EXPECT_NE(PreferencesText(App().Preferences()).find("\tundoSteps:25\r\n"), std::string::npos);

  // The dialog shows the stored number; the spin box holds to its range.
  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* spin = Find<QSpinBox>(dialog, "undoStepsSpin");
    EXPECT_EQ(spin->value(), 25);
    typeSteps(spin, "5000");
    EXPECT_LE(spin->value(), kMaxUndoSteps);
    dialog.reject();
  });
}

// The previews' cache budgets: shown on "General Settings" beside the
// other numbers, typed and confirmed with Enter; OK keeps them in the
// preferences and both caches hold to them at once. A number below its
// range becomes the least; a digit that would pass the greatest is
// refused, as in "Undo Steps:".
TEST_F(PreferencesDialog, PreviewCacheBudgetsReachTheCachesAtOnce) {
  struct DefaultBudgetAfter {
    ~DefaultBudgetAfter() { SharedPreviewCache().SetBudget(kDefaultPreviewMemoryBytes); }
  } restore;
  Start();
  PreviewDiskCache* disk = SharedPreviewDiskCache();
  ASSERT_NE(disk, nullptr);
  // 80 MB of small previews on disk, within the default 2 GB.
  constexpr int kEntries = 10;
  constexpr int32_t kEntryWidth = 2800, kEntryHeight = 1000;  // 8.4 MB each
  BitmapPtr pixels = OffscreenBitmapNew(kEntryWidth, kEntryHeight);
  ASSERT_TRUE(pixels);
  for (int i = 0; i < kEntries; ++i) {
    PreviewKey key;
    key.File = {Folder() + "/p" + std::to_string(i) + ".jpg", 1000, 1};
    key.Request = "entry " + std::to_string(i);
    ASSERT_TRUE(disk->Write(key, *pixels));
  }
  ASSERT_GT(disk->HeldBytes(), uint64_t(kMinPreviewDiskMb) << 20);

  const auto type = [](QSpinBox* spin, const QString& keys) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, keys);
  };
  struct Case {
    const char* what;
    QString memory, disk;
    int32_t memoryMb, diskMb;
  } cases[] = {
      {"within range", "1024", "4096", 1024, 4096},
      {"below the ranges: raised to the least", "100", "10", kMinPreviewMemoryMb, kMinPreviewDiskMb},
      {"past the top: the last digit refused", "163840", "1024000", kMaxPreviewMemoryMb, kMaxPreviewDiskMb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithDialog([&](CAppPreferencesDlg& dialog) {
      auto* memory = Find<QSpinBox>(dialog, "previewMemorySpin");
      auto* diskSpin = Find<QSpinBox>(dialog, "previewDiskSpin");
      EXPECT_EQ(memory->value(), App().Preferences().previewMemoryMb) << "the stored budget is shown";
      type(memory, c.memory);
      type(diskSpin, c.disk);
      QTest::keyClick(diskSpin, Qt::Key_Return);  // OK, as the default button
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(App().Preferences().previewMemoryMb, c.memoryMb);
    EXPECT_EQ(App().Preferences().previewDiskMb, c.diskMb);
    EXPECT_EQ(SharedPreviewCache().Budget(), size_t(c.memoryMb) << 20);
  }
  // The smallest disk budget let the oldest previews go there and then.
  EXPECT_LE(disk->HeldBytes(), uint64_t(kMinPreviewDiskMb) << 20);
  EXPECT_GT(disk->HeldBytes(), 0u);
  EXPECT_NE(PreferencesText(App().Preferences()).find("\tpreviewMemory:16384\r\n\tpreviewDiskCache:102400\r\n"),
            std::string::npos);

  // Escape cancels the dialog and leaves budgets and caches as they are.
  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* memory = Find<QSpinBox>(dialog, "previewMemorySpin");
    type(memory, "300");
    QTest::keyClick(memory, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(App().Preferences().previewMemoryMb, kMaxPreviewMemoryMb);
  EXPECT_EQ(SharedPreviewCache().Budget(), size_t(kMaxPreviewMemoryMb) << 20);
}

TEST_F(PreferencesDialog, QuickPrintChoiceSetsThePaneAndThePrintCommand) {
  Start();
  NewLayout();
  EXPECT_TRUE(Enabled(kCmdFilePrint));
  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* confirm = Find<QCheckBox>(dialog, "confirmCheck");
    EXPECT_FALSE(confirm->isEnabled()) << "only while quick print is enabled";
    QTest::mouseClick(Find<QRadioButton>(dialog, "quickPrintEnabled"), Qt::LeftButton);
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(confirm->isChecked());
    QTest::mouseClick(confirm, Qt::LeftButton);
    dialog.accept();
  });
  EXPECT_EQ(App().Preferences().quickPrint, 1);
  EXPECT_EQ(App().Preferences().confirmDialogShow, 0);
  EXPECT_EQ(Frame().QuickPrintText(), "Quick Print Enabled");
  EXPECT_FALSE(Enabled(kCmdFilePrint)) << "Print waits while quick print is on";
  WithDialog([&](CAppPreferencesDlg& dialog) {
    QTest::mouseClick(Find<QRadioButton>(dialog, "quickPrintDisabled"), Qt::LeftButton);
    dialog.reject();  // Cancel: the pane is set again all the same
  });
  EXPECT_EQ(Frame().QuickPrintText(), "Quick Print Enabled");
}

// The printer list taking the focus makes a row current but chooses
// nothing: "Add Printer" and "Delete Printer" wait for a click.
TEST_F(PreferencesDialog, TrayButtonsWaitForAChoice) {
  Start();
  WithDialog([&](CAppPreferencesDlg& dialog) {
    dialog.Tabs()->setCurrentIndex(1);
    auto* printers = Find<QListWidget>(dialog, "printerList");
    auto* add = Find<QPushButton>(dialog, "addPrinterButton");
    ASSERT_GT(printers->count(), 0);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(printers->viewport(), &focus);
    QApplication::sendEvent(printers, &focus);
    EXPECT_FALSE(add->isEnabled()) << "no printer chosen yet";
    QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(0)).center());
    EXPECT_TRUE(add->isEnabled());
  });
}

TEST_F(PreferencesDialog, PrinterTrayFillsTheDirectPrintButtons) {
  Start();
  Trigger(kCmdShowDirectPrint);
  WithDialog([&](CAppPreferencesDlg& dialog) {
    dialog.Tabs()->setCurrentIndex(1);
    auto* printers = Find<QListWidget>(dialog, "printerList");
    auto* tray = Find<QListWidget>(dialog, "trayList");
    auto* add = Find<QPushButton>(dialog, "addPrinterButton");
    auto* remove = Find<QPushButton>(dialog, "deletePrinterButton");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    const QList<QListWidgetItem*> pdf = printers->findItems("PDF file", Qt::MatchExactly);
    ASSERT_EQ(pdf.size(), 1) << "the PDF file destination is always listed";
    printers->setCurrentItem(pdf[0]);
    EXPECT_TRUE(add->isEnabled());
    sink_->Script.push_back(MessageAnswer::Yes);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(sink_->Saw(32885));
    ASSERT_EQ(tray->count(), 1);
    EXPECT_EQ(tray->item(0)->text(), "PDF file");
    EXPECT_FALSE(add->isEnabled()) << "already in the tray";
    dialog.accept();
  });
  EXPECT_EQ(App().Preferences().directPrintPrinter[0], "PDF file");
  // The open direct print window shows it on its first button.
  QWidget* window = App().MainFrame()->findChild<QWidget*>("DirectPrintWindow");
  ASSERT_NE(window, nullptr);
  auto* first = window->findChild<QPushButton*>("DirectPrintButton1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "PDF file");
  EXPECT_TRUE(first->isEnabled());

  WithDialog([&](CAppPreferencesDlg& dialog) {
    auto* tray = Find<QListWidget>(dialog, "trayList");
    tray->setCurrentRow(0);
    sink_->Script.push_back(MessageAnswer::Yes);
    QTest::mouseClick(Find<QPushButton>(dialog, "deletePrinterButton"), Qt::LeftButton);
    EXPECT_TRUE(sink_->Saw(32886));
    EXPECT_EQ(tray->count(), 0);
    dialog.accept();
  });
  EXPECT_EQ(App().Preferences().directPrintPrinter[0], "");
  EXPECT_FALSE(first->isEnabled());
}

// "RAW+JPEG Pairs:" offers the three choices with "both" first; the one
// kept on OK decides what Get Image takes of a folder where a RAW and a
// JPEG of the same picture lie side by side.
TEST_F(PreferencesDialog, RawJpegPairChoiceReachesTheFolderWalk) {
  Start();
  const std::string card = Folder() + "/card";
  std::filesystem::create_directories(card);
  ASSERT_TRUE(WritePhoto(card + "/IMG_0001.JPG"));
  ASSERT_TRUE(WriteBytes(card + "/IMG_0001.DNG", MakeDng(DngRecipe())));
  ASSERT_TRUE(WritePhoto(card + "/IMG_0002.JPG"));
  ASSERT_TRUE(WriteBytes(card + "/IMG_0003.DNG", MakeDng(DngRecipe())));
  struct Case {
    int Entry;
    RawJpegPairs Choice;
    std::vector<std::string> Added;
  };
  const Case cases[] = {
      {1, RawJpegPairs::RawOnly, {"IMG_0001.DNG", "IMG_0002.JPG", "IMG_0003.DNG"}},
      {2, RawJpegPairs::JpegOnly, {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.DNG"}},
      {0, RawJpegPairs::Both, {"IMG_0001.DNG", "IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.DNG"}},
  };
  RawJpegPairs before = RawJpegPairs::Both;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entry);
    WithDialog([&](CAppPreferencesDlg& dialog) {
      auto* pairs = Find<QComboBox>(dialog, "rawJpegPairsCombo");
      ASSERT_EQ(pairs->count(), 3);
      EXPECT_EQ(pairs->itemText(0), "both");
      EXPECT_EQ(pairs->itemText(1), "RAW only");
      EXPECT_EQ(pairs->itemText(2), "JPEG only");
      EXPECT_EQ(pairs->currentIndex(), int(before)) << "the stored choice is shown";
      pairs->setFocus();
      // Down from the top entry, as a user steps through the list.
      QTest::keyClick(pairs, Qt::Key_Home);
      for (int i = 0; i < c.Entry; ++i) QTest::keyClick(pairs, Qt::Key_Down);
      dialog.accept();
    });
    EXPECT_EQ(App().Preferences().rawJpegPairs, c.Choice);
    before = c.Choice;
    CGPDoc* doc = NewLayout();
    ASSERT_NE(doc, nullptr);
    prompts_->Images.push_back({card});
    ASSERT_TRUE(Trigger(kCmdGetImage));
    std::vector<std::string> added;
    for (const LayoutObject* o : doc->Layout()->Objects)
      if (const ImageObject* image = AsImage(o)) added.push_back(std::filesystem::path(image->ImagePath).filename().string());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, c.Added);
  }
}

}  // namespace
}  // namespace tl::test
