// The Undo History dialog's widgets.
#include "app/dialogs/undo_history_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/dialogs/dialog_controls.h"

namespace tl {
namespace {

constexpr int kTitle = 15302;
constexpr int kHint = 15306;
constexpr int kListWidth = 320;
constexpr int kListHeight = 360;

}  // namespace

CUndoHistoryDlg::CUndoHistoryDlg(Rows rows, GoTo goTo, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), goTo_(std::move(goTo)), list_(new QListWidget) {
  setWindowTitle(DialogText(kTitle));
  setObjectName("undoHistoryDialog");
  list_->setObjectName("undoHistoryList");
  list_->setMinimumSize(kListWidth, kListHeight);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(DialogText(kHint)));
  layout->addWidget(list_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // row is -1 for an item that is not in the list, and Chosen ignores it.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Chosen(list_->row(item)); });
  Refresh();
}

void CUndoHistoryDlg::Refresh() {
  // rows_ sets current to the index of the step the layout is at. Row 0 is the state before any
  // step.
  size_t current = 0;
  const std::vector<std::string> rows = rows_(current);
  // The rows are rebuilt whole, so Refresh can run after any change to the history.
  list_->clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* item = new QListWidgetItem(QText(rows[i]), list_);
    // Steps past the current one are undone: shown dimmed, still a click
    // away.
    if (i > current) item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    // The step the layout is at is shown in bold.
    if (i == current) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
  }
  // Selects the current step and scrolls to it, so it stays visible in a long history.
  list_->setCurrentRow(int(current));
  list_->scrollToItem(list_->currentItem());
}

void CUndoHistoryDlg::Chosen(int row) {
  if (row < 0) return;
  goTo_(size_t(row));
  // The move changes which step is current and which rows are dimmed, so the list is rebuilt.
  Refresh();
}

}  // namespace tl
