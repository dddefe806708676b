/*
 * Implements the AppPrompts dialogs with Qt. Each method sets up a QFileDialog, a QColorDialog or
 * one of the application's own dialogs, runs it modally and hands back the choice, or an empty
 * string or false when the dialog is not accepted. File filters come from string-table entries
 * written as "Name|patterns|...||" and pass through QtFilters before Qt sees them. Get Image alone
 * uses CImageFileDialog, whose Open button returns selected folders instead of entering them.
 */
#include "app/shell/app_prompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "app/dialogs/image_not_found_dialog.h"
#include "app/dialogs/lab_export_dlg.h"
#include "app/dialogs/template_dialogs.h"
#include "render/qt_colors.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kLayoutFilter = 10598;         // "Layout Files(*.qlf)|*.qlf||"
constexpr int kImageFilter = 10599;          // without the extended formats
constexpr int kExtendedImageFilter = 10613;  // with PSD, PNG and PICT
constexpr int kLayoutExtension = 10601;      // ".qlf"
constexpr const char* kRelativePathText = "Save layout with relative path to image data folder.";
constexpr ColorRef kCustomColor = 0xC0C0C0;
constexpr int kCustomColorCount = 16;

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A filter of the form "Name|*.A;*.B|Name2|*.C||" as Qt's "Name (*.A *.a *.B
// *.b)" entries; each pattern in both cases, since names on this system
// are case-sensitive.
QStringList QtFilters(std::string_view filter) {
  // Trace: "Images|*.JPG;*.tif||" splits into "Images", "*.JPG;*.tif", "", "". The pair at 0 gives
  // "Images (*.JPG *.jpg *.tif)", and the empty name at 2 ends the loop. A last name with no
  // pattern part after it is dropped by the i + 1 bound.
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString name = parts[i];
    // A "(...)" already in the name, as in "Files(*.x)", is cut off so the pattern list does not
    // appear twice. A name that starts with "(" is left whole.
    if (const qsizetype open = name.indexOf(QLatin1Char('(')); open > 0) name = name.left(open).trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      patterns << p;
      // The lower-case copy is added only when it differs, so "*.tif" appears once and "*.JPG"
      // twice.
      if (p.toLower() != p) patterns << p.toLower();
    }
    filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

std::vector<std::string> ToPaths(const QStringList& list) {
  std::vector<std::string> paths;
  // cleanPath folds "." and ".." segments, doubled separators and a trailing slash, so a folder
  // chosen as "/a/b/" comes back as "/a/b".
  for (const QString& s : list) paths.push_back(QDir::cleanPath(s).toStdString());
  return paths;
}

// The Get Image dialog takes folders as well as files: "Open" with folders
// selected adds them (a double click still goes into a folder).
class CImageFileDialog final : public QFileDialog {
 public:
  explicit CImageFileDialog(QWidget* parent) : QFileDialog(parent) {
    // The button box looked up next exists only in Qt's own widget dialog, so the native dialog is
    // switched off.
    setOption(QFileDialog::DontUseNativeDialog);
    // Only the Open button itself (clicked, or Space while it has the
    // focus) takes folders in; Enter on a folder, typed or chosen, enters
    // it, as in any file dialog.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
      // Only accept-role buttons get the filter, so Enter reaches accept() without setting
      // openClicked_.
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->installEventFilter(this);
    }
  }
  QStringList Chosen() const { return chosen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Both checks look at the release, where a button emits clicked. The filter sees the event
    // before the button does, so the flag is set before accept() runs. A release outside the
    // button's rect is no click and is not counted.
    const bool space = event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    const auto* button = qobject_cast<QWidget*>(watched);
    const bool click = event->type() == QEvent::MouseButtonRelease && button &&
                       button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (click || space) openClicked_ = true;
    // Nothing is swallowed here; the button still handles the event itself.
    return QFileDialog::eventFilter(watched, event);
  }

  void accept() override {
    // The flag is cleared on every accept, so a later Enter is not taken for an earlier click.
    const bool openClicked = std::exchange(openClicked_, false);
    const QStringList picked = selectedFiles();
    const bool anyFolder =
        std::any_of(picked.begin(), picked.end(), [](const QString& p) { return QFileInfo(p).isDir(); });
    // With a folder among the picks, QFileDialog::accept would go into that folder. So the dialog
    // ends directly with the whole selection, files and folders alike.
    if (openClicked && anyFolder) {
      chosen_ = picked;
      done(QDialog::Accepted);
      return;
    }
    QFileDialog::accept();
    // The base accept may only change directory and leave the dialog open; chosen_ is filled only
    // when it really accepted.
    if (result() == QDialog::Accepted) chosen_ = selectedFiles();
  }

 private:
  QStringList chosen_;
  bool openClicked_ = false;
};

}  // namespace

