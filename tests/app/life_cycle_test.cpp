// A layout's life as a photographer meets it: made from a template, images
// brought in, saved, closed, opened again and printed -- and the questions
// the program asks on the way so that nothing is lost.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/child_frame.h"
#include "app/shell/main_frame.h"
#include "document/undo_store.h"
#include "print/pdf_destination.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// Message ids compared through sink_->Count. kDiscard is the one asked when a layout that is open
// and changed is opened again, as the reload test below shows.
constexpr int kFailedToOpen = 10417;
constexpr int kSaveChanges = 10420;
constexpr int kDiscard = 10421;

// A folder of photographs with a sub-folder and a file that is no image.
std::string PhotoFolder(const std::string& root, int top, int nested) {
  // Writes top readable photos into Photos and nested ones into its "Day 2" sub-folder, plus
  // notes.jpg, which has the extension but not the content. For example, 3 and 2 give five
  // readable images out of six files tried. Returns the Photos path.
  const std::string folder = root + "/Photos";
  fs::create_directories(folder + "/Day 2");
  for (int i = 0; i < top; ++i) EXPECT_TRUE(WritePhoto(folder + "/img" + std::to_string(i) + ".jpg"));
  for (int i = 0; i < nested; ++i) EXPECT_TRUE(WritePhoto(folder + "/Day 2/img" + std::to_string(i) + ".jpg"));
  std::ofstream(folder + "/notes.jpg") << "not a picture";
  return folder;
}

// Runs the pdfinfo tool and reads its "Pages:" line. Returns -1 when the tool cannot run, does not
// finish within 30 s, or prints no such line.
int PdfPages(const std::string& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  if (!info.waitForFinished(30000)) return -1;
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

TEST_F(AppTest, NewGetImageSaveCloseOpenAndPrintToPdf) {
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Title(), "Untitled-1");
  EXPECT_EQ(doc->Frame()->windowTitle(), QStringLiteral("Untitled-1"));

  prompts_->Images.push_back({PhotoFolder(Folder(), 3, 2)});
  ASSERT_TRUE(Trigger(kCmdGetImage));
  // Five images: three from the top folder and two from Day 2, so Get Image also reads
  // sub-folders.
  EXPECT_EQ(ImageCount(*doc->Layout()), 5);
  // The file that is no picture was tried and counted as failed.
  EXPECT_EQ(doc->Frame()->StatusText(), QStringLiteral("Failed to get 1 / 6"));
  EXPECT_TRUE(doc->Frame()->StatusAlert());
  EXPECT_TRUE(doc->Layout()->Modified);

  const std::string saved = Folder() + "/Sheet";
  prompts_->SaveAsPaths.push_back(saved);
  ASSERT_TRUE(Trigger(kCmdFileSave));  // untitled: Save asks for a name
  EXPECT_TRUE(fs::exists(saved + ".qlf"));
  EXPECT_FALSE(doc->Layout()->Modified);
  EXPECT_EQ(doc->Frame()->windowTitle(), QStringLiteral("Sheet.qlf"));

  ASSERT_TRUE(Trigger(kCmdFileClose));
  EXPECT_EQ(Active(), nullptr);
  // Closing straight after saving shows nothing. The streamed front() is evaluated only when the
  // check fails, so an empty list never reaches it.
  EXPECT_TRUE(sink_->Shown.empty()) << sink_->Shown.front().Text;

  prompts_->Layouts.push_back(saved + ".qlf");
  ASSERT_TRUE(Trigger(kCmdFileOpen));
  doc = Active();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(ImageCount(*doc->Layout()), 5);
  EXPECT_FALSE(doc->Layout()->Modified);

  doc->Layout()->PrinterName = PdfFilePrinterName();
  const std::string pdf = Folder() + "/sheet.pdf";
  prompts_->PdfFiles.push_back(pdf);
  ASSERT_TRUE(Trigger(kCmdFilePrint));
  ASSERT_TRUE(fs::exists(pdf));
  // The PDF must have as many pages as the layout counts in PageNumber.
  EXPECT_EQ(PdfPages(pdf), doc->Layout()->PageNumber);
}

