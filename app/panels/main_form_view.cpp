/*
 * Builds and runs the side panel of a layout window: a scroll area holding three collapsible
 * sections for print settings, colour management and template settings. The constructor makes
 * every widget once; `Sync`, driven by the document's `Changed` signal, attaches the `panel_`
 * state to the document's layout and printer settings, or refreshes it, and `Fill` copies that
 * state into the widgets with their signals blocked. Each user action goes through `Change`, which
 * refuses while the document is busy, syncs, clears the undo steps, runs one `Panel*` operation,
 * refreshes the document's views and refills the panel. The "More" buttons run the document's own
 * command handlers instead.
 */
#include "app/panels/main_form_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/document/gp_doc.h"
#include "app/panels/orientation_icons.h"
#include "app/panels/wheel_guard.h"
#include "app/shell/application.h"
#include "app/view/gp_view.h"
#include "document/message_box.h"
#include "document/undo_store.h"
#include "layout/units.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

// Width of the panel's content alone; `InitialWidth` adds room for the scroll bar and frame.
constexpr int kPanelWidth = 332;
constexpr int kOrientationIconSide = 28;
constexpr int kSectionSpacing = 2;
// The template settings rows about printing get the first icon, the rows
// about the layout the second.
constexpr int kFirstLayoutRow = 9;

// Every text the panel shows comes through here from UTF-8 `std::string`.
QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The list entries (name, id) with the entry of `id` current; none when it
// is not listed.
void FillIdList(QComboBox* combo, const std::vector<IdName>& list, int32_t id) {
  // No change signals fire while the list is rebuilt and its current entry set.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const IdName& entry : list) combo->addItem(Qs(entry.Name), entry.Id);
  // `findData` gives -1 when `id` is not listed, which leaves the combo with no current entry.
  combo->setCurrentIndex(combo->findData(id));
  // An empty list disables the combo; callers may still override this, as the media type list
  // does.
  combo->setEnabled(!list.empty());
}

// Right-aligned so each caption sits against the control in the grid's second column.
QLabel* Caption(const std::string& text) {
  auto* label = new QLabel(Qs(text));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Rows 0 to 8 get the detailed-view icon; row 9 and later get the info-view icon.
QIcon RowIcon(const QWidget* widget, int row) {
  return widget->style()->standardIcon(row < kFirstLayoutRow ? QStyle::SP_FileDialogDetailedView
                                                             : QStyle::SP_FileDialogInfoView);
}

}  // namespace

