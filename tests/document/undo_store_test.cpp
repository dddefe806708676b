#include "document/undo_store.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "tests/document/document_compare.h"
#include "tests/document/document_fixtures.h"

namespace tl {
namespace {

using fixtures::CountingEditServices;
using fixtures::FakeView;
using fixtures::Members;
using fixtures::MixedLayout;
using fixtures::NewDocument;
using fixtures::Picture;

class UndoStoreTest : public fixtures::EditingTest {};

// Changes every kind of saved field of the mixed layout's objects.
void EditEverything(MixedLayout& m) {
  ImageObject& image = *m.images[1];
  image.Selected = 1;
  image.Origin = {2000, 3000};
  image.Size = {50, 60};
  image.FrameRect = {1, 2, 3, 4};
  image.RotateFlip = kRotate90 | kFlipHorizontal;
  image.LabelText = "changed label";
  image.CaptionString = "changed caption";
  image.ImageSrcProfile = "/icc/other.icc";
  image.ColorTune = {1, 2, 3};
  image.CropArea = {5, 6, 70, 80};
  image.LabelFontName = "Serif";
  m.text->String = "Autumn";
  m.text->Style.FontSize = 99;
  m.text->Angle = 30;
  m.text->Corners[2] = {7, 7};
  m.line->Angle = -90;
  m.line->Length = 10;
  m.line->End2 = {1, 1};
  m.line->ArrowMark = kArrowBothSide;
  m.d->Modified = 1;
  m.d->AutoRotation = 3;
}

TEST_F(UndoStoreTest, RestorePutsValuesBackRemovesAddedObjectsAndRelinksRemovedOnes) {
  for (const bool free : {false, true}) {
    SCOPED_TRACE(free ? "free layout" : "automatic layout");
    MixedLayout m(free);
    m.Select({m.images[0], m.text});
    const auto before = Picture(*m.d);
    ASSERT_TRUE(UndoRecord(*m.d, kUndoAddObject));
    EXPECT_TRUE(UndoAvailable(*m.d));

    EditEverything(m);
    ObjectUnlink(m.d->Objects, m.images[2]);
    UndoKeepRemoved(*m.d, *m.images[2]);
    ObjectUnlink(m.d->Objects, m.line);
    ObjectAppend(m.d->Objects, m.line);  // moved to the top
    FreeTextObjectNew(m.d.get(), &m.d->Objects);
    ImageObjectNew(m.d->DefaultImageSettings, &m.d->Objects)->Owner = m.d.get();
    m.d->CurrentImage = nullptr;

    CountingEditServices services;
    ASSERT_TRUE(UndoRestore(*m.d, services));
    TL_EXPECT_SAME_DOCUMENT(before, *m.d);
    // The two objects added since wait for redo.
    EXPECT_EQ(UndoKeptObjects(*m.d).size(), 2u);
    EXPECT_EQ(services.arranges, 1);
    EXPECT_EQ(services.relabels, 1);
    EXPECT_EQ(services.scrolledTo, std::vector<const LayoutObject*>{m.images[0]});
    EXPECT_EQ(m.d->Objects.Head->NeedsRedraw, 1);

    // The step moved to the redo side: a second undo has nothing to do.
    EXPECT_FALSE(UndoAvailable(*m.d));
    EXPECT_TRUE(RedoAvailable(*m.d));
    const int beeps = sink.beeps;
    EXPECT_FALSE(UndoRestore(*m.d, services));
    EXPECT_EQ(sink.beeps, beeps + 1) << "nothing to undo beeps";
    EXPECT_EQ(services.arranges, 1);
  }
}

TEST_F(UndoStoreTest, EachCodeSavesTheDocumentValuesItTouchesAndNoOthers) {
  struct Case {
    int16_t code;
    std::function<void(LayoutDocument&)> change;  // of the code's own values
  } cases[] = {
      {kUndoPage,
       [](LayoutDocument& d) {
         d.PageNumber = 5;
         if (d.View) d.View->SetCurrentPage(3);
       }},
      {kUndoLayoutMode, [](LayoutDocument& d) { d.Free = 1; }},
      {kUndoAlignment,
       [](LayoutDocument& d) {
         d.AlignHorizontal = kAlignJustify;
         d.AlignLine = kAlignTop;
         d.AlignVertical = kAlignMiddle;
         d.AlignHorizontalSpacing = 1;
         d.AlignVerticalSpacing = 2;
       }},
      {kUndoCutLines,
       [](LayoutDocument& d) {
         d.CutLineMode = kCutLineFotoba;
         d.CutLineOthersType = kCutAroundImage;
         d.CutLineCornerLength = 9;
         d.CutLineColor = 0x123456;
       }},
      {kUndoImageStamp,
       [](LayoutDocument& d) {
         d.ImageStampInUse = 1;
         d.ImageStampSettings = 2;
         d.ImageStampFileName = "/stamps/logo.png";
         d.ImageStampPosition = {3, 4};
         d.ImageStampSize = {5, 6};
         d.ImageStampConstrainPropotion = 0;
       }},
      {kUndoHeaderFooter,
       [](LayoutDocument& d) {
         d.Header.Enabled = d.Header.DispText = 1;
         d.Header.Text = "Proofs";
         d.Header.FixedDate = {2024, 5, 6};
         d.Footer.Offset = 99;
         d.Footer.DispDatePage = 1;
         d.HeaderFooterStyle.FontSize = 80;
       }},
      {kUndoBackground, [](LayoutDocument& d) { d.PaperColor = kBlack; }},
      {kUndoPageMargins,
       [](LayoutDocument& d) {
         d.LayoutMarginMode = 1;
         d.LayoutMargin = {10, 20, 30, 40};
       }},
  };
  for (const Case& own : cases) {
    SCOPED_TRACE(own.code);
    DocumentPtr d = NewDocument();
    FakeView view;
    view.page = 1;
    d->View = &view;
    const auto before = Picture(*d);

    ASSERT_TRUE(UndoRecord(*d, own.code));
    own.change(*d);
    ASSERT_TRUE(UndoRestore(*d));
    TL_EXPECT_SAME_DOCUMENT(before, *d);

    // Values of every other row are left as they are now.
    for (const Case& other : cases) {
      if (other.code == own.code) continue;
      DocumentPtr changed = NewDocument();
      ASSERT_TRUE(UndoRecord(*changed, own.code));
      other.change(*changed);
      const auto after = Picture(*changed);
      ASSERT_TRUE(UndoRestore(*changed));
      TL_EXPECT_SAME_DOCUMENT(after, *changed) << "code " << own.code << " put back values of " << other.code;
    }
    d->View = nullptr;
  }
}

TEST_F(UndoStoreTest, SeriesCoalesceIntoTheSnapshotOfTheirFirstStep) {
  struct Case {
    int16_t stored, next;
    bool coalesces;
  } cases[] = {
      {kUndoReplaceImage, kUndoReplaceImage, true}, {kUndoDuplicateNumber, kUndoDuplicate, true},
      {kUndoKeyboardMove, kUndoKeyboardMove, true}, {kUndoDuplicate, kUndoDuplicateNumber, false},
      {kUndoDuplicate, kUndoDuplicate, false},      {kUndoAddObject, kUndoAddObject, false},
      {kUndoKeyboardMove, kUndoImageGeometry, false}, {kUndoGetImages, kUndoAddObject, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << " then " << c.next);
    MixedLayout m(true);
    const auto original = Picture(*m.d);
    ASSERT_TRUE(UndoRecord(*m.d, c.stored));
    m.images[0]->Origin.x += 100;
    m.d->Modified = 1;
    const auto afterFirst = Picture(*m.d);
    ASSERT_TRUE(UndoRecord(*m.d, c.next));
    m.images[0]->Origin.x += 100;
    EXPECT_EQ(UndoChangeCode(*m.d), c.coalesces ? c.stored : c.next);
    ASSERT_TRUE(UndoRestore(*m.d));
    TL_EXPECT_SAME_DOCUMENT(c.coalesces ? original : afterFirst, *m.d);
  }

  // A series never reaches into another document's history.
  MixedLayout first(true), second(true);
  ASSERT_TRUE(UndoRecord(*first.d, kUndoKeyboardMove));
  first.text->Origin.y += 14;
  const auto firstAfter = Picture(*first.d);
  const auto secondBefore = Picture(*second.d);
  ASSERT_TRUE(UndoRecord(*second.d, kUndoKeyboardMove));
  second.text->Origin.y += 14;
  EXPECT_TRUE(UndoAvailable(*first.d));
  ASSERT_TRUE(UndoRestore(*second.d));
  TL_EXPECT_SAME_DOCUMENT(secondBefore, *second.d);
  TL_EXPECT_SAME_DOCUMENT(firstAfter, *first.d);
}

TEST_F(UndoStoreTest, AFailedSnapshotBeepsAndKeepsThePreviousOne) {
  MixedLayout m(true);
  ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  m.images[3]->Size = {10, 10};

  UndoFailNextSnapshot();
  EXPECT_FALSE(UndoRecord(*m.d, kUndoDelete));
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_EQ(UndoChangeCode(*m.d), kUndoImageGeometry);
  // The failure is spent: the next snapshot works.
  ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  UndoFailNextSnapshot();
  EXPECT_FALSE(UndoRecord(*m.d, kUndoAddObject));
  ASSERT_TRUE(UndoRestore(*m.d));
  EXPECT_EQ(m.images[3]->Size, (LSize{10, 10}));  // the second snapshot's state

  // Snapshots without slots cannot run short of memory.
  UndoFailNextSnapshot();
  EXPECT_TRUE(UndoRecord(*m.d, kUndoLayoutMode));
  EXPECT_TRUE(UndoRecord(*m.d, kUndoCopy));
  EXPECT_FALSE(UndoRecord(*m.d, kUndoCut));
}

TEST_F(UndoStoreTest, ASnapshotBelongsToOneDocument) {
  MixedLayout first(true), second(true);
  ASSERT_TRUE(UndoRecord(*first.d, kUndoAddObject));
  const auto secondBefore = Picture(*second.d);
  EXPECT_FALSE(UndoAvailable(*second.d));
  EXPECT_EQ(UndoChangeCode(*second.d), kUndoNone);
  EXPECT_FALSE(UndoRestore(*second.d));
  TL_EXPECT_SAME_DOCUMENT(secondBefore, *second.d);

  // Recording for the second leaves the first's history alone.
  ASSERT_TRUE(UndoRecord(*second.d, kUndoAddObject));
  EXPECT_TRUE(UndoAvailable(*first.d));
  EXPECT_TRUE(UndoAvailable(*second.d));

  // A document that goes away takes its history and kept objects along
  // (the sanitizers see them freed once).
  ObjectUnlink(second.d->Objects, second.line);
  UndoKeepRemoved(*second.d, *second.line);
  second.d.reset();
  EXPECT_TRUE(UndoAvailable(*first.d));
}

TEST_F(UndoStoreTest, LayoutModeComesBackAloneWithoutArranging) {
  MixedLayout m(false);
  m.d->Modified = 0;
  ASSERT_TRUE(UndoRecord(*m.d, kUndoLayoutMode));
  m.d->Free = 1;
  m.d->Modified = 1;
  m.images[0]->Origin = {9, 9};  // moved in free layout without a snapshot

  CountingEditServices services;
  ASSERT_TRUE(UndoRestore(*m.d, services));
  EXPECT_EQ(m.d->Free, 0);
  EXPECT_EQ(m.d->Modified, 0);
  EXPECT_EQ(m.images[0]->Origin, (LPoint{9, 9}));
  EXPECT_EQ(services.arranges, 0);
  EXPECT_FALSE(UndoRestore(*m.d, services));
}

TEST_F(UndoStoreTest, ReplacedImagesComeBackAndTheirReplacementsAreFreed) {
  MixedLayout m(false);
  const auto before = Picture(*m.d);
  // Each replacement goes in front of the old image, which waits on the
  // pending list; the second replacement coalesces into the first.
  for (ImageObject* old : {m.images[1], m.images[3]}) {
    ASSERT_TRUE(UndoRecord(*m.d, kUndoReplaceImage));
    ImageObject* replacement = ImageObjectNew(m.d->DefaultImageSettings, nullptr);
    replacement->ImagePath = "/photos/new.jpg";
    m.d->Modified = 1;
    ObjectInsertBefore(m.d->Objects, old, replacement);
    ObjectUnlink(m.d->Objects, old);
    UndoKeepRemoved(*m.d, *old);
  }
  CountingEditServices services;
  ASSERT_TRUE(UndoRestore(*m.d, services));
  TL_EXPECT_SAME_DOCUMENT(before, *m.d);
  EXPECT_TRUE(services.reread.empty()) << "the old images kept their own files";

  // An image whose file changed in place is read again from its old file.
  ASSERT_TRUE(UndoRecord(*m.d, kUndoReplaceImage));
  m.images[2]->ImagePath = "/elsewhere/gamma.tif";
  ASSERT_TRUE(UndoRestore(*m.d, services));
  EXPECT_EQ(m.images[2]->ImagePath, "/scans/gamma.tif");
  EXPECT_EQ(services.reread, std::vector<std::string>{"/scans/gamma.tif"});
}

TEST_F(UndoStoreTest, RemovedObjectsLiveWhileAStepCanBringThemBack) {
  MixedLayout m(true);
  const auto start = Picture(*m.d);
  ASSERT_TRUE(UndoRecord(*m.d, kUndoDelete));
  ObjectUnlink(m.d->Objects, m.text);
  UndoKeepRemoved(*m.d, *m.text);
  m.d->Modified = 1;
  EXPECT_EQ(UndoKeptObjects(*m.d), std::vector<const LayoutObject*>{m.text});

  // A later step keeps it too: two undos bring it back.
  ASSERT_TRUE(UndoRecord(*m.d, kUndoDrawingOrder));
  EXPECT_EQ(UndoKeptObjects(*m.d), std::vector<const LayoutObject*>{m.text});
  ASSERT_TRUE(UndoRestore(*m.d));
  ASSERT_TRUE(UndoRestore(*m.d));
  TL_EXPECT_SAME_DOCUMENT(start, *m.d);
  EXPECT_TRUE(UndoKeptObjects(*m.d).empty());

  // Redone, it waits again; a new change drops the redo steps but the
  // deletion stays done, so it stays kept.
  ASSERT_TRUE(RedoRestore(*m.d));
  EXPECT_EQ(UndoKeptObjects(*m.d), std::vector<const LayoutObject*>{m.text});
  ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  EXPECT_FALSE(RedoAvailable(*m.d));
  EXPECT_EQ(UndoKeptObjects(*m.d), std::vector<const LayoutObject*>{m.text});

  // Clearing frees the kept objects (the sanitizers check: once).
  ASSERT_TRUE(UndoRecord(*m.d, kUndoDelete));
  ObjectUnlink(m.d->Objects, m.line);
  UndoKeepRemoved(*m.d, *m.line);
  UndoClear(*m.d);
  EXPECT_TRUE(UndoKeptObjects(*m.d).empty());
  EXPECT_FALSE(UndoAvailable(*m.d));
}

// The step limit drops the oldest steps first, at once for the open
// documents when it is lowered, and frees the objects only those steps
// could bring back; the newest steps still undo to where they were.
TEST_F(UndoStoreTest, LoweredLimitsDropTheOldestStepsOfOpenDocumentsAtOnce) {
  MixedLayout m(true), other(true);
  ASSERT_TRUE(UndoRecord(*m.d, kUndoDelete));
  ObjectUnlink(m.d->Objects, m.line);
  UndoKeepRemoved(*m.d, *m.line);  // only the first step can bring it back
  m.d->Modified = 1;
  std::deque<fixtures::DocumentPicture> states;
  states.push_back(Picture(*m.d));
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
    m.images[i % 4]->Origin.x += 10;
    states.push_back(Picture(*m.d));
  }
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(UndoRecord(*other.d, kUndoImageGeometry));
  ASSERT_EQ(UndoStepCount(*m.d), 31u);
  const size_t bytes = UndoHistoryBytes(*m.d);

