// The first start, with no preferences yet: New offers the stock contact
// sheet (Letter where paper is measured in inches), and the main status
// line says what to do next until a picture is in the layout. Later starts
// offer nothing and say "Ready".
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <filesystem>

#include "app/document/gp_doc.h"
#include "app/shell/main_frame.h"
#include "persistence/preferences.h"
#include "resources/command_table.h"
#include "resources/string_table.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

constexpr int kStartHint = 57350;
const QString kHintText = QStringLiteral("Choose a template, then Get Image (Ctrl+E) or drop pictures on the page");

// The default locale for one scope (the program asks QLocale()).
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedLocale() { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

TEST_F(AppTest, AFirstStartOffersTheContactSheetAndSaysWhatToDoNext) {
  ASSERT_FALSE(std::filesystem::exists(PreferencesFilePath()));
  ScopedLocale metric(QLocale(QLocale::German, QLocale::Germany));
  Start();
  ASSERT_EQ(prompts_->OfferedTemplates.size(), 1u);
  EXPECT_EQ(prompts_->OfferedTemplates[0], StockTemplate("Contact Sheet A4.qlt"));
  EXPECT_EQ(Frame().MainStatusText(), kHintText);

  // The hint stays on an empty layout and gives way once pictures are in.
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(prompts_->OfferedTemplates.back(), "");  // only the first New offers it
  EXPECT_EQ(Frame().MainStatusText(), kHintText);
  ASSERT_TRUE(WritePhoto(Folder() + "/a.jpg"));
  ASSERT_TRUE(doc->AddImages({Folder() + "/a.jpg"}));
  Settle();
  EXPECT_EQ(Frame().MainStatusText(), QStringLiteral("Ready"));
}

TEST_F(AppTest, AFirstStartOffersTheLetterContactSheetWherePaperIsInInches) {
  ScopedLocale inches(QLocale(QLocale::English, QLocale::UnitedStates));
  Start();
  ASSERT_EQ(prompts_->OfferedTemplates.size(), 1u);
  EXPECT_EQ(prompts_->OfferedTemplates[0], StockTemplate("Contact Sheet Letter.qlt"));
}

TEST_F(AppTest, ALaterStartOffersNothingAndIsReady) {
  Start();
  app_->ExitInstance();
  app_.reset();
  Settle();
  ASSERT_TRUE(std::filesystem::exists(PreferencesFilePath()));
  Start();
  ASSERT_EQ(prompts_->OfferedTemplates.size(), 1u);  // New, as the preferences say
  EXPECT_EQ(prompts_->OfferedTemplates[0], "");
  EXPECT_EQ(Frame().MainStatusText(), QStringLiteral("Ready"));
}

// The hint names Get Image's key: it must be the key that runs it.
TEST(StartHint, NamesTheKeyOfGetImage) {
  EXPECT_EQ(QString::fromUtf8(StringText(kStartHint).data()), kHintText);
  const auto accelerators = Accelerators();
  const auto ctrlE = std::find_if(accelerators.begin(), accelerators.end(),
                                  [](const AcceleratorEntry& entry) { return entry.Keys == "Ctrl+E"; });
  ASSERT_NE(ctrlE, accelerators.end());
  EXPECT_EQ(ctrlE->Id, kCmdGetImage);
}

}  // namespace
}  // namespace tl::test