CMainFormView::CMainFormView(CGPDoc& document, QWidget* parent)
    : QScrollArea(parent), document_(document), texts_(LoadPanelTexts()) {
  setObjectName(QStringLiteral("LayoutSidePanel"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setBackgroundRole(QPalette::Window);

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(kSectionSpacing);
  column->addWidget(MakeSection(kPrintSettings, texts_.PrintSettings, PrintSettingsBody()));
  column->addWidget(MakeSection(kColorManagement, texts_.ColorManagement, ColorManagementBody()));
  column->addWidget(MakeSection(kTemplateSettings, texts_.TemplateSettings, TemplateSettingsBody()));
  // The stretch keeps the sections packed at the top when some are collapsed.
  column->addStretch(1);
  setWidget(content);

  // The widgets stay empty until the first `Changed` makes `Sync` attach the panel.
  connect(&document_, &CGPDoc::Changed, this, &CMainFormView::Sync);
}

// Example: with a 16 px scroll bar extent and a 1 px frame width this gives 332 + 16 + 2 = 350 px.
int CMainFormView::InitialWidth(const QWidget* reference) {
  const QStyle* style = reference->style();
  return kPanelWidth + style->pixelMetric(QStyle::PM_ScrollBarExtent) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

// The header is a checkable tool button that starts checked (open); its state is the section's
// open state, and both header and body are kept under `section` for `SetSectionOpen`.
QWidget* CMainFormView::MakeSection(Section section, const std::string& title, QWidget* body) {
  auto* frame = new QWidget;
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QToolButton;
  header->setObjectName(QStringLiteral("sectionHeader%1").arg(int(section)));
  header->setText(Qs(title));
  header->setCheckable(true);
  header->setChecked(true);
  header->setArrowType(Qt::DownArrow);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header->setFixedHeight(kHeaderHeight);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  connect(header, &QToolButton::toggled, this, [this, section](bool open) { SetSectionOpen(section, open); });
  layout->addWidget(header);
  layout->addWidget(body);
  headers_[section] = header;
  bodies_[section] = body;
  return frame;
}

// Callable directly or from `toggled`: when the button's state differs, `setChecked` emits
// `toggled`, which re-enters with matching states, so the arrow and visibility are set exactly
// once.
void CMainFormView::SetSectionOpen(Section section, bool open) {
  QToolButton* header = headers_[section];
  if (header->isChecked() != open) {
    header->setChecked(open);  // comes back here through toggled
    return;
  }
  header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  bodies_[section]->setVisible(open);
}

bool CMainFormView::SectionOpen(Section section) const { return headers_[section]->isChecked(); }

QWidget* CMainFormView::PrintSettingsBody() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(6, 6, 6, 8);
  grid->setColumnStretch(1, 1);

  // Each printer entry carries the printer name as its data and the model as its tooltip;
  // `FillPrintSettings` adds both.
  printer_ = new QComboBox;
  printer_->setObjectName(QStringLiteral("printerCombo"));
  printer_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  printer_->setMinimumContentsLength(12);
  refresh_ = new QToolButton;
  refresh_->setObjectName(QStringLiteral("refreshPrinters"));
  refresh_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  refresh_->setToolTip(Qs(texts_.Refresh));
  auto* printerRow = new QHBoxLayout;
  printerRow->setSpacing(2);
  printerRow->addWidget(printer_, 1);
  printerRow->addWidget(refresh_);
  grid->addWidget(Caption(texts_.Printer), 0, 0);
  grid->addLayout(printerRow, 0, 1);

  // `combo` is taken by reference so the member pointer itself is assigned.
  const auto addCombo = [&](QComboBox*& combo, const char* name, const std::string& caption, int row) {
    combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    grid->addWidget(Caption(caption), row, 0);
    grid->addWidget(combo, row, 1);
  };
  addCombo(feeder_, "feederCombo", texts_.Feeder, 1);
  addCombo(paperSize_, "paperSizeCombo", texts_.PaperSize, 2);
  addCombo(mediaType_, "mediaTypeCombo", texts_.MediaType, 3);

  const auto orientationButton = [&](const QIcon& icon, const std::string& tip, const char* name) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(kOrientationIconSide, kOrientationIconSide));
    button->setToolTip(Qs(tip));
    button->setCheckable(true);
    // Auto-exclusive buttons sharing a parent widget act as a radio pair, so only one orientation
    // stays checked.
    button->setAutoExclusive(true);
    return button;
  };
  portrait_ = orientationButton(PortraitIcon(), texts_.Portrait, "portraitButton");
  landscape_ = orientationButton(LandscapeIcon(), texts_.Landscape, "landscapeButton");
  auto* orientationRow = new QHBoxLayout;
  orientationRow->addWidget(portrait_);
  orientationRow->addWidget(landscape_);
  orientationRow->addStretch(1);
  grid->addWidget(Caption(texts_.Orientation), 4, 0);
  grid->addLayout(orientationRow, 4, 1);

  lengthGroup_ = new QGroupBox(Qs(texts_.PaperLength));
  lengthGroup_->setObjectName(QStringLiteral("paperLengthGroup"));
  length_ = new QLineEdit;
  length_->setObjectName(QStringLiteral("lengthEdit"));
  count_ = new QSpinBox;
  count_->setObjectName(QStringLiteral("bannerCount"));
  count_->setRange(kBannerCountMin, kBannerCountMax);
  unit_ = new QComboBox;
  unit_->setObjectName(QStringLiteral("lengthUnit"));
  unit_->addItem(Qs(texts_.Millimetre), int(kUnitMillimetre));
  unit_->addItem(Qs(texts_.Inch), int(kUnitInch));
  auto* lengthRow = new QHBoxLayout(lengthGroup_);
  lengthRow->addWidget(length_, 1);
  lengthRow->addWidget(count_);
  lengthRow->addWidget(unit_);
  grid->addWidget(lengthGroup_, 5, 0, 1, 2);

  printMore_ = new QPushButton(Qs(texts_.More));
  printMore_->setObjectName(QStringLiteral("printMore"));
  grid->addWidget(printMore_, 6, 1, Qt::AlignRight);

  // `activated` is emitted only for a user's choice, never for `Fill`'s programmatic
  // `setCurrentIndex`, so refilling does not loop back into `Change`.
  connect(printer_, &QComboBox::activated, this, [this](int index) {
    const std::string name = printer_->itemData(index).toString().toStdString();
    // The name is read before `Change`, because the `Sync` inside `Change` may clear and refill
    // this list.
    Change([this, name] { return PanelChoosePrinter(panel_, name); });
  });
  connect(refresh_, &QToolButton::clicked, this, [this] { Change([this] { return PanelRefreshPrinters(panel_); }); });
  connect(feeder_, &QComboBox::activated, this, [this](int index) {
    const int32_t id = feeder_->itemData(index).toInt();
    Change([this, id] { return PanelChoosePaperSource(panel_, id); });
  });
  connect(paperSize_, &QComboBox::activated, this, [this](int index) {
    const int32_t id = paperSize_->itemData(index).toInt();
    Change([this, id] { return PanelChoosePaperSize(panel_, id); });
  });
  connect(mediaType_, &QComboBox::activated, this, [this](int index) {
    const int32_t id = mediaType_->itemData(index).toInt();
    Change([this, id] { return PanelChooseMediaType(panel_, id); });
  });
  connect(portrait_, &QToolButton::clicked, this,
          [this] { Change([this] { return PanelChooseOrientation(panel_, kPortrait); }); });
  connect(landscape_, &QToolButton::clicked, this,
          [this] { Change([this] { return PanelChooseOrientation(panel_, kLandscape); }); });
  // Fires on each step and on typed values; `Fill`'s own `setValue` is blocked. The change counts
  // as made only when the panel returns a positive count.
  connect(count_, &QSpinBox::valueChanged, this,
          [this](int count) { Change([this, count] { return PanelSetBannerCount(panel_, count) > 0; }); });
  // `editingFinished` comes on Enter or when the field loses focus, so a half-typed length is not
  // applied.
  connect(length_, &QLineEdit::editingFinished, this, [this] {
    const std::string text = length_->text().toStdString();
    Change([this, text] { return PanelSetBannerLengthText(panel_, text); });
  });
  // Goes straight to the panel and refills it, bypassing `Change`: there is no busy check, no undo
  // clearing and no view refresh here.
  connect(unit_, &QComboBox::activated, this, [this](int index) {
    PanelChooseLengthUnit(panel_, int16_t(unit_->itemData(index).toInt()));
    Fill();
  });
  connect(printMore_, &QPushButton::clicked, this, [this] { RunCommand(kCmdPrintPreferences); });
  // The length field is not listed; only the lists and the spin box get the guard.
  for (QWidget* control : std::initializer_list<QWidget*>{printer_, feeder_, paperSize_, mediaType_, count_, unit_})
    TakeWheelOnlyWithFocus(control);
  return body;
}

