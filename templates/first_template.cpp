/*
 * Chooses the start-up template's path. It looks for the contact sheet of the preferred paper size
 * by file name among the given templates, then for the other size, and returns an empty string
 * when neither is there.
 */
#include "templates/first_template.h"

#include "templates/template_classes.h"

namespace tl {
namespace {

const TemplateSummary* FindByFileName(const TemplateArray& templates, std::string_view name) {
  for (const TemplateSummary& summary : templates)
    if (FileNameOfPath(summary.Path) == name) return &summary;
  return nullptr;
}

}  // namespace

std::string FirstStartTemplate(const TemplateArray& templates, bool letterPaper) {
  const char* wanted = letterPaper ? kContactSheetLetter : kContactSheetA4;
  const char* other = letterPaper ? kContactSheetA4 : kContactSheetLetter;
  // The preferred size is tried first, so a list holding both sheets yields the wanted one; if a
  // name repeats, the earliest summary wins.
  for (const char* name : {wanted, other})
    if (const TemplateSummary* found = FindByFileName(templates, name)) return found->Path;
  return {};
}

}  // namespace tl
