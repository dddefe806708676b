// Cut, Copy, Paste and Duplicate.
#include "document/clipboard.h"

#include <gtest/gtest.h>

#include "document/duplicate.h"
#include "document/object_geometry.h"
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

class ClipboardTest : public fixtures::EditingTest {};

std::vector<std::string> Texts(const ObjectList& list) {
  std::vector<std::string> texts;
  for (const LayoutObject* o : list) {
    if (const FreeTextObject* t = AsFreeText(o)) texts.push_back(t->String);
    else if (const ImageObject* i = AsImage(o)) texts.push_back(i->ImagePath);
    else texts.push_back(IsFreeLine(o) ? "line" : "marks");
  }
  return texts;
}

TEST_F(ClipboardTest, CutMovesTheSelectionOntoTheClipboardAndUndoBringsBothBack) {
  MixedLayout m(false);
  // Something already on the clipboard, which the cut sets aside.
  m.Select({m.lowerText});
  // Copying the lower text first puts a known list on the clipboard. Its head is kept so that
  // undoing the cut can be checked to bring back that same list, by identity.
  ASSERT_TRUE(CopySelection(*m.d));
  LayoutObject* earlier = ClipboardObjects().Head;

  m.Select({m.images[0], m.text});
  const auto before = Picture(*m.d);
  CountingEditServices services;
  ASSERT_TRUE(CutSelection(*m.d, services));
  // The clipboard holds copies of the cut objects in reverse list order;
  // the cut records wait in the history for undo.
  EXPECT_EQ(Texts(ClipboardObjects()), (std::vector<std::string>{"Summer", "/photos/b/beta.jpg"}));
  // The cut takes the objects themselves out of the document but does not free them. They stay in
  // list order for undo to put back.
  EXPECT_EQ(UndoKeptObjects(*m.d), (std::vector<const LayoutObject*>{m.images[0], m.text}));
  EXPECT_FALSE(ObjectInList(m.d->Objects, m.text));
  EXPECT_EQ(m.d->SelectedImageCount + m.d->SelectedOtherCount, 0);
  EXPECT_EQ(m.d->CurrentImage, nullptr);
  EXPECT_EQ(m.d->Modified, 1);
  EXPECT_EQ(services.arranges, 1);
  EXPECT_EQ(services.relabels, 1);

  // One undo restores both sides: the document as pictured before the cut, and the earlier
  // clipboard list.
  ASSERT_TRUE(UndoRestore(*m.d));
  EXPECT_EQ(Members(ClipboardObjects()), std::vector<LayoutObject*>{earlier});
  EXPECT_TRUE(UndoKeptObjects(*m.d).empty());
  TL_EXPECT_SAME_DOCUMENT(before, *m.d);

  m.Select({});
  const size_t steps = UndoStepCount(*m.d);
  // With nothing selected, the cut returns false before recording anything, so the step count must
  // not change.
  EXPECT_FALSE(CutSelection(*m.d));
  EXPECT_EQ(UndoStepCount(*m.d), steps) << "a cut of nothing takes no snapshot";
}

TEST_F(ClipboardTest, CopyLeavesTheDocumentAloneAndUndoRestoresTheClipboard) {
  MixedLayout m(true);
  // Modified is cleared so that the check below proves a copy never marks the document as changed.
  m.d->Modified = 0;
  m.Select({m.lowerText});
  ASSERT_TRUE(CopySelection(*m.d));
  LayoutObject* earlier = ClipboardObjects().Head;

  m.Select({m.images[2], m.line, m.text});
  const auto before = Picture(*m.d);
  ASSERT_TRUE(CopySelection(*m.d));
  EXPECT_EQ(Texts(ClipboardObjects()), (std::vector<std::string>{"line", "Summer", "/scans/gamma.tif"}));
  for (const LayoutObject* o : ClipboardObjects()) {
    EXPECT_FALSE(ObjectInList(m.d->Objects, o)) << "copies, not the objects";
    // The clipboard copies keep the Selected flag of their sources.
    EXPECT_EQ(o->Selected, 1);
  }
  EXPECT_EQ(m.d->Modified, 0);
  // A copy still records an undo step, whose only effect on undo is to bring the earlier clipboard
  // back.
  EXPECT_EQ(UndoChangeCode(*m.d), kUndoCopy);

  ASSERT_TRUE(UndoRestore(*m.d));
  EXPECT_EQ(Members(ClipboardObjects()), std::vector<LayoutObject*>{earlier});
  TL_EXPECT_SAME_DOCUMENT(before, *m.d);

  // Copying nothing keeps what the clipboard holds.
  m.Select({});
  EXPECT_FALSE(CopySelection(*m.d));
  EXPECT_EQ(Members(ClipboardObjects()), std::vector<LayoutObject*>{earlier});
  // Paste stays enabled because the earlier clipboard list is still in place.
  EXPECT_TRUE(PasteEnabled());
}

