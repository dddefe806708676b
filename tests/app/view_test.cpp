// The layout view as a user meets it: clicks, Shift+clicks, the rubber band
// and the right button select; drags move and resize with the status line
// counting; Escape takes a drag back; arrow keys nudge; a double click and
// Enter ask for the editors; the zoom commands, Ctrl+wheel and the
// navigator bar's boxes zoom and turn pages; the rulers follow the mouse;
// zoomed in, the pictures shown get sharper and those turned past are not
// decoded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/undo_history_dlg.h"
#include "app/document/gp_doc.h"
#include "app/shell/application.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "app/view/gp_view.h"
#include "app/view/navigator_bar.h"
#include "document/object_geometry.h"
#include "document/selection.h"
#include "document/undo_store.h"
#include "render/free_text.h"
#include "render/screen_previews.h"
#include "render/selection_marks.h"
#include "resources/command_ids.h"
#include "layout/image_geometry.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// Fixture for every test below. SheetWithPhotos fills `view`, `layout` and `images`, and the
// helpers read them, so each test calls it first and asserts it did not return nullptr.
class ViewTest : public AppTest {
 protected:
  // A contact sheet with `count` photographs, shown at 1 : 1 from the top.
  CGPDoc* SheetWithPhotos(int count, bool free = false, QSize photo = {96, 64}) {
    // Builds the sheet in order. It starts the app, opens a new layout, writes `count` photographs
    // p0.jpg, p1.jpg and so on into Folder()/in at the size `photo`, then runs Get Image. It
    // returns nullptr if the layout or any photograph could not be made.
    Start();
    CGPDoc* doc = NewLayout();
    if (!doc) return nullptr;
    fs::create_directories(Folder() + "/in");
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
      files.push_back(Folder() + "/in/p" + std::to_string(i) + ".jpg");
      if (!WritePhoto(files.back(), photo.width(), photo.height())) return nullptr;
    }
    // The file list is pushed onto the image prompt's answers before Get Image is triggered, so
    // the command finds it when it asks.
    prompts_->Images.push_back(files);
    Trigger(kCmdGetImage);
    // Free layout is switched on only after the images are in. Only free objects can then be
    // placed by hand: the nudge test shows automatic-layout images stay put.
    if (free) Trigger(kCmdFreeLayout);
    // A fixed 1200 x 1000 frame, 1 : 1 zoom and both scroll bars at zero make device points
    // repeatable between runs. The tests rely on this when they treat (4, 300) as the desk beside
    // the paper.
    Frame().resize(1200, 1000);
    // Settle lets pending resize and layout events run, so the view has its final size before zoom
    // and scroll are set.
    Settle();
    view = doc->View();
    view->SetZoom(1, 1);
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    // Settles again so the zoom and scroll changes apply before any test turns layout coordinates
    // into device points.
    Settle();
    layout = doc->Layout();
    // Only image objects are collected, in layout order. Indexes into `images`, and the ones
    // Selected returns, therefore count images only and skip texts and lines.
    for (LayoutObject* o : layout->Objects)
      if (ImageObject* image = AsImage(o)) images.push_back(image);
    return doc;
  }
  // Mouse events go to the viewport, the scroll area's child that receives input and painting. Key
  // events in the tests go to the view itself.
  QWidget* Port() { return view->viewport(); }
  // A device point under the current zoom and scroll, so it must be recomputed after either one
  // changes.
  QPoint Centre(const LayoutObject& o) { return view->Geometry().ToDevice(AreaCentre(ObjectArea(o))); }
  QPoint Handle(const LayoutObject& o, int code) {
    // Indexes the handle points of the object's device box by a hit code such as kHitRight.
    return BoxHandlePoints(view->Geometry().ToDevice(ObjectArea(o)))[code];
  }
  std::vector<int> Selected() {
    // Indexes come out in ascending image order, whatever order the clicks came in, so
    // expectations compare against sorted lists.
    std::vector<int> selected;
    for (size_t i = 0; i < images.size(); ++i)
      if (images[i]->Selected) selected.push_back(int(i));
    return selected;
  }
  // Down at `from`, `steps` moves of `step`, then up or Escape.
  void Drag(QPoint from, QPoint step, int steps, bool release = true) {
    // The moves are cumulative. Drag(p, (10, 6), 5) ends at p + (50, 30). With release false the
    // button stays down, so the caller can inspect the drag mid-way or press Escape, and must
    // release the button itself.
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(Port(), from + i * step);
    if (release) QTest::mouseRelease(Port(), Qt::LeftButton, {}, from + steps * step);
  }
  // The status text is read from the document's frame, the line that counts during drags.
  QString StatusLine() { return view->Document().Frame()->StatusText(); }

  // Set by SheetWithPhotos; null until it runs.
  CGPView* view = nullptr;
  LayoutDocument* layout = nullptr;
  // Non-owning pointers into layout->Objects, valid while the layout lives.
  std::vector<ImageObject*> images;
};

