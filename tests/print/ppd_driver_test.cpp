// What the driver extension lists for real Gutenprint PPD queues, checked
// against the queue's own PPD: every page size with the driver's name and
// size, the driver's names of sources and media types, the roll only where
// the driver has one, borderless where the driver can print it, and paper
// ids that stay the same for the same size on every printer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "print/driver_extension.h"
#include "print/driver_items.h"
#include "tests/print/cups_server.h"

namespace tl::test {
namespace {

// Points as 0.1 mm.
int32_t Tenths(double points) { return int32_t(std::lround(points * 254 / 72)); }
// The rounding of the driver's sizes and the extension's 0.1 mm.
constexpr int32_t kSizeTolerance = 3;

struct Listed {
  int32_t Id = 0;
  std::string Name;
  std::vector<int32_t> Fields;  // the item 30 record of the paper
};

std::string NameOf(const DriverExtension& x, int32_t type, int32_t value) {
  ItemRecord record;
  record.Fields = {type, value};
  return ExtensionGetData(x, kItemValueName, record) ? record.Text : "(no name)";
}

std::vector<Listed> ListedPapers(DriverExtension& x, int32_t printableArea = 0) {
  std::vector<Listed> papers;
  std::vector<int32_t> ids;
  ExtensionGetRange(x, kItemPaperSize, ids);
  for (const int32_t id : ids) {
    if (id == kCustomPaperSize) continue;
    Listed paper{id, NameOf(x, kNamePaperSize, id), {}};
    ItemRecord record;
    if (ExtensionSetValue(x, kItemPaperSize, id)) {
      ItemRecord area;
      if (printableArea && ExtensionGetData(x, kItemPrintableArea, area)) {
        area.Fields[kRecordValue] = printableArea;
        ExtensionSetData(x, kItemPrintableArea, area);
      }
      if (ExtensionGetData(x, kItemPaperSize, record)) paper.Fields = record.Fields;
    }
    papers.push_back(paper);
  }
  return papers;
}

std::vector<std::string> ListedNames(const DriverExtension& x, uint16_t item, int32_t type) {
  std::vector<int32_t> ids;
  ExtensionGetRange(x, item, ids);
  std::vector<std::string> names;
  for (const int32_t id : ids) names.push_back(NameOf(x, type, id));
  return names;
}

std::vector<std::string> ChoiceTexts(const PpdFacts& ppd, const std::string& option) {
  std::vector<std::string> texts;
  for (const PpdChoice& c : ppd.Options.at(option)) texts.push_back(c.Text);
  return texts;
}

const Listed* BySize(const std::vector<Listed>& papers, double widthPoints, double lengthPoints) {
  for (const Listed& p : papers)
    if (p.Fields.size() > kPaperHeight && std::abs(p.Fields[kPaperWidth] - Tenths(widthPoints)) <= kSizeTolerance &&
        std::abs(p.Fields[kPaperHeight] - Tenths(lengthPoints)) <= kSizeTolerance)
      return &p;
  return nullptr;
}

class PpdQueueTest : public testing::TestWithParam<PpdQueue> {
 protected:
  void SetUp() override {
    TL_REQUIRE_CUPS_SERVER();
    ppd_ = ReadPpd(SuiteCupsServer()->PpdFile(GetParam().Name));
    ASSERT_FALSE(ppd_.Pages.empty()) << "no page sizes read from the PPD of " << GetParam().Name;
    x_ = ExtensionLoad(GetParam().Name);
    ASSERT_NE(x_, nullptr) << GetParam().Name << " did not open";
    ASSERT_TRUE(ExtensionOpen(*x_, kOpenPlain));
  }

