// The Export for a Lab dialog's widgets.
#include "app/dialogs/lab_export_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/dialogs/dialog_controls.h"
#include "document/message_box.h"

namespace tl {
namespace {

constexpr int kTitle = 41380;
constexpr int kFolder = 41381;
constexpr int kPattern = 41382;
constexpr int kPatternHint = 41383;
constexpr int kFormat = 41384;
constexpr int kQuality = 41385;
constexpr int kProfile = 41386;
constexpr int kProfileHint = 41387;
constexpr int kBrowse = 41388;
// The shared width of the folder, pattern and profile edits.
constexpr int kEditWidth = 280;

// Puts a field and its button in one row. The row has zero margins so it aligns with the plain
// fields of the form.
QWidget* WithButton(QLineEdit* edit, QPushButton* button) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(edit, 1);
  row->addWidget(button);
  return box;
}

// Puts a hint label under the field. The field may itself be a WithButton row, as for the profile.
QWidget* WithHint(QWidget* field, int hint) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(field);
  column->addWidget(new QLabel(DialogText(hint)));
  return box;
}

}  // namespace

// The edits are filled from `request_`, so `request_` must stay declared before them in the class.
CLabExportDlg::CLabExportDlg(LabExportRequest request, QWidget* parent)
    : QDialog(parent),
      request_(std::move(request)),
      folderEdit_(NewEdit(request_.Folder, "folderEdit", kEditWidth)),
      patternEdit_(NewEdit(request_.Pattern, "patternEdit", kEditWidth)),
      formatBox_(new QComboBox),
      qualitySpin_(new QSpinBox),
      profileEdit_(NewEdit(request_.Profile, "profileEdit", kEditWidth)) {
  setWindowTitle(DialogText(kTitle));
  setObjectName("labExportDialog");
  formatBox_->setObjectName("formatBox");
  for (const std::string& name : LabExportFormatNames()) formatBox_->addItem(QText(name));
  // `Format` is an index into LabExportFormatNames, in the order those names were added.
  formatBox_->setCurrentIndex(request_.Format);
  qualitySpin_->setObjectName("qualitySpin");
  qualitySpin_->setRange(kMinLabExportQuality, kMaxLabExportQuality);
  qualitySpin_->setValue(request_.Quality);
  auto* folderButton = new QPushButton(DialogText(kBrowse));
  folderButton->setObjectName("folderBrowse");
  auto* profileButton = new QPushButton(DialogText(kBrowse));
  profileButton->setObjectName("profileBrowse");

  auto* form = new QFormLayout;
  form->addRow(DialogText(kFolder), WithButton(folderEdit_, folderButton));
  form->addRow(DialogText(kPattern), WithHint(patternEdit_, kPatternHint));
  form->addRow(DialogText(kFormat), formatBox_);
  form->addRow(DialogText(kQuality), qualitySpin_);
  form->addRow(DialogText(kProfile), WithHint(WithButton(profileEdit_, profileButton), kProfileHint));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLabExportDlg::Ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(folderButton, &QPushButton::clicked, this, &CLabExportDlg::BrowseFolder);
  connect(profileButton, &QPushButton::clicked, this, &CLabExportDlg::BrowseProfile);
  // `currentIndexChanged` also fires on setCurrentIndex. The initial index was set before this
  // connect, so FormatChanged is called once by hand below.
  connect(formatBox_, &QComboBox::currentIndexChanged, this, &CLabExportDlg::FormatChanged);
  FormatChanged();
}

// Quality can be edited only for JPEG. Ok still reads whatever value the spin box holds.
void CLabExportDlg::FormatChanged() { qualitySpin_->setEnabled(formatBox_->currentIndex() == kLabExportJpeg); }

void CLabExportDlg::BrowseFolder() {
  // A cancelled folder chooser returns an empty string, and then the edit keeps its text.
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), folderEdit_->text());
  if (!folder.isEmpty()) folderEdit_->setText(folder);
}

void CLabExportDlg::BrowseProfile() {
  const QString file = QFileDialog::getOpenFileName(this, QString(), profileEdit_->text(),
                                                    QStringLiteral("ICC (*.icc *.icm *.ICC *.ICM)"));
  if (!file.isEmpty()) profileEdit_->setText(file);
}

// The request is rebuilt from the controls. `request_` is replaced only when LabExportRequestValid
// accepts it; otherwise the dialog beeps and stays open with `request_` unchanged.
void CLabExportDlg::Ok() {
  LabExportRequest chosen;
  chosen.Folder = StdText(folderEdit_->text());
  chosen.Pattern = StdText(patternEdit_->text());
  chosen.Format = int16_t(formatBox_->currentIndex());
  chosen.Quality = int16_t(qualitySpin_->value());
  chosen.Profile = StdText(profileEdit_->text());
  if (!LabExportRequestValid(chosen)) {
    ErrorBeep();
    return;
  }
  request_ = std::move(chosen);
  accept();
}

}  // namespace tl
