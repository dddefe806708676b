// What a later start of the program hands over, end to end: the real
// tessaline program started a second time gives its layout, or another
// program's list of images, to this running instance and ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "app/shell/single_instance.h"
#include "print/pdf_destination.h"
#include "resources/command_ids.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kProgramLimitMs = 20000;
constexpr int kCalledByAnotherProgram = 11071;
constexpr int kQueuedHandOverMs = 3000;

class HandOverTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    name_ = QString::fromStdString(Folder() + "/instance");
    instance_ = std::make_unique<CSingleInstance>(name_);
    ASSERT_EQ(instance_->Start(), CSingleInstance::Role::First);
  }
  void TearDown() override {
    instance_.reset();
    AppTest::TearDown();
  }

  // Runs the program with `arguments` while this instance keeps turning;
  // its exit code.
  int RunSecondStart(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(CSingleInstance::kNameVariable, name_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TL_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted());
    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kProgramLimitMs, &loop, &QEventLoop::quit);
    if (program.state() != QProcess::NotRunning) loop.exec();
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
      return -1;
    }
    Settle();
    return program.exitCode();
  }

  // A saved layout at `path`, closed again.
  void SaveClosedLayout(const std::string& path) {
    ASSERT_NE(NewLayout(), nullptr);
    prompts_->SaveAsPaths.push_back(path);
    ASSERT_TRUE(Active()->SaveAs());
    Trigger(kCmdFileClose);
    ASSERT_EQ(Active(), nullptr);
  }

  // Lets the events run until the active layout is the file at `path`.
  bool WaitForActiveLayout(const std::string& path) {
    return QTest::qWaitFor([&] { return Active() && Active()->Layout()->DocumentPath == path; }, kQueuedHandOverMs);
  }

  QString name_;
  std::unique_ptr<CSingleInstance> instance_;
};

TEST_F(HandOverTest, ASecondStartOpensItsLayoutHereAndEnds) {
  Start();
  App().ListenForHandOvers(*instance_);
  NewLayout();
  prompts_->SaveAsPaths.push_back(Folder() + "/handed.qlf");
  ASSERT_TRUE(Active()->SaveAs());
  Trigger(kCmdFileClose);
  ASSERT_EQ(Active(), nullptr);

  EXPECT_EQ(RunSecondStart({QString::fromStdString(Folder() + "/handed.qlf")}), 0);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Layout()->DocumentPath, Folder() + "/handed.qlf");
  EXPECT_EQ(App().Documents().Documents().size(), 1u);
}

TEST_F(HandOverTest, AnImageListFromAnotherProgramIsAddedAfterAsking) {
  Start();
  App().ListenForHandOvers(*instance_);
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(WritePhoto(Folder() + "/h" + std::to_string(i) + ".jpg"));
  const std::string list = Folder() + "/list.ini";
  std::ofstream(list) << "[ENTRY]\nEntryNum=4\n"
                      << "[IMAGE01]\nPATH=" << Folder() << "/h1.jpg\n"
                      << "[IMAGE02]\nPATH=" << Folder() << "/missing.jpg\n"
                      << "[IMAGE03]\nPATH=" << Folder() << "/h2.jpg\n"
                      << "[IMAGE04]\nPATH=" << Folder() << "/h3.jpg\n";
  sink_->Script.push_back(MessageAnswer::Yes);
  EXPECT_EQ(RunSecondStart({QString::fromStdString("-WP2=" + list)}), 0);
  EXPECT_EQ(sink_->Count(kCalledByAnotherProgram), 1);
  EXPECT_EQ(ImageCount(*doc->Layout()), 3) << "the missing file is left out, the rest come in";
  EXPECT_FALSE(fs::exists(list));
}

// A second start while a modal dialog of the layout window is open: the
// layout it would close owns the dialog, so the hand-over waits for the
// dialog to end (closing the layout inside the dialog's event loop deleted
// the dialog under itself).
TEST_F(HandOverTest, ASecondStartWaitsForAnOpenDialogOfTheLayout) {
  Start();
  App().ListenForHandOvers(*instance_);
  const std::string other = Folder() + "/other.qlf";
  SaveClosedLayout(other);
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);

  int exitCode = -2;
  bool keptDuringDialog = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    exitCode = RunSecondStart({QString::fromStdString(other)});
    keptDuringDialog = App().Documents().Documents().size() == 1 && Active() == doc;
    if (dialog) dialog->close();
  });
  ASSERT_TRUE(Trigger(kCmdPageMargins));
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(keptDuringDialog) << "the layout under the dialog stays while the dialog is open";
  EXPECT_TRUE(WaitForActiveLayout(other)) << "the hand-over runs once the dialog is gone";
  EXPECT_EQ(App().Documents().Documents().size(), 1u);
}

