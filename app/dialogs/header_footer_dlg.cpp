// The Header/Footer dialog's widgets.
#include "app/dialogs/header_footer_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialogs/dialog_controls.h"
#include "document/text_choices.h"
#include "render/free_text_settings.h"

namespace tl {
namespace {

constexpr int kTitle = 41200;
constexpr int kBandTitles[] = {41201, 41202};  // "Header", "Footer"
constexpr int kText = 41203, kPrintInfo = 41204, kDatePage = 41205, kFixedDate = 41206, kAreaHeight = 41208;
constexpr int kFont = 41117, kSize = 41118, kColor = 41124, kLineHeight = 41141, kStyle = 41147;
constexpr int kBold = 41148, kItalic = 41149, kUnderline = 41150;
constexpr int kJustifyTexts[] = {41151, 41152, 41153};  // "L", "C", "R"
// Indexed by band (0 header, 1 footer). It is used to build object names such as
// "footerTextCheck".
constexpr const char* kBandNames[] = {"header", "footer"};



// The object name is the band's name followed by `what`, so band 0 with "DatePageCheck" gives
// "headerDatePageCheck".
QCheckBox* Check(int text, int band, const char* what) {
  auto* check = new QCheckBox(DialogText(text));
  check->setObjectName(QString::fromLatin1(kBandNames[band]) + what);
  return check;
}

}  // namespace

// `values_` is a working copy edited by the controls, and `apply_` is called with it on OK.
// `color_` is built from `values_.FontColor`, which relies on `values_` being declared before it.
CHeaderFooterDlg::CHeaderFooterDlg(AppPrompts& prompts, HeaderFooterValues values, QDate today, Apply apply,
                                   QWidget* parent)
    : QDialog(parent), values_(std::move(values)), today_(today), apply_(std::move(apply)), font_(new QComboBox),
      size_(new QComboBox), lineHeight_(new QComboBox), color_(new CColorButton(prompts, values_.FontColor)),
      justify_(new QButtonGroup(this)), bold_(NewToggleButton(kBold, "boldButton")),
      italic_(NewToggleButton(kItalic, "italicButton")), underline_(NewToggleButton(kUnderline, "underlineButton")) {
  setWindowTitle(DialogText(kTitle));
  setObjectName("headerFooterDialog");
  font_->setObjectName("fontCombo");
  FillFontCombo(font_, values_.FontName);
  size_->setObjectName("sizeCombo");
  FillSizeCombo(size_, TextPointSizes(), values_.FontSize, false, false);
  lineHeight_->setObjectName("lineHeightCombo");
  FillLineHeightCombo(lineHeight_, values_.LineHeightPercent);
  color_->setObjectName("colorButton");

  auto* styleRow = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    // The buttons get ids 0 to 2 and object names "justify0Button" to "justify2Button".
    // JustifyButtonId and JustifyOfButton translate between these ids and Justify values.
    QToolButton* b = NewToggleButton(kJustifyTexts[i], QStringLiteral("justify%1Button").arg(i));
    justify_->addButton(b, i);
    styleRow->addWidget(b);
  }
  styleRow->addSpacing(12);
  for (QToolButton* b : {bold_, italic_, underline_}) styleRow->addWidget(b);
  styleRow->addStretch(1);
  auto* style = new QFormLayout;
  style->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  style->addRow(DialogText(kFont), font_);
  style->addRow(DialogText(kSize), size_);
  style->addRow(DialogText(kLineHeight), lineHeight_);
  style->addRow(DialogText(kColor), color_);
  style->addRow(DialogText(kStyle), styleRow);

  auto* bandsRow = new QHBoxLayout;
  // BandBox builds each band's controls into `bands_[band]`, and ShowValues below needs them in
  // place.
  for (int band = 0; band < kBandCount; ++band) bandsRow->addWidget(BandBox(band), 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bandsRow, 1);
  layout->addLayout(style);
  layout->addWidget(buttons);

