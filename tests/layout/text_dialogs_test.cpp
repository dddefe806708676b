// The label and caption dialogs and the Duplicate dialog without their
// widgets, and the text choices the text dialogs offer.
#include <gtest/gtest.h>

#include "document/duplicate_count.h"
#include "document/exif_fields.h"
#include "document/text_choices.h"
#include "document/undo_store.h"
#include "imaging/caption_settings.h"
#include "imaging/label_settings.h"
#include "imaging/label_text.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::EditingTest;
using fixtures::NewDocument;

// Labels composed as the application composes them.
struct LabelServices final : LayoutServices {
  // Composes the label text and resizes an automatic caption, so applied labels carry real text
  // and sizes that the tests can check.
  void ComposeLabel(ImageObject& image) override {
    ComposeLabelText(image);
    UpdateAutomaticCaptionSize(image);
  }
};

// Three 1000 by 700 images in a free layout, each with a 60 unit bottom frame band and 30 unit
// side bands; only the second carries Exif data.
class TextDialogs : public EditingTest {
 protected:
  TextDialogs() {
    d->Free = 1;
    for (ImageObject*& image : images) {
      image = AddBox(*d, 1000, 700);
      image->Owner = d.get();
      // Automatic font sizes come from these bands, a third of the band on the text's side.
      image->FrameRect = {30, 30, 30, 60};
    }
    images[0]->ImagePath = "/photos/harbour.jpg";
    images[0]->ImageNumber = 1;
    images[1]->ImagePath = "/photos/mill.jpg";
    images[1]->ImageNumber = 2;
    images[1]->Exif.ExifPresence = kExifBlockFound | kExifHasFNumber;
  }
  // Deselects all three images, then selects the chosen ones; the last one becomes the current
  // image, and an empty list keeps the current image.
  void Select(std::initializer_list<ImageObject*> chosen) {
    for (ImageObject* image : images) image->Selected = 0;
    for (ImageObject* image : chosen) image->Selected = 1, d->CurrentImage = image;
    RecountSelection(*d);
  }

  DocumentPtr d = NewDocument();
  ImageObject* images[3] = {};
  LabelServices services;
};

// The Exif items are offered only when some selected image has Exif data; the defaults always
// offer them, and with nothing selected the dialog does not open.
TEST_F(TextDialogs, TheLabelListShowsExifItemsOnlyForImagesWithExif) {
  LabelValues v;
  Select({images[0]});
  ASSERT_TRUE(OpenLabels(*d, kTextSelectedImages, v));
  EXPECT_EQ(v.ItemsShown, kFileLabelItemCount);
  Select({images[0], images[1]});
  ASSERT_TRUE(OpenLabels(*d, kTextSelectedImages, v));
  EXPECT_EQ(v.ItemsShown, kLabelItemCount);
  ASSERT_TRUE(OpenLabels(*d, kTextDefaults, v));
  EXPECT_EQ(v.ItemsShown, kLabelItemCount) << "new images may carry Exif data";
  Select({});
  EXPECT_FALSE(OpenLabels(*d, kTextSelectedImages, v));
  EXPECT_EQ(LabelItemName(6), "Pixels");
  EXPECT_EQ(LabelItemName(24), "Flash");
}

// Each preset is a bit set of label items, item n being bit n. LabelPresetOf finds the preset for
// an exact set only.
TEST_F(TextDialogs, PresetsStandForTheirItemSets) {
  struct Case {
    int32_t items;
    const char* name;
  } cases[] = {{0x0, "Off"}, {0x3, "Number - Name"}, {0x2003, "Number - Name - Date Time Original"},
               {0x3FF, "File Information Only"}, {0x1FFFC00, "Exif Information Only"}, {0x1FFFFFF, "All Items"}};
  for (const Case& c : cases) {
    const int preset = LabelPresetOf(c.items);
    ASSERT_GE(preset, 0) << c.name;
    EXPECT_EQ(StringText(LabelPresets()[preset].NameString), c.name);
    LabelValues v;
    ChooseLabelPreset(v, preset);
    EXPECT_EQ(v.Items, c.items);
  }
  EXPECT_EQ(LabelPresetOf(0x5), -1) << "any other set is Custom";
  LabelValues v;
  SetLabelItem(v, 0, true);
  SetLabelItem(v, 2, true);
  EXPECT_EQ(v.Items, 0x5);
  SetLabelItem(v, 0, false);
  // Item 25 lies beyond the 25 bits of All Items, so setting it changes nothing and 0x5 minus item
  // 0 leaves 0x4.
  SetLabelItem(v, 25, true);
  EXPECT_EQ(v.Items, 0x4);
}

