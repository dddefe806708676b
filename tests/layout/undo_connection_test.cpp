// The add-image path and the layout mode change with the application's
// undo store connected, as the default services have it.
#include <gtest/gtest.h>

#include "document/undo_store.h"
#include "layout/add_image.h"
#include "layout/edit_services.h"
#include "layout/image_geometry.h"
#include "layout/layout_mode.h"
#include "tests/document/document_compare.h"
#include "tests/layout/layout_fixtures.h"

namespace tl {
namespace {

using fixtures::AddBox;
using fixtures::Described;
using fixtures::NewDocument;
using fixtures::Origins;
using fixtures::Picture;
using fixtures::SameDocument;

// Fixture for the undo tests: the sink it checks for shown messages comes from
// fixtures::EditingTest, and edit is the set of layout services handed to every UndoRestore call.
class UndoConnection : public fixtures::EditingTest {
 protected:
  LayoutEditServices edit;
};

// Builds the file to add: path "/photos/<i>.jpg", described as 1200 by 900, last member left
// empty; File(2) gives "/photos/2.jpg".
ImageToAdd File(int i) { return {"/photos/" + std::to_string(i) + ".jpg", Described(1200, 900), {}}; }

// One page that holds three of the files' images and a free text: the
// fourth image overflows it.
DocumentPtr SinglePage() {
  DocumentPtr d = NewDocument();
  // Banner together with a page limit of 1 keeps the document to one page, so a fourth full-size
  // image has nowhere to go.
  d->Banner = 1;
  d->MaxPageCount = 1;
  d->DefaultImageSettings->SizeMethod = kSizeRelative;
  d->DefaultImageSettings->SizeRelative = {kRelativeFull, kRelativeFull};
  // The free text sits among the objects so that undo also has to bring back a non-image object
  // beside the images.
  FreeTextObject* text = FreeTextObjectNew(d.get(), &d->Objects);
  text->Origin = {100, 100};
  text->Size = {300, 100};
  // Clearing the redraw and modified flags lets SameDocument and the Modified checks compare
  // against an untouched start.
  text->NeedsRedraw = 0;
  d->Modified = 0;
  return d;
}

TEST_F(UndoConnection, UndoAfterAddingToAnEmptyDocumentRemovesTheImage) {
  DocumentPtr d = NewDocument();
  ASSERT_TRUE(AddImageFile(*d, File(0)));
  // The add records its own get-images step and marks the document modified; undoing it empties
  // the object list and clears Modified again.
  EXPECT_EQ(d->Modified, 1);
  EXPECT_EQ(UndoChangeCode(*d), kUndoGetImages);
  ASSERT_TRUE(UndoRestore(*d, edit));
  EXPECT_TRUE(d->Objects.Empty());
  EXPECT_EQ(d->Modified, 0);
}

TEST_F(UndoConnection, AGetImageSeriesIsUndoneAtOnceAndARefusalKeepsItsUndo) {
  DocumentPtr d = SinglePage();
  const auto before = Picture(*d);
  // Opening the get-images step before the series means each add of the session joins that step
  // rather than recording its own.
  ASSERT_TRUE(UndoRecord(*d, kUndoGetImages));
  ImageAddSession session;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddImageFile(*d, File(i), NoLayoutServices(), &session)) << i;
  const std::vector<LPoint> placed = Origins(*d);

  // The fourth image does not fit: the add is refused with one illegal-operation message, the
  // three placed images keep their origins and the series' step stays the newest.
  EXPECT_FALSE(AddImageFile(*d, File(3), NoLayoutServices(), &session));
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_TRUE(sink.Showed(kIllegalOperation));
  EXPECT_EQ(Origins(*d), placed) << "the images of the series stay where they are";
  EXPECT_EQ(UndoChangeCode(*d), kUndoGetImages);

