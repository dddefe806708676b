// The template a first start offers: the contact sheet on the user's paper,
// the other contact sheet when that one is gone, nothing without either;
// and the stock library really holds both.
#include "templates/first_template.h"

#include <gtest/gtest.h>

#include "persistence/template_library.h"
#include "tests/templates/templates_fixtures.h"

namespace tl::test {
namespace {

TemplateArray Library(const std::vector<std::string>& paths) {
  TemplateArray templates;
  for (const std::string& path : paths) templates.push_back(MakeSummary(path, {}));
  return templates;
}

TEST(FirstStartTemplate, OffersTheContactSheetOnTheUsersPaper) {
  const std::string a4 = "/data/Templates/Contact Sheet A4.qlt";
  const std::string letter = "/data/Templates/Contact Sheet Letter.qlt";
  const std::string proof = "/data/Templates/Proof A4.qlt";
  // A look-alike name must not pass for the contact sheet.
  const std::string lookAlike = "/home/me/Templates/My Contact Sheet A4.qlt";
  struct Case {
    std::vector<std::string> library;
    bool letterPaper;
    std::string expected;
  } cases[] = {
      {{proof, lookAlike, a4, letter}, false, a4},
      {{proof, lookAlike, a4, letter}, true, letter},
      {{proof, a4}, true, a4},       // Letter gone: the A4 sheet
      {{proof, letter}, false, letter},
      {{proof, lookAlike}, false, ""},
      {{}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.library.size() << " templates, letter " << c.letterPaper);
    EXPECT_EQ(FirstStartTemplate(Library(c.library), c.letterPaper), c.expected);
  }
}

TEST(FirstStartTemplate, TheStockLibraryHoldsBothContactSheets) {
  PrivateHome home;  // the build tree's stock templates, no user templates
  const TemplateArray templates = ScanTemplateFolders();
  for (bool letterPaper : {false, true}) {
    const std::string path = FirstStartTemplate(templates, letterPaper);
    EXPECT_NE(path.find(letterPaper ? kContactSheetLetter : kContactSheetA4), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace tl::test