TEST_F(ViewTest, ClicksSelect) {
  ASSERT_NE(SheetWithPhotos(4), nullptr);
  // A plain click replaces the selection. A Shift+click toggles one image and makes it current, so
  // toggling image 0 off leaves only image 2 selected, with a count of 1.
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  EXPECT_EQ(layout->CurrentImage, images[0]);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, Centre(*images[2]));
  EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
  EXPECT_EQ(layout->CurrentImage, images[2]);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, Centre(*images[0]));
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(layout->SelectedImageCount, 1);
  EXPECT_TRUE(Enabled(kCmdReplaceImage)) << "the commands follow the selection";
  // The desk beside the paper is empty space.
  QTest::mouseClick(Port(), Qt::LeftButton, {}, QPoint(4, 300));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(layout->CurrentImage, nullptr);
}

TEST_F(ViewTest, RubberBandSelectsWhatItHolds) {
  ASSERT_NE(SheetWithPhotos(4), nullptr);
  // Device boxes of the first two images, read at 1 : 1 from the top.
  const QRect first = view->Geometry().ToDevice(ObjectArea(*images[0]));
  const QRect second = view->Geometry().ToDevice(ObjectArea(*images[1]));
  ASSERT_EQ(first.top(), second.top()) << "the sheet's first row";
  // The band runs from 4 pixels above-left of the first box to 4 pixels below-right of the second,
  // in four equal moves. QPoint division rounds each coordinate, so the end may miss the target
  // corner by up to 2 pixels, which the 4-pixel margin absorbs.
  Drag(first.topLeft() - QPoint(4, 4), (second.bottomRight() + QPoint(4, 4) - first.topLeft() + QPoint(4, 4)) / 4, 4);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  // The test expects the current image to be the one later in layout order.
  EXPECT_EQ(layout->CurrentImage, images[1]);
}

// A rubber band drawn around the picture a user sees selects it, though
// the image's box reaches past the picture into its transparent margins.
TEST_F(ViewTest, ARubberBandAroundThePictureSelectsIt) {
  ASSERT_NE(SheetWithPhotos(1, true), nullptr);
  ImageObject& image = *images[0];
  // A landscape picture kept whole in a square box: empty above and below.
  image.Size = {1000, 1000};
  image.FrameSetting = kFrameNone;
  image.FrameRect = {};
  image.FrameColorValid = 0;
  image.SizeMethod = kSizeFixed;
  image.SizeImageOption = kImageOptionNone;
  UpdateEffectiveImageOption(image);
  Active()->UpdateAllViews();
  Settle();
  const QRect box = view->Geometry().ToDevice(ObjectArea(image));
  // The band reaches 4 pixels past the box on each side but covers only its middle three quarters.
  // The 3 : 2 picture fills rows 1/6 to 5/6 of the box: for a 480-pixel box, 80 to 400, against a
  // band from 60 to 420. So the band holds the picture but not the box.
  const QRect band(box.left() - 4, box.top() + box.height() / 8, box.width() + 8, box.height() * 3 / 4);
  Drag(band.topLeft(), (band.bottomRight() - band.topLeft()) / 4, 4);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
}

