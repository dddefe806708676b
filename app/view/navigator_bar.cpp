/*
 * The navigator bar is two editable combo boxes and four tool buttons. Each button triggers a
 * command through CommandActions by an id kept in its "command" property, and UpdateButtons reads
 * those actions' enabled states back. Row i of the zoom box is always kZoomPresets[i], so an index
 * picked maps to that preset's exact ratio. Text typed in the zoom box is matched to a preset
 * first, then parsed, and otherwise the shown zoom is put back. SetPages and SetZoom are the way
 * values come in; they change the boxes with signals blocked, so showing a value never emits a
 * choice.
 */
#include "app/view/navigator_bar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <iterator>

#include "app/shell/command_actions.h"
#include "render/navigator_entries.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

// Each preset is its exact ratio, so that choosing one shows that zoom.
struct ZoomPreset {
  const char* Text;
  ZoomRatio Zoom;
};
constexpr ZoomPreset kZoomPresets[] = {
    {"1600%", {16, 1}}, {"800%", {8, 1}},    {"400%", {4, 1}},    {"200%", {2, 1}}, {"150%", {3, 2}},
    {"100%", {1, 1}},   {"75%", {3, 4}},     {"66.67%", {2, 3}},  {"50%", {1, 2}},  {"33.33%", {1, 3}},
    {"25%", {1, 4}},    {"12.5%", {1, 8}},
};

// Compares by cross-multiplying in 64 bits, so equal ratios in different terms match: {2, 4}
// against {1, 2} gives 2*2 = 4 and 1*4 = 4. Products of two int32 values cannot overflow.
bool SameZoom(ZoomRatio a, ZoomRatio b) { return int64_t(a.Numerator) * b.Denominator == int64_t(b.Numerator) * a.Denominator; }

// The preset whose text was typed (blanks ignored); null for none.
const ZoomPreset* TypedPreset(QString text) {
  // With blanks removed, "75 %" matches "75%". The match is otherwise exact, so "100" is no preset
  // and goes on to ParseZoomEntry.
  text.remove(QLatin1Char(' '));
  for (const ZoomPreset& preset : kZoomPresets)
    if (text == QLatin1String(preset.Text)) return &preset;
  return nullptr;
}
constexpr int kZoomBoxChars = 9;
constexpr int kPageBoxChars = 11;

}  // namespace

CGPDialogBar::CGPDialogBar(CommandActions& actions, QWidget* parent) : QWidget(parent), actions_(actions) {
  setObjectName(QStringLiteral("NavigatorBar"));
  zoom_ = new QComboBox(this);
  zoom_->setEditable(true);
  // NoInsert keeps typed text out of the list, so row i stays preset i, which the activated
  // handler, SetZoom and SetZoomLimits all rely on.
  zoom_->setInsertPolicy(QComboBox::NoInsert);
  for (const ZoomPreset& preset : kZoomPresets) zoom_->addItem(QLatin1String(preset.Text));
  zoom_->setMinimumContentsLength(kZoomBoxChars);
  zoomIn_ = CommandButton(QStringLiteral("+"), kCmdZoomIn);
  zoomOut_ = CommandButton(QStringLiteral("-"), kCmdZoomOut);
  page_ = new QComboBox(this);
  page_->setEditable(true);
  page_->setInsertPolicy(QComboBox::NoInsert);
  page_->setMinimumContentsLength(kPageBoxChars);
  previous_ = CommandButton(QStringLiteral("<-"), kCmdPreviousPage);
  next_ = CommandButton(QStringLiteral("->"), kCmdNextPage);
  // The row index is passed on unchanged as the page number from 0.
  connect(page_, &QComboBox::activated, this, &CGPDialogBar::PageChosen);
  connect(page_->lineEdit(), &QLineEdit::returnPressed, this, [this] { PageEntered(page_->currentText()); });
  connect(zoom_, &QComboBox::activated, this, [this](int index) {
    // A row outside the preset table (such as -1) emits nothing.
    if (index < 0 || size_t(index) >= std::size(kZoomPresets)) return;
    const ZoomRatio zoom = kZoomPresets[index].Zoom;
    emit ZoomChosen(zoom.Numerator, zoom.Denominator);
  });
  connect(zoom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { ZoomEntered(zoom_->currentText()); });

  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(2);
  layout->addWidget(zoom_);
  layout->addWidget(zoomIn_);
  layout->addWidget(zoomOut_);
  layout->addSpacing(8);
  layout->addWidget(page_);
  layout->addWidget(previous_);
  layout->addWidget(next_);
  // Starts with no pages, which leaves the page box disabled, and at 1 : 1.
  SetPages(0, 0);
  SetZoom(1, 1);
}

