// CPicturePackageDlg ("Picture Package"): which package the selected image
// is laid out as. The list and what fits come from layout/apply_package.
#pragma once

#include <QDialog>
#include <cstddef>
#include <vector>

#include "layout/apply_package.h"

class QListWidget;

namespace tl {

class CPicturePackageDlg : public QDialog {
  Q_OBJECT

 public:
  // Packages that do not fit the page are listed grey and cannot be chosen.
  explicit CPicturePackageDlg(const std::vector<PackageChoice>& choices, QWidget* parent = nullptr);
  // After OK: the chosen package's index in PicturePackages().
  size_t Package() const { return package_; }

 private:
  void Ok();

  QListWidget* list_;
  size_t package_ = 0;
};

}  // namespace tl