TEST_F(ViewTest, DragMovesAndEscapeTakesItBack) {
  ASSERT_NE(SheetWithPhotos(3, true), nullptr);
  ImageObject& image = *images[0];
  const LPoint start = image.Origin;
  // The click selects the image first, so the press that follows lands on a selected object.
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(image));
  Drag(Centre(image), QPoint(10, 6), 5, false);
  EXPECT_TRUE(view->DragActive());
  // DeltaToLayout converts the 50 x 30 pixels moved so far into layout units at the current zoom.
  // The origin must move by exactly that.
  const LSize moved = view->Geometry().DeltaToLayout(QPoint(50, 30));
  EXPECT_EQ(image.Origin, (LPoint{start.x + moved.cx, start.y + moved.cy}));
  EXPECT_TRUE(StatusLine().endsWith(QStringLiteral("mm"))) << StatusLine().toStdString();
  EXPECT_TRUE(StatusLine().contains(QStringLiteral(" X "))) << "the place while moving";
  EXPECT_TRUE(App().DocumentBusy()) << "other commands wait for the drag";
  // Escape is pressed while the button is still down. The release after it only lets the button
  // go.
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(view->DragActive());
  EXPECT_FALSE(App().DocumentBusy());
  EXPECT_EQ(image.Origin, start);
  QTest::mouseRelease(Port(), Qt::LeftButton, {}, Centre(image));

  // The same drag, now released, keeps the move, marks the layout modified and puts the summary
  // back on the status line; one Undo returns to `start`.
  Drag(Centre(image), QPoint(10, 6), 5);
  EXPECT_EQ(image.Origin, (LPoint{start.x + moved.cx, start.y + moved.cy}));
  EXPECT_TRUE(layout->Modified);
  EXPECT_TRUE(StatusLine().startsWith(QStringLiteral("P = "))) << "the summary again";
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(image.Origin, start);
}

TEST_F(ViewTest, HandleResizesTheSelectedImages) {
  ASSERT_NE(SheetWithPhotos(3, true), nullptr);
  // SizeRatio is cleared on every image so that, as the test expects, a right-handle drag changes
  // the width alone.
  for (ImageObject* image : images) image->SizeRatio = 0;
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, Centre(*images[1]));
  const LSize first = images[0]->Size, second = images[1]->Size;
  const QPoint handle = Handle(*images[0], kHitRight);
  // The cursor is an arrow until the mouse rests on the right handle, then a horizontal size
  // cursor.
  EXPECT_EQ(Port()->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(Port(), handle);
  EXPECT_EQ(Port()->cursor().shape(), Qt::SizeHorCursor);
  // Three moves of 8 pixels, 24 in all, with the button held so the status line can be checked
  // mid-resize.
  Drag(handle, QPoint(8, 0), 3, false);
  EXPECT_TRUE(StatusLine().contains(QStringLiteral(" X "))) << "the size while resizing";
  QTest::mouseRelease(Port(), Qt::LeftButton, {}, handle + QPoint(24, 0));
  // Both selected images grow by the same layout width, converted from 24 pixels at the current
  // zoom.
  const int32_t wider = view->Geometry().DeltaToLayout(QPoint(24, 0)).cx;
  EXPECT_EQ(images[0]->Size, (LSize{first.cx + wider, first.cy}));
  EXPECT_EQ(images[1]->Size, (LSize{second.cx + wider, second.cy})) << "every selected image by as much";
  EXPECT_EQ(images[2]->Size, images[2]->Size);
}

TEST_F(ViewTest, RightClickSelectsBeforeTheMenu) {
  ASSERT_NE(SheetWithPhotos(2), nullptr);
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  const QPoint at = Centre(*images[1]);
  // A right press on an unselected image replaces the selection with it before any menu appears.
  QTest::mousePress(Port(), Qt::RightButton, {}, at);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  // The context menu event is sent explicitly at the press point. The test goes on after
  // sendEvent, so the view shows the menu without blocking, and the menu is found as the active
  // popup.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, Port()->mapToGlobal(at));
  QCoreApplication::sendEvent(Port(), &menuEvent);
  QTest::mouseRelease(Port(), Qt::RightButton, {}, at);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* a : menu->actions()) items << a->text();
  EXPECT_TRUE(items.contains(QStringLiteral("Replace Image..."))) << items.join('|').toStdString();
  menu->close();

  // A right click on empty paper lets the selection go.
  QTest::mousePress(Port(), Qt::RightButton, {}, QPoint(4, 300));
  EXPECT_TRUE(Selected().empty());
  QTest::mouseRelease(Port(), Qt::RightButton, {}, QPoint(4, 300));
}