TEST_F(ClipboardTest, PasteTwiceGivesTwoSetsCentredOnTheVisibleArea) {
  MixedLayout m(true);
  FakeView view;
  view.page = 1;
  view.visible = {0, 0, 2000, 1000};
  m.d->View = &view;
  m.Select({m.images[0], m.text, m.line});
  ASSERT_TRUE(CopySelection(*m.d));
  const std::vector<LayoutObject*> clipboard = Members(ClipboardObjects());

  // The bounding box of the three sources, kept so the test can check that each pasted set has the
  // same width.
  BoundingBox source;
  for (LayoutObject* o : {static_cast<LayoutObject*>(m.images[0]), static_cast<LayoutObject*>(m.text),
                          static_cast<LayoutObject*>(m.line)})
    source.Add(ObjectArea(*o));
  // The visible area {0, 0, 2000, 1000} has its centre at (1000, 500). The view shows page 1, one
  // page height of 4209 below page 0, so each pasted set must be centred on (1000, 4709).
  const LPoint target = {1000, 4209 + 500};

  const size_t count = Members(m.d->Objects).size();
  // Two passes show that a paste consumes nothing. The second pass adds three more objects from
  // the same clipboard list, for count + 6 in all.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    CountingEditServices services;
    ASSERT_TRUE(PasteClipboard(*m.d, services));
    const std::vector<LayoutObject*> objects = Members(m.d->Objects);
    ASSERT_EQ(objects.size(), count + 3 * pass);
    // The copies come at the end, in the order of their source document.
    std::vector<LayoutObject*> pasted(objects.end() - 3, objects.end());
    EXPECT_EQ(AsImage(pasted[0])->ImagePath, "/photos/b/beta.jpg");
    EXPECT_EQ(AsFreeText(pasted[1])->String, "Summer");
    EXPECT_TRUE(IsFreeLine(pasted[2]));
    BoundingBox box;
    for (LayoutObject* o : pasted) {
      box.Add(ObjectArea(*o));
      EXPECT_EQ(o->Selected, 1);
      EXPECT_EQ(o->Owner, m.d.get());
    }
    EXPECT_EQ(AreaCentre(box.area), target);
    EXPECT_EQ(box.area.Width(), source.area.Width());
    // The line's vertical extent, End1.y less Origin.y, must survive the move, so its end shifts
    // together with its origin.
    EXPECT_EQ(AsFreeLine(pasted[2])->End1.y - pasted[2]->Origin.y, m.line->End1.y - m.line->Origin.y);
    // ImageNumber 0 comes from the relabel in CountingEditServices, not from the source image.
    EXPECT_EQ(AsImage(pasted[0])->ImageNumber, 0) << "numbered again by the label services";
    EXPECT_EQ(m.d->CurrentImage, pasted[0]);
    EXPECT_EQ(m.d->SelectedImageCount, 1);
    EXPECT_EQ(m.d->SelectedOtherCount, 2);
    // Everything before the last three objects is deselected. After pass 2, this includes the
    // first pasted set.
    for (size_t i = 0; i + 3 < objects.size(); ++i) EXPECT_EQ(objects[i]->Selected, 0);
    EXPECT_EQ(m.d->Modified, 1);
    EXPECT_EQ(services.arranges, 1);
    EXPECT_EQ(Members(ClipboardObjects()), clipboard) << "the clipboard stays for the next paste";
  }
  // The view is a local, so the document's pointer to it is cleared before it goes out of scope.
  m.d->View = nullptr;
}

TEST_F(ClipboardTest, PasteInAutomaticLayoutLeavesImagesToTheFlowAndOutlivesTheSource) {
  {
    // This layout is destroyed at the end of the block, so the paste below can only read the
    // clipboard's own copies.
    MixedLayout source(false);
    source.Select({source.images[1], source.text});
    ASSERT_TRUE(CutSelection(*source.d));
  }  // the document the clipboard came from is gone

  MixedLayout m(false);
  // The cut put the text first and the image second on the clipboard, so Head->Next is the image.
  const LPoint image = ClipboardObjects().Head->Next->Origin;  // the cut image
  ASSERT_TRUE(PasteClipboard(*m.d));
  const std::vector<LayoutObject*> objects = Members(m.d->Objects);
  // Pasted objects go at the end in source order, image then text, so the image is second to last.
  const LayoutObject* pastedImage = objects[objects.size() - 2];
  ASSERT_TRUE(IsImage(pastedImage));
  // In automatic layout the pasted image keeps the origin it had on the clipboard; the paste does
  // not centre images.
  EXPECT_EQ(pastedImage->Origin, image);
  EXPECT_EQ(AreaCentre(ObjectArea(*objects.back())), AreaCentre(m.d->PrintableRect))
      << "without a view the text goes to the middle of the printable area";
}