// Items 0x3 are the number and name, each followed by two spaces; the sample is composed without
// storing anything on the image.
TEST_F(TextDialogs, TheSampleIsTheLabelThatWillPrint) {
  Select({images[1]});
  LabelValues v;
  ASSERT_TRUE(OpenLabels(*d, kTextSelectedImages, v));
  v.Items = 0x3;
  EXPECT_EQ(LabelSample(*d, v, services), "Number: 2  Name: mill.jpg  ");
  EXPECT_TRUE(images[1]->LabelText.empty()) << "the sample changes nothing";
}

// One apply labels every selected image under a single kUndoLabels step, leaving the unselected
// third image alone.
TEST_F(TextDialogs, LabelsGoToEverySelectedImageUnderOneSnapshot) {
  Select({images[0], images[1]});
  LabelValues v;
  ASSERT_TRUE(OpenLabels(*d, kTextSelectedImages, v));
  v.Items = 0x2;
  v.FontName = "Serif";
  v.AutoSize = 1;
  v.Location = kLocationBottom;
  v.Align = 2;
  ASSERT_TRUE(ApplyLabels(v, *d, services));
  for (ImageObject* image : {images[0], images[1]}) {
    EXPECT_EQ(image->LabelItems, 0x2);
    EXPECT_EQ(image->LabelFontName.view(), "Serif");
    // With AutoSize the bottom label's size is a third of the 60 unit band.
    EXPECT_EQ(image->LabelFontSize, 20) << "a third of the bottom frame band";
    EXPECT_EQ(image->LabelAlign, 2);
  }
  EXPECT_EQ(images[0]->LabelText, "Name: harbour.jpg  ");
  EXPECT_EQ(images[2]->LabelItems, 0);
  EXPECT_EQ(UndoChangeCode(*d), kUndoLabels);
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(images[0]->LabelItems, 0);

  // A snapshot taken beforehand shows that applying the defaults neither records a step nor gets
  // undone.
  ASSERT_TRUE(UndoRecord(*d, kUndoBackground));
  ASSERT_TRUE(OpenLabels(*d, kTextDefaults, v));
  v.Items = 0x1;
  ASSERT_TRUE(ApplyLabels(v, *d, services));
  EXPECT_EQ(d->DefaultImageSettings->LabelItems, 0x1);
  EXPECT_EQ(images[0]->LabelItems, 0);
  EXPECT_EQ(UndoChangeCode(*d), kUndoBackground) << "the defaults take no step";
  ASSERT_TRUE(UndoRestore(*d));
  EXPECT_EQ(d->DefaultImageSettings->LabelItems, 0x1) << "the defaults are not undone";
}

// The caption may not use the side the label already occupies; asking for it anyway is refused
// with one beep and leaves the caption empty.
TEST_F(TextDialogs, ACaptionNeverTakesTheLabelsSide) {
  Select({images[0]});
  images[0]->LabelLocation = kLocationBottom;
  CaptionValues v;
  ASSERT_TRUE(OpenCaption(*d, kTextSelectedImages, v));
  EXPECT_FALSE(CaptionLocationOffered(v, kLocationBottom));
  EXPECT_TRUE(CaptionLocationOffered(v, kLocationTop));
  // Location 4 is not a side, so it is never offered.
  EXPECT_FALSE(CaptionLocationOffered(v, 4));
  v.Text = "Harbour at dawn";
  v.Location = kLocationBottom;
  EXPECT_FALSE(ApplyCaption(v, *d, services));
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_TRUE(images[0]->CaptionString.empty());
  v.Location = kLocationLeft;
  v.AutoSize = 1;
  ASSERT_TRUE(ApplyCaption(v, *d, services));
  EXPECT_EQ(images[0]->CaptionString, "Harbour at dawn");
  EXPECT_EQ(images[0]->CaptionLocation, kLocationLeft);
  // A left caption takes a third of the 30 unit left band.
  EXPECT_EQ(images[0]->CaptionFontSize, 10) << "a third of the left frame band";
  EXPECT_EQ(UndoChangeCode(*d), kUndoCaption);
}

