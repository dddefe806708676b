/*
 * Shows the form's printers and the tray entries in two lists with Add and Delete buttons between
 * them, all backed by one AppPreferencesForm. Each selection writes Candidate or TraySelection
 * into the form; each button calls a form helper that changes the tray, after which the tray list
 * is rebuilt from TrayEntries and the buttons are enabled from CanAddPrinter and CanDeletePrinter.
 * The page holds no state of its own apart from its widgets.
 */
#include "app/dialogs/direct_print_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tl {
namespace {

// The selected row; -1 when nothing is selected.
int ChosenRow(const QListWidget* list) {
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->row(chosen.front());
}

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CDirectPrintPage::CDirectPrintPage(AppPreferencesForm& form, const AppPreferencesTexts& texts, QWidget* parent)
    : QWidget(parent),
      form_(form),
      printers_(new QListWidget),
      tray_(new QListWidget),
      add_(new QPushButton(Qs(texts.AddPrinter))),
      delete_(new QPushButton(Qs(texts.DeletePrinter))) {
  setObjectName(QStringLiteral("directPrintPage"));
  printers_->setObjectName(QStringLiteral("printerList"));
  tray_->setObjectName(QStringLiteral("trayList"));
  add_->setObjectName(QStringLiteral("addPrinterButton"));
  delete_->setObjectName(QStringLiteral("deletePrinterButton"));
  // The list is filled once in the form's order, so a row indexes form_.Printers directly.
  for (const std::string& name : form.Printers) printers_->addItem(Qs(name));

  auto* printersBox = new QGroupBox(Qs(texts.Printers));
  (new QVBoxLayout(printersBox))->addWidget(printers_);
  auto* trayBox = new QGroupBox(Qs(texts.PrinterTray));
  (new QVBoxLayout(trayBox))->addWidget(tray_);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(add_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(printersBox, 1);
  layout->addLayout(buttons);
  layout->addWidget(trayBox, 1);

  ShowTray();
  // Both buttons start disabled whatever the form holds, until the user selects something.
  add_->setEnabled(false);
  delete_->setEnabled(false);
  // What the user picked, not the row a list makes current when it takes
  // the focus: the buttons wait for a choice.
  connect(printers_, &QListWidget::itemSelectionChanged, this, [this] {
    const int row = ChosenRow(printers_);
    // A row outside form_.Printers, or no selection, leaves the candidate empty.
    form_.Candidate = row >= 0 && size_t(row) < form_.Printers.size() ? form_.Printers[size_t(row)] : std::string();
    UpdateButtons();
  });
  connect(tray_, &QListWidget::itemSelectionChanged, this, [this] {
    form_.TraySelection = ChosenRow(tray_);
    UpdateButtons();
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    // The tray is rebuilt only when the helper reports a change; the buttons are rechecked either
    // way.
    if (AddCandidateToTray(form_)) ShowTray();
    UpdateButtons();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (DeleteChosenFromTray(form_)) ShowTray();
    UpdateButtons();
  });
}

void CDirectPrintPage::ShowTray() {
  // Clearing the list would raise itemSelectionChanged and its handler would write TraySelection,
  // so signals are blocked and the selection is reset to -1 by hand to match the rebuilt,
  // unselected list.
  const QSignalBlocker quiet(tray_);
  tray_->clear();
  for (const std::string& name : TrayEntries(form_)) tray_->addItem(Qs(name));
  tray_->setCurrentRow(-1);
  form_.TraySelection = -1;
}

void CDirectPrintPage::UpdateButtons() {
  add_->setEnabled(CanAddPrinter(form_));
  delete_->setEnabled(CanDeletePrinter(form_));
}

}  // namespace tl
