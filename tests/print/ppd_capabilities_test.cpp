// The driver layer read from PPD files: a small vendor-style PPD written
// by the test (borderless size variants, a roll, constraints), the
// Gutenprint PPDs of three photo models as their driver writes them, PPDs
// that do not read, the quality table per driver family, and the driver's
// own choices as the layout and the setting block keep them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "print/driver_choices.h"
#include "print/driver_items.h"
#include "print/driver_quality_table.h"
#include "print/ppd_capabilities.h"
#include "print/setting_block.h"

namespace tl::test {
namespace {

// A folder of the test's own, removed with what it holds.
class TempFolder {
 public:
  // mkdtemp fills in the six X's of the pattern in place; when it fails, path_ stays empty and the
  // destructor removes nothing.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-ppd-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload of remove_all is used so that a folder that cannot be removed only
    // leaves files behind and never throws from the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // Only joins the folder and the name with a slash; it neither creates the file nor checks the
  // name.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Points as 0.1 mm, as the layer rounds them.
int32_t Tenths(double points) { return int32_t(std::lround(points * 254 / 72)); }

// A photo printer's PPD of the kind vendors write: sizes with their own
// borderless variants, a roll feed (when `roll`), a quality option,
// colour models and a constraint between film and high quality.
std::string VendorPpd(bool roll, const char* pcFile = "TESTPH.PPD") {
  // The raw text is split so that `pcFile` can go into *PCFileName. The first part stops inside
  // the InputSlot group so that the roll slot can be added before that group is closed.
  std::string ppd = std::string(R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: ")PPD") + pcFile + R"PPD("
*Manufacturer: "Test"
*Product: "(Photo)"
*ModelName: "Test Photo"
*ShortNickName: "Test Photo"
*NickName: "Test Photo Vendor Driver"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raster 0 -"
*OpenUI *PageSize/Paper Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A4.Borderless/A4 (no margins): "<</PageSize[595 842]>>setpagedevice"
*PageSize 4x6/4 x 6 in: "<</PageSize[288 432]>>setpagedevice"
*PageSize custom_200x200mm/Square 200 mm: "<</PageSize[567 567]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Paper Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A4.Borderless/A4 (no margins): "<</PageSize[595 842]>>setpagedevice"
*PageRegion 4x6/4 x 6 in: "<</PageSize[288 432]>>setpagedevice"
*PageRegion custom_200x200mm/Square 200 mm: "<</PageSize[567 567]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "10 20 585 832"
*ImageableArea A4.Borderless/A4 (no margins): "0 0 595 842"
*ImageableArea 4x6/4 x 6 in: "8.5 8.5 279.5 423.5"
*ImageableArea custom_200x200mm/Square 200 mm: "10 10 557 557"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A4.Borderless/A4 (no margins): "595 842"
*PaperDimension 4x6/4 x 6 in: "288 432"
*PaperDimension custom_200x200mm/Square 200 mm: "567 567"
*VariablePaperSize: True
*MaxMediaWidth: "936"
*MaxMediaHeight: "86400"
*HWMargins: 0 0 0 0
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]>>setpagedevice"
*ParamCustomPageSize Width: 1 points 144 936
*ParamCustomPageSize Height: 2 points 144 86400
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*OpenUI *InputSlot/Paper Source: PickOne
*OrderDependency: 10 AnySetup *InputSlot
*DefaultInputSlot: Auto
*InputSlot Auto/Automatic: ""
*InputSlot Rear/Rear Tray: ""
)PPD";
  // Only with `roll` does the PPD offer a slot named Roll. The roll-range tests depend on this one
  // line: with it the custom size range becomes a roll, and without it there is no roll.
  if (roll) ppd += "*InputSlot Roll/Roll Paper: \"\"\n";
  ppd += R"PPD(*CloseUI: *InputSlot
*OpenUI *MediaType/Paper Type: PickOne
*OrderDependency: 10 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/Plain Paper: ""
*MediaType Glossy/Glossy Photo: ""
*MediaType Film/Transparency Film: ""
*CloseUI: *MediaType
*OpenUI *cupsPrintQuality/Print Quality: PickOne
*OrderDependency: 10 AnySetup *cupsPrintQuality
*DefaultcupsPrintQuality: Normal
*cupsPrintQuality Draft/Draft: ""
*cupsPrintQuality Normal/Normal: ""
*cupsPrintQuality High/High: ""
*CloseUI: *cupsPrintQuality
*OpenUI *ColorModel/Color Mode: PickOne
*OrderDependency: 10 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel RGB/Color: ""
*ColorModel Gray/Grayscale: ""
*CloseUI: *ColorModel
*UIConstraints: *MediaType Film *cupsPrintQuality High
*UIConstraints: *cupsPrintQuality High *MediaType Film
)PPD";
  // Two UIConstraints lines forbid Film paper with High quality, one for each direction;
  // ConstraintsRefuseChoicesThatClash relies on them.
  return ppd;
}

