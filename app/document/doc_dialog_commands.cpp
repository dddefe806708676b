// The document commands that open the layout and object dialogs: page
// margins, image alignment, automatic rotation, banner length, image size
// (of the selected images or of new ones), crop, Duplicate(Number), the
// specified page, labels and captions (of the selected images or of new
// ones), cut lines and the image stamp. Each dialog works on the layout
// through its operation below app/; the handler opens it and redraws.
#include <QProgressDialog>

#include "app/dialogs/auto_rotation_dlg.h"
#include "app/dialogs/caption_dlg.h"
#include "app/dialogs/crop_dlg.h"
#include "app/dialogs/dialog_controls.h"
#include "app/dialogs/cutoff_lines_dlg.h"
#include "app/dialogs/duplicate_dlg.h"
#include "app/dialogs/image_alignment_dlg.h"
#include "app/dialogs/image_size_dlg.h"
#include "app/dialogs/image_stamp_dlg.h"
#include "app/dialogs/labels_dlg.h"
#include "app/dialogs/length_dlg.h"
#include "app/dialogs/page_margins_dlg.h"
#include "app/dialogs/go_to_page_dlg.h"
#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/view/gp_view.h"
#include "document/duplicate.h"
#include "document/undo_store.h"
#include "layout/auto_rotation_setting.h"
#include "render/band_text_fit.h"
#include "render/bitmap_image.h"
#include "render/sized_preview.h"
#include "resources/command_ids.h"