  UndoSetLimits(10, kDefaultUndoBytes);
  EXPECT_EQ(UndoStepCount(*m.d), 10u);
  EXPECT_EQ(UndoStepCount(*other.d), 5u);
  EXPECT_LT(UndoHistoryBytes(*m.d), bytes);
  EXPECT_TRUE(UndoKeptObjects(*m.d).empty()) << "the deleted line went with the step that kept it";
  for (size_t back = 1; back <= 10; ++back) {
    ASSERT_TRUE(UndoRestore(*m.d));
    TL_EXPECT_SAME_DOCUMENT(states[states.size() - 1 - back], *m.d);
  }
  EXPECT_FALSE(UndoAvailable(*m.d));
  ASSERT_TRUE(RedoRestore(*m.d));

  // New steps keep to the limit; a raised limit lets the history grow again.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  EXPECT_EQ(UndoStepCount(*m.d), 10u);
  UndoSetLimits(12, kDefaultUndoBytes);
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  EXPECT_EQ(UndoStepCount(*m.d), 12u);

  // The memory bound alone drops steps too, keeping the newest.
  UndoSetLimits(kDefaultUndoSteps, 1);
  EXPECT_EQ(UndoStepCount(*m.d), 1u);
  EXPECT_EQ(UndoStepCount(*other.d), 1u);
}

// A change that is abandoned, or a dialog's step that is dropped, leaves
// the history as the change found it: the step before is the newest again,
// with its series open or closed as it was.
TEST_F(UndoStoreTest, ForgettingTheNewestStepLeavesTheSeriesAsItWas) {
  struct Case {
    const char* what;
    bool closeSeries;  // the nudges' series was closed before the change
    bool abandon;      // else the step is dropped
  };
  for (const Case& c : {Case{"abandoned in a series", false, true}, Case{"dropped in a series", false, false},
                        Case{"abandoned after a closed series", true, true}}) {
    SCOPED_TRACE(c.what);
    MixedLayout m(true);
    const auto start = Picture(*m.d);
    ASSERT_TRUE(UndoRecord(*m.d, kUndoKeyboardMove));
    m.text->Origin.y += 14;
    m.d->Modified = 1;
    if (c.closeSeries) UndoCloseSeries(*m.d);
    const auto nudged = Picture(*m.d);

    ASSERT_TRUE(UndoRecord(*m.d, kUndoAddObject));
    if (c.abandon) {
      ImageObjectNew(m.d->DefaultImageSettings, &m.d->Objects)->Owner = m.d.get();
      ASSERT_TRUE(UndoAbandon(*m.d));
    } else {
      UndoDropLatest(*m.d);  // a dialog cancelled before it changed anything
    }
    TL_EXPECT_SAME_DOCUMENT(nudged, *m.d);
    EXPECT_EQ(UndoStepCount(*m.d), 1u);
    EXPECT_FALSE(RedoAvailable(*m.d));
    EXPECT_EQ(UndoChangeCode(*m.d), c.closeSeries ? kUndoNone : kUndoKeyboardMove);

    ASSERT_TRUE(UndoRecord(*m.d, kUndoKeyboardMove));
    m.text->Origin.y += 14;
    EXPECT_EQ(UndoStepCount(*m.d), c.closeSeries ? 2u : 1u);
    while (UndoAvailable(*m.d)) ASSERT_TRUE(UndoRestore(*m.d));
    TL_EXPECT_SAME_DOCUMENT(start, *m.d);
  }
  // Forgetting the only step leaves nothing open.
  MixedLayout m(true);
  ASSERT_TRUE(UndoRecord(*m.d, kUndoImageGeometry));
  ASSERT_TRUE(UndoAbandon(*m.d));
  EXPECT_EQ(UndoChangeCode(*m.d), kUndoNone);
  EXPECT_FALSE(UndoAvailable(*m.d));
}

TEST_F(UndoStoreTest, GetImagesTagHandsTheSnapshotToItsOwnClass) {
  // Adding to an empty document: undo removes what was added, selected or
  // not.
  DocumentPtr empty = NewDocument();
  ASSERT_TRUE(UndoRecord(*empty, kUndoAddObject));
  ImageObjectNew(empty->DefaultImageSettings, &empty->Objects);
  ASSERT_TRUE(UndoRestore(*empty));
  EXPECT_TRUE(empty->Objects.Empty());

  // A code 5 snapshot retagged as Get Images keeps its slots: undo removes
  // every image added since, whatever came before stays.
  MixedLayout m(false);
  const auto before = Picture(*m.d);
  ASSERT_TRUE(UndoRecord(*m.d, kUndoAddObject));
  UndoSetChangeCode(*m.d, kUndoGetImages);
  EXPECT_EQ(UndoChangeCode(*m.d), kUndoGetImages);
  for (int i = 0; i < 5; ++i) ImageObjectNew(m.d->DefaultImageSettings, &m.d->Objects)->Owner = m.d.get();
  ASSERT_TRUE(UndoRestore(*m.d));
  TL_EXPECT_SAME_DOCUMENT(before, *m.d);

  // Without a step there is nothing to retag.
  UndoSetChangeCode(*m.d, kUndoGetImages);
  EXPECT_FALSE(UndoAvailable(*m.d));
}

}  // namespace
}  // namespace tl
