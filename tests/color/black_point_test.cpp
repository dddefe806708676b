// Black point compensation of the output transform, on a matte paper
// whose darkest print is well above L* 0 (a printer profile made by the
// program's own profile generator): the darkest source greys stay apart
// with compensation and collapse onto the paper's black without it, and
// the compensated chain agrees with LittleCMS's own tools.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "color/chain_transform.h"
#include "color/generator/profile_writer.h"
#include "color/intents.h"
#include "color/match_bitmap.h"
#include "color/profile_roles.h"
#include "tests/color/color_test_support.h"
#include "tests/color/reference_tools.h"

namespace tl {
namespace {

using test::Quoted;

// Lightness of the matte paper's darkest print, handed to MakeMattePrinterProfile. Every grey in
// kDarkGreys lies below it, which is why the greys are expected to clip onto the paper black when
// compensation is off.
constexpr double kMatteBlackLightness = 16.0;
// Source greys from L* 0 to 10 in steps of 2, giving six pixels.
constexpr std::array<double, 6> kDarkGreys = {0, 2, 4, 6, 8, 10};

// SetUp writes the two profiles into places_.First() and builds a document with one image whose
// chain runs from the sRGB source, through the CMYK simulation when it is switched on, to the
// matte printer profile.
class BlackPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::WriteBytes(Source(), test::SrgbProfileBytes("Source sRGB")));
    ASSERT_TRUE(test::WriteBytes(Matte(), MakeMattePrinterProfile("Matte paper", kMatteBlackLightness)));
    document_.reset(DocumentNew(nullptr, nullptr));
    image_ = test::AddImage(*document_);
    image_->SrcProfileState = 2;
    image_->ImageSrcProfile = Source();
    image_->ImageSrcIntent = kIntentCodeRelativeColorimetric;
    // The simulation profile is prepared here, but the fixture does not switch it on; tests choose
    // it through ImageSimMethod.
    image_->ImageSimProfile = test::GeneratedColorFolder() + "/Tessaline_CMYK.icc";
    image_->SimProfileState = 2;
    image_->ImageSimIntent = kIntentCodeRelativeColorimetric;
    document_->OutputPrinterControls = kByApplication;
    document_->OutputPrinterProfileState = 2;
    document_->OutputPrinterProfile = Matte();
  }

  std::string Source() const { return places_.First() + "/source.icc"; }
  std::string Matte() const { return places_.First() + "/matte.icc"; }

  // The sRGB greys of the given lightnesses, one pixel each.
  BitmapPtr Greys() const {
    // Each grey (L, 0, 0) is converted through LittleCMS's built-in Lab and sRGB profiles with
    // relative colorimetric intent, so the source pixels are the sRGB values of those exact
    // lightnesses.
    ProfilePtr lab(cmsCreateLab4Profile(nullptr));
    ProfilePtr srgb(cmsCreate_sRGBProfile());
    TransformPtr toRgb(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, srgb.get(), TYPE_BGRA_8,
                                          INTENT_RELATIVE_COLORIMETRIC, 0));
    // Four bytes per pixel in B, G, R, A order. The vector starts zeroed, so the fourth byte
    // begins at 0.
    std::vector<uint8_t> pixels(kDarkGreys.size() * 4);
    for (size_t i = 0; i < kDarkGreys.size(); ++i) {
      const cmsCIELab grey = {kDarkGreys[i], 0, 0};
      cmsDoTransform(toRgb.get(), &grey, &pixels[4 * i], 1);
    }
    // A bitmap one row high, one pixel per grey, in the order of kDarkGreys.
    return test::BitmapOf(pixels, int32_t(kDarkGreys.size()), 1);
  }

  // The printer values of the greys (red, green, blue each).
  std::vector<std::array<int, 3>> Printed() {
    // A fresh grey bitmap is made on every call and converted in place, so repeated calls with
    // other document settings never see each other's output.
    BitmapPtr bitmap = Greys();
    EXPECT_TRUE(MatchBitmap(*bitmap, *image_, kMatchOutput));
    std::vector<std::array<int, 3>> values;
    // The bitmap is stored BGRA, so bytes 2, 1 and 0 of each pixel are read out as red, green and
    // blue.
    for (size_t i = 0; i < kDarkGreys.size(); ++i)
      values.push_back({bitmap->Pixels[4 * i + 2], bitmap->Pixels[4 * i + 1], bitmap->Pixels[4 * i]});
    return values;
  }

  // places_ supplies the folder for the written profiles; temp_ holds the TIFF files of the tificc
  // comparison.
  test::ColorTestPlaces places_;
  test::TempFolder temp_;
  DocumentPtr document_;
  ImageObject* image_ = nullptr;
};

