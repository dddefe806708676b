// The settings text format and the preferences file: defaults, every key
// written and read back, the value forms, and files that are missing,
// damaged or cannot be written.
#include "persistence/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/settings_text.h"
#include "tests/persistence/persistence_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// The screen width given to SetPreferenceDefaults; some default window origins are measured from
// it, for example infoOrigin.x = 1920 - 435 = 1485.
constexpr int32_t kScreenWidth = 1920;

class Preferences : public ::testing::Test {
 protected:
  // Every test starts from the defaults, and SetUp asserts that they were set, so no test runs on
  // a record that was only partly filled.
  void SetUp() override { ASSERT_TRUE(SetPreferenceDefaults(record_, kScreenWidth)); }
  // The layout-level defaults live in a document held by the record; tests set and check them
  // through it.
  LayoutDocument& Defaults() { return *record_.ApplicationDefaultDocument; }
  // Builds a whole settings text: a Header with version and platform, then the User, Layout and
  // Image sections, each opened by "default" and closed by "done", with the given key lines placed
  // inside. Lines end in CR LF and keys start with a tab, as the writer produces them.
  std::string Lines(const std::string& user, const std::string& layout = "", const std::string& image = "") {
    return "Header\r\n\tversion:1500\r\n\tplatform:1\r\nUser\r\n\tdefault\r\n" + user + "\tdone\r\nLayout\r\n\tdefault\r\n" +
           layout + "\tdone\r\nImage\r\n\tdefault\r\n" + image + "\tdone\r\n";
  }

  PreferenceRecord record_;
  test::TempFolder dir_;
  test::MessageLog messages_;
};

TEST_F(Preferences, DefaultsAtStartUp) {
  // The user-level keyMove and unit are also mirrored in the default document, as NudgeStep and
  // DisplayUnit, which are checked below.
  EXPECT_EQ(record_.version, 1500);
  EXPECT_EQ(record_.platform, 1);
  EXPECT_EQ(record_.infoOrigin, (LPoint{1920 - 435, 60}));
  EXPECT_EQ(record_.scopeOrigin, (LPoint{1920 - 490, 495}));
  EXPECT_EQ(record_.scopeSize, 450);
  EXPECT_EQ(record_.scopeMode, 3);
  EXPECT_EQ(record_.grid, (LSize{70, 70}));
  EXPECT_EQ(record_.unit, 1);
  EXPECT_EQ(record_.keyMove, 14);
  EXPECT_EQ(record_.confirmDialogShow, 1);
  EXPECT_EQ(record_.directPrintPos, (LPoint{40, 40}));
  EXPECT_EQ(Defaults().RecordState, 0);
  EXPECT_EQ(Defaults().NudgeStep, 14);
  EXPECT_EQ(Defaults().DisplayUnit, 1);
}