TEST_F(AppTest, NewNumbersUntitledLayoutsAndClosesTheOtherAfterAsking) {
  Start();
  CGPDoc* first = NewLayout();
  ASSERT_NE(first, nullptr);
  // Marked as changed so that replacing it has to ask about saving.
  first->Layout()->Modified = 1;
  // No discards the first layout's changes without saving them.
  sink_->Script.push_back(MessageAnswer::No);
  CGPDoc* second = NewLayout("Proof A4.qlt");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Title(), "Untitled-2");
  EXPECT_EQ(sink_->Count(kSaveChanges), 0);  // the text carries the name
  ASSERT_EQ(sink_->Shown.size(), 1u);
  // The question names the file with its .qlf extension even though it was never saved.
  EXPECT_EQ(sink_->Shown[0].Text, "Save changes of \"Untitled-1.qlf\" before closing?");
  EXPECT_EQ(sink_->Shown[0].Buttons, MessageButtons::YesNoCancel);
  // Only one document is left: New replaced the first layout rather than opening a second window.
  EXPECT_EQ(App().Documents().Documents().size(), 1u);

  // Once no layout is open, numbering starts again.
  ASSERT_TRUE(Trigger(kCmdFileClose));
  EXPECT_EQ(NewLayout()->Title(), "Untitled-1");
}

TEST_F(AppTest, CancelledNewStillClosesTheOpenLayout) {
  Start();
  ASSERT_NE(NewLayout(), nullptr);
  Trigger(kCmdFileNew);  // the template dialog is cancelled
  EXPECT_EQ(prompts_->TemplateDialogs, 3);  // start-up, the first New, this one
  // The open layout is gone even though the template dialog was cancelled.
  EXPECT_TRUE(App().Documents().Documents().empty());
}

TEST_F(AppTest, CancelInTheSaveQuestionKeepsTheLayout) {
  Start();
  CGPDoc* doc = NewLayout();
  doc->Layout()->Modified = 1;
  // Cancel answers the save question that Close raises.
  sink_->Script.push_back(MessageAnswer::Cancel);
  Trigger(kCmdFileClose);
  // The same document stays active.
  EXPECT_EQ(Active(), doc);
  // Yes saves first, through Save As for an untitled layout.
  sink_->Script.push_back(MessageAnswer::Yes);
  prompts_->SaveAsPaths.push_back(Folder() + "/kept.qlf");
  Trigger(kCmdFileClose);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_TRUE(fs::exists(Folder() + "/kept.qlf"));
}

TEST_F(AppTest, OpenRefusesTemplatesAndFilesThatDoNotRead) {
  Start();
  struct Case {
    std::string file;
    std::string content;
  } cases[] = {
      {"Cards.qlt", "<layout/>"},           // a template through Open
      {"broken.qlf", "<layout><object>"},   // not well-formed
      {"empty.qlf", ""},
  };
  // Each case writes its file, clears the shown messages and queues the path for Open. No document
  // may be left after any of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(Folder() + "/" + c.file) << c.content;
    sink_->Shown.clear();
    prompts_->Layouts.push_back(Folder() + "/" + c.file);
    Trigger(kCmdFileOpen);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(App().Documents().Documents().empty()) << "no half-made window";
  }
  // The template case runs again on its own, with messages cleared just before, so the failure
  // message is counted exactly once.
  prompts_->Layouts.push_back(Folder() + "/Cards.qlt");
  sink_->Shown.clear();
  Trigger(kCmdFileOpen);
  EXPECT_EQ(sink_->Count(kFailedToOpen), 1);
}

TEST_F(AppTest, OpeningAnOpenLayoutAsksAndReloadsIntoTheSameWindow) {
  Start();
  CGPDoc* doc = NewLayout();
  prompts_->SaveAsPaths.push_back(Folder() + "/twice.qlf");
  ASSERT_TRUE(doc->SaveAs());
  CChildFrame* window = doc->Frame();
  // Changed after saving, so opening its own file again must ask before discarding the changes.
  doc->Layout()->Modified = 1;

  sink_->Script.push_back(MessageAnswer::Cancel);
  prompts_->Layouts.push_back(Folder() + "/twice.qlf");
  Trigger(kCmdFileOpen);
  EXPECT_EQ(sink_->Count(kDiscard), 1);
  EXPECT_TRUE(doc->Layout()->Modified) << "Cancel keeps the layout as it was";

  // Ok accepts the discard: the file is reloaded into the same document and window, and the reload
  // clears Modified.
  sink_->Script.push_back(MessageAnswer::Ok);
  prompts_->Layouts.push_back(Folder() + "/twice.qlf");
  Trigger(kCmdFileOpen);
  EXPECT_EQ(App().Documents().Documents().size(), 1u);
  EXPECT_EQ(Active(), doc);
  EXPECT_EQ(doc->Frame(), window);
  EXPECT_FALSE(doc->Layout()->Modified);
}