TEST_F(ClipboardTest, APasteBeyondThePageBudgetIsUndoneAtOnce) {
  MixedLayout m(false);
  m.Select({m.images[0]});
  ASSERT_TRUE(CopySelection(*m.d));
  m.Select({m.text});
  const auto before = Picture(*m.d);

  CountingEditServices services;
  // fits = false makes the dry run report that the layout with the pasted objects does not fit the
  // pages.
  services.fits = false;
  EXPECT_FALSE(PasteClipboard(*m.d, services));
  // sink is the EditingTest message record. It must hold exactly one message: the
  // illegal-operation warning with an exclamation icon.
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_TRUE(sink.Showed(kPasteIllegalOperation));
  EXPECT_EQ(sink.shown[0].icon, MessageIcon::Exclamation);
  TL_EXPECT_SAME_DOCUMENT(before, *m.d);
  EXPECT_EQ(UndoStepCount(*m.d), 1u) << "only the copy's step: the paste left none";
  // The failed paste is taken back at once, so nothing is left to redo.
  EXPECT_FALSE(RedoAvailable(*m.d));

  // Freeing the clipboard list empties it, which disables paste and makes a paste call return
  // false.
  ObjectListFree(ClipboardObjects());
  EXPECT_FALSE(PasteEnabled());
  EXPECT_FALSE(PasteClipboard(*m.d));
}

// Five images in a row, flowed by the layout.
struct FiveImages {
  // The document is made by NewDocument; DocumentPtr frees it when the struct is destroyed.
  DocumentPtr d = NewDocument();
  ImageObject* images[5] = {};
  FiveImages() {
    for (int i = 0; i < 5; ++i) {
      // The images are added in order at x = 100, 300, 500, 700 and 900, all at y = 100 and 150
      // square, so none overlap.
      images[i] = ImageObjectNew(d->DefaultImageSettings, &d->Objects);
      images[i]->Owner = d.get();
      images[i]->Origin = {100 + 200 * i, 100};
      images[i]->Size = {150, 150};
    }
  }
};

TEST_F(ClipboardTest, DuplicateInAutomaticLayoutPutsTheCopyInFrontOfItsSource) {
  FiveImages f;
  f.images[2]->Selected = 1;
  f.d->CurrentImage = f.images[2];
  // RecountSelection rebuilds the selected counts from the Selected flags, and DuplicateSelection
  // depends on those counts.
  RecountSelection(*f.d);
  CountingEditServices services;
  ASSERT_TRUE(DuplicateSelection(*f.d, services));

  const std::vector<LayoutObject*> objects = Members(f.d->Objects);
  ASSERT_EQ(objects.size(), 6u);
  // The copy is inserted before its source: the copy sits at index 2 and the source is pushed to
  // index 3.
  EXPECT_EQ(objects[3], f.images[2]) << "the source follows its copy";
  const ImageObject* copy = AsImage(objects[2]);
  ASSERT_TRUE(copy);
  // The five images are already numbered, so the copy takes the next number, 6.
  EXPECT_EQ(copy->ImageNumber, 6);
  EXPECT_EQ(copy->Selected, 0);
  EXPECT_EQ(copy->NeedsRedraw, 1);
  EXPECT_EQ(copy->Origin, f.images[2]->Origin) << "the flow places it";
  EXPECT_EQ(f.d->CurrentImage, copy) << "the information windows follow the copy";
  EXPECT_EQ(services.scrolledTo, std::vector<const LayoutObject*>{copy});
  EXPECT_EQ(services.arranges, 1);
  EXPECT_EQ(f.d->Modified, 1);
  // One undo removes the copy and puts CurrentImage back on the source.
  ASSERT_TRUE(UndoRestore(*f.d));
  EXPECT_EQ(f.d->CurrentImage, f.images[2]) << "undo brings the current image back";
}

TEST_F(ClipboardTest, DuplicatesThatTheUserPlacesFollowTheirSourceCentredInTheView) {
  MixedLayout m(true);
  FakeView view;
  view.visible = {0, 0, 3000, 2000};
  m.d->View = &view;
  m.Select({m.images[0], m.text});
  BoundingBox box;
  box.Add(ObjectArea(*m.images[0]));
  box.Add(ObjectArea(*m.text));
  const LPoint centre = AreaCentre(box.area);
  // The visible area {0, 0, 3000, 2000} has its centre at (1500, 1000). offset moves the centre of
  // the selection's bounding box there, and each copy must sit at its source's origin plus offset.
  const LPoint offset = {1500 - centre.x, 1000 - centre.y};

  ASSERT_TRUE(DuplicateSelection(*m.d));
  // In free layout each copy is inserted right after its source, so Next finds it.
  const LayoutObject* imageCopy = m.images[0]->Next;
  const LayoutObject* textCopy = m.text->Next;
  ASSERT_TRUE(IsImage(imageCopy));
  ASSERT_TRUE(IsFreeText(textCopy));
  EXPECT_EQ(imageCopy->Origin, (LPoint{m.images[0]->Origin.x + offset.x, m.images[0]->Origin.y + offset.y}));
  EXPECT_EQ(textCopy->Origin, (LPoint{m.text->Origin.x + offset.x, m.text->Origin.y + offset.y}));
  EXPECT_EQ(m.d->SelectedImageCount + m.d->SelectedOtherCount, 2) << "the selection stays on the sources";
  m.d->View = nullptr;
}

