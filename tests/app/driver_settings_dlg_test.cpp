// Print Preferences' "Printer Driver Settings" button with real widgets on
// a Gutenprint queue of the tests' CUPS server: a choice picked in the
// driver's settings is kept by Print Preferences' OK in the layout; the
// "PDF file" destination has no driver settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "app/dialogs/driver_settings_dlg.h"
#include "app/dialogs/print_preferences_dlg.h"
#include "document/layout_document.h"
#include "print/pdf_destination.h"
#include "print/print_preferences.h"
#include "print/printer_settings.h"
#include "tests/app/app_test_support.h"
#include "tests/document/document_fixtures.h"
#include "tests/print/cups_server.h"

namespace tl::test {
namespace {

constexpr int kPollMs = 10;
constexpr int kPolls = 400;

// Picks `keyword` in `combo` by keys, as a user does.
void PickByKeys(QComboBox* combo, const QString& keyword) {
  const int index = combo->findData(keyword);
  ASSERT_GE(index, 0) << keyword.toStdString();
  combo->setFocus();
  while (combo->currentIndex() != index) {
    const int before = combo->currentIndex();
    QTest::keyClick(combo, before < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(combo->currentIndex(), before);
  }
}

// Runs `act` on the driver settings dialog once it is the modal window.
void WhenDriverSettingsOpen(std::function<void(CDriverSettingsDlg*)> act, bool* seen) {
  auto* watch = new QTimer;
  auto left = std::make_shared<int>(kPolls);
  QObject::connect(watch, &QTimer::timeout, [watch, act, seen, left] {
    auto* dialog = qobject_cast<CDriverSettingsDlg*>(QApplication::activeModalWidget());
    if (!dialog && --*left > 0) return;
    watch->stop();
    watch->deleteLater();
    if (!dialog) return;
    *seen = true;
    act(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  watch->start(kPollMs);
}

TEST(DriverSettingsDialogTest, AChoicePickedThereIsKeptWithTheLayout) {
  TL_REQUIRE_CUPS_SERVER();
  DocumentPtr d = fixtures::NewDocument();
  d->PrinterName = kSheetQueue;
  PrinterSettings settings;
  ASSERT_TRUE(PrinterSettingsLoad(*d, settings, kSheetQueue));
  PrintPreferences prefs;
  ASSERT_TRUE(OpenPrintPreferences(*d, settings, prefs));
  CPrintPreferencesDlg dialog(std::move(prefs), *d, settings);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QPushButton* button = dialog.DriverSettingsButton();
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text(), "Printer Driver Settings");

  bool seen = false;
  WhenDriverSettingsOpen(
      [](CDriverSettingsDlg* settingsDialog) {
        QComboBox* imageType = settingsDialog->OptionCombo("StpImageType");
        ASSERT_NE(imageType, nullptr);
        PickByKeys(imageType, "Photo");
        SaveShot(settingsDialog, "driver_settings");
        QTest::mouseClick(settingsDialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      },
      &seen);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(dialog.Preferences().Fields.DriverOptions, "StpImageType=Photo");

  // Opened again it shows the choice; Cancel keeps it.
  seen = false;
  WhenDriverSettingsOpen(
      [](CDriverSettingsDlg* settingsDialog) {
        ASSERT_NE(settingsDialog->OptionCombo("StpImageType"), nullptr);
        EXPECT_EQ(settingsDialog->OptionCombo("StpImageType")->currentData().toString(), "Photo");
      },
      &seen);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(seen);

  QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(d->DriverOptions, "StpImageType=Photo");

  DocumentPtr pdf = fixtures::NewDocument();
  pdf->PrinterName = PdfFilePrinterName();
  PrinterSettings pdfSettings;
  ASSERT_TRUE(PrinterSettingsLoad(*pdf, pdfSettings, PdfFilePrinterName()));
  PrintPreferences pdfPrefs;
  ASSERT_TRUE(OpenPrintPreferences(*pdf, pdfSettings, pdfPrefs));
  ASSERT_EQ(pdfPrefs.Fields.PrinterName, PdfFilePrinterName());
  CPrintPreferencesDlg pdfDialog(std::move(pdfPrefs), *pdf, pdfSettings);
  EXPECT_FALSE(pdfDialog.DriverSettingsButton()->isEnabled());
}

}  // namespace
}  // namespace tl::test
