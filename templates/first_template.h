// The template a first start offers in Choose Template: the stock contact
// sheet, which shows every picture brought in at once, on the paper size
// the user's country prints on.
#pragma once

#include <string>

#include "persistence/template_summary.h"

namespace tl {

inline constexpr const char* kContactSheetA4 = "Contact Sheet A4.qlt";
inline constexpr const char* kContactSheetLetter = "Contact Sheet Letter.qlt";

// The path of the first template named "Contact Sheet Letter.qlt" where
// paper is measured in inches (`letterPaper`), else "Contact Sheet A4.qlt";
// the other contact sheet when that one is gone; empty when neither is.
std::string FirstStartTemplate(const TemplateArray& templates, bool letterPaper);

}  // namespace tl