// The flow's dry run with a budget of `limit` objects in all.
struct PageBudgetServices final : EditServices {
  size_t limit = 0;
  int arranges = 0;
  void Arrange(LayoutDocument&) override { ++arranges; }
  bool LayoutFits(const LayoutDocument& d) override { return Members(d.Objects).size() <= limit; }
};

// Duplicate(Number) of 999 used to make every copy, arranging after each
// pass, and stacked what the pages could not take on the last page.
TEST_F(ClipboardTest, DuplicateWithACountRefusesCopiesThePagesCannotTakeAndCanBeStopped) {
  FiveImages f;
  f.images[1]->Selected = 1;
  RecountSelection(*f.d);
  const auto before = Picture(*f.d);
  PageBudgetServices services;
  services.limit = 20;
  // With one image selected, kMaxDuplicateCount copies on top of five images cannot stay within 20
  // objects. The whole command is refused and the document stays as it was.
  EXPECT_FALSE(DuplicateSelectionTimes(*f.d, kMaxDuplicateCount, services));
  EXPECT_TRUE(sink.Showed(kPasteIllegalOperation));
  TL_EXPECT_SAME_DOCUMENT(before, *f.d);

  services.limit = 100;
  services.arranges = 0;
  // Ten passes of one copy each give 5 + 10 = 15 objects, within the limit of 100.
  ASSERT_TRUE(DuplicateSelectionTimes(*f.d, 10, services));
  EXPECT_EQ(Members(f.d->Objects).size(), 15u);
  EXPECT_EQ(services.arranges, 1) << "arranged once, not after every pass";

  int told = 0;
  // The callback receives count 50 and returns false once made reaches 4. It is called four times,
  // and the document grows by four copies, from 15 to 19.
  ASSERT_TRUE(DuplicateSelectionTimes(*f.d, 50, services, [&told](int made, int count) {
    ++told;
    EXPECT_EQ(count, 50);
    return made < 4;
  }));
  EXPECT_EQ(told, 4);
  EXPECT_EQ(Members(f.d->Objects).size(), 19u) << "a stop keeps the passes made";
  // A single undo takes back the four kept passes, returning to 15 objects.
  ASSERT_TRUE(UndoRestore(*f.d));
  EXPECT_EQ(Members(f.d->Objects).size(), 15u);
}

TEST_F(ClipboardTest, DuplicateWithACountIsUndoneAtOnce) {
  FiveImages f;
  f.images[0]->Selected = f.images[4]->Selected = 1;
  RecountSelection(*f.d);
  const auto before = Picture(*f.d);

  // Two selected images over three passes add six copies: 5 + 6 = 11.
  ASSERT_TRUE(DuplicateSelectionTimes(*f.d, 3));
  EXPECT_EQ(Members(f.d->Objects).size(), 11u) << "every pass copies the same two sources";
  // A plain duplicate right after joins the same undo.
  ASSERT_TRUE(DuplicateSelection(*f.d));
  // The plain duplicate copies the same two sources again: 11 + 2 = 13.
  EXPECT_EQ(Members(f.d->Objects).size(), 13u);
  EXPECT_EQ(UndoChangeCode(*f.d), kUndoDuplicateNumber);
  // One undo covers both the counted duplicate and the plain one after it.
  ASSERT_TRUE(UndoRestore(*f.d));
  TL_EXPECT_SAME_DOCUMENT(before, *f.d);

  // A count of zero, or one above kMaxDuplicateCount, is rejected.
  EXPECT_FALSE(DuplicateSelectionTimes(*f.d, 0));
  EXPECT_FALSE(DuplicateSelectionTimes(*f.d, kMaxDuplicateCount + 1));
  f.images[0]->Selected = f.images[4]->Selected = 0;
  // With nothing selected, any count is rejected.
  EXPECT_FALSE(DuplicateSelectionTimes(*f.d, 2));
  EXPECT_FALSE(DuplicateSelection(*f.d));
  EXPECT_FALSE(UndoAvailable(*f.d)) << "nothing to duplicate takes no snapshot";
}

}  // namespace
}  // namespace tl