// The file dialogs of Get Image, Replace Image and Save As: the program is
// busy while they are open, so a hand-over waits for them as well.
TEST_F(HandOverTest, ASecondStartWaitsForTheFileDialogsOfALayout) {
  Start();
  App().ListenForHandOvers(*instance_);
  const std::string other = Folder() + "/other.qlf";
  SaveClosedLayout(other);
  const std::string photo = Folder() + "/photo.jpg";
  ASSERT_TRUE(WritePhoto(photo));

  for (const int command : {kCmdGetImage, kCmdReplaceImage, kCmdFileSaveAs}) {
    SCOPED_TRACE(command);
    CGPDoc* doc = NewLayout();
    ASSERT_NE(doc, nullptr);
    if (command == kCmdReplaceImage) {
      prompts_->Images.push_back({photo});
      Trigger(kCmdGetImage);
      Trigger(kCmdSelectAll);
    }
    bool busy = false;
    bool kept = false;
    prompts_->WhileOpen = [&] {
      busy = App().DocumentBusy();
      EXPECT_EQ(RunSecondStart({QString::fromStdString(other)}), 0);
      kept = Active() == doc;
      EXPECT_EQ(App().Documents().Documents().size(), 1u);
    };
    ASSERT_TRUE(Trigger(command));
    prompts_->WhileOpen = nullptr;
    EXPECT_TRUE(busy) << "DocumentBusy is set before the dialog opens";
    EXPECT_TRUE(kept);
    // The layout with an image brought in is asked about as it closes.
    if (doc->Layout()->Modified) sink_->Script.push_back(MessageAnswer::No);
    EXPECT_TRUE(WaitForActiveLayout(other));
    EXPECT_EQ(App().Documents().Documents().size(), 1u);
  }
}

// After a hand-over the window names the layout it shows, and the tool
// bar's commands are ready at once (not after the next click).
TEST_F(HandOverTest, AfterAHandOverTheTitleAndToolBarFollowTheLayout) {
  Start();
  App().ListenForHandOvers(*instance_);
  const std::string first = Folder() + "/first.qlf";
  const std::string second = Folder() + "/second.qlf";
  SaveClosedLayout(first);
  SaveClosedLayout(second);
  NewLayout();
  NewLayout();
  EXPECT_EQ(Frame().windowTitle(), "ORVEX Tessaline - [Untitled-2]") << "after a second New";

  ASSERT_EQ(RunSecondStart({QString::fromStdString(first)}), 0);
  ASSERT_TRUE(WaitForActiveLayout(first));
  EXPECT_EQ(Frame().windowTitle(), "ORVEX Tessaline - [first.qlf]");
  ASSERT_EQ(RunSecondStart({QString::fromStdString(second)}), 0);
  ASSERT_TRUE(WaitForActiveLayout(second));
  EXPECT_EQ(Frame().windowTitle(), "ORVEX Tessaline - [second.qlf]");

  // A list of images from another program: the add loop ran busy.
  ASSERT_TRUE(WritePhoto(Folder() + "/h1.jpg"));
  const std::string list = Folder() + "/list.txt";
  std::ofstream(list) << Folder() << "/h1.jpg\n";
  sink_->Script.push_back(MessageAnswer::Yes);
  ASSERT_EQ(RunSecondStart({QString::fromStdString("-FM=" + list)}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ImageCount(*Active()->Layout()) > 0; }, kQueuedHandOverMs));
  for (const int command : {kCmdFileNew, kCmdFileOpen, kCmdFileSave, kCmdGetImage})
    EXPECT_TRUE(Frame().Actions().Action(command)->isEnabled()) << command;
}

// The file manager's Print on a layout: "tessaline --print FILE" hands
// the print command over, and the running program opens and prints it.
TEST_F(HandOverTest, PrintFromTheDesktopPrintsTheLayout) {
  Start();
  App().ListenForHandOvers(*instance_);
  ASSERT_NE(NewLayout(), nullptr);
  Active()->Layout()->PrinterName = PdfFilePrinterName();
  const std::string layout = Folder() + "/printed.qlf";
  prompts_->SaveAsPaths.push_back(layout);
  ASSERT_TRUE(Active()->SaveAs());
  Trigger(kCmdFileClose);
  const std::string pdf = Folder() + "/printed.pdf";
  prompts_->PdfFiles.push_back(pdf);

  EXPECT_EQ(RunSecondStart({QStringLiteral("--print"), QString::fromStdString(layout)}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, kQueuedHandOverMs));
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Layout()->DocumentPath, layout);
}

// A running program that takes the connection and never answers: a later
// start says so on standard error and ends instead of running beside it.
TEST_F(HandOverTest, ASecondStartEndsWithAMessageWhenTheFirstDoesNotAnswer) {
  QLocalServer mute;
  const QString muteName = QString::fromStdString(Folder() + "/mute");
  ASSERT_TRUE(mute.listen(muteName));
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(CSingleInstance::kNameVariable, muteName);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TL_PROGRAM), {QString::fromStdString(Folder() + "/a.qlf")});
  const bool ended = program.waitForFinished(kProgramLimitMs);
  if (!ended) program.kill(), program.waitForFinished();
  ASSERT_TRUE(ended) << "the later start ran on beside the first";
  EXPECT_NE(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardError().contains("does not answer"));
}

}  // namespace
}  // namespace tl::test
