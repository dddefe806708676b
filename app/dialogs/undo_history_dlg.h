// CUndoHistoryDlg ("Undo History"): the steps of a layout's history, the
// state before them first; clicking a row undoes or redoes until the
// layout is at that step. The list itself comes from document/undo_store.
#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace tl {

class CUndoHistoryDlg : public QDialog {
  Q_OBJECT

 public:
  using Rows = std::function<std::vector<std::string>(size_t& current)>;
  using GoTo = std::function<void(size_t row)>;

  CUndoHistoryDlg(Rows rows, GoTo goTo, QWidget* parent = nullptr);

  // Fills the list again from the history.
  void Refresh();

 private:
  void Chosen(int row);

  Rows rows_;
  GoTo goTo_;
  QListWidget* list_;
};

}  // namespace tl
