// CLabExportDlg ("Export for a Lab"): the folder, file name pattern,
// format, JPEG quality and output profile of printing to the lab files
// destination. The rules are in print/lab_export_request.
#pragma once

#include <QDialog>

#include "print/lab_export_request.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace tl {

class CLabExportDlg : public QDialog {
  Q_OBJECT

 public:
  CLabExportDlg(LabExportRequest request, QWidget* parent = nullptr);
  // After OK: what was chosen.
  const LabExportRequest& Request() const { return request_; }

 private:
  void Ok();
  void BrowseFolder();
  void BrowseProfile();
  void FormatChanged();

  LabExportRequest request_;
  QLineEdit* folderEdit_;
  QLineEdit* patternEdit_;
  QComboBox* formatBox_;
  QSpinBox* qualitySpin_;
  QLineEdit* profileEdit_;
};

}  // namespace tl
