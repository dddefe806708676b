/*
 * Implements the application test fixture and its scripted answers to the system dialogs. Each
 * ScriptedPrompts method takes the next answer from its queue, so a test pushes answers before it
 * triggers the command that opens the dialog; an exhausted queue yields an empty value, which the
 * callers read as a cancel. AppTest makes a private home and a message sink in SetUp, builds and
 * starts the application in Start, and destroys them in reverse order in TearDown. Trigger and
 * NewLayout run commands through the frame's actions and then Settle, so posted events and
 * deferred deletes have run before a test checks state.
 */
#include "tests/app/app_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <filesystem>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "resources/app_folders.h"
#include "resources/command_ids.h"
#include "tests/imaging/fixtures.h"

namespace tl::test {
namespace {

// Returns the front value and pops it, or returns `fallback` when the queue is empty; by default
// that is a value-initialized T, such as an empty string or an empty file list.
template <typename T>
T Take(std::deque<T>& queue, T fallback = {}) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

// Records the path the dialog was opened with before overwriting it with the scripted answer; an
// empty answer returns false, as a cancel does.
bool ScriptedPrompts::ChooseTemplate(QWidget*, std::string& path) {
  ++TemplateDialogs;
  OfferedTemplates.push_back(path);
  path = Take(Templates);
  return !path.empty();
}

std::string ScriptedPrompts::OpenLayout(QWidget*) { return Take(Layouts); }
std::vector<std::string> ScriptedPrompts::ImageFiles(QWidget*, bool) {
  if (WhileOpen) WhileOpen();
  return Take(Images);
}

std::string ScriptedPrompts::ReplacementImage(QWidget*, bool) {
  if (WhileOpen) WhileOpen();
  return Take(Replacements);
}

std::string ScriptedPrompts::StampPicture(QWidget*, const std::string&, bool) { return Take(StampPictures); }

// Records the suggested path, runs WhileOpen, then answers; `relative` is set from SaveAsRelative
// even when the answer cancels.
bool ScriptedPrompts::SaveLayoutAs(QWidget*, std::string& path, bool& relative) {
  SaveAsSuggested.push_back(path);
  if (WhileOpen) WhileOpen();
  path = Take(SaveAsPaths);
  relative = SaveAsRelative;
  return !path.empty();
}

// An exhausted queue cancels without touching `color`, so the caller keeps its current colour.
bool ScriptedPrompts::ChooseColor(QWidget*, ColorRef& color) {
  if (Colors.empty()) return false;
  color = Take(Colors);
  return true;
}

bool ScriptedPrompts::PdfOutputFile(QWidget*, std::string& path) {
  path = Take(PdfFiles);
  return !path.empty();
}

// Always answers Ignore, so no test is stopped by this question.
MissingImageAnswer ScriptedPrompts::AskAboutMissingImage(QWidget*, const std::string&) {
  return MissingImageAnswer::Ignore;
}

std::string StockTemplate(const std::string& name) { return DataFolder() + "/Templates/" + name; }

void AppTest::SetUp() {
  home_ = std::make_unique<PrivateHome>();
  sink_ = std::make_unique<ScriptedSink>();
}

void AppTest::TearDown() {
  // The application is destroyed before the sink and the home it may still use. The Settle in
  // between lets deferred deletes left by its windows run first.
  if (app_) {
    // Nothing is asked on the way out: unsaved layouts are dropped.
    for (CGPDoc* d : app_->Documents().Documents())
      if (d->Layout()) d->Layout()->Modified = 0;
    app_.reset();
  }
  Settle();
  sink_.reset();
  home_.reset();
}

void AppTest::Start(const std::vector<std::string>& arguments) {
  app_ = std::make_unique<CTessalineApp>();
  auto prompts = std::make_unique<ScriptedPrompts>();
  prompts_ = prompts.get();
  app_->SetPrompts(std::move(prompts));
  // A start-up slowed down by the sanitizers shows no splash in the tests.
  app_->SetSplashDelay(std::chrono::hours(1));
  // ASSERT_TRUE returns from Start on failure, so the window activation below runs only on an
  // application that started.
  ASSERT_TRUE(app_->InitInstance(arguments));
  // Keys reach the application's shortcuts only in its active window.
  Frame().activateWindow();
  (void)QTest::qWaitForWindowActive(&Frame(), 2000);
  Settle();
}

CMainFrame& AppTest::Frame() { return *app_->MainFrame(); }

CGPDoc* AppTest::Active() { return app_->Documents().Active(); }

bool AppTest::Trigger(int commandId) {
  const bool ran = Frame().Actions().Trigger(commandId);
  Settle();
  return ran;
}

bool AppTest::Enabled(int commandId) { return app_->Router().State(commandId).Enabled; }

// The template is queued before New opens Choose Template, which takes it as its answer.
CGPDoc* AppTest::NewLayout(const std::string& templateName) {
  prompts_->Templates.push_back(StockTemplate(templateName));
  Trigger(kCmdFileNew);
  return Active();
}

// Runs three rounds because handling one batch of events can post more, for example a deferred
// delete posted by an event handler.
void AppTest::Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

int ImageCount(const LayoutDocument& layout) {
  int n = 0;
  // IsImage counts as 0 or 1 for each object.
  for (const LayoutObject* o : layout.Objects) n += IsImage(o);
  return n;
}

bool WritePhoto(const std::string& path, int width, int height) {
  JpegRecipe recipe;
  recipe.Width = width;
  recipe.Height = height;
  return WriteBytes(path, MakeJpeg(recipe));
}

}  // namespace tl::test
