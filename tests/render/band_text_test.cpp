// Labels and captions against the frame band they are drawn in: the stock
// templates' bands hold the labels they preset, the Labels dialog's Sample
// shows the lines that print, and a new caption gets a band that shows it.
#include <gtest/gtest.h>

#include "layout/image_geometry.h"
#include "persistence/template_library.h"
#include "render/band_text_fit.h"
#include "render/layout_io.h"
#include "resources/string_table.h"

namespace tl::test {
namespace {

// Labels as the label composer writes them ("Item: value" and two blanks),
// with the long names cameras give their files.
constexpr const char* kNumberAndName = "Number: 128  Name: IMG_20240512_183245.jpg  ";
constexpr const char* kNameAndDate = "Name: IMG_20240512_183245.jpg  Date Time Original: 2024:05:12 18:32:45  ";
constexpr const char* kProofExif =
    "Name: IMG_20240512_183245.jpg  Maker: NIKON CORPORATION  Model: NIKON Z 6_2  "
    "Date Time Original: 2024:05:12 18:32:45  Exposure Time: 1/250  F Number: F5.6  ISO Speed Ratings: 400  ";

DocumentPtr StockTemplate(const std::string& name) {
  return LoadRenderedLayoutFile(InstalledTemplateFolder() + "/" + name);
}

TEST(BandText, StockTemplatesHoldTheLabelsTheyPreset) {
  const struct {
    const char* file;
    const char* label;
  } cases[] = {
      {"Contact Sheet A4.qlt", kNumberAndName},
      {"Contact Sheet A4.qlt", kNameAndDate},  // a date added to the contact sheet's name
      {"Contact Sheet Letter.qlt", kNumberAndName},
      {"Contact Sheet Letter.qlt", kNameAndDate},
      {"Proof A4.qlt", kProofExif},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.label);
    DocumentPtr d = StockTemplate(c.file);
    ASSERT_TRUE(d);
    const ImageObject& m = *d->DefaultImageSettings;
    const BandTextFit fit = FitBandText(m, {c.label, m.LabelLocation, m.LabelFontName.view(), m.LabelFontSize});
    ASSERT_FALSE(fit.Lines.empty());
    EXPECT_FALSE(fit.Cut()) << fit.Lines.size() << " lines, the band shows " << fit.Shown;
  }
}

// The Sample is what prints: whole lines the band holds, and a note with
// the count of lines it cuts.
TEST(BandText, LabelSampleShowsThePrintedLinesAndNamesTheCut) {
  DocumentPtr d = StockTemplate("Contact Sheet A4.qlt");
  ASSERT_TRUE(d);
  ImageObject& m = *d->DefaultImageSettings;
  const std::string whole = PrintedLabelSample(m, kNameAndDate, m.LabelLocation, m.LabelFontName.view(), 0);
  EXPECT_EQ(whole.find("do not fit the label band"), std::string::npos) << whole;
  EXPECT_NE(whole.find("2024:05:12"), std::string::npos) << whole;

  // A band of one line: the date does not print, and the Sample says so.
  const BandTextFit fit = FitBandText(m, {kNameAndDate, m.LabelLocation, m.LabelFontName.view(), m.LabelFontSize});
  ASSERT_GE(fit.Lines.size(), 2u);
  // One and a half lines high.
  m.FrameRect.bottom = int32_t(fit.BandNeeded * 1.5 / (double(fit.Lines.size()) + 0.25));
  const std::string cut = PrintedLabelSample(m, kNameAndDate, m.LabelLocation, m.LabelFontName.view(), 0);
  EXPECT_EQ(cut.find("2024:05:12"), std::string::npos) << cut;
  EXPECT_NE(cut.find(StringWith(10471, {std::to_string(fit.Lines.size() - 1)})), std::string::npos) << cut;
}

// A caption with the defaults sits on a side without a band and drew
// nothing: adding it gives that side a band that shows every line.
TEST(BandText, ACaptionGetsABandThatShowsIt) {
  DocumentPtr d = StockTemplate("Contact Sheet A4.qlt");
  ASSERT_TRUE(d);
  ImageObject& m = *d->DefaultImageSettings;
  m.Size = {2000, 1500};
  m.CaptionString = "Harbour at dawn\r\nLisbon, May 2024";
  ASSERT_EQ(m.CaptionLocation, kLocationTop);
  ASSERT_EQ(m.FrameRect.top, 0);
  ASSERT_TRUE(FitBandText(m, CaptionBandText(m)).Cut()) << "nothing shows before";
  const LRect before = m.FrameRect;

  ASSERT_TRUE(FitCaptionBand(m));
  const BandTextFit fit = FitBandText(m, CaptionBandText(m));
  EXPECT_EQ(fit.Lines.size(), 2u);
  EXPECT_FALSE(fit.Cut());
  EXPECT_EQ(m.FrameSetting, kFrameCustom);
  EXPECT_EQ(m.FrameRect.bottom, before.bottom) << "the label's band stays";
  EXPECT_FALSE(FitCaptionBand(m)) << "a band that shows it is left alone";
}

}  // namespace
}  // namespace tl::test