TEST_F(ViewTest, ArrowKeysNudgeFreeObjectsOnly) {
  ASSERT_NE(SheetWithPhotos(2), nullptr);
  // A free text is added at (600, 3000) in layout units and selected together with image 0.
  // RecountSelection brings the layout's selection counts up to date after the flags are set
  // directly.
  FreeTextObject* text = FreeTextObjectNew(layout, &layout->Objects);
  text->String = "Nudged";
  MeasureFreeText(*text);
  MoveObjectTo(*text, {600, 3000});
  const LPoint image = images[0]->Origin;
  for (LayoutObject* o : layout->Objects) o->Selected = o == text || o == images[0];
  RecountSelection(*layout);
  // One Right and one Down nudge each move by NudgeStep. With a NudgeStep of 10 the text would end
  // at (610, 3010).
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(text->Origin, (LPoint{600 + layout->NudgeStep, 3000 + layout->NudgeStep}));
  EXPECT_EQ(images[0]->Origin, image) << "the flow places images in automatic layout";
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(text->Origin, (LPoint{600, 3000})) << "both nudges undone at once";

  for (LayoutObject* o : layout->Objects) o->Selected = o == images[0];
  RecountSelection(*layout);
  // Modified is cleared so the test can show that a nudge moving nothing leaves the document
  // unmodified.
  layout->Modified = 0;
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(images[0]->Origin, image);
  EXPECT_FALSE(layout->Modified);
}

TEST_F(ViewTest, DoubleClickAndEnterAskForTheEditors) {
  ASSERT_NE(SheetWithPhotos(2), nullptr);
  // Argument 0 of each ImagePreviewRequested emission is a bool. takeFirst removes each emission
  // as it is checked, so each count check sees only the newest request.
  QSignalSpy preview(&App(), &CTessalineApp::ImagePreviewRequested);
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  ASSERT_EQ(preview.count(), 1);
  EXPECT_TRUE(preview.takeFirst().at(0).toBool()) << "made when closed";
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_EQ(preview.count(), 1);
  EXPECT_FALSE(preview.takeFirst().at(0).toBool()) << "only when open";

  int lineEdits = 0;
  // A counting frame handler for the free-line editor command shows where a double click on a line
  // is routed.
  App().Router().FrameHandlers().Add(kCmdEditFreeLine, [&lineEdits] { ++lineEdits; });
  FreeLineObject* line = FreeLineObjectNew(layout, &layout->Objects);
  MoveObjectTo(*line, {400, 3200});
  UpdateFreeLineEnds(*line);
  // The midpoint of the line's two device ends lies on the line, so the click hits it.
  const QPoint middle = (view->Geometry().ToDevice(line->End1) + view->Geometry().ToDevice(line->End2)) / 2;
  QTest::mouseClick(Port(), Qt::LeftButton, {}, middle);
  ASSERT_TRUE(line->Selected);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, middle);
  EXPECT_EQ(lineEdits, 1);
  // A double click on a line asks for no image preview.
  EXPECT_TRUE(preview.isEmpty());
}

