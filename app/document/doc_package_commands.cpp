// Fill Page and Picture Package: copies of the selected image fill its
// page, or lay it out at a package of print sizes. The operations are in
// layout/fill_page and layout/apply_package; the handlers open the dialog
// and redraw.
#include "app/dialogs/picture_package_dlg.h"
#include "app/document/document_services.h"
#include "app/document/gp_doc.h"
#include "app/shell/child_frame.h"
#include "document/message_box.h"
#include "layout/apply_package.h"
#include "layout/fill_page.h"
#include "layout/layout_mode.h"
#include "resources/command_ids.h"

namespace tl {

void CGPDoc::RegisterPackageCommands() {
  const auto source = [this] { return HasLayout() && FillPageSource(*layout_) != nullptr; };
  handlers_.Add(kCmdFillPage, [this] {
    RunEdit([this](LayoutDocument& d) {
      if (!FillPage(d, *services_)) ErrorBeep();
    });
  }, source);

  handlers_.Add(kCmdPicturePackage, [this] {
    RunEdit([this](LayoutDocument& d) {
      const std::vector<PackageChoice> choices = PackageChoices(d);
      if (FirstFittingPackage(choices) == choices.size()) {
        ErrorBeep();
        return;
      }
      CPicturePackageDlg dialog(choices, frame_.data());
      if (dialog.exec() != QDialog::Accepted) return;
      // A package has its own places: an automatic layout becomes free
      // first (a step of its own, as the Free Layout command takes).
      if (!d.Free) ChangeLayoutMode(d, true, services_->Import());
      if (!ApplyPicturePackage(d, dialog.Package(), *services_, services_->Import())) ErrorBeep();
    });
  }, source);
}

}  // namespace tl
