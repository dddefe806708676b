// Pictures dropped on the layout window of a template with frames, as a
// user drops them from a file manager: real drag-enter and drop events at
// a frame as the view shows it, then Undo from the Edit menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/gp_doc.h"
#include "app/shell/child_frame.h"
#include "app/view/gp_view.h"
#include "layout/image_geometry.h"
#include "layout/template_frames.h"
#include "persistence/image_services.h"
#include "persistence/template_library.h"
#include "resources/command_ids.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr LSize kFrameBox{496, 638};  // 35 x 45 mm
const LPoint kFrameOrigins[] = {{100, 100}, {700, 100}, {100, 900}, {700, 900}};

class FrameDropView : public AppTest {
 protected:
  std::string Photo(int i) const { return Folder() + "/photo" + std::to_string(i) + ".jpg"; }

  // A template of four empty passport frames on 10 x 15 cm paper, its
  // placeholder picture beside it.
  std::string WriteFrameTemplate() {
    const std::string placeholder = Folder() + "/" + std::string(kEmptyFramePicture);
    EXPECT_TRUE(WritePhoto(placeholder, 60, 40));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(WritePhoto(Photo(i), i % 2 ? 48 : 64, i % 2 ? 64 : 48));
    DocumentPtr d(DocumentNew(nullptr, nullptr));
    d->PageWidth = 1417;
    d->PageHeight = 2126;
    d->Free = 1;
    d->SaveWithArrangedImages = 1;
    ImageObject& m = *d->DefaultImageSettings;
    m.SizeRatio = 0;
    m.SizeImageOption = kAutoCrop;
    UpdateEffectiveImageOption(m);
    ImageImportServices services;
    for (const LPoint& at : kFrameOrigins) {
      ImageObject* frame = ImageObjectNew(d->DefaultImageSettings, &d->Objects);
      frame->Owner = d.get();
      EXPECT_TRUE(services.ReadImageHeader(*frame, placeholder));
      frame->Size = frame->SizeAbsolute = kFrameBox;
      frame->Origin = at;
    }
    const std::string path = Folder() + "/Passports.qlt";
    EXPECT_TRUE(SaveTemplateFileAs(path, *d));
    return path;
  }

  // Drag-enter and drop of `files` at a layout point, where the view shows it.
  void DropAt(CGPDoc& doc, const std::vector<std::string>& files, LPoint at) {
    CChildFrame* frame = doc.Frame();
    CGPView* view = frame->View();
    const QPoint inFrame = view->viewport()->mapTo(frame, view->Geometry().ToDevice(at));
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
    data.setUrls(urls);
    QDragEnterEvent enter(inFrame, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(inFrame), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);
    Settle();
  }

  // What each image of the layout holds: "-" for an empty frame, else the
  // photo's number.
  static std::vector<std::string> Contents(const LayoutDocument& d) {
    std::vector<std::string> held;
    for (const LayoutObject* o : d.Objects) {
      const ImageObject* image = AsImage(o);
      if (!image) continue;
      held.push_back(IsEmptyFrame(*image) ? "-" : fs::path(image->ImagePath).stem().string().substr(5));
    }
    return held;
  }

  static LPoint Centre(int frame) {
    return {kFrameOrigins[frame].x + kFrameBox.cx / 2, kFrameOrigins[frame].y + kFrameBox.cy / 2};
  }
};

TEST_F(FrameDropView, DropsFillTheFrameUnderThePointerThenTheEmptyOnesAndUndoAsOne) {
  Start();
  const std::string templatePath = WriteFrameTemplate();
  prompts_->Templates.push_back(templatePath);
  ASSERT_TRUE(Trigger(kCmdFileNew));
  CGPDoc* doc = Active();
  ASSERT_TRUE(doc && doc->Layout());
  Settle();
  LayoutDocument& d = *doc->Layout();
  ASSERT_EQ(Contents(d), (std::vector<std::string>{"-", "-", "-", "-"}));

  // One picture on the third frame: it goes there, in the frame's box.
  DropAt(*doc, {Photo(0)}, Centre(2));
  EXPECT_EQ(Contents(d), (std::vector<std::string>{"-", "-", "0", "-"}));
  const LayoutObject* third = d.Objects.Head->Next->Next;
  EXPECT_EQ(third->Origin, kFrameOrigins[2]);
  EXPECT_EQ(third->Size, kFrameBox);

  // Three on the second frame: it and then the empty ones after it, round
  // to the first.
  DropAt(*doc, {Photo(1), Photo(2), Photo(3)}, Centre(1));
  EXPECT_EQ(Contents(d), (std::vector<std::string>{"3", "1", "0", "2"}));

  // Undo takes the whole second drop back, and only it.
  ASSERT_TRUE(Trigger(kCmdUndo));
  EXPECT_EQ(Contents(d), (std::vector<std::string>{"-", "-", "0", "-"}));

  // More pictures than empty frames, dropped on the paper below the
  // frames: a new page of the same frames takes the rest.
  DropAt(*doc, {Photo(4), Photo(5), Photo(6), Photo(7)}, {700, 1900});
  EXPECT_EQ(Contents(d), (std::vector<std::string>{"4", "5", "0", "6", "7", "-", "-", "-"}));
  EXPECT_EQ(d.PageNumber, 2);
  EXPECT_EQ(d.Modified, 1);
}

}  // namespace
}  // namespace tl::test