// The fixture gives every test a fresh folder and numbers its PPD files so one test can read
// several texts.
class PpdFileTest : public testing::Test {
 protected:
  // Reads `text` written to a file of the test's folder.
  PpdRead Read(const std::string& text, PrinterCapabilities& caps, std::string& problem) {
    // The pre-increment makes the first file printer1.ppd. Each later Read gets a new name, so an
    // earlier file is never overwritten while a test still holds what was read from it.
    const std::string path = folder_.File("printer" + std::to_string(++files_) + ".ppd");
    // The temporary ofstream is flushed and closed at the end of this statement, before
    // ReadPpdFile opens the same path.
    std::ofstream(path) << text;
    return ReadPpdFile(path, caps, problem);
  }

  TempFolder folder_;
  int files_ = 0;
};

// The first paper with that keyword, or null. The pointer points into caps.Papers and is only
// valid while `caps` keeps its papers unchanged.
const CapabilityPaper* PaperKeyed(const PrinterCapabilities& caps, const std::string& keyword) {
  for (const CapabilityPaper& paper : caps.Papers)
    if (paper.Keyword == keyword) return &paper;
  return nullptr;
}

TEST_F(PpdFileTest, VendorPpdListsItsSizesWithTheirAreasAndBorderlessVariants) {
  PrinterCapabilities caps;
  std::string problem;
  ASSERT_EQ(Read(VendorPpd(true), caps, problem), PpdRead::Read) << problem;
  EXPECT_EQ(caps.Kind, DriverKind::Ppd);
  EXPECT_EQ(caps.Model, "Test Photo Vendor Driver");
  // The borderless variant belongs to its size; a size CUPS calls custom_ is a paper.
  ASSERT_EQ(caps.Papers.size(), 3u);
  // A borderless variant is folded into the size it belongs to, so its own keyword is not a paper
  // of its own.
  EXPECT_EQ(PaperKeyed(caps, "A4.Borderless"), nullptr);
  const CapabilityPaper* a4 = PaperKeyed(caps, "A4");
  const CapabilityPaper* photo = PaperKeyed(caps, "4x6");
  const CapabilityPaper* square = PaperKeyed(caps, "custom_200x200mm");
  ASSERT_TRUE(a4 && photo && square);
  EXPECT_EQ(a4->Id, 9);
  EXPECT_EQ(a4->Name, "A4");
  EXPECT_EQ(photo->Name, "4 x 6 in");
  EXPECT_EQ(a4->BorderlessKeyword, "A4.Borderless");
  EXPECT_TRUE(OffersBorderless(*a4));
  EXPECT_FALSE(OffersBorderless(*photo));
  EXPECT_FALSE(OffersBorderless(*square));
  // ImageableArea "10 20 585 832" on 595 x 842.
  EXPECT_EQ(a4->Standard.Left, Tenths(10));
  // ImageableArea gives the lower-left and upper-right corners in points. The top margin is 842 -
  // 832 = 10, the right margin is 595 - 585 = 10 and the bottom margin is the lower y, 20, each
  // then turned into tenths of a millimetre.
  EXPECT_EQ(a4->Standard.Top, Tenths(10));
  EXPECT_EQ(a4->Standard.Right, Tenths(10));
  EXPECT_EQ(a4->Standard.Bottom, Tenths(20));
  // The borderless variant's area is "0 0 595 842", and the test expects all four maximum margins
  // to add up to nothing.
  EXPECT_EQ(a4->Maximum.Left + a4->Maximum.Top + a4->Maximum.Right + a4->Maximum.Bottom, 0);
  // The custom_ square keeps its PaperDimension: 567 points is 2000.25 tenths, which rounds to
  // 2000 (200 mm).
  EXPECT_EQ(square->Width, Tenths(567));

  // Auto, Rear and Roll, in the order the PPD lists them, because this PPD was written with
  // `roll`.
  ASSERT_EQ(caps.Sources.size(), 3u);
  EXPECT_EQ(caps.Sources[0].Id, kSourceAuto);
  EXPECT_EQ(caps.Sources[2].Id, kSourceRoll);
  EXPECT_EQ(caps.Sources[2].Name, "Roll Paper");
  EXPECT_EQ(caps.Sources[2].Option, "InputSlot");
  // The width comes from *MaxMediaWidth: 936 points, which is 3302 tenths. The length comes from
  // *MaxMediaHeight: 86400 points, which is 304800 tenths. The minimum length is the lower bound
  // of the custom Height parameter: 144 points, which is 508 tenths.
  EXPECT_EQ(caps.RollWidth, Tenths(936));
  EXPECT_EQ(caps.RollLength, Tenths(86400));
  EXPECT_EQ(caps.CustomMinLength, Tenths(144));

  ASSERT_EQ(caps.MediaTypes.size(), 3u);
  EXPECT_EQ(caps.MediaTypes[1].Keyword, "Glossy");
  EXPECT_EQ(caps.MediaTypes[1].Name, "Glossy Photo");
  EXPECT_EQ(caps.MediaTypes[1].Option, "MediaType");
  EXPECT_EQ(caps.Quality.Name, "cupsPrintQuality");
  // The ColorModel choices RGB and Gray become the on and off of colour, and the modes are listed
  // as "color" and "monochrome".
  EXPECT_EQ(caps.ColorModel.On, "RGB");
  EXPECT_EQ(caps.ColorModel.Off, "Gray");
  EXPECT_EQ(caps.ColorModes, (std::vector<std::string>{"color", "monochrome"}));
}

