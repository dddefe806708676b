// The soft proof's colours against LittleCMS' own proofing transform, the
// simulated paper against the profile's media white, the gamut report
// against a difference computed pixel by pixel, and the refusals of
// printer profiles a proof cannot use.
#include "color/proof_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "color/gamut_check.h"
#include "color/intents.h"
#include "color/match_bitmap.h"
#include "color/profile_open.h"
#include "document/layout_document.h"
#include "imaging/offscreen_bitmap.h"
#include "tests/color/color_test_support.h"
#include "tests/color/paper_profiles.h"

namespace tl {
namespace {

// Each colour is four BGRA bytes, so the buffers hold 40000 bytes.
constexpr int kRandomColours = 10000;

class ProofTransformTest : public ::testing::Test {
 protected:
  // Every test starts with an sRGB source, a gamma 2.0 display profile and both paper profiles
  // written into the test's own directory, and the image proofed on glossy paper with relative
  // colorimetric intent.
  void SetUp() override {
    ASSERT_TRUE(test::WriteBytes(Own("source.icc"), test::SrgbProfileBytes("Source sRGB")));
    ASSERT_TRUE(test::WriteBytes(Own("monitor.icc"), test::RgbProfileBytes("Monitor", cmsSigDisplayClass, 2.0)));
    ASSERT_TRUE(test::WriteBytes(Own("glossy.icc"), test::PaperProfileBytes(test::GlossyPaper())));
    ASSERT_TRUE(test::WriteBytes(Own("matte.icc"), test::PaperProfileBytes(test::MattePaper())));
    document_.reset(DocumentNew(nullptr, nullptr));
    image_ = test::AddImage(*document_);
    image_->SrcProfileState = 2;
    image_->ImageSrcProfile = Own("source.icc");
    document_->OutputMonitorProfileState = 2;
    document_->OutputMonitorProfile = Own("monitor.icc");
    UsePrinter("glossy.icc", kIntentCodeRelativeColorimetric);
  }

  std::string Own(const char* name) const { return places_.First() + "/" + name; }

  // The intent is stored on the image, not the document, so switching printers also sets the
  // image's intent code.
  void UsePrinter(const char* name, int intentCode) {
    document_->OutputPrinterControls = kByApplication;
    document_->OutputPrinterProfileState = 2;
    document_->OutputPrinterProfile = Own(name);
    image_->ImageSrcIntent = int16_t(intentCode);
  }

  // This uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function that returns
  // void.
  std::shared_ptr<const ProofTransform> Proof(const ProofOptions& options) {
    ProfileChain chain;
    EXPECT_EQ(BuildProofChain(*image_, false, {}, chain), ProofRefusal::None);
    return ProofTransform::Build(chain, options);
  }

  ProfilePtr Open(const char* name) { return OpenProfileFile(Own(name)); }

  // Lab of monitor pixels, to compare two renderings of the same colours.
  std::vector<cmsCIELab> MonitorLab(const std::vector<uint8_t>& bgra) {
    // Both renderings are read back through the same monitor profile, so the ΔE between them
    // measures what the screen would show.
    ProfilePtr monitor = Open("monitor.icc"), lab(cmsCreateLab4Profile(nullptr));
    TransformPtr toLab(cmsCreateTransform(monitor.get(), TYPE_BGRA_8, lab.get(), TYPE_Lab_DBL,
                                          INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    std::vector<cmsCIELab> out(bgra.size() / 4);
    cmsDoTransform(toLab.get(), bgra.data(), out.data(), cmsUInt32Number(out.size()));
    return out;
  }

  test::ColorTestPlaces places_;
  DocumentPtr document_;
  ImageObject* image_ = nullptr;
};

// The fixed seed gives the same colours on every run. The fourth byte of each pixel is random as
// well.
std::vector<uint8_t> RandomColours(int count) {
  std::mt19937 random(35);
  std::uniform_int_distribution<int> level(0, 255);
  std::vector<uint8_t> bgra(size_t(count) * 4);
  for (uint8_t& b : bgra) b = uint8_t(level(random));
  return bgra;
}

// The vector is taken by value because it gets sorted. With 10000 values this reads element 9500
// of the sorted copy.
double Percentile95(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() * 95 / 100];
}

TEST_F(ProofTransformTest, ColoursAgreeWithLittleCmsProofing) {
  struct Case {
    const char* printer;
    int intentCode, iccIntent;
    bool paper, bpc;
  };
  // LittleCMS' proof shows the ink's black as it is (no black point
  // compensation towards the screen): "Simulate Black Ink".
  const Case cases[] = {
      {"glossy.icc", kIntentCodePerceptual, INTENT_PERCEPTUAL, false, false},
      {"glossy.icc", kIntentCodeRelativeColorimetric, INTENT_RELATIVE_COLORIMETRIC, true, false},
      {"matte.icc", kIntentCodeRelativeColorimetric, INTENT_RELATIVE_COLORIMETRIC, false, true},
      {"matte.icc", kIntentCodePerceptual, INTENT_PERCEPTUAL, true, false},
      {"matte.icc", kIntentCodeAbsoluteColorimetric, INTENT_ABSOLUTE_COLORIMETRIC, false, false},
  };
  const std::vector<uint8_t> colours = RandomColours(kRandomColours);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printer) + " intent " + std::to_string(c.iccIntent) + (c.paper ? " paper" : "") +
                 (c.bpc ? " bpc" : ""));
    UsePrinter(c.printer, c.intentCode);
    document_->BlackPointCompensation = c.bpc ? 1 : 0;
    // The first option follows the case's paper flag, which the reference matches with an absolute
    // colorimetric proofing intent.
    const auto proof = Proof({c.paper, true});
    ASSERT_TRUE(proof);
    std::vector<uint8_t> ours = colours;
    proof->Apply(ours.data(), kRandomColours);

