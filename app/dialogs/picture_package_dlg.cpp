// The Picture Package dialog's widgets.
#include "app/dialogs/picture_package_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/dialog_controls.h"
#include "document/message_box.h"

namespace tl {
namespace {

// DialogText takes these ids; this one labels the grey-package note placed under the list.
constexpr int kTitle = 41430;
constexpr int kPackageLabel = 41431;
constexpr int kGreyNote = 41432;
// The list is made tall enough for this many rows, and this many pixels are added to its width.
constexpr int kListRows = 10;
constexpr int kListSideRoom = 8;

}  // namespace

CPicturePackageDlg::CPicturePackageDlg(const std::vector<PackageChoice>& choices, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
  setWindowTitle(DialogText(kTitle));
  setObjectName("picturePackageDialog");
  list_->setObjectName("packageList");
  for (const PackageChoice& c : choices) {
    auto* item = new QListWidgetItem(DialogText(c.NameString), list_);
    // Clearing both flags shows a package that does not fit in grey and keeps it from being
    // picked; Ok still tests the enabled flag before it takes a row.
    if (!c.Fits) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  }
  // An index at or past the end of `choices` (an empty list, or none fits) leaves no current row,
  // so OK beeps until a package is picked.
  const size_t first = FirstFittingPackage(choices);
  if (first < choices.size()) list_->setCurrentRow(int(first));
  // Every name whole, without a scroll bar across.
  list_->setMinimumHeight(list_->sizeHintForRow(0) * kListRows);
  // The widest name's hint, plus the frame on both sides, plus kListSideRoom: the names fit
  // without a horizontal scroll bar.
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + kListSideRoom);
  auto* label = new QLabel(DialogText(kPackageLabel));
  label->setBuddy(list_);
  auto* note = new QLabel(DialogText(kGreyNote));
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_);
  layout->addWidget(note);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPicturePackageDlg::Ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CPicturePackageDlg::Ok);
  list_->setFocus();
}

void CPicturePackageDlg::Ok() {
  const QListWidgetItem* item = list_->currentItem();
  // A null item (nothing current) or a greyed package beeps and leaves the dialog open with
  // `package_` unchanged.
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) {
    ErrorBeep();
    return;
  }
  // Each choice gets one item, added in order, so the row is the choice's index.
  package_ = size_t(list_->row(item));
  accept();
}

}  // namespace tl