TEST_F(AppTest, SaveAsNamesAndTemplates) {
  Start();
  CGPDoc* doc = NewLayout();
  struct Case {
    std::string typed;
    std::string written;
    bool staysUntitled;
  } cases[] = {
      {"/plain", "/plain.qlf", false},
      {"/upper.QLF", "/upper.QLF", false},
      {"/copy.qlt", "/copy.qlt", false},  // a template copy: the layout keeps its name
  };
  // A typed name without an extension gets ".qlf"; ".QLF" in upper case and ".qlt" are kept as
  // typed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts_->SaveAsPaths.push_back(Folder() + c.typed);
    ASSERT_TRUE(Trigger(kCmdFileSaveAs));
    EXPECT_TRUE(fs::exists(Folder() + c.written));
  }
  // After all three saves, DocumentPath is the ".QLF" one: the ".qlt" copy left the path alone and
  // SavingTemplate back at 0.
  EXPECT_EQ(doc->Layout()->DocumentPath, Folder() + "/upper.QLF");
  EXPECT_EQ(doc->Layout()->SavingTemplate, 0);
}

TEST_F(AppTest, ClosingAnUnchangedLayoutAsksNothing) {
  Start();
  NewLayout();
  Trigger(kCmdFileClose);
  EXPECT_TRUE(sink_->Shown.empty());
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(AppTest, GetImageIsUndoneAtOnce) {
  Start();
  CGPDoc* doc = NewLayout();
  prompts_->Images.push_back({PhotoFolder(Folder(), 4, 0)});
  Trigger(kCmdGetImage);
  ASSERT_EQ(ImageCount(*doc->Layout()), 4);
  // Undo is enabled, and one Undo brings the count back to zero, so all four images were a single
  // undo step.
  ASSERT_TRUE(Enabled(kCmdUndo));
  Trigger(kCmdUndo);
  EXPECT_EQ(ImageCount(*doc->Layout()), 0);
}

// Save As of an untitled layout proposes a folder that exists: the folder
// of its images, else the pictures folder, else the home folder.
TEST_F(AppTest, SaveAsOfAnUntitledLayoutStartsInAFolderThatExists) {
  Start();
  ASSERT_NE(NewLayout(), nullptr);
  Trigger(kCmdFileSaveAs);  // cancelled
  ASSERT_EQ(prompts_->SaveAsSuggested.size(), 1u);
  // With no images yet, the suggestion is "Untitled-1.qlf" inside a folder that exists.
  const fs::path empty(prompts_->SaveAsSuggested[0]);
  EXPECT_EQ(empty.filename(), "Untitled-1.qlf");
  EXPECT_TRUE(fs::is_directory(empty.parent_path())) << empty;

  fs::create_directories(Folder() + "/shoot");
  ASSERT_TRUE(WritePhoto(Folder() + "/shoot/a.jpg"));
  // A single file rather than a folder this time.
  prompts_->Images.push_back({Folder() + "/shoot/a.jpg"});
  Trigger(kCmdGetImage);
  Trigger(kCmdFileSaveAs);
  ASSERT_EQ(prompts_->SaveAsSuggested.size(), 2u);
  const fs::path withImages(prompts_->SaveAsSuggested[1]);
  ASSERT_TRUE(fs::is_directory(withImages.parent_path())) << withImages;
  // equivalent compares the folders on disk, so two spellings of the same path still match.
  EXPECT_TRUE(fs::equivalent(withImages.parent_path(), Folder() + "/shoot")) << withImages;
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

TEST_F(AppTest, StartsWithTheLayoutNamedOnTheCommandLine) {
  Start();
  NewLayout();
  prompts_->SaveAsPaths.push_back(Folder() + "/named.qlf");
  ASSERT_TRUE(Active()->SaveAs());
  Trigger(kCmdFileClose);
  // Destroying the application before the second Start acts as a new run; the path passed to Start
  // serves as that run's command line.
  app_.reset();
  Start({Folder() + "/named.qlf"});
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Layout()->DocumentPath, Folder() + "/named.qlf");
  EXPECT_EQ(prompts_->TemplateDialogs, 0) << "no New after a layout was opened";
}

}  // namespace
}  // namespace tl::test
