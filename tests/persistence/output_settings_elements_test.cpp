// The layout elements of the output settings beyond the seed: written only
// where a layout differs from what their absence means, so that an older
// layout reads, prints and writes as before; values out of range read as
// the default and never make the file bad.
#include <gtest/gtest.h>

#include "document/layout_document.h"
#include "persistence/layout_reader.h"
#include "persistence/layout_writer.h"
#include "tests/persistence/persistence_fixtures.h"

namespace tl {
namespace {

// Each test gets its own temporary folder for the files it reads and writes, and a message log
// that gathers message texts so a test can check that reading stayed silent.
class OutputSettingsElements : public ::testing::Test {
 protected:
  // Wraps the given element rows in a whole layout with test::LayoutXml, writes it as read.qlf and
  // loads it back; callers assert the result before using it, because a file that fails to load
  // gives no document.
  DocumentPtr Read(const std::string& rows) {
    const std::string path = dir_.File("read.qlf");
    EXPECT_TRUE(test::WriteText(path, test::LayoutXml(rows)));
    return LoadLayoutFile(path);
  }
  // Produces the text a save to written.qlf would hold, without the test saving it; a failure
  // fails the test, but the string is still returned so the searches that follow still run.
  std::string Written(const LayoutDocument& d) {
    std::string xml;
    EXPECT_TRUE(LayoutFileText(dir_.File("written.qlf"), d, {}, xml));
    return xml;
  }

  test::TempFolder dir_;
  test::MessageLog messages_;
};

TEST_F(OutputSettingsElements, ALayoutWithoutThemPrintsAsBefore) {
  // A layout holding only a Comment element, so every output field takes the value that its
  // missing element stands for.
  const DocumentPtr d = Read("<Comment>\"\"</Comment>");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->BlackPointCompensation, 0);
  EXPECT_EQ(d->SharpenStrength, kSharpenOff);
  EXPECT_EQ(d->TargetPrint, 0);
  EXPECT_EQ(d->ViewingDistance, kAutomaticViewingDistance);
  // ... and writes none of them back.
  const std::string xml = Written(*d);
  // Each name is searched in the whole text, so finding it anywhere fails the check; streaming the
  // name into the message tells which element was written.
  for (const char* name : {"BlackPointCompensation", "SharpenPaper", "SharpenStrength", "ViewingDistance",
                           "TargetPrint", "LabExportFormat", "LabExportQuality", "LabExportProfile"})
    EXPECT_EQ(xml.find(name), std::string::npos) << name;
}

TEST_F(OutputSettingsElements, ANewLayoutCompensatesAndSaysSo) {
  // A new document starts with compensation on (1), unlike the 0 that a missing element means, so
  // the element must be written as true and must read back as 1.
  const DocumentPtr d(DocumentNew(nullptr, nullptr));
  EXPECT_EQ(d->BlackPointCompensation, 1);
  const std::string path = dir_.File("new.qlf");
  ASSERT_TRUE(SaveLayoutFile(path, *d));
  EXPECT_NE(test::ReadText(path).find("<BlackPointCompensation>true</BlackPointCompensation>"), std::string::npos);
  EXPECT_EQ(LoadLayoutFile(path)->BlackPointCompensation, 1);
}

TEST_F(OutputSettingsElements, EveryChoiceReadsBack) {
  // Each field is moved off its default so that a writer that leaves out unchanged elements still
  // has to write it; the profile path contains spaces, and these must survive the round trip.
  const DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->SharpenPaper = kSharpenMatte;
  d->SharpenStrength = kSharpenHigh;
  // 24 inches in layout units, which lies inside the accepted 1440 to 432000 range checked below.
  d->ViewingDistance = 24 * kLayoutUnitsPerInch;
  d->TargetPrint = 1;
  d->LabExportFormat = kLabExportTiff16;
  d->LabExportQuality = 80;
  d->LabExportProfile = "/srv/lab/Lab Frontier.icc";
  const std::string path = dir_.File("choices.qlf");
  ASSERT_TRUE(SaveLayoutFile(path, *d));
  const DocumentPtr back = LoadLayoutFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->SharpenPaper, kSharpenMatte);
  EXPECT_EQ(back->SharpenStrength, kSharpenHigh);
  EXPECT_EQ(back->ViewingDistance, 24 * kLayoutUnitsPerInch);
  EXPECT_EQ(back->TargetPrint, 1);
  EXPECT_EQ(back->LabExportFormat, kLabExportTiff16);
  EXPECT_EQ(back->LabExportQuality, 80);
  EXPECT_EQ(back->LabExportProfile, "/srv/lab/Lab Frontier.icc");
}

TEST_F(OutputSettingsElements, ValuesOutOfRangeReadAsTheDefault) {
  // Each row reads one bad value; the member pointer picks which int16_t field to check, so one
  // loop covers several elements.
  const struct {
    std::string rows;
    int16_t LayoutDocument::*field;
    int16_t expected;
  } cases[] = {
      {"<SharpenStrength>Extreme</SharpenStrength>", &LayoutDocument::SharpenStrength, kSharpenOff},
      {"<SharpenStrength>high</SharpenStrength>", &LayoutDocument::SharpenStrength, kSharpenOff},
      {"<SharpenPaper>Canvas</SharpenPaper>", &LayoutDocument::SharpenPaper, kSharpenGlossy},
      {"<LabExportFormat>GIF</LabExportFormat>", &LayoutDocument::LabExportFormat, kLabExportJpeg},
      {"<LabExportQuality>0</LabExportQuality>", &LayoutDocument::LabExportQuality, kDefaultLabExportQuality},
      {"<LabExportQuality>101</LabExportQuality>", &LayoutDocument::LabExportQuality, kDefaultLabExportQuality},
      {"<LabExportQuality>-40</LabExportQuality>", &LayoutDocument::LabExportQuality, kDefaultLabExportQuality},
      {"<LabExportQuality>99999999999</LabExportQuality>", &LayoutDocument::LabExportQuality,
       kDefaultLabExportQuality},
  };
  for (const auto& c : cases) {
    const DocumentPtr d = Read(c.rows);
    ASSERT_TRUE(d) << c.rows;
    EXPECT_EQ((*d).*c.field, c.expected) << c.rows;
  }
  // Viewing distances: 4 to 1200 inches, anything else is automatic.
  const struct {
    const char* value;
    int32_t expected;
  } distances[] = {{"1440", 1440},   {"432000", 432000}, {"1439", 0}, {"432001", 0},
                   {"-8640", 0},     {"0", 0},           {"far", 0},  {"99999999999", 0}};
  for (const auto& c : distances) {
    const std::string rows = std::string("<ViewingDistance>") + c.value + "</ViewingDistance>";
    const DocumentPtr d = Read(rows);
    ASSERT_TRUE(d) << rows;
    EXPECT_EQ(d->ViewingDistance, c.expected) << rows;
  }
  // All sixteen reads of bad values, eight elements and eight distances, log no message text.
  EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace
}  // namespace tl
