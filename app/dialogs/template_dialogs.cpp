// The template library's entry points: each shows its dialog modally over
// the application's template array and user types.
#include "app/dialogs/template_dialogs.h"

#include "app/dialogs/choose_template_dlg.h"
#include "app/dialogs/organize_template_dlg.h"
#include "app/dialogs/save_template_as_dlg.h"
#include "document/layout_document.h"
#include "render/page_thumbnail.h"
#include "templates/save_template.h"
#include "templates/user_template_types.h"

namespace tl {

bool ChooseTemplate(QWidget* parent, std::string& path) {
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes(), parent);
  // An empty path asks for no selection, and the dialog opens as it chooses.
  if (!path.empty()) dialog.SelectTemplate(path);
  // OK with no template selected counts as Cancel; `path` is left unchanged whenever false is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.SelectedPath().empty()) return false;
  path = dialog.SelectedPath();
  return true;
}

bool SaveTemplate(QWidget* parent, LayoutDocument& document) {
  // A document without a template path goes through Save Template As, which asks where to save.
  if (SaveTemplatePath(document).empty()) return SaveTemplateAs(parent, document);
  return WriteTemplate(document, PageThumbnailRenderer());
}

bool SaveTemplateAs(QWidget* parent, LayoutDocument& document) {
  CSaveTemplateAsDlg dialog(OpenSaveTemplateAs(document, UserTemplateTypes()), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog's fields and target go to StoreSaveTemplateAs before the write. Nothing here undoes
  // that call when WriteTemplateAs returns false.
  StoreSaveTemplateAs(dialog.Fields(), dialog.Target(), document);
  return WriteTemplateAs(dialog.Target(), document, PageThumbnailRenderer());
}

void OrganizeTemplates(QWidget* parent) {
  COrganizeTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes(), parent);
  // The dialog's result is not used; the call just waits until the dialog closes.
  dialog.exec();
}

}  // namespace tl