namespace tl {
namespace {

constexpr int kDuplicateTitle = 41090;  // "Duplicate"
// QProgressDialog stays hidden unless the duplication is predicted to take longer than this many
// milliseconds.
constexpr int kProgressDelayMs = 400;

// The picture the crop dialog draws on: the source image's, in the colours
// the view shows it in, at the size the dialog draws it. The dialog is
// modal: the image stays while it is up.
CCropPreview::PictureSource CropPicture(const LayoutDocument& d) {
  // With no crop source, an empty PictureSource is returned.
  const ImageObject* image = CropSourceImage(d);
  if (!image) return {};
  // The image pointer is captured, so the dialog can ask again at each size it draws.
  return [image](QSizeF devicePixels) {
    const CachedPreview preview = SizedPreview(*image, devicePixels, ViewPreviewPurpose(*image));
    // A failed decode gives a null QImage; copy gives a good result its own pixels.
    return preview ? BitmapImage(*preview.Preview).copy() : QImage();
  };
}

}  // namespace

// Every dialog below runs inside RunEdit. So a busy app beeps instead of opening it, and all views
// redraw once it closes, whether accepted or not.
void CGPDoc::RegisterDialogCommands() {
  const auto hasLayout = [this] { return HasLayout(); };
  const auto imagesSelected = [this] { return ImagesSelected(); };

  handlers_.Add(kCmdPageMargins, [this] {
    RunEdit([this](LayoutDocument& d) {
      // The dialog calls this callback to apply its values. d is captured by reference and lives
      // as long as the RunEdit call that holds the modal dialog.
      CPageMarginsDlg dialog(d, OpenPageMargins(d), [this, &d](PageMarginsValues& v, int& bad) {
        return ApplyPageMargins(v, d, bad, services_->Import());
      }, frame_.data());
      dialog.exec();
    });
  }, hasLayout);

  // Enabled only in automatic layout. If OpenImageAlignment fails, the command ends without a
  // dialog, as with the other Open calls below.
  handlers_.Add(kCmdImageAlignment, [this] {
    RunEdit([this](LayoutDocument& d) {
      ImageAlignmentValues values;
      if (!OpenImageAlignment(d, values, services_->Import())) return;
      CImageAlignmentDlg dialog(values, [&d](ImageAlignmentValues& v, int& bad) {
        return ApplyImageAlignment(v, d, bad);
      }, frame_.data());
      dialog.exec();
    });
  }, [this] { return HasLayout() && !layout_->Free; });

  handlers_.Add(kCmdAutoRotation, [this] {
    RunEdit([this](LayoutDocument& d) {
      CAutoRotationDlg dialog(d.AutoRotation, frame_.data());
      // The rotation mode is applied only on OK.
      if (dialog.exec() == QDialog::Accepted) ApplyAutoRotation(d, dialog.Mode());
    });
  }, hasLayout);

  // Enabled only when layout_->Banner is 1.
  handlers_.Add(kCmdBannerLength, [this] {
    RunEdit([this](LayoutDocument& d) {
      BannerLengthValues values;
      if (!OpenBannerLength(d, values)) return;
      CLengthDlg dialog(values, [&d](BannerLengthValues& v) { return ApplyBannerLength(v, d); }, frame_.data());
      dialog.exec();
    });
  }, [this] { return HasLayout() && layout_->Banner == 1; });

  // Shared by Image Size and Default Image Size. target picks one image, several images, or the
  // defaults.
  const auto imageSize = [this](int target) {
    RunEdit([this, target](LayoutDocument& d) {
      ImageSizeValues values;
      if (!OpenImageSize(d, target, values)) return;
      CImageSizeDlg dialog(app_.Prompts(), values, [this, &d](ImageSizeValues& v, int& bad) {
        return ApplyImageSize(v, d, bad, services_->Import());
      }, frame_.data());
      // After OK on placed images, the current image is reported as changed; editing the defaults
      // skips this.
      if (dialog.exec() == QDialog::Accepted && target != kSizeDefaults) services_->CurrentImageChanged(d);
    });
  };
  handlers_.Add(kCmdImageSize, [this, imageSize] {
    // Exactly one selected image opens the one-image form; two or more open the several-images
    // form.
    imageSize(layout_ && layout_->SelectedImageCount == 1 ? kSizeOneImage : kSizeSeveralImages);
  }, imagesSelected);
  handlers_.Add(kCmdDefaultImageSize, [imageSize] { imageSize(kSizeDefaults); }, hasLayout);

  handlers_.Add(kCmdCrop, [this] {
    RunEdit([this](LayoutDocument& d) {
      CropValues values;
      if (!OpenCrop(d, values)) return;
      CCropDlg dialog(app_.Prompts(), CropPicture(d), values, [this, &d](CropValues& v, int& bad) {
        return ApplyCropValues(v, d, bad, services_->Import());
      }, frame_.data());
      dialog.exec();
    });
  }, imagesSelected);

  handlers_.Add(kCmdDuplicateNumber, [this] {
    RunEdit([this](LayoutDocument& d) {
      CDuplicateDlg dialog(frame_.data());
      if (dialog.exec() != QDialog::Accepted) return;
      // A long duplication shows how far it got and stops on Cancel;
      // other commands wait meanwhile.
      BusyScope busy(app_);
      // The range runs from 0 to the requested count, so the value is the number of copies made so
      // far.
      QProgressDialog progress(DialogText(kDuplicateTitle), QDialog::tr("Cancel"), 0, dialog.Count(), frame_.data());
      // Window-modal, so only the frame is blocked. setValue on a modal progress dialog processes
      // events, which lets Cancel be clicked.
      progress.setWindowModality(Qt::WindowModal);
      progress.setMinimumDuration(kProgressDelayMs);
      // The callback returns false once Cancel is pressed; its second argument is unused.
      DuplicateSelectionTimes(d, dialog.Count(), *services_, [&progress](int made, int) {
        progress.setValue(made);
        return !progress.wasCanceled();
      });
      // reset hides the progress dialog even when the duplication stopped early.
      progress.reset();
    });
  }, [this] { return HasLayout() && layout_->SelectedImageCount + layout_->SelectedOtherCount > 0; });

  // Enabled only while the document has a view, whose current page this command moves.
  handlers_.Add(kCmdSpecifiedPage, [this] {
    RunEdit([this](LayoutDocument& d) {
      CGPView* view = View();
      if (!view) return;
      // The dialog starts from the view's current page, with d.PageNumber passed alongside.
      CSpecifiedPageDlg dialog(OpenSpecifiedPage(view->CurrentPage(), d.PageNumber), frame_.data());
      if (dialog.exec() != QDialog::Accepted) return;
      view->SetCurrentPage(dialog.Page());
      UndoCloseSeries(d);
    });
  }, [this] { return HasLayout() && View(); });

  // Shared by Labels and Default Labels. The first callback builds the sample the dialog shows,
  // and the second applies the values.
  const auto labels = [this](int target) {
    RunEdit([this, target](LayoutDocument& d) {
      LabelValues values;
      if (!OpenLabels(d, target, values)) return;
      CLabelsDlg dialog(app_.Prompts(), values,
                        [this, &d](const LabelValues& v) {
                          // The lines that will print, as the band on the label's side cuts them.
                          const std::string text = LabelSample(d, v, services_->Import());
                          const ImageObject* source = TextDialogSource(d, v.Target);
                          // With no source image, the sample is the text as LabelSample built it,
                          // not cut to a band.
                          return source ? PrintedLabelSample(*source, text, v.Location, v.FontName, v.FontSize) : text;
                        },
                        [this, &d](const LabelValues& v) { return ApplyLabels(v, d, services_->Import()); },
                        frame_.data());
      dialog.exec();
    });
  };
  handlers_.Add(kCmdLabels, [labels] { labels(kTextSelectedImages); }, imagesSelected);
  handlers_.Add(kCmdDefaultLabels, [labels] { labels(kTextDefaults); }, hasLayout);

  // Caption is enabled only when the selection holds images and nothing else.
  const auto caption = [this](int target) {
    RunEdit([this, target](LayoutDocument& d) {
      CaptionValues values;
      if (!OpenCaption(d, target, values)) return;
      CCaptionDlg dialog(app_.Prompts(), values, [this, &d](const CaptionValues& v) {
        if (!ApplyCaption(v, d, services_->Import())) return false;
        // A caption on a side without a band would draw nothing.
        FitCaptionBands(d, v.Target == kTextDefaults);
        return true;
      }, frame_.data());
      dialog.exec();
    });
  };
  handlers_.Add(kCmdCaption, [caption] { caption(kTextSelectedImages); },
                [this] { return ImagesSelected() && layout_->SelectedOtherCount == 0; });
  handlers_.Add(kCmdDefaultCaption, [caption] { caption(kTextDefaults); }, hasLayout);

  handlers_.Add(kCmdCutoffLines, [this] {
    RunEdit([this](LayoutDocument& d) {
      CCutoffLinesDlg dialog(app_.Prompts(), OpenCutLines(d), [this, &d](CutLineValues& v) {
        return ApplyCutLines(v, d, services_->Import());
      }, frame_.data());
      dialog.exec();
    });
  }, hasLayout);

  handlers_.Add(kCmdImageStamp, [this] {
    RunEdit([this](LayoutDocument& d) {
      // Gets a preview callback, taking the stamp file path and the wanted size, and an apply
      // callback that also reports through bad.
      CImageStampDlg dialog(app_.Prompts(), OpenImageStamp(d),
                            [&d](const std::string& path, QSize size) { return StampPreview(d, path, size); },
                            [this, &d](const ImageStampValues& v, int& bad) {
                              return ApplyImageStamp(v, d, bad, services_->Import());
                            },
                            frame_.data());
      dialog.exec();
    });
  }, hasLayout);
}

}  // namespace tl
