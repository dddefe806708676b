// The soft proof's preferences in the User section: the gamut threshold and
// the two warning colours are written only when changed (a file of before
// reads and writes as it did), read back, and a threshold out of 0.5 to 10
// reads as the default.
#include <gtest/gtest.h>

#include "persistence/preferences.h"
#include "persistence/settings_text.h"

namespace tl {
namespace {

constexpr int32_t kScreenWidth = 1920;

std::string UserLines(const std::string& lines) { return "User\r\n\tdefault\r\n" + lines + "\tdone\r\n"; }

TEST(ProofPreferences, StoredOnlyWhenChangedAndReadBack) {
  PreferenceRecord record;
  ASSERT_TRUE(SetPreferenceDefaults(record, kScreenWidth));
  const std::string plain = PreferencesText(record);
  for (const char* key : {"gamutThreshold", "gamutWarningColor", "monitorWarningColor"})
    EXPECT_EQ(plain.find(key), std::string::npos) << key;

  record.gamutThreshold = 3.5;
  record.gamutWarningColor = MakeColor(255, 0, 255);
  record.monitorWarningColor = MakeColor(10, 20, 30);
  const std::string text = PreferencesText(record);
  EXPECT_NE(text.find("\tgamutThreshold:3.5\r\n"), std::string::npos) << text;
  // Added keys follow the original table in the section, before its end.
  EXPECT_LT(text.find("\thideQTAlert:"), text.find("\tgamutThreshold:"));
  EXPECT_LT(text.find("\tmonitorWarningColor:"), text.find("\tdone\r\nLayout"));

  PreferenceRecord back;
  ASSERT_TRUE(SetPreferenceDefaults(back, kScreenWidth));
  ReadPreferencesText(text, back);
  EXPECT_DOUBLE_EQ(back.gamutThreshold, 3.5);
  EXPECT_EQ(back.gamutWarningColor, record.gamutWarningColor);
  EXPECT_EQ(back.monitorWarningColor, record.monitorWarningColor);
  EXPECT_EQ(PreferencesText(back), text);
}

TEST(ProofPreferences, ThresholdOutsideItsRangeReadsAsTheDefault) {
  struct Case {
    const char* stored;
    double read;
  };
  for (const Case& c : {Case{"0.5", 0.5}, Case{"10", 10.0}, Case{"7.25", 7.25}, Case{"0.4", 2.0}, Case{"10.1", 2.0},
                        Case{"-3", 2.0}, Case{"", 2.0}, Case{"nan", 2.0}, Case{"3,5", 2.0}, Case{"3.5x", 2.0}}) {
    PreferenceRecord record;
    ASSERT_TRUE(SetPreferenceDefaults(record, kScreenWidth));
    record.gamutThreshold = 4.0;
    ReadPreferencesText(UserLines("\tgamutThreshold:" + std::string(c.stored) + "\r\n"), record);
    EXPECT_DOUBLE_EQ(record.gamutThreshold, c.read) << c.stored;
  }
  // The keys count in the User section only.
  PreferenceRecord record;
  ASSERT_TRUE(SetPreferenceDefaults(record, kScreenWidth));
  ReadPreferencesText("Layout\r\n\tdefault\r\n\tgamutThreshold:5\r\n\tgamutWarningColor:0,0,0\r\n\tdone\r\n", record);
  EXPECT_DOUBLE_EQ(record.gamutThreshold, kDefaultGamutThreshold);
  EXPECT_EQ(record.gamutWarningColor, kDefaultGamutWarningColor);
}

}  // namespace
}  // namespace tl
