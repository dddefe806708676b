/*
 * Lets the user choose how tone tuning applies (off, automatic or custom) and set the custom
 * slider values, with a preview of one image that redraws as they change. The working choice
 * starts from the document and is kept in choice_. The widgets only mirror it. Show copies choice_
 * into the radio buttons and sliders, then ShowPreview renders the previewed image with that
 * choice. A slider move writes its own value and redraws only the preview, while a mode click
 * writes the mode and runs Show, which also enables or greys the sliders.
 */
#include "app/dialogs/tone_tuning_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "document/layout_document.h"
#include "imaging/pixel_matcher.h"
#include "render/bitmap_image.h"
#include "render/sized_preview.h"

namespace tl {
namespace {

// Side of the square preview label in logical pixels, frame included.
constexpr int kPreviewSide = 200;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CToneTuningDlg::CToneTuningDlg(const LayoutDocument& document, const ImageObject* previewed, QWidget* parent)
    : QDialog(parent),
      previewed_(previewed),
      texts_(LoadColorDialogTexts()),
      choice_(InitialToneTuningChoice(document)),
      modes_(new QButtonGroup(this)),
      preview_(new QLabel),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setWindowTitle(Qs(texts_.TuningTitle));
  setObjectName(QStringLiteral("toneTuningDialog"));

  auto* modeColumn = new QVBoxLayout;
  // The radio ids are the tuning mode values, so Show can find the button for choice_.Mode by its
  // id.
  const struct {
    const std::string& text;
    int mode;
  } modes[] = {{texts_.Off, kTuningOff}, {texts_.AutomaticTuning, kTuningAutomatic}, {texts_.CustomTuning, kTuningCustom}};
  for (const auto& mode : modes) {
    auto* button = new QRadioButton(Qs(mode.text));
    modes_->addButton(button, mode.mode);
    modeColumn->addWidget(button);
  }

  auto* grid = new QGridLayout;
  const std::string* names[kTuningKindCount] = {&texts_.Brightness, &texts_.Contrast, &texts_.Vividness};
  // One kind index serves the label text, sliders_ and choice_.Sliders alike.
  for (int kind = 0; kind < kTuningKindCount; ++kind) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("tuningSlider%1").arg(kind));
    slider->setRange(0, kTuningSliderMax);
    // A page step and tick interval of 1 make each click on the track move one notch.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setMinimumWidth(180);
    grid->addWidget(new QLabel(Qs(*names[kind])), kind, 0);
    grid->addWidget(slider, kind, 1);
    sliders_[kind] = slider;
    // kind is captured by value, so each slider writes only its own entry of choice_.Sliders.
    connect(slider, &QSlider::valueChanged, this, [this, kind](int value) {
      choice_.Sliders[size_t(kind)] = value;
      ShowPreview();
    });
  }
  modeColumn->addLayout(grid);
  modeColumn->addStretch(1);

  preview_->setObjectName(QStringLiteral("tuningPreview"));
  preview_->setFixedSize(kPreviewSide, kPreviewSide);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);

  auto* body = new QHBoxLayout;
  body->addLayout(modeColumn, 1);
  body->addWidget(preview_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons_);

  Show();
  connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) {
    choice_.Mode = int16_t(mode);
    Show();
  });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CToneTuningDlg::Show() {
  modes_->button(choice_.Mode)->setChecked(true);
  const bool live = ToneTuningSlidersEnabled(choice_);
  for (int kind = 0; kind < kTuningKindCount; ++kind) {
    // Blocks valueChanged while the value is set from choice_; without it, each slider's handler
    // would redraw the preview before the single ShowPreview below.
    const QSignalBlocker block(sliders_[kind]);
    sliders_[kind]->setValue(choice_.Sliders[size_t(kind)]);
    sliders_[kind]->setEnabled(live);
  }
  ShowPreview();
}

// Inside the frame, at the screen's own pixels. Off and custom tuning
// start from the untuned picture the memory cache keeps, so that a slider
// moved decodes nothing; automatic tuning, or a file that cannot be read,
// decodes as it prints.
void CToneTuningDlg::ShowPreview() {
  const double ratio = devicePixelRatioF();
  // Bitmap side in device pixels inside the frame. With a 1-pixel frame at ratio 2 it is (200 - 2)
  // * 2 = 396.
  const int32_t side = int32_t((kPreviewSide - 2 * preview_->frameWidth()) * ratio);
  BitmapPtr tuned;
  if (previewed_ && choice_.Mode != kTuningAutomatic) {
    const ImageObject source = ToneTuningSource(*previewed_);
    const LSize size = TunedPreviewSize(source, side);
    // If the cached decode fails, tuned stays empty and the full decode below is tried instead.
    if (const CachedPreview decoded = SizedPreview(source, QSizeF(size.cx, size.cy), kMatchNone))
      tuned = TunedPreviewFrom(*decoded.Preview, *previewed_, choice_, side);
  }
  if (!tuned && previewed_) tuned = TunedPreview(*previewed_, choice_, side);
  // With no image, or with neither path giving a bitmap, the preview is left blank.
  if (!tuned) {
    preview_->clear();
    return;
  }
  // copy gives the image its own pixels, apart from the bitmap held by tuned.
  QPixmap pixmap = QPixmap::fromImage(BitmapImage(*tuned).copy());
  // The pixmap holds side device pixels; the ratio makes it show at logical size inside the frame.
  pixmap.setDevicePixelRatio(ratio);
  preview_->setPixmap(pixmap);
}

}  // namespace tl