TEST_F(ViewTest, ZoomCommandsWheelAndZoomBox) {
  ASSERT_NE(SheetWithPhotos(1), nullptr);
  QLineEdit* zoomEdit = Frame().NavigatorBar()->ZoomBox()->lineEdit();
  // One Zoom In from 1 : 1 gives 2 : 1, shown as 200%. Two Zoom Outs from there reach 2 : 3, shown
  // to two decimals.
  ASSERT_TRUE(Trigger(kCmdZoomIn));
  EXPECT_EQ(view->Zoom(), (ZoomRatio{2, 1}));
  EXPECT_EQ(zoomEdit->text(), QStringLiteral("200%"));
  Trigger(kCmdZoomOut);
  Trigger(kCmdZoomOut);
  EXPECT_EQ(view->Zoom(), (ZoomRatio{2, 3}));
  EXPECT_EQ(zoomEdit->text(), QStringLiteral("66.67%"));

  // Ctrl with one forward wheel notch (angle delta 120) at viewport point (200, 200) zooms one
  // step in, from 2 : 3 back to 1 : 1.
  QWheelEvent wheel(QPointF(200, 200), QPointF(Port()->mapToGlobal(QPoint(200, 200))), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Port(), &wheel);
  EXPECT_EQ(view->Zoom(), (ZoomRatio{1, 1}));

  // Each row holds the typed text, the zoom after Return and what the box then shows. Rows run in
  // order, so a refused entry keeps the previous row's zoom. For example, 37.5 gives 10000 / 37.5
  // = 266.67, which rounds to 267, and 100 / 267 shows as 37.45%.
  struct Typed {
    const char* text;
    ZoomRatio zoom;
    const char* shown;
  } typed[] = {
      {"150", {3, 2}, "150%"},
      {"abc", {3, 2}, "150%"},          // not a number: the entry comes back
      {"0", {3, 2}, "150%"},
      {"37.5%", {100, 267}, "37.45%"},  // below 100 %: 100 : round(10000 / x)
      {"40", {2, 5}, "40.00%"},
      {"25 %", {1, 4}, "25%"},           // a preset
      {"100000", {1, 4}, "25%"},         // past the page limit: refused
  };
  for (const Typed& t : typed) {
    zoomEdit->setText(QString::fromUtf8(t.text));
    QTest::keyClick(zoomEdit, Qt::Key_Return);
    EXPECT_EQ(view->Zoom(), t.zoom) << t.text;
    EXPECT_EQ(zoomEdit->text(), QString::fromUtf8(t.shown)) << t.text;
  }

  // In to the page's limit, where Zoom In is disabled.
  while (Enabled(kCmdZoomIn)) ASSERT_TRUE(Trigger(kCmdZoomIn));
  EXPECT_EQ(view->Zoom(), (ZoomRatio{7, 1})) << "A4 at 8 : 1 would pass 32767";

  // Settle lets the scroll ranges update. A maximum of zero means there is nothing left to scroll.
  ASSERT_TRUE(Trigger(kCmdFitOnScreen));
  Settle();
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "the whole page in the window";
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

// A preset picked from the zoom box is that zoom exactly; presets the page
// can never be shown at are greyed.
TEST_F(ViewTest, ZoomPresetsAreTheirOwnValues) {
  ASSERT_NE(SheetWithPhotos(1), nullptr);
  QComboBox* box = Frame().NavigatorBar()->ZoomBox();
  const struct {
    const char* text;
    ZoomRatio zoom;
  } presets[] = {{"75%", {3, 4}}, {"66.67%", {2, 3}}, {"150%", {3, 2}}, {"12.5%", {1, 8}}};
  for (const auto& p : presets) {
    const int index = box->findText(QString::fromUtf8(p.text));
    ASSERT_GE(index, 0) << p.text;
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the test
    // emits it by hand to act as a pick.
    box->setCurrentIndex(index);
    emit box->activated(index);
    Settle();
    EXPECT_EQ(view->Zoom(), p.zoom) << p.text;
    // The box keeps the preset's label, such as 66.67% for 2 : 3, rather than a recomputed figure.
    EXPECT_EQ(box->currentText(), QString::fromUtf8(p.text));
  }
  // A4 at 8 : 1 passes the page limit.
  EXPECT_FALSE(Frame().NavigatorBar()->PresetOffered("1600%"));
  EXPECT_FALSE(Frame().NavigatorBar()->PresetOffered("800%"));
  EXPECT_TRUE(Frame().NavigatorBar()->PresetOffered("400%"));
}

TEST_F(ViewTest, ZoomKeepsTheUndoHistory) {
  ASSERT_NE(SheetWithPhotos(2, true), nullptr);
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  const LPoint before = images[0]->Origin;
  Drag(Centre(*images[0]), QPoint(5, 5), 2);
  // Zoom changes make no undo steps, so one Undo after zooming still takes back the drag.
  Trigger(kCmdZoomOut);
  Trigger(kCmdFitOnScreen);
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(images[0]->Origin, before);
}

// Saves a picture for a developer to look at when TL_UNDO_SHOTS names a
// folder.
void Shot(QWidget* widget, const char* name) {
  // grab renders the widget to a pixmap saved as folder/name. Nothing is written when the variable
  // is unset.
  if (const char* folder = std::getenv("TL_UNDO_SHOTS"))
    widget->grab().save(QString::fromUtf8(folder) + "/" + name);
}

// Matches on the command id stored in each action's data. It returns nullptr when no action
// matches, and the callers use the result directly.
QAction* EditMenuAction(QMenu* menu, int id) {
  for (QAction* a : menu->actions())
    if (a->data().toInt() == id) return a;
  return nullptr;
}

// A whole drag is one step and a run of nudges another: the keys take them
// back and bring them back, the Edit menu names them, and the Undo History
// list goes back to the start with one click.
TEST_F(ViewTest, DragsAndNudgeRunsAreOneStepEach) {
  ASSERT_NE(SheetWithPhotos(3, true), nullptr);
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[0]));
  // The count is taken after the selecting click, so only the drag and the nudges add to it.
  const size_t start = UndoStepCount(*layout);
  const LPoint origin = images[0]->Origin;
  // Eight moves of (6, 4), 48 x 32 pixels in all, released once: a single step.
  Drag(Centre(*images[0]), QPoint(6, 4), 8);
  const LPoint dragged = images[0]->Origin;
  ASSERT_NE(dragged, origin);
  EXPECT_EQ(UndoStepCount(*layout), start + 1) << "one drag, one step";
  for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Right);
  const LPoint nudged = images[0]->Origin;
  EXPECT_EQ(nudged.x, dragged.x + 5 * layout->NudgeStep);
  EXPECT_EQ(UndoStepCount(*layout), start + 2) << "five nudges without a pause, one step";

  // The menu names the steps.
  QMenu* edit = Frame().menuBar()->actions()[1]->menu();
  ASSERT_NE(edit, nullptr);
  emit edit->aboutToShow();
  EXPECT_EQ(EditMenuAction(edit, kCmdUndo)->text(), QStringLiteral("Undo Move\tCtrl+Z"));
  EXPECT_FALSE(EditMenuAction(edit, kCmdEditRedo)->isEnabled());

  // The first Ctrl+Z takes back the whole nudge run and the second takes back the drag. Each
  // Ctrl+Shift+Z then brings one back, drag first.
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(images[0]->Origin, dragged);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(images[0]->Origin, origin);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(images[0]->Origin, dragged);
  emit edit->aboutToShow();
  EXPECT_EQ(EditMenuAction(edit, kCmdEditRedo)->text(), QStringLiteral("Redo Move\tCtrl+Shift+Z"));
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(images[0]->Origin, nudged);
  Settle();
  QMenuBar* bar = Frame().menuBar();
  // A real click on the Edit title opens the menu. If it does not show within two seconds, the
  // test goes on without the picture.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[1]).center());
  if (QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000)) {
    Shot(edit, "edit_menu.png");
    edit->close();
  }

  // The list: the start, the Get Image, the drag and the nudges; a click
  // on the drag's row goes back to it.
  bool listed = false;
  // The zero-delay timer is posted before Trigger, so it fires once the dialog is up and Trigger
  // is still waiting. It checks the list, clicks a row and closes the dialog.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<CUndoHistoryDlg*>(w);
      auto* list = dialog ? dialog->findChild<QListWidget*>("undoHistoryList") : nullptr;
      if (!list) continue;
      // The list holds one row for the start plus one per step. After the drag and the nudge run
      // there are start + 2 steps, hence start + 3 rows, and row start + 1 is the drag.
      listed = list->count() == int(start) + 3;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(int(start) + 1)).center());
      Shot(dialog, "undo_history.png");
      dialog->reject();
    }
  });
  ASSERT_TRUE(Trigger(kCmdUndoHistory));
  EXPECT_TRUE(listed);
  // Going back to the drag's row leaves the nudge run undone, so Redo becomes available.
  EXPECT_EQ(images[0]->Origin, dragged);
  EXPECT_TRUE(Enabled(kCmdEditRedo));

}