// Opening and confirming both dialogs without a change must keep values that match no preset and
// would otherwise be snapped to one.
TEST_F(TextDialogs, OkWithoutAChangeKeepsLabelAndCaption) {
  Select({images[0]});
  ImageObject& m = *images[0];
  m.LabelItems = 0x2003;
  m.LabelFontName = "Mono";
  // 52 is not among the offered sizes, so keeping it shows the dialog stores the opened value
  // rather than a chosen entry.
  m.LabelFontSize = 52;  // no preset
  m.LabelFontColor = MakeColor(9, 8, 7);
  m.LabelUpsideDown = 1;
  m.CaptionString = "A";
  m.CaptionFontSize = 33;
  const ImageObject before = m;
  LabelValues labels;
  ASSERT_TRUE(OpenLabels(*d, kTextSelectedImages, labels));
  ASSERT_TRUE(ApplyLabels(labels, *d, services));
  CaptionValues caption;
  ASSERT_TRUE(OpenCaption(*d, kTextSelectedImages, caption));
  ASSERT_TRUE(ApplyCaption(caption, *d, services));
  EXPECT_EQ(m.LabelItems, before.LabelItems);
  EXPECT_EQ(m.LabelFontName, before.LabelFontName);
  EXPECT_EQ(m.LabelFontSize, 52);
  EXPECT_EQ(m.LabelFontColor, before.LabelFontColor);
  EXPECT_EQ(m.LabelUpsideDown, 1);
  EXPECT_EQ(m.CaptionString, "A");
  EXPECT_EQ(m.CaptionFontSize, 33);
  EXPECT_EQ(m.CaptionLocation, before.CaptionLocation);
}

// Counts from 1 to 999 are accepted; out of range numbers are replaced by the nearest bound, text
// that is not a whole number shows 1, and each of the six refusals beeps and leaves the count at
// 0.
TEST(DuplicateCount, TakesOneToNineHundredNinetyNineCopies) {
  fixtures::RecordingSink sink;
  ScopedMessageSink scope(&sink);
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
    int count;
  } cases[] = {{"3", true, "3", 3}, {"999", true, "999", 999}, {"0", false, "1", 0}, {"1000", false, "999", 0},
               {"-4", false, "1", 0}, {"three", false, "1", 0}, {"", false, "1", 0}, {"2.5", false, "1", 0}};
  for (const Case& c : cases) {
    DuplicateCountValues v{c.typed};
    int count = 0;
    EXPECT_EQ(ReadDuplicateCount(v, count), c.accepted) << c.typed;
    EXPECT_EQ(v.Count, c.shown) << c.typed;
    EXPECT_EQ(count, c.count) << c.typed;
  }
  EXPECT_EQ(sink.beeps, 6);
}

TEST(TextChoices, OfferTheirPresetsAndAnyValueAFileBrings) {
  const std::vector<int16_t> sizes = FontSizeChoices(TextPointSizes(), 52);
  EXPECT_EQ(sizes.front(), 20);
  EXPECT_EQ(sizes.back(), 200);
  // A file's size of 52, not in the list, is added once and kept sorted, while 50, already in the
  // list, adds nothing.
  EXPECT_EQ(sizes.size(), TextPointSizes().size() + 1);
  EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
  EXPECT_EQ(FontSizeChoices(TextPointSizes(), 50).size(), TextPointSizes().size());
  EXPECT_EQ(FontSizeChoices(FreeTextPointSizes(), 0).back(), 2100);
  // Sizes are held at five per point: 50 shows as 10 and 52 as 10.4.
  EXPECT_EQ(PointText(50), "10");
  EXPECT_EQ(PointText(52), "10.4");
  // The line height is the percentage of the font size, rounded down: 110 percent of 52 is 57.2,
  // giving 57.
  EXPECT_EQ(LineHeightFor(150, 50), 75);
  EXPECT_EQ(LineHeightFor(110, 52), 57);
  // 55 over 50 is exactly 110 percent; 90 over 50 is 180 percent, for which 175 is returned; 500
  // is capped at 250, and a zero font size gives 110.
  EXPECT_EQ(NearestLineHeightPercent(55, 50), 110);
  EXPECT_EQ(NearestLineHeightPercent(90, 50), 175);
  EXPECT_EQ(NearestLineHeightPercent(500, 50), 250);
  EXPECT_EQ(NearestLineHeightPercent(10, 0), 110);
}

}  // namespace
}  // namespace tl