// Walks the text one character at a time. The lead byte gives the character's length, and every
// byte after it must have the continuation pattern 10xxxxxx.
bool WholeUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = uint8_t(text[i]);
    // A lead byte in 0x80–0xBF is a continuation byte standing alone, so its length is 0 and the
    // text is refused.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A character whose bytes run past the end is refused; this is how a name cut inside a
    // multi-byte character is caught.
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((uint8_t(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// libcups keeps 80 bytes of a text: a name longer than that keeps whole characters.
TEST_F(PpdFileTest, LongDriverNamesKeepWholeCharacters) {
  std::string ppd = VendorPpd(false);
  // The 79 x's bring a two-byte UTF-8 character right up to the 80-byte limit, so cutting the name
  // at that limit would split the character.
  const std::string full = std::string(79, 'x') + "\xC3\xA9" + " papier photo brillant";
  // 9 is the length of "ISOLatin1" and 19 the length of "Glossy/Glossy Photo". Declaring UTF-8
  // makes the reader take the bytes as UTF-8 text.
  ppd.replace(ppd.find("ISOLatin1"), 9, "UTF-8");
  ppd.replace(ppd.find("Glossy/Glossy Photo"), 19, "Glossy/" + full);
  PrinterCapabilities caps;
  std::string problem;
  ASSERT_EQ(Read(ppd, caps, problem), PpdRead::Read) << problem;
  const CapabilityChoice* glossy = FindKeyword(caps.MediaTypes, "Glossy");
  ASSERT_NE(glossy, nullptr);
  EXPECT_TRUE(WholeUtf8(glossy->Name)) << glossy->Name;
  // All 79 x's must be kept, and together with the prefix check below this means only a whole tail
  // of `full` may be dropped.
  EXPECT_GE(glossy->Name.size(), 79u);
  EXPECT_EQ(full.compare(0, glossy->Name.size(), glossy->Name), 0) << glossy->Name;
}

// Roll ranges were invented for printers without a roll feed.
TEST_F(PpdFileTest, CustomSizeRangeIsARollOnlyWithARollFeed) {
  PrinterCapabilities caps;
  std::string problem;
  ASSERT_EQ(Read(VendorPpd(false), caps, problem), PpdRead::Read) << problem;
  // Without a roll slot, the custom size range (144 to 86400 points high) must not be reported as
  // a roll.
  EXPECT_FALSE(HasRollSource(caps));
  EXPECT_EQ(caps.RollLength, 0);
  EXPECT_EQ(caps.RollWidth, 0);
}

TEST_F(PpdFileTest, ConstraintsRefuseChoicesThatClash) {
  PrinterCapabilities caps;
  std::string problem;
  ASSERT_EQ(Read(VendorPpd(true), caps, problem), PpdRead::Read) << problem;
  // In each case `named` must appear in the conflicts text. For agreeing cases it is "", which
  // std::string::find always finds at 0, so those cases only check the result.
  const struct {
    std::vector<JobOption> options;
    bool agree;
    const char* named;  // a text the refusal names
  } cases[] = {
      {{{"PageSize", "A4"}, {"MediaType", "Glossy"}, {"cupsPrintQuality", "High"}, {"copies", "1"}}, true, ""},
      {{{"PageSize", "A4"}, {"MediaType", "Film"}, {"cupsPrintQuality", "High"}}, false, "Paper Type"},
      {{{"MediaType", "Canvas"}}, false, "Canvas"},
      {{{"PageSize", "Custom.288x2835"}, {"InputSlot", "Roll"}}, true, ""},
  };
  for (const auto& c : cases) {
    std::string conflicts;
    EXPECT_EQ(PpdOptionsAgree(caps, c.options, conflicts), c.agree) << conflicts;
    EXPECT_NE(conflicts.find(c.named), std::string::npos) << conflicts;
  }
  // A refusal leaves nothing marked for the next job.
  std::string conflicts;
  // The earlier refused case marked High quality. If that mark were left over, Film alone would
  // clash here.
  EXPECT_TRUE(PpdOptionsAgree(caps, {{"MediaType", "Film"}}, conflicts)) << conflicts;
}

// Empty text, plain prose and binary bytes are Unreadable and must say why. The vendor PPD named
// ippeve.ppd is expected as NoPpd, and its problem text is not checked.
TEST_F(PpdFileTest, PpdsThatDoNotReadSayWhyAndDriverlessOnesAreNotDrivers) {
  const struct {
    std::string text;
    PpdRead expected;
  } cases[] = {
      {"", PpdRead::Unreadable},
      {"Hello, printer\n", PpdRead::Unreadable},
      {std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\xff'), PpdRead::Unreadable},
      {VendorPpd(false, "ippeve.ppd"), PpdRead::NoPpd},
  };
  for (const auto& c : cases) {
    PrinterCapabilities caps;
    std::string problem;
    // Only the first 40 characters are shown on failure, so the binary case does not flood the
    // log.
    EXPECT_EQ(Read(c.text, caps, problem), c.expected) << c.text.substr(0, 40);
    if (c.expected == PpdRead::Unreadable) {
      EXPECT_FALSE(problem.empty());
    }
  }
  PrinterCapabilities caps;
  std::string problem;
  // A path that does not exist is Unreadable as well, and still gives a reason.
  EXPECT_EQ(ReadPpdFile(folder_.File("absent.ppd"), caps, problem), PpdRead::Unreadable);
  EXPECT_FALSE(problem.empty());
}

// The PPD Gutenprint's driver writes for `model` ("escp2-r2400"), read.
bool ReadGutenprint(const TempFolder& folder, const std::string& model, PrinterCapabilities& caps,
                    std::string& problem) {
  const std::string path = folder.File(model + ".ppd");
  // Runs Gutenprint's CUPS driver program to write the expert PPD for `model` into the test
  // folder. Its error output is discarded.
  const std::string command =
      "/usr/lib/cups/driver/gutenprint.5.3 cat gutenprint.5.3://" + model + "/expert > '" + path + "' 2>/dev/null";
  // The comma expression stores the reason and returns false whenever the shell command fails, for
  // example when Gutenprint is not installed. The calling test then fails with that reason rather
  // than being skipped.
  if (std::system(command.c_str()) != 0) return problem = "no Gutenprint driver (printer-driver-gutenprint)", false;
  return ReadPpdFile(path, caps, problem) == PpdRead::Read;
}

// Gutenprint's PPDs give every paper the whole sheet; its library knows
// the real area, and the options the program needs are found by name.
TEST_F(PpdFileTest, GutenprintPpdsAnswerWithTheDriversRealAreaAndOptions) {
  PrinterCapabilities r2400;
  std::string problem;
  ASSERT_TRUE(ReadGutenprint(folder_, "escp2-r2400", r2400, problem)) << problem;
  EXPECT_EQ(r2400.Papers.size(), 100u);  // every PageSize but the custom one
  const CapabilityPaper* a4 = PaperKeyed(r2400, "A4");
  const CapabilityPaper* tearOff = PaperKeyed(r2400, "w324h495");
  ASSERT_TRUE(a4 && tearOff);
  // 9 points at each side, none at top and bottom: what the driver prints into.
  EXPECT_EQ(a4->Standard.Left, Tenths(9));
  EXPECT_EQ(a4->Standard.Right, Tenths(9));
  EXPECT_EQ(a4->Standard.Top, 0);
  EXPECT_TRUE(OffersBorderless(*a4));
  EXPECT_FALSE(OffersBorderless(*tearOff)) << "its borders tear off; the driver cannot print it borderless";
  // The options are expected by their Gutenprint names: Crop turns shrinking off, StpFullBleed
  // True turns borderless on and Uncorrected turns colour correction off.
  EXPECT_EQ(r2400.Shrink.Off, "Crop");
  EXPECT_EQ(r2400.FullBleed.Name, "StpFullBleed");
  EXPECT_EQ(r2400.FullBleed.On, "True");
  EXPECT_EQ(r2400.ColorCorrection.Off, "Uncorrected");
  EXPECT_EQ(r2400.Quality.Name, "StpQuality");
  // The R2400 sets quality in StpQuality alone, so no quality preset is expected.
  EXPECT_TRUE(r2400.QualityPreset.Name.empty());
  EXPECT_EQ(r2400.InkSets.Name, "StpInkSet");
  EXPECT_NE(FindKeyword(r2400.InkSets.Choices, "ultra3matte"), nullptr);
  EXPECT_EQ(r2400.RollLength, Tenths(86400));

  PrinterCapabilities p50;
  ASSERT_TRUE(ReadGutenprint(folder_, "escp2-p50", p50, problem)) << problem;
  EXPECT_EQ(p50.RollLength, 0) << "a roll invented from the custom size range";

  // One quality only in StpQuality: the range is in Resolution, which
  // the quality preset must hand the choice to.
  PrinterCapabilities canon;
  ASSERT_TRUE(ReadGutenprint(folder_, "bjc-PIXMA-Pro9000mk2", canon, problem)) << problem;
  EXPECT_EQ(canon.Quality.Name, "Resolution");
  EXPECT_EQ(canon.QualityPreset.Name, "StpQuality");
  EXPECT_EQ(canon.QualityPreset.Off, "None");
}

// Short form of FindKeyword over an option's choices; null when no choice has that keyword.
const CapabilityChoice* ChoiceOf(const DriverOption& option, const std::string& keyword) {
  return FindKeyword(option.Choices, keyword);
}

TEST_F(PpdFileTest, PrintModesFindEachFamilysQualityChoices) {
  PrinterCapabilities canon, r2400;
  std::string problem;
  ASSERT_TRUE(ReadGutenprint(folder_, "bjc-PIXMA-Pro9000mk2", canon, problem)) << problem;
  ASSERT_TRUE(ReadGutenprint(folder_, "escp2-r2400", r2400, problem)) << problem;
  // Builds an option named `name` whose choices get ids counting up from 1, in the order given,
  // each recording `name` as its option.
  const auto option = [](const char* name, std::vector<std::pair<const char*, const char*>> choices) {
    DriverOption o{name, name, {}, {}};
    int32_t id = 1;
    for (const auto& [keyword, text] : choices) o.Choices.push_back({id++, keyword, text, name});
    return o;
  };
  const DriverOption cups = option("cupsPrintQuality", {{"Draft", "Draft"}, {"Normal", "Normal"}, {"High", "High"}});
  const DriverOption hp = option("OutputMode", {{"FastDraft", "Fast Draft"}, {"Normal", "Normal"}, {"Best", "Best"},
                                                {"Photo", "High Resolution Photo"}});
  // The resolutions are deliberately not sorted. Photo mode must still pick 1200x600dpi and
  // Quality mode 600dpi, so the choice depends on what each keyword says, not on its place in the
  // list.
  const DriverOption dpi = option("Resolution", {{"300dpi", "300 DPI"}, {"1200x600dpi", "1200 x 600 DPI"},
                                                 {"600dpi", "600 DPI"}});
  const struct {
    const DriverOption* quality;
    int32_t mode;
    const char* expected;  // "" where the driver offers no such mode
  } cases[] = {
      {&r2400.Quality, kModePhoto, "HighPhoto"}, {&r2400.Quality, kModeQuality, "Photo"},
      {&r2400.Quality, kModeSpeed, "Standard"},  {&r2400.Quality, kModeDraft, "Draft"},
      {&cups, kModePhoto, "High"},               {&cups, kModeSpeed, "Normal"},
      {&cups, kModeDraft, "Draft"},              {&hp, kModePhoto, "Photo"},
      {&hp, kModeDraft, "FastDraft"},            {&dpi, kModePhoto, "1200x600dpi"},
      {&dpi, kModeQuality, "600dpi"},            {&dpi, kModeDraft, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QualityChoiceForMode(*c.quality, c.mode), c.expected) << c.quality->Name << " mode " << c.mode;

  // Canon's resolutions carry their meaning in their texts; no mode may
  // print a colour page with a mono resolution.
  std::set<std::string> chosen;
  // The four modes are run against Canon's Resolution choices, and each keyword that comes back
  // must be a real choice whose text does not name MONO.
  for (const int32_t mode : {kModePhoto, kModeQuality, kModeSpeed, kModeDraft}) {
    const std::string keyword = QualityChoiceForMode(canon.Quality, mode);
    const CapabilityChoice* choice = ChoiceOf(canon.Quality, keyword);
    ASSERT_NE(choice, nullptr) << "mode " << mode;
    EXPECT_EQ(choice->Name.find("MONO"), std::string::npos) << choice->Name;
    chosen.insert(keyword);
  }
  // Four distinct keywords means no two print modes send the driver the same resolution.
  EXPECT_EQ(chosen.size(), 4u) << "two print modes reach the driver alike";
  EXPECT_NE(ChoiceOf(canon.Quality, QualityChoiceForMode(canon.Quality, kModePhoto))->Name.find("PHOTO"),
            std::string::npos);
}

// The driver's own choices as the layout keeps them and the setting block
// stores them; another driver's words are left out.
TEST(DriverChoicesTest, LayoutWordsAndSettingBlockKeepTheDriversChoices) {
  DriverExtension x;
  x.Caps.Kind = DriverKind::Ppd;
  x.Caps.Quality = {"StpQuality", "Print Quality", {{1, "Photo", "Photo", "StpQuality"}, {2, "Draft", "Draft", "StpQuality"}}, "Draft"};
  x.Caps.InkSets = {"StpInkSet", "Ink Set", {{1, "ultra3matte", "Matte Black", "StpInkSet"}}, {}};
  // Before any choice has been applied, the text is empty.
  EXPECT_EQ(DriverChoicesText(x), "");
  // OutputMode is not one of this driver's options. Applying still succeeds, and the text below
  // shows it was dropped.
  EXPECT_TRUE(ApplyDriverChoices(x, "OutputMode=Best StpQuality=Photo StpInkSet=ultra3matte"));
  EXPECT_EQ(DriverChoicesText(x), "StpQuality=Photo StpInkSet=ultra3matte");
  EXPECT_EQ(ExtensionQualityChoice(x), "Photo");
  // An unknown choice of a known option is refused, and the choice already kept stays as it was.
  EXPECT_FALSE(ApplyDriverChoices(x, "StpQuality=Nothing"));
  EXPECT_EQ(x.State.Quality, "Photo");

  DriverState read;
  // What WriteSettingBlock writes must read back with the same quality and ink set.
  ASSERT_TRUE(ReadSettingBlock(WriteSettingBlock(x.State), read));
  EXPECT_EQ(read.Quality, "Photo");
  EXPECT_EQ(read.InkSet, "ultra3matte");
  // A block written before the driver's choices were kept leaves them to the mode.
  DriverState old;
  // An older block holds only the print mode, so no quality choice of the driver is read from it.
  ASSERT_TRUE(ReadSettingBlock("tessaline-driver-settings 1\nprint-mode=1\n", old));
  EXPECT_EQ(old.Quality, "");
  x.State = old;
  // With no stored quality, the choice comes from the print mode that was read from the block.
  EXPECT_EQ(ExtensionQualityChoice(x), "Photo") << "the print mode's choice";
}

}  // namespace
}  // namespace tl::test