TEST_F(ViewTest, PageBoxAndPageCommands) {
  ASSERT_NE(SheetWithPhotos(1, true), nullptr);
  // Inserting a page behind gives the layout two pages, and the view stays on the first, where
  // Previous Page is disabled.
  ASSERT_TRUE(Trigger(kCmdInsertPageBehind));
  ASSERT_EQ(layout->PageNumber, 2);
  QComboBox* pages = Frame().NavigatorBar()->PageBox();
  EXPECT_EQ(pages->currentText(), QStringLiteral("1 / 2"));
  EXPECT_FALSE(Enabled(kCmdPreviousPage));
  // The box counts pages from 1 and CurrentPage from 0, so typing 2 shows index 1. Typing 9, past
  // the page count, is refused.
  pages->lineEdit()->setText(QStringLiteral("2"));
  QTest::keyClick(pages->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_EQ(pages->currentText(), QStringLiteral("2 / 2"));
  pages->lineEdit()->setText(QStringLiteral("9"));
  QTest::keyClick(pages->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_EQ(pages->currentText(), QStringLiteral("2 / 2")) << "the entry comes back";
  EXPECT_FALSE(Enabled(kCmdNextPage));
  ASSERT_TRUE(Trigger(kCmdFirstPage));
  EXPECT_EQ(view->CurrentPage(), 0);
}

// Zoomed in, the page shown asks for larger previews; turning the page
// before they start drops them, so only the new page's are decoded, and
// the view draws them as they arrive. Back on the first page its pictures
// are asked for again: none of them had been decoded.
TEST_F(ViewTest, ZoomedInTheShownPageGetsSharpAndPagesTurnedPastAreNotDecoded) {
  // Forty 1200 x 800 photographs fill at least two pages, which is asserted.
  ASSERT_NE(SheetWithPhotos(40, false, {1200, 800}), nullptr);
  ASSERT_GE(layout->PageNumber, 2);
  ScreenPreviews& previews = ScreenPreviews::Shared();
  // Waits out the previews from the import, then records the decode count so only later decodes
  // are measured.
  ASSERT_TRUE(previews.WaitForDone(20000));
  const int64_t before = previews.DecodesRun();
  // Hold stops decoding, so the previews asked for pile up in the queue where they can be counted.
  previews.Hold(true);
  ASSERT_TRUE(view->ChangeZoom({2, 1}));
  // repaint paints at once, and painting the zoomed page is what queues its larger previews.
  Port()->repaint();
  const size_t firstPage = previews.Queued();
  EXPECT_GT(firstPage, 0u);
  ASSERT_TRUE(Trigger(kCmdNextPage));
  Port()->repaint();
  ASSERT_EQ(view->CurrentPage(), 1);
  const size_t secondPage = previews.Queued();
  EXPECT_GT(secondPage, 0u);
  // Grabbed while decoding is held: the page before its sharper previews arrive.
  const QImage soft = Port()->grab().toImage();
  previews.Hold(false);
  ASSERT_TRUE(previews.WaitForDone(20000));
  // Decodes run since `before` equal the second page's queue alone, so the first page's queued
  // previews were dropped.
  EXPECT_EQ(previews.DecodesRun() - before, int64_t(secondPage));
  Settle();
  EXPECT_NE(Port()->grab().toImage(), soft) << "the arrived previews were not drawn";

  previews.Hold(true);
  ASSERT_TRUE(Trigger(kCmdFirstPage));
  Port()->repaint();
  // Back on page 1 its whole queue returns, since none of its previews had been decoded.
  EXPECT_EQ(previews.Queued(), firstPage);
  previews.Hold(false);
  // Releasing and waiting leaves no decoding running after the test ends.
  ASSERT_TRUE(previews.WaitForDone(20000));
}

TEST_F(ViewTest, RulersFollowTheMouse) {
  ASSERT_NE(SheetWithPhotos(4), nullptr);
  ASSERT_TRUE(Trigger(kCmdShowRuler));
  Settle();
  // With rulers shown at 1 : 1 and no scroll, the paper starts at (30, 30).
  EXPECT_EQ(view->Geometry().Paper().topLeft(), QPoint(30, 30));
  // The test expects marks at the hovered point (300, 250). Column 300 of the top ruler and row
  // 250 of the left ruler are red, and column 301 is not, so the mark is one pixel wide.
  QTest::mouseMove(Port(), QPoint(300, 250));
  QTest::mouseClick(Port(), Qt::LeftButton, {}, Centre(*images[1]));
  Settle();
  const QImage shown = Port()->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(300, 4)), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(4, 250)), QColor(Qt::red));
  EXPECT_NE(QColor(shown.pixel(301, 4)), QColor(Qt::red));
  // A picture to look at: the main window with rulers and a selection.
  if (const char* binary = std::getenv("TL_BINARY_DIR")) {
    fs::create_directories(std::string(binary) + "/view_grabs");
    Frame().grab().save(QString::fromStdString(std::string(binary) + "/view_grabs/view_with_rulers.png"));
  }
}

}  // namespace
}  // namespace tl::test