TEST_F(Preferences, TheFileStartsWithItsHeaderAndUserSections) {
  const std::string text = PreferencesText(record_);
  // rfind with position 0 only matches at the start, so this checks that the text begins with
  // exactly this prefix.
  EXPECT_EQ(text.rfind("Header\r\n\tversion:1500\r\n\tplatform:1\r\nUser\r\n\tdefault\r\n\tinfoShow:false\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nLayout\r\n\tdefault\r\n\tpaperSetup:false\r\n\tpaper:0,0,4209,2976\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tcutterLine:0\r\n\tcutterMargin:2\r\n\tdone\r\nImage\r\n\tdefault\r\n\tsize:1260,1260\r\n"),
            std::string::npos);
  // The last 22 characters are "\ttune:0,0,0,0\r\n" (15) plus "\tdone\r\n" (7), so the Image
  // section closes the file.
  EXPECT_EQ(text.substr(text.size() - 22), "\ttune:0,0,0,0\r\n\tdone\r\n");
  // Left out: empty printers, the page of a table paper, the frame widths
  // and crop of the default itself, empty header texts.
  for (const char* absent : {"directPrintPrinter", "\tpage:", "sizeFrameRect", "\tcrop:", "headerText"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(Preferences, EveryKeyReadsBack) {
  // Every key is moved off its default so that it must be written; comparing the whole texts after
  // reading then catches any key that reads back differently.
  record_.infoShow = 1;
  record_.infoOrigin = {11, 12};
  record_.scopeShow = 1;
  record_.scopeOrigin = {13, 14};
  record_.scopeSize = 300;
  record_.scopeMode = 2;
  record_.rulerShow = 1;
  record_.grid = {35, 36};
  record_.gridShow = 1;
  record_.gridAlign = 1;
  record_.keyMove = 7;
  record_.appStarts = kStartRecentDocument;
  record_.quickPrint = 1;
  record_.confirmDialogShow = 0;
  // Only slots 0 and 5 hold printers; empty slots are left out of the text.
  record_.directPrintPrinter[0] = "Studio";
  record_.directPrintPrinter[5] = "Back office";
  record_.directPrintShow = 1;
  record_.directPrintPos = {50, 60};
  record_.hideQTAlert = 3;
  LayoutDocument& d = Defaults();
  d.PrinterMargins = {1, 2, 3, 4};
  d.ShowPrintMargins = 0;
  d.ShowLayoutMargins = 0;
  d.UserDefinedPageInUse = 1;
  d.PageWidth = 3000;
  d.PageHeight = 5000;
  // A user-defined page equal to the page size; such a page reads back with table index 22, as
  // checked after reading and in the page test below.
  d.UserDefinedPage = {3000, 5000};
  d.PaperOrient = 1;
  d.Free = 1;
  d.AlignLine = kAlignTop;
  d.AlignHorizontal = kAlignJustify;
  d.AlignVerticalSpacing = 20;
  d.AlignHorizontalSpacing = 30;
  d.Header.Enabled = 1;
  d.Header.Offset = 90;
  d.Footer.Offset = 91;
  // A CR LF inside a header text must survive, using the text encoding that ValueForms checks.
  d.Header.Text = "two\r\nlines";
  d.Footer.Text = "footer";
  d.HeaderFooterStyle = {FontNameField("DejaVu Sans"), 0x100, 60, MakeColor(255, 0, 0), 66, kJustifyRight};
  d.InputSrcProfile = "sRGB Color Space Profile.ICM";
  d.InputSrcIntent = 2;
  d.InputSrcUseEmbedProfile = 1;
  d.InputSimMethod = 1;
  d.InputSimProfile = "Tessaline_CMYK.icc";
  d.InputSimProfileState = 1;
  d.InputSimIntent = 3;
  d.OutputPrinterControls = kByApplication;
  d.Banner = 1;
  d.AutoRotation = 4;
  d.PreProcessing = 0;
  d.SaveRelativePath = 1;
  d.InputSrcUseVdx = 0;
  d.PaperColor = MakeColor(1, 2, 3);
  d.LayoutMarginMode = 1;
  d.LayoutMargin = {5, 6, 7, 8};
  d.CutLineMode = kCutLineFotoba;
  d.CutLineOthersType = kCutAroundImage;
  ImageObject& m = *d.DefaultImageSettings;
  m.Size = {900, 700};
  m.SizeAbsolute = {800, 600};
  m.SizeRelative = {500, 400};
  m.SizeMethod = 1;
  m.SizeRatio = 0;
  m.SizeImageOption = 2;
  m.FrameColorValid = 1;
  m.FrameColor = MakeColor(9, 9, 9);
  m.FrameRotation = 1;
  m.CropMode = 1;
  m.CropFrameColor = MakeColor(0, 0, 255);
  m.CropFixedRatio = 1;
  m.CropDialogUnit = 1;
  m.CropDialogResolution = 300;
  m.CropDialogState = 2;
  // Rotation and flip are bit flags combined into one value.
  m.RotateFlip = kRotate180 | kFlipHorizontal;
  m.LabelItems = 0x2001;
  m.LabelFontName = "DejaVu Serif";
  m.LabelFontSize = 40;
  m.LabelFontColor = MakeColor(0, 255, 0);
  m.LabelAlign = 2;
  m.LabelLocation = 3;
  m.LabelUpsideDown = 1;
  m.CaptionFontName = "DejaVu Sans Mono";
  m.CaptionFontSize = 30;
  m.CaptionFontColor = MakeColor(4, 5, 6);
  m.CaptionAlign = 1;
  m.CaptionUpsideDown = 0;
  m.CaptionLocation = 1;
  m.CaptionString = "a \"quoted\" caption";
  m.ColorTune = {1, -2, 3};
  m.ColorTuneMode = 2;

  const std::string path = dir_.File("prefs.ini");
  // Saves to a real file and reads it into a second record set to the defaults, so any key that is
  // not read back shows up as a default and the two texts differ.
  ASSERT_TRUE(SavePreferences(record_, path));
  PreferenceRecord read;
  ASSERT_TRUE(SetPreferenceDefaults(read, kScreenWidth));
  ASSERT_TRUE(LoadPreferences(read, path));
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_EQ(PreferencesText(read), PreferencesText(record_));  // every key reads back as written
  const LayoutDocument& r = *read.ApplicationDefaultDocument;
  EXPECT_EQ(r.Header.Text, "two\r\nlines");
  EXPECT_EQ(r.HeaderFooterStyle, d.HeaderFooterStyle);
  EXPECT_EQ(r.InputSimProfile, "Tessaline_CMYK.icc");
  // PaperTableIndex is not set above; it is derived on reading from the page keys.
  EXPECT_EQ(r.PaperTableIndex, 22);
  EXPECT_EQ(read.directPrintPrinter[5], "Back office");
  EXPECT_EQ(read.appStarts, kStartRecentDocument);
  // EffectiveImageOption is not set above either; after reading it follows SizeImageOption, which
  // is 2.
  EXPECT_EQ(r.DefaultImageSettings->EffectiveImageOption, 2);
}

TEST_F(Preferences, ValueForms) {
  // A colour component is written as a 16-bit value: 255 becomes 65535, which is 255 × 257.
  EXPECT_EQ(SettingColor(MakeColor(255, 0, 0)), "65535,0,0");
  EXPECT_EQ(ReadSettingColor("65535,0,0"), MakeColor(255, 0, 0));
  EXPECT_EQ(ReadSettingColor("256,511,0"), MakeColor(1, 1, 0));  // the upper byte of each component
  // A CR LF pair becomes the single \x10 character and the text is quoted; reading reverses both
  // steps.
  EXPECT_EQ(SettingText("one\r\ntwo"), "\"one\x10two\"");
  EXPECT_EQ(ReadSettingText("\"one\x10two\"", 255), "one\r\ntwo");
  // The second argument limits the length, so 40 characters read as 31.
  EXPECT_EQ(ReadSettingText("\"" + std::string(40, 'f') + "\"", 31), std::string(31, 'f'));
  // A value without quotes is not taken as text and reads as empty.
  EXPECT_EQ(ReadSettingText("unquoted", 255), "");

  SettingsLine line;
  ASSERT_TRUE(ParseSettingsLine("\tkeyMove:7", line));
  EXPECT_EQ(line.Key, SettingKey::keyMove);
  EXPECT_EQ(line.Value, "7");
  // Leading spaces are skipped as well as tabs, and "done" parses as a key of its own.
  ASSERT_TRUE(ParseSettingsLine("   done", line));
  EXPECT_EQ(line.Key, SettingKey::Done);
  ASSERT_TRUE(ParseSettingsLine("\tgrid 70,70", line));  // the key ends at a blank; no value without ":"
  EXPECT_EQ(line.Key, SettingKey::grid);
  EXPECT_EQ(line.Value, "");
  // A line starting with # is not a setting, which is how comment lines are ignored.
  EXPECT_FALSE(ParseSettingsLine("#\tkeyMove:7", line));
  EXPECT_FALSE(ParseSettingsLine("\tKeyMove:7", line));  // keys compare with case
  EXPECT_FALSE(ParseSettingsLine("\tnoSuchKey:1", line));
  EXPECT_FALSE(ParseSettingsLine("", line));
}

TEST_F(Preferences, WordsLineHeightsAndIgnoredLines) {
  // The # line is ignored and noSuch is skipped, so keyMove ends as 0 from the empty keyMove line
  // and not as 99.
  ReadPreferencesText(Lines("\tappStarts:Recently Edited Document\r\n\tunit:INCH\r\n# keyMove:99\r\n\tnoSuch:1\r\n"
                            "\tkeyMove:\r\n",
                            "\theaderFontSize:10\r\n\theaderLineHeight:110\r\n"),
                      record_);
  EXPECT_EQ(record_.appStarts, kStartRecentDocument);
  // The word INCH sets unit 2, and the default document's unit and unit name follow it.
  EXPECT_EQ(record_.unit, 2);
  EXPECT_EQ(Defaults().DisplayUnit, 2);
  EXPECT_EQ(Defaults().DisplayUnitName, "inch");
  EXPECT_EQ(record_.keyMove, 0);  // a value without digits reads as 0
  EXPECT_EQ(Defaults().HeaderFooterStyle.LineHeight, 55);

  ReadPreferencesText(Lines("\tappStarts:Sometimes\r\n\tunit:MM\r\n\tunit:furlong\r\n"), record_);
  // A word that names no start choice reads as kStartNoDocument.
  EXPECT_EQ(record_.appStarts, kStartNoDocument);
  EXPECT_EQ(record_.unit, 1);  // an unknown unit keeps the last one

  Defaults().HeaderFooterStyle.FontSize = 50;
  Defaults().HeaderFooterStyle.LineHeight = 55;
  // With FontSize 50 and LineHeight 55 the written headerLineHeight is 110, the same value the
  // read above started from.
  EXPECT_NE(PreferencesText(record_).find("\theaderLineHeight:110\r\n"), std::string::npos);
}

// The number of undo steps is a key added to the User section: a file
// without it reads and is written as before, and an older program passes
// over it.
TEST_F(Preferences, UndoStepsAreStoredOnlyWhenChangedAndReadWithinRange) {
  const std::string plain = PreferencesText(record_);
  // The default of 200 is not written, so a file without the key is written back unchanged.
  EXPECT_EQ(plain.find("undoSteps"), std::string::npos);
  EXPECT_EQ(record_.undoSteps, 200);

  record_.undoSteps = 500;
  const std::string text = PreferencesText(record_);
  // The added key follows the last key of the original User table, before the section's done line.
  EXPECT_NE(text.find("\thideQTAlert:0\r\n\tundoSteps:500\r\n\tdone\r\nLayout\r\n"), std::string::npos) << text;
  PreferenceRecord back;
  ASSERT_TRUE(SetPreferenceDefaults(back, kScreenWidth));
  ReadPreferencesText(text, back);
  EXPECT_EQ(back.undoSteps, 500);

  struct Case {
    const char* stored;
    int32_t read;
  };
  // 10 and 1000 are both accepted; values outside that range, an empty value and a word all read
  // as the default 200, not as the 77 held before.
  for (const Case& c : {Case{"10", 10}, Case{"1000", 1000}, Case{"9", 200}, Case{"1001", 200}, Case{"-5", 200},
                        Case{"", 200}, Case{"lots", 200}}) {
    // Reset to 77 before each read, so a line that was wrongly ignored would show as 77 and not as
    // 200.
    record_.undoSteps = 77;
    ReadPreferencesText(Lines("\tundoSteps:" + std::string(c.stored) + "\r\n"), record_);
    EXPECT_EQ(record_.undoSteps, c.read) << c.stored;
  }
  // The key counts in the User section only.
  record_.undoSteps = 77;
  ReadPreferencesText(Lines("", "\tundoSteps:300\r\n"), record_);
  // In the Layout section the key is ignored, so 77 stays.
  EXPECT_EQ(record_.undoSteps, 77);
  // The keys of the original table keep their kind numbers.
  SettingsLine line;
  ASSERT_TRUE(ParseSettingsLine("\tcutterMark:1", line));
  // Checks that adding undoSteps left the number of an original key where it was.
  EXPECT_EQ(int(line.Key), 129);
  ASSERT_TRUE(ParseSettingsLine("\tundoSteps:300", line));
  EXPECT_EQ(line.Key, SettingKey::undoSteps);
}

// The budgets of the previews' caches are added User keys too, in
// megabytes: written only when changed, read back within their ranges.
TEST_F(Preferences, PreviewCacheBudgetsAreStoredOnlyWhenChangedAndReadWithinRange) {
  const std::string plain = PreferencesText(record_);
  EXPECT_EQ(plain.find("preview"), std::string::npos);
  // The default budgets, 512 MB and 2048 MB, are not written, as the search above shows.
  EXPECT_EQ(record_.previewMemoryMb, 512);
  EXPECT_EQ(record_.previewDiskMb, 2048);

  record_.previewMemoryMb = 1024;
  record_.previewDiskMb = 500;
  const std::string text = PreferencesText(record_);
  // Memory comes before disk, and both follow the original User keys.
  EXPECT_NE(text.find("\tpreviewMemory:1024\r\n\tpreviewDiskCache:500\r\n\tdone\r\nLayout\r\n"), std::string::npos)
      << text;
  PreferenceRecord back;
  ASSERT_TRUE(SetPreferenceDefaults(back, kScreenWidth));
  ReadPreferencesText(text, back);
  EXPECT_EQ(back.previewMemoryMb, 1024);
  EXPECT_EQ(back.previewDiskMb, 500);

  struct Case {
    const char* key;
    const char* stored;
    int32_t memory, disk;
  };
  // Memory accepts 256 to 16384 and disk accepts 64 to 102400, both ends included; other values,
  // and a word, read as the default 512 or 2048.
  for (const Case& c : {Case{"previewMemory", "256", 256, 7}, Case{"previewMemory", "16384", 16384, 7},
                        Case{"previewMemory", "255", 512, 7}, Case{"previewMemory", "99999", 512, 7},
                        Case{"previewMemory", "many", 512, 7}, Case{"previewDiskCache", "64", 7, 64},
                        Case{"previewDiskCache", "102400", 7, 102400}, Case{"previewDiskCache", "0", 7, 2048},
                        Case{"previewDiskCache", "-1", 7, 2048}}) {
    // 7 is outside both ranges, so finding 7 after the read shows that the key left the other
    // budget alone.
    record_.previewMemoryMb = record_.previewDiskMb = 7;
    ReadPreferencesText(Lines("\t" + std::string(c.key) + ":" + c.stored + "\r\n"), record_);
    EXPECT_EQ(record_.previewMemoryMb, c.memory) << c.key << ' ' << c.stored;
    EXPECT_EQ(record_.previewDiskMb, c.disk) << c.key << ' ' << c.stored;
  }
  // The keys of the original table keep their kind numbers.
  SettingsLine line;
  ASSERT_TRUE(ParseSettingsLine("\tcutterMark:1", line));
  EXPECT_EQ(int(line.Key), 129);
}

// The RAW+JPEG pair choice is another added User key: "both" is not
// written, the others read back, and a value no choice has reads as "both".
TEST_F(Preferences, RawJpegPairChoiceIsStoredOnlyWhenChanged) {
  EXPECT_EQ(record_.rawJpegPairs, RawJpegPairs::Both);
  EXPECT_EQ(PreferencesText(record_).find("rawJpegPairs"), std::string::npos);
  for (const RawJpegPairs choice : {RawJpegPairs::RawOnly, RawJpegPairs::JpegOnly}) {
    record_.rawJpegPairs = choice;
    const std::string text = PreferencesText(record_);
    // The choice is written as its enum number.
    EXPECT_NE(text.find("\trawJpegPairs:" + std::to_string(int(choice)) + "\r\n\tdone\r\nLayout\r\n"),
              std::string::npos)
        << text;
    PreferenceRecord back;
    ASSERT_TRUE(SetPreferenceDefaults(back, kScreenWidth));
    ReadPreferencesText(text, back);
    EXPECT_EQ(back.rawJpegPairs, choice);
  }
  struct Case {
    const char* stored;
    RawJpegPairs read;
  };
  // Only 1 and 2 read as a choice; 0, 3, -1 and a word all read as Both.
  for (const Case& c : {Case{"1", RawJpegPairs::RawOnly}, Case{"2", RawJpegPairs::JpegOnly},
                        Case{"0", RawJpegPairs::Both}, Case{"3", RawJpegPairs::Both}, Case{"-1", RawJpegPairs::Both},
                        Case{"raw", RawJpegPairs::Both}}) {
    // Starts from JpegOnly so that a fallback to Both can be seen.
    record_.rawJpegPairs = RawJpegPairs::JpegOnly;
    ReadPreferencesText(Lines("\trawJpegPairs:" + std::string(c.stored) + "\r\n"), record_);
    EXPECT_EQ(record_.rawJpegPairs, c.read) << c.stored;
  }
  record_.rawJpegPairs = RawJpegPairs::RawOnly;
  ReadPreferencesText(Lines("", "\trawJpegPairs:2\r\n"), record_);
  EXPECT_EQ(record_.rawJpegPairs, RawJpegPairs::RawOnly) << "the key counts in the User section only";
}

TEST_F(Preferences, KeysCountOnlyInTheirSectionAndObjectEntriesAreSkipped) {
  // keyMove in Layout is ignored (stays 14), and the free line in User does not undo Layout's
  // true. In Image, the size after "new" is skipped and the later one is taken; the pair 10,20
  // fills LSize as {20, 10}. The Text section's string changes nothing that is checked here.
  ReadPreferencesText("Layout\r\n\tkeyMove:99\r\n\tfree:true\r\nImage\r\n\tnew\r\n\tsize:1,1\r\n\tshow\r\n"
                      "\tsize:10,20\r\nText\r\n\tstring:\"x\"\r\nUser\r\n\tfree:false\r\n",
                      record_);
  EXPECT_EQ(record_.keyMove, 14);
  EXPECT_EQ(Defaults().Free, 1);
  EXPECT_EQ(Defaults().DefaultImageSettings->Size, (LSize{20, 10}));
}

TEST_F(Preferences, APageWithoutATableRowFallsBackToA4) {
  // A 1000 x 1000 page matches no table row, so the page falls back to A4, index 16, at 2976 x
  // 4209.
  ReadPreferencesText(Lines("", "\tpaper:0,0,1000,1000\r\n"), record_);
  EXPECT_EQ(Defaults().PaperTableIndex, 16);
  EXPECT_EQ(Defaults().PageWidth, 2976);
  EXPECT_EQ(Defaults().PageHeight, 4209);

  // With userDefinedPage given, the same page takes index 22; the later paper of 0 by -5 has no
  // area and is not taken, so the width stays 1000.
  ReadPreferencesText(Lines("", "\tpaper:0,0,1000,1000\r\n\tuserDefinedPage:1000,1000\r\n\tpaper:0,0,0,-5\r\n"), record_);
  EXPECT_EQ(Defaults().PaperTableIndex, 22);
  EXPECT_EQ(Defaults().PageWidth, 1000);  // a page without area is not taken
}

TEST_F(Preferences, AMissingFileIsCreatedEmptyAndDamageNeverStopsTheStart) {
  const std::string path = dir_.File("config/Tessaline 1.5(E) Preferences.INI");
  // Loading a missing file succeeds, creates the file with no bytes, and leaves the defaults such
  // as keyMove 14.
  ASSERT_TRUE(LoadPreferences(record_, path));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(record_.keyMove, 14);

  // Binary bytes and a 100000-character line come before a valid User section; the read still
  // takes keyMove 9 and logs no message text.
  const std::string garbage = std::string("\0\xFF\r\r\n:::\"\"\t\x10", 12) + std::string(100000, 'x') + "\r\nUser\r\n\tkeyMove:9";
  ASSERT_TRUE(test::WriteText(path, garbage));
  ASSERT_TRUE(LoadPreferences(record_, path));
  EXPECT_EQ(record_.keyMove, 9);  // what can be read is taken
  EXPECT_TRUE(messages_.texts.empty());

  // A file that can be neither read nor made is reported; the defaults stay.
  ASSERT_TRUE(test::WriteText(dir_.File("plain file"), "x"));
  PreferenceRecord fresh;
  ASSERT_TRUE(SetPreferenceDefaults(fresh, kScreenWidth));
  // A path under a plain file can neither be opened nor created. LoadPreferences still returns
  // true, reports one message and keeps the defaults.
  EXPECT_TRUE(LoadPreferences(fresh, dir_.File("plain file/prefs.INI")));
  EXPECT_EQ(messages_.icons.size(), 1u);
  EXPECT_EQ(fresh.keyMove, 14);
}

TEST_F(Preferences, AFailedSaveKeepsTheOldFile) {
  const std::string path = dir_.File("prefs.ini");
  ASSERT_TRUE(test::WriteText(path, "User\r\n\tkeyMove:9\r\n"));
  // The save runs under test::WithFileSizeLimit(100), so writing the full text fails. The save
  // returns false with one Stop message, and the old contents stay in place.
  EXPECT_FALSE(test::WithFileSizeLimit(100, [&] { return SavePreferences(record_, path); }));
  EXPECT_EQ(messages_.icons, std::vector<MessageIcon>{MessageIcon::Stop});
  EXPECT_EQ(test::ReadText(path), "User\r\n\tkeyMove:9\r\n");
}

}  // namespace
}  // namespace tl