bool AppPrompts::ChooseTemplate(QWidget* parent, std::string& path) { return tl::ChooseTemplate(parent, path); }

std::string AppPrompts::OpenLayout(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancel and an empty selection both give the empty string; only the first selected file is
  // returned.
  dialog.setNameFilters(QtFilters(StringText(kLayoutFilter)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

std::vector<std::string> AppPrompts::ImageFiles(QWidget* parent, bool extendedFormats) {
  CImageFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(QtFilters(StringText(extendedFormats ? kExtendedImageFilter : kImageFilter)));
  if (dialog.exec() != QDialog::Accepted) return {};
  return ToPaths(dialog.Chosen());
}

std::string AppPrompts::ReplacementImage(QWidget* parent, bool extendedFormats) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(QtFilters(StringText(extendedFormats ? kExtendedImageFilter : kImageFilter)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

std::string AppPrompts::StampPicture(QWidget* parent, const std::string& current, bool extendedFormats) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(QtFilters(StringText(extendedFormats ? kExtendedImageFilter : kImageFilter)));
  // Preselecting the current picture opens the dialog in its folder with its name filled in.
  if (!current.empty()) dialog.selectFile(QString::fromStdString(current));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

bool AppPrompts::SaveLayoutAs(QWidget* parent, std::string& path, bool& relative) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // it carries the check box below
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(QtFilters(StringText(kLayoutFilter)) << QStringLiteral("Templates (*.qlt)"));
  // The extension entry starts with its dot; mid(1) drops it, since setDefaultSuffix takes the
  // suffix alone.
  dialog.setDefaultSuffix(ToQString(StringText(kLayoutExtension)).mid(1));
  dialog.selectFile(QString::fromStdString(path));
  QCheckBox* box = new QCheckBox(QString::fromLatin1(kRelativePathText), &dialog);
  box->setChecked(relative);
  // The box goes on a new row below the grid and spans all columns (-1). If the layout is not a
  // grid, the box is never shown and `relative` comes back as it went in.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(box, grid->rowCount(), 0, 1, -1);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().front().toStdString();
  // The box belongs to the dialog and is still alive here; it is deleted with the dialog when the
  // function returns.
  relative = box->isChecked();
  return true;
}

bool AppPrompts::ChooseColor(QWidget* parent, ColorRef& color) {
  // All custom slots are reset to the same grey on every call, so custom colours from one use of
  // the dialog do not carry over to the next.
  for (int i = 0; i < kCustomColorCount; ++i) QColorDialog::setCustomColor(i, ToQColor(kCustomColor));
  const QColor chosen = QColorDialog::getColor(ToQColor(color), parent);
  // Cancel yields an invalid QColor.
  if (!chosen.isValid()) return false;
  // Only the red, green and blue channels are kept; alpha is dropped.
  color = MakeColor(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
  return true;
}

bool AppPrompts::PdfOutputFile(QWidget* parent, std::string& path) {
  const QString file = QFileDialog::getSaveFileName(parent, QString(), QString::fromStdString(path),
                                                    QStringLiteral("PDF (*.pdf)"));
  // getSaveFileName returns an empty name on Cancel, and `path` is then left as it was.
  if (file.isEmpty()) return false;
  path = file.toStdString();
  return true;
}

bool AppPrompts::LabExportFiles(QWidget* parent, LabExportRequest& request) {
  CLabExportDlg dialog(request, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The request is copied back only on OK, so a cancelled dialog leaves the caller's request
  // untouched.
  request = dialog.Request();
  return true;
}

MissingImageAnswer AppPrompts::AskAboutMissingImage(QWidget* parent, const std::string& missingPath) {
  CImageNotFoundDlg dialog(missingPath, parent);
  // The exec result is not used: the answer is whatever the dialog recorded, however it was
  // closed.
  dialog.exec();
  return dialog.Answer();
}

bool AppPrompts::ChooseMissingImage(QWidget* parent, const std::string& missingPath, const std::string& filter,
                                    std::string& chosen) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The caller's filter uses the same "Name|patterns||" form as the string-table filters.
  dialog.setNameFilters(QtFilters(filter));
  dialog.selectFile(QString::fromStdString(missingPath));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = dialog.selectedFiles().front().toStdString();
  return true;
}

}  // namespace tl
