/*
 * This file builds the fixed-size "Image Information" tool window: a three-column list (caption,
 * ":", value) with a label below it for the printer gamut report. The constructor creates all
 * kImageItemCount rows once, sizes the window to show them without scrolling, and then shows empty
 * values. ShowImageInformation rewrites the rows in place by index from ImageInformationRows and
 * then refreshes the gamut label. Rows are never added or removed, so a row index stays valid for
 * Value.
 */
#include "app/windows/image_info_wnd.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/shell/application.h"
#include "imaging/image_information.h"
#include "render/screen_proof.h"
#include "persistence/image_services.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kTitleString = 40802;  // "Image Information"
constexpr int kListWidth = 420;
constexpr int kColonColumnWidth = 20;
constexpr int kGamutString = 15404;  // "Gamut"
enum Column { kCaptionColumn = 0, kColonColumn = 1, kValueColumn = 2 };

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CImageInfoWnd::CImageInfoWnd(QWidget* parent, LPoint& origin)
    : CToolWindow(parent, origin),
      list_(new QTreeWidget(this)),
      gamut_(new QLabel(this)) {
  setObjectName(QStringLiteral("ImageInformationWindow"));
  setWindowTitle(Qs(StringCopy(kTitleString)));
  list_->setObjectName(QStringLiteral("ImageInformationList"));
  list_->setColumnCount(3);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setUniformRowHeights(true);
  list_->setTextElideMode(Qt::ElideRight);
  // Rows are made once here; ShowImageInformation and Value address them only by index.
  for (int row = 0; row < kImageItemCount; ++row) {
    auto* item = new QTreeWidgetItem(list_);
    item->setTextAlignment(kColonColumn, Qt::AlignCenter);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // Below the list: how much of the preview the printer cannot print.
  gamut_->setObjectName(QStringLiteral("GamutReport"));
  gamut_->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(gamut_);
  // All 26 rows without scrolling; the window keeps this size.
  const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : fontMetrics().height() + 4;
  const int frame = 2 * list_->frameWidth();
  list_->setMinimumSize(kListWidth, rowHeight * kImageItemCount + frame);
  // The window height is rows times row height, plus both frame edges, plus the label. For
  // example, 26 rows of 20 px with a 1 px frame give 522 px plus the label.
  setFixedSize(kListWidth, rowHeight * kImageItemCount + frame + gamut_->sizeHint().height());
  // This reads the list's width, so it comes after the sizes are set.
  SetColumnWidths();
  ShowImageInformation(nullptr);
}

void CImageInfoWnd::SetColumnWidths() {
  // A third of the room for the caption, the ":" column, the rest for the value.
  const int edge = list_->frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The room is the list width minus both frame edges and a scroll bar's width. With 390 px of
  // room, caption, colon and value get 130, 20 and 240 px.
  const int room = list_->width() - 2 * edge - scrollBar;
  list_->setColumnWidth(kCaptionColumn, room / 3);
  list_->setColumnWidth(kColonColumn, kColonColumnWidth);
  list_->setColumnWidth(kValueColumn, room * 2 / 3 - kColonColumnWidth);
}

void CImageInfoWnd::ShowImageInformation(const ImageObject* image) {
  // Built on the first call and shared by every later one.
  static const ColorProfileNames profileNames;
  const InformationTable rows = ImageInformationRows(image, &profileNames);
  for (int row = 0; row < kImageItemCount; ++row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    const InformationRow& r = rows[size_t(row)];
    item->setText(kCaptionColumn, Qs(r.Caption));
    item->setText(kColonColumn, Qs(r.Colon));
    item->setText(kValueColumn, Qs(r.Value));
    // The value column elides on the right, so the tooltip carries the full text.
    item->setToolTip(kValueColumn, Qs(r.Value));
  }
  ShowGamutReport(image);
}

void CImageInfoWnd::ShowGamutReport(const ImageObject* image) {
  std::optional<GamutReport> report;
  // Only a layout that prints by application has a printer gamut to report;
  // its check is built off this thread and the report shown when it is there.
  if (image && image->Owner && CheckPrinterProfile(*image->Owner) == ProofRefusal::None)
    report = PreviewGamutReport(*image, CTessalineApp::Instance().Preferences().gamutThreshold);
  gamut_->setText(report ? Qs(StringCopy(kGamutString) + ": " + GamutReportText(*report)) : QString());
}

QString CImageInfoWnd::Value(int row) const {
  const QTreeWidgetItem* item = list_->topLevelItem(row);
  // A row outside the list has no item and yields an empty string.
  return item ? item->text(kValueColumn) : QString();
}

QString CImageInfoWnd::GamutText() const { return gamut_->text(); }

}  // namespace tl