  connect(font_, &QComboBox::activated, this, [this] { values_.FontName = StdText(font_->currentText()); });
  // Size and line height go into `values_` as soon as they are picked. ReadControls does not read
  // them again.
  connect(size_, &QComboBox::activated, this, [this] { ChooseHeaderFooterSize(values_, SizeOfCombo(size_)); });
  connect(lineHeight_, &QComboBox::activated, this,
          [this] { ChooseHeaderFooterLineHeight(values_, lineHeight_->currentData().toInt()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CHeaderFooterDlg::Ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(720, 460);
  ShowValues();
}

QGroupBox* CHeaderFooterDlg::BandBox(int band) {
  BandControls& c = bands_[band];
  const QString name = QString::fromLatin1(kBandNames[band]);
  c.text = new QPlainTextEdit;
  c.text->setObjectName(name + "TextEdit");
  c.height = NewEdit(values_.Bands[band].AreaHeight, (kBandNames[band] + std::string("HeightEdit")).c_str());
  c.unit = NewUnitCombo(values_.Bands[band].Unit, (kBandNames[band] + std::string("UnitCombo")).c_str());
  c.dispText = Check(kText, band, "TextCheck");
  c.printInfo = Check(kPrintInfo, band, "PrintInfoCheck");
  c.datePage = Check(kDatePage, band, "DatePageCheck");
  c.fixedDate = Check(kFixedDate, band, "FixedDateCheck");
  c.date = new QLabel;
  c.date->setObjectName(name + "DateLabel");

  auto* box = new QGroupBox(DialogText(kBandTitles[band]));
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(c.text, 1);
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(new QLabel(DialogText(kAreaHeight)));
  heightRow->addWidget(c.height, 1);
  heightRow->addWidget(c.unit);
  layout->addLayout(heightRow);
  for (QCheckBox* check : {c.dispText, c.printInfo, c.datePage}) layout->addWidget(check);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(c.fixedDate);
  dateRow->addWidget(c.date, 1);
  layout->addLayout(dateRow);

  // ReadControls comes first so that text and checks the user changed are kept. ShowValues then
  // rewrites every control from `values_`, after ChooseBandUnit has converted that band's height.
  connect(c.unit, &QComboBox::activated, this, [this, band] {
    ReadControls();
    ChooseBandUnit(values_, band, UnitOfCombo(bands_[band].unit));
    ShowValues();
  });
  // `today_` is passed to SetUseFixedDate together with the band and the new state, and the band's
  // date label is then shown again.
  connect(c.fixedDate, &QCheckBox::toggled, this, [this, band](bool fixed) {
    ReadControls();
    SetUseFixedDate(values_, band, fixed, today_);
    ShowValues();
  });
  return box;
}

void CHeaderFooterDlg::ShowValues() {
  for (int band = 0; band < kBandCount; ++band) {
    const BandValues& v = values_.Bands[band];
    BandControls& c = bands_[band];
    // This blocks signals so that setChecked below does not re-enter the fixed-date handler, which
    // would run ReadControls and ShowValues again in the middle of this loop.
    const QSignalBlocker quiet(c.fixedDate);
    // The text is replaced only when it differs, so an unchanged editor keeps its cursor and undo
    // history.
    if (c.text->toPlainText() != QText(EditorText(v.Text))) c.text->setPlainText(QText(EditorText(v.Text)));
    c.height->setText(QText(v.AreaHeight));
    c.dispText->setChecked(v.DispText);
    c.printInfo->setChecked(v.DispPrintInfo);
    c.datePage->setChecked(v.DispDatePage);
    c.fixedDate->setChecked(v.UseFixedDate);
    c.date->setText(QText(FixedDateText(v)));
  }
  CheckId(justify_, JustifyButtonId(values_.Justify));
  bold_->setChecked(values_.Face & kFaceBold);
  italic_->setChecked(values_.Face & kFaceItalic);
  underline_->setChecked(values_.Face & kFaceUnderline);
  color_->SetColor(values_.FontColor);
}

// This copies the text fields, checks, justification, face and colour into `values_`. The unit and
// fixed-date state are not read here; they change only through their own handlers.
void CHeaderFooterDlg::ReadControls() {
  for (int band = 0; band < kBandCount; ++band) {
    BandValues& v = values_.Bands[band];
    const BandControls& c = bands_[band];
    v.Text = RecordText(StdText(c.text->toPlainText()));
    v.AreaHeight = StdText(c.height->text());
    v.DispText = c.dispText->isChecked() ? 1 : 0;
    v.DispPrintInfo = c.printInfo->isChecked() ? 1 : 0;
    v.DispDatePage = c.datePage->isChecked() ? 1 : 0;
  }
  // `checkedId` is -1 when no justify button is checked, and then the previous Justify is kept.
  if (justify_->checkedId() >= 0) values_.Justify = JustifyOfButton(justify_->checkedId());
  // The face is rebuilt from the three toggles, for example bold plus underline gives kFaceBold |
  // kFaceUnderline.
  values_.Face = int16_t((bold_->isChecked() ? kFaceBold : 0) | (italic_->isChecked() ? kFaceItalic : 0) |
                         (underline_->isChecked() ? kFaceUnderline : 0));
  values_.FontColor = color_->Color();
  // What the font box shows is what OK writes (an empty name shows as the
  // application font).
  values_.FontName = StdText(font_->currentText());
}

void CHeaderFooterDlg::Ok() {
  ReadControls();
  int bad = -1;
  // When `apply_` returns false the dialog stays open. If `apply_` set `bad` to a band index, that
  // band's height field is selected. If `bad` stays -1, nothing is selected.
  if (apply_(values_, bad)) {
    accept();
    return;
  }
  ShowValues();
  if (bad >= 0 && bad < kBandCount) SelectEdit(bands_[bad].height);
}

}  // namespace tl