  // One undo takes back the whole series, the refused image included.
  ASSERT_TRUE(UndoRestore(*d, edit));
  EXPECT_TRUE(SameDocument(before, *d));
}

TEST_F(UndoConnection, ASingleAddThatDoesNotFitPutsItsOwnSnapshotBack) {
  DocumentPtr d = SinglePage();
  // Three 1440 by 1080 boxes arranged on the single page leave no room for another image.
  for (int i = 0; i < 3; ++i) AddBox(*d, 1440, 1080);
  ArrangeLayout(*d);
  d->Modified = 0;
  const auto before = Picture(*d);
  ASSERT_TRUE(UndoRecord(*d, kUndoImageGeometry));  // an earlier change's undo

  // Without a session the add records a snapshot of its own and puts it back when refused, so only
  // the earlier step is left and nothing can be redone.
  EXPECT_FALSE(AddImageFile(*d, File(0)));
  EXPECT_TRUE(sink.Showed(kIllegalOperation));
  EXPECT_TRUE(SameDocument(before, *d));
  EXPECT_EQ(UndoStepCount(*d), 1u) << "the refused add takes back only its own step";
  EXPECT_TRUE(UndoAvailable(*d));
  EXPECT_FALSE(RedoAvailable(*d));
}

// A refused add leaves the history as it found it: no step that changes
// nothing, and the newest step's series still open, so the nudges around
// it stay one step.
TEST_F(UndoConnection, ARefusedAddLeavesTheHistoryAsItFoundIt) {
  // Refuses every preview, standing in for an image whose preview cannot be built.
  struct NoPreviews final : LayoutServices {
    bool BuildPreview(ImageObject&) override { return false; }
  };
  struct Case {
    const char* what;
    ImageToAdd file;
    int extraBoxes;  // images that fill the page first
    bool preview;
  };
  // Three ways an add is refused: a picture of zero width, a page already full, and a preview that
  // fails.
  const Case cases[] = {
      {"a picture without pixels", {"/photos/empty.jpg", Described(0, 900), {}}, 0, true},
      {"no room on the page", File(0), 3, true},
      {"no preview", File(0), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentPtr d = SinglePage();
    for (int i = 0; i < c.extraBoxes; ++i) AddBox(*d, 1440, 1080);
    ArrangeLayout(*d);
    const auto before = Picture(*d);
    ASSERT_TRUE(UndoRecord(*d, kUndoKeyboardMove));
    // A 14-unit nudge under a keyboard-move step is the change in progress that the refused add
    // must leave alone.
    d->Objects.Head->Origin.y += 14;
    d->Modified = 1;
    const auto nudged = Picture(*d);

    NoPreviews noPreviews;
    // Only the no-preview case swaps in the failing services; the other two use the default ones.
    LayoutServices& services = c.preview ? NoLayoutServices() : noPreviews;
    EXPECT_FALSE(AddImageFile(*d, c.file, services));
    EXPECT_TRUE(SameDocument(nudged, *d));
    EXPECT_EQ(UndoStepCount(*d), 1u);
    EXPECT_EQ(UndoChangeCode(*d), kUndoKeyboardMove) << "the nudges' series is still open";

    // Recording the same keyboard-move code again must join the open step, so a single undo takes
    // both nudges back to the arranged state.
    ASSERT_TRUE(UndoRecord(*d, kUndoKeyboardMove));
    d->Objects.Head->Origin.y += 14;
    EXPECT_EQ(UndoStepCount(*d), 1u) << "the next nudge joins the series";
    ASSERT_TRUE(UndoRestore(*d, edit));
    EXPECT_TRUE(SameDocument(before, *d));
    EXPECT_FALSE(UndoAvailable(*d));
  }
}

TEST_F(UndoConnection, DroppedImagesShareTheSnapshotOfTheFirstOne) {
  DocumentPtr d = SinglePage();
  // One 500 by 500 box beside the free text; the two dropped images make four objects, and one
  // undo restores the state from before the first drop.
  AddBox(*d, 500, 500);
  ArrangeLayout(*d);
  const auto before = Picture(*d);
  ImageAddSession session;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(AddImageFile(*d, File(i), NoLayoutServices(), &session));
  EXPECT_EQ(ObjectCount(d->Objects), 4);
  ASSERT_TRUE(UndoRestore(*d, edit));
  EXPECT_TRUE(SameDocument(before, *d));
}

TEST_F(UndoConnection, UndoOfSwitchingToFreeLayoutMovesNoImage) {
  DocumentPtr d = NewDocument();
  for (int i = 0; i < 5; ++i) AddBox(*d, 900 + 100 * i, 700);
  ArrangeLayout(*d);
  const auto before = Picture(*d);

  // Switching to free layout records a layout-mode step; undoing it brings back automatic layout
  // with every image at its arranged place and leaves nothing further to undo.
  ASSERT_TRUE(ChangeLayoutMode(*d, true));
  EXPECT_EQ(UndoChangeCode(*d), kUndoLayoutMode);
  ASSERT_TRUE(UndoRestore(*d, edit));
  EXPECT_EQ(d->Free, 0);
  EXPECT_TRUE(SameDocument(before, *d));
  EXPECT_FALSE(UndoRestore(*d, edit)) << "a second undo does nothing";
}

}  // namespace
}  // namespace tl
