/*
 * Builds the Preferences dialog as three tab pages over one shared AppPreferencesForm, with OK and
 * Cancel mapped to accept and reject. The General Settings page is handed the dialog's own
 * budgets_, seeded from the record's preview memory and disk sizes, and the caller reads them back
 * through Budgets().
 */
#include "app/dialogs/app_preferences_dlg.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogs/direct_print_page.h"
#include "app/dialogs/general_settings_page.h"
#include "app/dialogs/proof_preferences_page.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kProofTabText = 15405;  // "Soft Proof"

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CAppPreferencesDlg::CAppPreferencesDlg(AppPreferencesForm& form, const PreferenceRecord& prefs,
                                       const LayoutDocument& document, AppPrompts& prompts, QWidget* parent)
    : QDialog(parent), budgets_{prefs.previewMemoryMb, prefs.previewDiskMb}, tabs_(new QTabWidget) {
  const AppPreferencesTexts texts = LoadAppPreferencesTexts();
  setObjectName(QStringLiteral("preferencesDialog"));
  setWindowTitle(Qs(texts.Title));
  tabs_->setObjectName(QStringLiteral("preferencesTabs"));
  tabs_->addTab(new CGeneralSettingsPage(form, budgets_, texts, prefs, document), Qs(texts.GeneralTab));
  tabs_->addTab(new CDirectPrintPage(form, texts), Qs(texts.DirectPrintTab));
  // This title comes from the string table by id rather than from texts, and this page gets the
  // prompts instead of the texts.
  tabs_->addTab(new CProofPreferencesPage(form, prompts), Qs(StringCopy(kProofTabText)));
  tabs_->setCurrentIndex(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
}

}  // namespace tl