QToolButton* CGPDialogBar::CommandButton(const QString& text, int commandId) {
  QToolButton* button = new QToolButton(this);
  button->setText(text);
  button->setAutoRaise(true);
  // The id is captured by value per button. The same id is stored as a property so that
  // UpdateButtons can look up the button's action.
  connect(button, &QToolButton::clicked, this, [this, commandId] { actions_.Trigger(commandId); });
  button->setProperty("command", commandId);
  return button;
}

void CGPDialogBar::SetPages(int current, int count) {
  current_ = current;
  count_ = count;
  // Signals are blocked so that clearing and refilling the box emits nothing. This refill also
  // restores the entry after an unreadable page was typed.
  page_->blockSignals(true);
  page_->clear();
  for (int i = 0; i < count; ++i) page_->addItem(QString::fromStdString(PageEntryText(i, count)));
  // The selection is clamped to the last page: current 5 with count 3 selects row 2. With count 0
  // nothing is selected.
  if (count > 0) page_->setCurrentIndex(std::min(current, count - 1));
  page_->blockSignals(false);
  page_->setEnabled(count > 0);
  UpdateButtons();
}

void CGPDialogBar::SetZoom(int numerator, int denominator) {
  numerator_ = numerator;
  denominator_ = denominator;
  const QString text = QString::fromStdString(ZoomEntryText({numerator, denominator}));
  zoom_->blockSignals(true);
  // Matches by ratio rather than text, so 2 : 4 selects "50%". The loop is bounded by both the
  // rows and the table.
  for (int i = 0; i < zoom_->count() && size_t(i) < std::size(kZoomPresets); ++i) {
    if (SameZoom(kZoomPresets[i].Zoom, {numerator, denominator})) {
      zoom_->setCurrentIndex(i);
      // Unblocks before the early return, or the box would stay silent afterwards.
      zoom_->blockSignals(false);
      return;
    }
  }
  // A ratio equal to no preset, such as 5 : 4, clears the selection and shows the formatted text
  // instead.
  zoom_->setCurrentIndex(-1);
  zoom_->setEditText(text);
  zoom_->blockSignals(false);
}

void CGPDialogBar::SetZoomLimits(const ZoomLimits& limits) {
  // Presets the page can never be shown at are not offered.
  auto* model = qobject_cast<QStandardItemModel*>(zoom_->model());
  // Without a QStandardItemModel nothing is greyed and every preset stays offered.
  if (!model) return;
  for (int i = 0; i < model->rowCount() && size_t(i) < std::size(kZoomPresets); ++i)
    model->item(i)->setEnabled(ZoomAllowed(limits, kZoomPresets[i].Zoom));
}

bool CGPDialogBar::PresetOffered(const QString& text) const {
  const auto* model = qobject_cast<const QStandardItemModel*>(zoom_->model());
  const int index = zoom_->findText(text);
  // False when the text is not a preset row or when that row is greyed.
  return model && index >= 0 && model->item(index)->isEnabled();
}

void CGPDialogBar::ZoomEntered(const QString& text) {
  ZoomRatio zoom;
  // Presets are tried first, so "66.67%" gives exactly 2 : 3 rather than a parsed, rounded value.
  // Unreadable text makes SetZoom rewrite the stored zoom into the box.
  if (const ZoomPreset* preset = TypedPreset(text)) emit ZoomChosen(preset->Zoom.Numerator, preset->Zoom.Denominator);
  else if (ParseZoomEntry(text.toStdString(), zoom)) emit ZoomChosen(zoom.Numerator, zoom.Denominator);
  else SetZoom(numerator_, denominator_);
}

void CGPDialogBar::PageEntered(const QString& text) {
  int32_t page = 0;
  // The entry is parsed against the current page count. On failure the box is rebuilt with the
  // previous page.
  if (ParsePageEntry(text.toStdString(), count_, page)) emit PageChosen(page);
  else SetPages(current_, count_);
}

void CGPDialogBar::UpdateButtons() {
  // Each button takes the enabled state of the action whose id its property holds.
  for (QToolButton* button : {zoomIn_, zoomOut_, previous_, next_})
    button->setEnabled(actions_.Action(button->property("command").toInt())->isEnabled());
}

}  // namespace tl