  PpdFacts ppd_;
  DriverExtensionPtr x_;
};

// The sizes CUPS names custom_* (8x12, 5x5, A3+, CD sizes) were taken for
// roll ranges and dropped.
TEST_P(PpdQueueTest, EveryPageSizeOfTheDriverIsListedWithItsNameAndSize) {
  const std::vector<Listed> papers = ListedPapers(*x_);
  std::string missing;
  for (const PpdPage& page : ppd_.Pages) {
    bool found = false;
    for (const Listed& p : papers)
      found = found || (p.Name == page.Text && p.Fields.size() > kPaperHeight &&
                        std::abs(p.Fields[kPaperWidth] - Tenths(page.Width)) <= kSizeTolerance &&
                        std::abs(p.Fields[kPaperHeight] - Tenths(page.Length)) <= kSizeTolerance);
    if (!found) missing += " " + page.Keyword + " \"" + page.Text + "\";";
  }
  EXPECT_TRUE(missing.empty()) << papers.size() << " papers listed of " << ppd_.Pages.size()
                               << " in the PPD; missing:" << missing;
}

// Sources showed as "Velvet" and "Matte", media types as IPP keywords, and
// three glossy papers as three identical "Photographic Glossy".
TEST_P(PpdQueueTest, SourcesAndMediaTypesCarryTheDriversOwnNames) {
  EXPECT_EQ(ListedNames(*x_, kItemPaperSource, kNamePaperSource), ChoiceTexts(ppd_, "InputSlot"));
  const std::vector<std::string> media = ListedNames(*x_, kItemMediaType, kNameMediaType);
  EXPECT_EQ(media, ChoiceTexts(ppd_, "MediaType"));
  EXPECT_EQ(std::set<std::string>(media.begin(), media.end()).size(), media.size()) << "names listed twice";
}

// Roll ranges were invented from the dropped custom_* names for printers
// without a roll feed; the real one (50.8 mm to 30.48 m) was not used.
TEST_P(PpdQueueTest, RollOnlyWhereTheDriverHasOneWithItsRange) {
  std::vector<int32_t> sources;
  ExtensionGetRange(*x_, kItemPaperSource, sources);
  const bool rollSource = std::find(sources.begin(), sources.end(), kSourceRoll) != sources.end();
  EXPECT_EQ(rollSource, GetParam().Roll);
  EXPECT_EQ(HasRollSource(x_->Caps), GetParam().Roll);
  if (!GetParam().Roll) {
    EXPECT_EQ(x_->Caps.RollLength, 0) << "a roll invented";
    EXPECT_EQ(x_->Caps.RollWidth, 0) << "a roll invented";
    return;
  }
  EXPECT_NEAR(x_->Caps.RollWidth, Tenths(ppd_.CustomMaxWidth), kSizeTolerance);
  EXPECT_NEAR(x_->Caps.RollLength, Tenths(ppd_.CustomMaxLength), kSizeTolerance);
}

// Every paper was listed borderless with zero margins, and bordered
// prints were shrunk by the driver to its real printable area.
TEST_P(PpdQueueTest, PhotoPapersOfferBorderlessAndKeepRealMarginsOtherwise) {
  const std::vector<Listed> bordered = ListedPapers(*x_, 0);
  const std::vector<Listed> maximum = ListedPapers(*x_, 1);
  for (const char* keyword : {"A4", "w288h432"}) {
    SCOPED_TRACE(keyword);
    const PpdPage* page = nullptr;
    for (const PpdPage& p : ppd_.Pages)
      if (p.Keyword == keyword) page = &p;
    ASSERT_NE(page, nullptr);
    const Listed* standard = BySize(bordered, page->Width, page->Length);
    const Listed* full = BySize(maximum, page->Width, page->Length);
    ASSERT_NE(standard, nullptr) << page->Text << " not listed";
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(ExtensionSetValue(*x_, kItemPaperSize, standard->Id));
    std::vector<int32_t> choice;
    EXPECT_TRUE(ExtensionGetRange(*x_, kItemPrintableArea, choice)) << "no borderless choice for " << page->Text;
    const std::vector<int32_t>& s = standard->Fields;
    EXPECT_LT(s[kPrintableWidth], s[kPaperWidth]) << page->Text << " listed without side margins";
    const std::vector<int32_t>& f = full->Fields;
    EXPECT_EQ(f[kPrintableWidth], f[kPaperWidth]) << page->Text << " borderless keeps side margins";
    EXPECT_EQ(f[kPrintableHeight], f[kPaperHeight]) << page->Text << " borderless keeps margins";
  }
}

INSTANTIATE_TEST_SUITE_P(Gutenprint, PpdQueueTest, testing::ValuesIn(PpdQueues()),
                         [](const testing::TestParamInfo<PpdQueue>& info) { return std::string(info.param.Name); });

// Photo sizes had ids hashed from printer-specific keywords, so a 4x6
// layout did not find its paper on the next printer.
TEST(PaperIdTest, SameSizeHasTheSameIdOnEveryPrinter) {
  TL_REQUIRE_CUPS_SERVER();
  const struct {
    const char* name;
    double width, length;  // points
    bool onIppQueue;
  } sizes[] = {
      {"A4", 595, 842, true}, {"Letter", 612, 792, true}, {"4x6", 288, 432, false},
      {"5x7", 360, 504, false}, {"8x10", 576, 720, false}, {"8x12", 576, 864, false},
  };
  std::vector<std::pair<std::string, std::vector<Listed>>> queues;
  for (const PpdQueue& q : PpdQueues()) {
    DriverExtensionPtr x = ExtensionLoad(q.Name);
    ASSERT_NE(x, nullptr) << q.Name;
    ASSERT_TRUE(ExtensionOpen(*x, kOpenPlain));
    queues.emplace_back(q.Name, ListedPapers(*x));
  }
  DriverExtensionPtr ipp = ExtensionLoad(kEverywhereQueue);
  ASSERT_NE(ipp, nullptr);
  ASSERT_TRUE(ExtensionOpen(*ipp, kOpenPlain));
  const std::vector<Listed> ippPapers = ListedPapers(*ipp);
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    const Listed* first = BySize(queues[0].second, size.width, size.length);
    ASSERT_NE(first, nullptr) << "not listed on " << queues[0].first;
    for (const auto& [name, papers] : queues) {
      const Listed* same = BySize(papers, size.width, size.length);
      ASSERT_NE(same, nullptr) << "not listed on " << name;
      EXPECT_EQ(same->Id, first->Id) << name << " gives " << size.name << " another id";
    }
    if (!size.onIppQueue) continue;
    const Listed* onIpp = BySize(ippPapers, size.width, size.length);
    ASSERT_NE(onIpp, nullptr);
    EXPECT_EQ(onIpp->Id, first->Id) << "the IPP Everywhere queue gives " << size.name << " another id";
  }
}

}  // namespace
}  // namespace tl::test