TEST_F(BlackPointTest, DarkGreysStayApartWithCompensationAndCollapseWithout) {
  // Both chains must behave the same way: source straight to printer, and source through the CMYK
  // simulation to printer.
  for (const bool simulated : {false, true}) {
    SCOPED_TRACE(simulated ? "through the CMYK simulation" : "source to printer");
    image_->ImageSimMethod = simulated ? 1 : 0;
    document_->BlackPointCompensation = 1;
    const auto compensated = Printed();
    // With compensation, all six greys must print as six distinct RGB triples; the std::set drops
    // duplicates before counting.
    EXPECT_EQ(std::set(compensated.begin(), compensated.end()).size(), kDarkGreys.size());
    // Green must rise strictly from each grey to the next, so the order of lightness is also kept,
    // not just the distinctness.
    for (size_t i = 1; i < compensated.size(); ++i) EXPECT_GT(compensated[i][1], compensated[i - 1][1]) << i;
    document_->BlackPointCompensation = 0;
    const auto plain = Printed();
    // Without compensation, all six collapse to a single printed value.
    EXPECT_EQ(std::set(plain.begin(), plain.end()).size(), 1u) << "without compensation all print as black";
  }
}

// For perceptual and absolute colorimetric source intents, switching the flag on must give exactly
// the output it gave with the flag off.
TEST_F(BlackPointTest, OnlyRelativeColorimetricStepsAreCompensated) {
  document_->BlackPointCompensation = 0;
  image_->ImageSrcIntent = kIntentCodePerceptual;
  const auto plain = Printed();
  document_->BlackPointCompensation = 1;
  EXPECT_EQ(Printed(), plain);
  image_->ImageSrcIntent = kIntentCodeAbsoluteColorimetric;
  document_->BlackPointCompensation = 0;
  const auto absolute = Printed();
  document_->BlackPointCompensation = 1;
  EXPECT_EQ(Printed(), absolute);
}

TEST_F(BlackPointTest, ScreenMatchingIsNotCompensated) {
  // The printer's black is output's business: the screen chain is left
  // as it was whatever the layout says.
  document_->OutputMonitorProfileState = 2;
  // The matte profile also serves as the monitor, so a compensated screen chain would visibly
  // differ from an uncompensated one.
  document_->OutputMonitorProfile = Matte();
  for (const int purpose : {int(kMatchScreen), int(kMatchScreenTuned)}) {
    // Two separate copies of the same greys, one for each setting of the flag.
    BitmapPtr on = Greys(), off = Greys();
    document_->BlackPointCompensation = 1;
    ASSERT_TRUE(MatchBitmap(*on, *image_, purpose));
    document_->BlackPointCompensation = 0;
    ASSERT_TRUE(MatchBitmap(*off, *image_, purpose));
    // Every byte is compared, the fourth byte included.
    EXPECT_EQ(std::vector<uint8_t>(on->Pixels.get(), on->Pixels.get() + on->ByteSize()),
              std::vector<uint8_t>(off->Pixels.get(), off->Pixels.get() + off->ByteSize()));
  }
}

TEST_F(BlackPointTest, CompensatedChainAgreesWithTificc) {
  if (!test::HaveTool("tificc")) GTEST_SKIP() << "LittleCMS reference tools (liblcms2-utils) not installed";
  int32_t width = 0, height = 0;
  BitmapPtr pattern = test::TestPattern(&width, &height);
  const std::string in = temp_.File("in.tif"), out = temp_.File("out.tif");
  ASSERT_TRUE(test::WriteRgbTiff(in, *pattern));
  // -t1 is relative colorimetric and -b turns on black point compensation in tificc; the reference
  // goes from the source profile straight to the matte profile.
  ASSERT_TRUE(test::RunTificc("-t1 -b -i" + Quoted(Source()) + " -o" + Quoted(Matte()), in, out));
  document_->BlackPointCompensation = 1;
  ASSERT_TRUE(MatchBitmap(*pattern, *image_, kMatchOutput));
  // The compensated output may differ from tificc's by at most one level in any channel.
  EXPECT_LE(test::LargestRgbDifference(*pattern, test::ReadRgbTiff(out, width, height)), 1);
}

TEST_F(BlackPointTest, CompensationIsPartOfTheKeptTransform) {
  // One chain, compensated and not: two transforms, never the other's.
  document_->BlackPointCompensation = 1;
  const auto first = Printed();
  document_->BlackPointCompensation = 0;
  const auto second = Printed();
  document_->BlackPointCompensation = 1;
  // Switching back to compensation must give the first result again, not the uncompensated one
  // built in between.
  EXPECT_EQ(Printed(), first);
  // This check makes sure the two settings really produce different output; without it, the
  // equality above would prove nothing.
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tl