    ProfilePtr source = Open("source.icc"), monitor = Open("monitor.icc"), printer = Open(c.printer);
    const cmsUInt32Number flags =
        cmsFLAGS_SOFTPROOFING | cmsFLAGS_NOCACHE | (c.bpc ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
    // Absolute proofing shows the paper's white as it is, while relative proofing maps it onto the
    // monitor's white.
    TransformPtr reference(cmsCreateProofingTransform(
        source.get(), TYPE_BGRA_8, monitor.get(), TYPE_BGRA_8, printer.get(), cmsUInt32Number(c.iccIntent),
        c.paper ? INTENT_ABSOLUTE_COLORIMETRIC : INTENT_RELATIVE_COLORIMETRIC, flags));
    ASSERT_TRUE(reference);
    std::vector<uint8_t> theirs = colours;
    cmsDoTransform(reference.get(), colours.data(), theirs.data(), kRandomColours);

    const std::vector<cmsCIELab> a = MonitorLab(ours), b = MonitorLab(theirs);
    std::vector<double> differences;
    for (size_t i = 0; i < a.size(); ++i) differences.push_back(cmsCIE2000DeltaE(&a[i], &b[i], 1, 1, 1));
    // Judging the 95th percentile leaves room for a few outliers between grid nodes of the printer
    // tables.
    EXPECT_LE(Percentile95(differences), 0.5);
  }
}

TEST_F(ProofTransformTest, SimulatedPaperIsTheMediaWhiteOnTheMonitor) {
  for (const char* printer : {"glossy.icc", "matte.icc"}) {
    SCOPED_TRACE(printer);
    UsePrinter(printer, kIntentCodePerceptual);
    const auto proof = Proof({true, false});
    ASSERT_TRUE(proof);
    // The media white tag, converted absolutely from XYZ to the monitor.
    ProfilePtr profile = Open(printer), monitor = Open("monitor.icc"), xyz(cmsCreateXYZProfile());
    // The returned tag belongs to the profile and is only valid while the profile stays open.
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.get(), cmsSigMediaWhitePointTag));
    ASSERT_TRUE(white);
    // Absolute intent keeps the white's measured XYZ instead of mapping it onto the monitor's
    // white.
    TransformPtr toMonitor(cmsCreateTransform(xyz.get(), TYPE_XYZ_DBL, monitor.get(), TYPE_BGRA_8,
                                              INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    uint8_t expected[4] = {};
    cmsDoTransform(toMonitor.get(), white, expected, 1);
    // Paper() is a ColorRef, which is unpacked into BGRA so both whites can go through MonitorLab.
    const ColorRef paper = proof->Paper();
    const std::vector<uint8_t> shown = {ColorBlue(paper), ColorGreen(paper), ColorRed(paper), 0,
                                        expected[0],      expected[1],       expected[2],     0};
    const std::vector<cmsCIELab> lab = MonitorLab(shown);
    EXPECT_LE(cmsCIE2000DeltaE(&lab[0], &lab[1], 1, 1, 1), 1.0);
    EXPECT_NE(paper, kWhite) << "the test papers are not white";
  }
  // With the paper option off, the proof paper stays plain white.
  EXPECT_EQ(Proof({false, false})->Paper(), kWhite);
}

// Rows of ramps from mid grey to each saturated primary and secondary.
BitmapPtr SaturatedRamps() {
  // Each of the six ramps is four rows tall, giving 24 rows; y / 4 picks the ramp.
  constexpr int kWidth = 256, kRows = 6;
  const int ends[kRows][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
  BitmapPtr bitmap = OffscreenBitmapNew(kWidth, kRows * 4);
  for (int y = 0; y < bitmap->Height; ++y) {
    const int* end = ends[y / 4];
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = bitmap->Row(y) + 4 * x;
      // p[2 − c] writes RGB in BGR order. At x = 255 a channel ending at 255 reaches 128 + 127 =
      // 255 and one ending at 0 reaches 0.
      for (int c = 0; c < 3; ++c) p[2 - c] = uint8_t(128 + (end[c] - 128) * x / (kWidth - 1));
      p[3] = 0;
    }
  }
  return bitmap;
}

TEST_F(ProofTransformTest, GamutShareAgreesWithAPixelByPixelReference) {
  UsePrinter("matte.icc", kIntentCodePerceptual);
  const auto proof = Proof({});
  ASSERT_TRUE(proof && proof->PrinterGamut());
  const BitmapPtr ramps = SaturatedRamps();
  const test::PaperModel matte = test::MattePaper();

  // The reference: the source colour in Lab, into the paper's model and
  // back, unoptimised floating point.
  ProfilePtr source = Open("source.icc"), lab(cmsCreateLab4Profile(nullptr));
  TransformPtr toLab(cmsCreateTransform(source.get(), TYPE_BGRA_8, lab.get(), TYPE_Lab_DBL,
                                        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
  for (double threshold : {kDefaultGamutThreshold, 5.0}) {
    SCOPED_TRACE(threshold);
    int64_t outside = 0;
    const int64_t pixels = int64_t(ramps->Width) * ramps->Height;
    for (int64_t i = 0; i < pixels; ++i) {
      cmsCIELab own;
      // Only the first three bytes of each pixel affect the Lab result.
      cmsDoTransform(toLab.get(), ramps->Pixels.get() + 4 * i, &own, 1);
      double rgb[3];
      // Out-of-gamut colours are clipped by PaperDevice, so their round trip comes back shifted,
      // while colours in gamut come back nearly unchanged; the ΔE between the two decides each
      // pixel.
      test::PaperDevice(matte, own, rgb);
      const cmsCIELab back = test::PaperLab(matte, rgb);
      if (cmsCIE2000DeltaE(&own, &back, 1, 1, 1) > threshold) ++outside;
    }
    // The share outside the gamut, as a percentage of all pixels.
    const double expected = 100.0 * double(outside) / double(pixels);
    const GamutReport report = MeasureGamut(*proof->PrinterGamut(), *ramps, threshold);
    EXPECT_GT(expected, 20.0) << "a known part lies outside the matte paper";
    EXPECT_LT(expected, 90.0);
    // The report must agree within half a percentage point.
    EXPECT_NEAR(report.OutsidePercent(), expected, 0.5);
    // At least one pixel lies outside, so the largest difference must be above the threshold.
    EXPECT_GT(report.MaxDeltaE, threshold);
  }
}

TEST_F(ProofTransformTest, ColoursInGamutLookAsTheMatchedPreview) {
  // Quiet colours well inside the glossy paper's gamut.
  constexpr int kSide = 64;
  BitmapPtr picture = OffscreenBitmapNew(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = picture->Row(y) + 4 * x;
      // Blue 70..196, green 90..153, red 100..163: muted colours away from the gamut's edges.
      p[0] = uint8_t(70 + x * 2), p[1] = uint8_t(90 + y), p[2] = uint8_t(100 + (x + y) / 2), p[3] = 0;
    }
  // The ink's black as it is: with it shown as the screen's black the
  // whole tone scale stretches a little towards it.
  // and nothing of the print's black mapped onto the paper's.
  document_->BlackPointCompensation = 0;
  const auto proof = Proof({false, true});
  ASSERT_TRUE(proof && proof->PrinterGamut());
  // This first confirms that nothing is out of gamut, so any remaining difference comes from the
  // rendering and not from clipping.
  EXPECT_EQ(MeasureGamut(*proof->PrinterGamut(), *picture, kDefaultGamutThreshold).Outside, 0);

  BitmapPtr matched = OffscreenBitmapNew(kSide, kSide);
  // A copy, so the matched preview and the proof start from the same pixels.
  std::copy(picture->Pixels.get(), picture->Pixels.get() + picture->ByteSize(), matched->Pixels.get());
  ASSERT_TRUE(MatchBitmap(*matched, *image_, kMatchScreenTuned, {}));
  proof->Apply(*picture);
  int largest = 0;
  for (size_t i = 0; i < picture->ByteSize(); ++i)
    largest = std::max(largest, std::abs(int(picture->Pixels[i]) - int(matched->Pixels[i])));
  // Each byte may differ by at most one level.
  EXPECT_LE(largest, 1);
}

TEST_F(ProofTransformTest, PrinterProfilesAProofCannotUseAreRefused) {
  ProfilePtr lab(cmsCreateLab4Profile(nullptr));
  ASSERT_TRUE(test::WriteBytes(Own("lab.icc"), test::ProfileBytes(lab.get())));
  // This profile has only a forward table and no BToA table to print through.
  ProfilePtr forwardOnly(cmsCreateProfilePlaceholder(nullptr));
  cmsSetDeviceClass(forwardOnly.get(), cmsSigOutputClass);
  cmsSetColorSpace(forwardOnly.get(), cmsSigRgbData);
  cmsSetPCS(forwardOnly.get(), cmsSigLabData);
  PipelinePtr identity(cmsPipelineAlloc(nullptr, 3, 3));
  cmsWriteTag(forwardOnly.get(), cmsSigAToB0Tag, identity.get());
  ASSERT_TRUE(test::WriteBytes(Own("forward-only.icc"), test::ProfileBytes(forwardOnly.get())));
  // Four bytes are not a whole profile, so the file is expected to count as missing, just like a
  // file that does not exist.
  ASSERT_TRUE(test::WriteBytes(Own("truncated.icc"), {'a', 'c', 's', 'p'}));

  struct Case {
    const char* name;
    int16_t controls;
    ProofRefusal expected;
  };
  const Case cases[] = {
      {"glossy.icc", kByPrinterDriver, ProofRefusal::ByPrinterDriver},
      {"missing.icc", kByApplication, ProofRefusal::PrinterProfileMissing},
      {"truncated.icc", kByApplication, ProofRefusal::PrinterProfileMissing},
      {"lab.icc", kByApplication, ProofRefusal::PrinterProfileUnfit},
      {"forward-only.icc", kByApplication, ProofRefusal::PrinterProfileUnfit},
      {"matte.icc", kByApplication, ProofRefusal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UsePrinter(c.name, kIntentCodePerceptual);
    // This overrides the controls UsePrinter set, so the first case refuses a profile that is
    // otherwise usable.
    document_->OutputPrinterControls = c.controls;
    EXPECT_EQ(CheckPrinterProfile(*document_), c.expected);
    ProfileChain chain;
    EXPECT_EQ(BuildProofChain(*image_, false, {}, chain), c.expected);
  }
  // After the matte case passes, only the image's colour space changes, so NotRgb comes from the
  // image alone.
  image_->ColorSpace = FourCC("CMYK");
  ProfileChain chain;
  EXPECT_EQ(BuildProofChain(*image_, false, {}, chain), ProofRefusal::NotRgb);
}

TEST_F(ProofTransformTest, EachOptionAndPrinterHasItsOwnKey) {
  ProfileChain chain;
  ASSERT_EQ(BuildProofChain(*image_, false, {}, chain), ProofRefusal::None);
  const std::string plain = ProofKey(chain, {});
  EXPECT_FALSE(plain.empty());
  EXPECT_NE(ProofKey(chain, {true, false}), plain);
  EXPECT_NE(ProofKey(chain, {false, true}), plain);
  // Changing black point compensation means the chain has to be rebuilt before its key can differ.
  document_->BlackPointCompensation = !document_->BlackPointCompensation;
  ASSERT_EQ(BuildProofChain(*image_, false, {}, chain), ProofRefusal::None);
  EXPECT_NE(ProofKey(chain, {}), plain);
  UsePrinter("matte.icc", kIntentCodeRelativeColorimetric);
  ASSERT_EQ(BuildProofChain(*image_, false, {}, chain), ProofRefusal::None);
  EXPECT_NE(ProofKey(chain, {}), plain);
}

TEST(GamutReportText, ShowsShareAndLargestDifference) {
  GamutReport report;
  report.Pixels = 1000;
  report.Outside = 32;
  report.MaxDeltaE = 12.44;
  // 32 of 1000 pixels is 3.2 %, and 12.44 is shown with one decimal as 12.4.
  EXPECT_EQ(GamutReportText(report), "3.2 % out of gamut, max \u0394E 12.4");
  // With no pixel outside, the text reads "in gamut" instead of a share.
  EXPECT_EQ(GamutReportText(GamutReport{1000, 0, 0}), "in gamut");
  EXPECT_EQ(ClampGamutThreshold(0.1), kMinGamutThreshold);
  EXPECT_EQ(ClampGamutThreshold(40), kMaxGamutThreshold);
}

}  // namespace
}  // namespace tl