QWidget* CMainFormView::ColorManagementBody() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(6, 6, 6, 8);
  grid->setColumnStretch(1, 1);
  profile_ = new QComboBox;
  profile_->setObjectName(QStringLiteral("printerProfileCombo"));
  profile_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  profile_->setMinimumContentsLength(12);
  grid->addWidget(Caption(texts_.PrinterProfile), 0, 0);
  grid->addWidget(profile_, 0, 1);
  colorMore_ = new QPushButton(Qs(texts_.More));
  colorMore_->setObjectName(QStringLiteral("colorMore"));
  grid->addWidget(colorMore_, 1, 1, Qt::AlignRight);
  connect(profile_, &QComboBox::activated, this,
          [this](int index) { Change([this, index] { return PanelChoosePrinterProfile(panel_, index); }); });
  connect(colorMore_, &QPushButton::clicked, this, [this] { RunCommand(kCmdOutputColorManagement); });
  TakeWheelOnlyWithFocus(profile_);
  return body;
}

QWidget* CMainFormView::TemplateSettingsBody() {
  // A read-only two-column table (caption, value), one row per template setting, with no focus,
  // selection or editing.
  rows_ = new QTableWidget(kTemplateSettingsRowCount, 2);
  rows_->setObjectName(QStringLiteral("templateSettings"));
  rows_->horizontalHeader()->hide();
  rows_->verticalHeader()->hide();
  rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  rows_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setFocusPolicy(Qt::NoFocus);
  rows_->setIconSize(QSize(16, 16));
  rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setWordWrap(false);
  // The items are made once here so `FillTemplateSettings` only sets their text.
  for (int row = 0; row < kTemplateSettingsRowCount; ++row) {
    auto* caption = new QTableWidgetItem(RowIcon(this, row), QString());
    rows_->setItem(row, 0, caption);
    rows_->setItem(row, 1, new QTableWidgetItem);
  }
  rows_->resizeRowsToContents();
  // The table is sized to show every row with its scroll bars off, so the panel's own scroll area
  // does the scrolling. Example: 3 rows of 22 px and a 1 px frame give 68 px.
  int height = 2 * rows_->frameWidth();
  for (int row = 0; row < kTemplateSettingsRowCount; ++row) height += rows_->rowHeight(row);
  rows_->setFixedHeight(height);
  return rows_;
}

// Reattaches when the layout, the settings object or its extension differs from what the panel
// last saw, or the extension is gone; otherwise it refreshes the attached panel.
void CMainFormView::Sync() {
  LayoutDocument* layout = document_.Layout();
  if (!layout) return;
  PrinterSettings& settings = document_.Printer();
  const bool fresh = layout != panel_.Document || &settings != panel_.Settings || !settings.Extension ||
                     settings.Extension.get() != attached_;
  if (fresh) {
    const LSize page = {layout->PageWidth, layout->PageHeight};
    // The page size is kept so that a change caused by attaching can be noticed; a failed attach
    // returns without filling.
    if (!PanelAttach(panel_, *layout, settings)) return;
    attached_ = settings.Extension.get();
    Fill();
    // A printer that lacked the layout's paper changed the page.
    if (page != LSize{layout->PageWidth, layout->PageHeight}) document_.UpdateAllViews();
    return;
  }
  PanelRefresh(panel_);
  Fill();
}

void CMainFormView::Change(const std::function<bool()>& change) {
  // Refilling puts back whatever the widget now shows, such as a newly picked list entry, since
  // the edit is refused.
  if (CTessalineApp::Instance().DocumentBusy()) {
    ErrorBeep();
    Fill();
    return;
  }
  // Syncing first makes sure the edit acts on the current layout and settings.
  Sync();
  if (!panel_.Document) return;
  // Undoing an earlier edit on another paper would put objects where this
  // page has no room.
  UndoClear(*panel_.Document);
  change();
  // The change may replace the settings' extension; recording it here keeps the next `Sync` from
  // treating that as a new attachment.
  attached_ = panel_.Settings->Extension.get();
  document_.UpdateAllViews();
  Fill();
}

// Runs a document command as its menu entry would: beeps when the document has no handler for it
// or the handler's `Enabled` check says no; a handler without `Enabled` always runs.
void CMainFormView::RunCommand(int commandId) {
  const CommandHandler* handler = document_.Handlers().Find(commandId);
  if (!handler || (handler->Enabled && !handler->Enabled())) {
    ErrorBeep();
    return;
  }
  handler->Run();
}

// Nothing is shown until `Sync` has attached a document and settings.
void CMainFormView::Fill() {
  if (!panel_.Document || !panel_.Settings) return;
  FillPrintSettings();
  FillColorManagement();
  FillTemplateSettings();
}

void CMainFormView::FillPrintSettings() {
  const LayoutDocument& d = *panel_.Document;
  const PrinterSettings& s = *panel_.Settings;
  {
    const QSignalBlocker block(printer_);
    printer_->clear();
    for (const PrinterEntry& printer : s.Printers) {
      printer_->addItem(Qs(printer.Name), Qs(printer.Name));
      printer_->setItemData(printer_->count() - 1, Qs(printer.Model), Qt::ToolTipRole);
    }
    // The layout's printer is matched by name; when the name is not listed no entry is current.
    printer_->setCurrentIndex(printer_->findData(Qs(d.PrinterName)));
  }
  FillIdList(feeder_, s.PaperSources, d.PaperSourceID);
  FillIdList(paperSize_, s.PaperSizes, d.PaperSizeID);
  FillIdList(mediaType_, s.MediaTypes, d.MediaTypeID);
  // Overrides `FillIdList`'s rule, so the media type list can be disabled even when it has
  // entries.
  mediaType_->setEnabled(panel_.Enabled.MediaType);
  // Any orientation value other than `kLandscape` shows as portrait.
  portrait_->setChecked(d.Orientation != kLandscape);
  landscape_->setChecked(d.Orientation == kLandscape);

  lengthGroup_->setEnabled(panel_.Enabled.PaperLength);
  // The blockers hold until the function returns, covering the count and unit updates below.
  const QSignalBlocker blockCount(count_);
  count_->setValue(panel_.BannerCount);
  length_->setText(Qs(PanelBannerLengthText(panel_)));
  const QSignalBlocker blockUnit(unit_);
  unit_->setCurrentIndex(unit_->findData(int(panel_.LengthUnit)));
}

void CMainFormView::FillColorManagement() {
  const QSignalBlocker block(profile_);
  profile_->clear();
  for (const ProfileListEntry& entry : panel_.PrinterProfiles) {
    profile_->addItem(Qs(entry.Description));
    profile_->setItemData(profile_->count() - 1, Qs(entry.FileName), Qt::ToolTipRole);
  }
  profile_->setCurrentIndex(panel_.PrinterProfilePosition);
  profile_->setEnabled(panel_.Enabled.PrinterProfile);
}

void CMainFormView::FillTemplateSettings() {
  // Bounded by both counts: extra panel rows are dropped, and table rows with no panel row keep
  // their old text.
  for (int row = 0; row < kTemplateSettingsRowCount && size_t(row) < panel_.TemplateRows.size(); ++row) {
    const PanelRow& values = panel_.TemplateRows[size_t(row)];
    // One line per row: the image size text ends in a line break.
    QString value = Qs(values.Value).trimmed();
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    rows_->item(row, 0)->setText(Qs(values.Caption));
    rows_->item(row, 1)->setText(value);
    // With word wrap off a long value is cut in the cell; the tooltip shows it whole.
    rows_->item(row, 1)->setToolTip(value);
  }
}

}  // namespace tl
