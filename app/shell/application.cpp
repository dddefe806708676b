/*
 * Implements the application object. The constructor registers the single instance and builds
 * settings, recent files, prompts, the document manager and the tool windows. InitInstance wraps
 * StartUp in the splash, and StartUp brings up templates, the frame, preferences, caches and
 * windows in a fixed order before the first layout appears. Texts from later instances go through
 * ProcessHandOver, which queues them during start-up and while MustWait holds; RunQueuedHandOvers
 * drains that queue. Program-wide commands go to the router with predicates that disable most of
 * them while a document is busy.
 */
#include "app/shell/application.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cassert>
#include <filesystem>
#include <utility>

#include "app/dialogs/about_dlg.h"
#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/app_prompts.h"
#include "app/shell/command_actions.h"
#include "app/shell/hand_over_text.h"
#include "app/shell/main_frame.h"
#include "app/shell/preview_watch.h"
#include "app/shell/recent_files.h"
#include "app/shell/single_instance.h"
#include "app/shell/startup_splash.h"
#include "app/shell/tool_windows.h"
#include "color/application_profiles.h"
#include "document/message_box.h"
#include "imaging/builtin_extensions.h"
#include "imaging/import_extensions.h"
#include "imaging/preview_disk_cache.h"
#include "imaging/quicktime_alert.h"
#include "imaging/temporary_files.h"
#include "persistence/hand_over_list.h"
#include "print/app_preferences.h"
#include "templates/first_template.h"
#include "templates/user_template_types.h"
#include "resources/app_folders.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kTitleString = 128;
constexpr const char* kSettingsFile = "/Tessaline.conf";
constexpr int32_t kFallbackScreenWidth = 1920;
constexpr int kCalledByAnotherProgram = 11071;  // "Tessaline is called by another software. ..."
// Delay between tries to run queued hand-overs while the application must wait.
constexpr int kBusyRetryMs = 200;
constexpr int kLayoutNotFound = 10472;  // "The layout %s could not be found."

CTessalineApp* g_application = nullptr;

int32_t ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the preference defaults are sized for a screen 1920 pixels wide.
  return screen ? screen->geometry().width() : kFallbackScreenWidth;
}

}  // namespace

CTessalineApp::CTessalineApp() : splashDelay_(CStartupSplash::kDefaultDelay) {
  // Instance() and Exists() read the pointer set here, so only one application object may exist at
  // a time.
  assert(!g_application);
  g_application = this;
  EnsureFolder(ConfigFolder());
  // The config folder is created first so the INI file can live there. The settings must exist
  // before the recent file list, which is built on them.
  settings_ = std::make_unique<QSettings>(QString::fromStdString(ConfigFolder() + kSettingsFile), QSettings::IniFormat);
  recent_ = std::make_unique<RecentFileList>(*settings_);
  prompts_ = std::make_unique<AppPrompts>();
  documents_ = std::make_unique<CGPDocManager>(*this);
  toolWindows_ = std::make_unique<CToolWindows>(*this);
  // Defaults are in place before any preferences file is read.
  SetPreferenceDefaults(preferences_, ScreenWidth());
  RegisterCommands();
}

CTessalineApp::~CTessalineApp() {
  // Documents before the frame: their windows live in it. The tool
  // windows last: they follow the documents.
  documents_.reset();
  toolWindows_.reset();
  frame_.reset();
  // The global is cleared last, so Instance() still works while the parts are torn down.
  splash_.reset();
  g_application = nullptr;
}

CTessalineApp& CTessalineApp::Instance() {
  assert(g_application);
  return *g_application;
}

bool CTessalineApp::Exists() { return g_application != nullptr; }

void CTessalineApp::SetDocumentBusy(bool busy) {
  // documentBusy_ holds only 0 or 1, and nesting is left to BusyScope, which restores the earlier
  // state. BusyEnded fires only on a change from busy to idle. With two nested scopes, the inner
  // one restores true and stays silent; the end of the outer one emits the signal.
  const bool ended = documentBusy_ != 0 && !busy;
  documentBusy_ = busy ? 1 : 0;
  if (ended) emit BusyEnded();
}

bool CTessalineApp::ModalRunning() { return QApplication::activeModalWidget() != nullptr; }

void CTessalineApp::SetPrompts(std::unique_ptr<AppPrompts> prompts) {
  if (prompts) prompts_ = std::move(prompts);
}

bool CTessalineApp::LoadPreferences() {
  // Defaults are filled in only when the record lacks its default document, and a failure there
  // ends start-up before the file is read.
  if (!preferences_.ApplicationDefaultDocument && !SetPreferenceDefaults(preferences_, ScreenWidth())) return false;
  if (!tl::LoadPreferences(preferences_)) return false;
  ApplyUndoSteps(preferences_);
  return true;
}

bool CTessalineApp::InitInstance(const std::vector<std::string>& arguments) {
  return InitInstance(ParseCommandLine(arguments));
}

bool CTessalineApp::InitInstance(const AppCommandLineInfo& info) {
  splash_ = std::make_unique<CStartupSplash>(splashDelay_);
  // The splash is finished whether or not start-up succeeded.
  const bool started = StartUp(info);
  splash_->Finish();
  return started;
}

bool CTessalineApp::StartUp(const AppCommandLineInfo& info) {
  // Templates are loaded before PrepareFirstStart picks one from them.
  LoadTemplateLibrary();
  InstallBuiltInImportExtensions();
  splash_->Poll();
  frame_ = std::make_unique<CMainFrame>(*this);
  if (!frame_->Create()) return false;
  if (!CheckApplicationProfiles()) return false;
  // Tested before LoadPreferences, so it records whether a preferences file existed when the
  // program started.
  const bool firstStart = !std::filesystem::exists(PreferencesFilePath());
  if (!LoadPreferences()) return false;
  frame_->SetQuickPrintPane(preferences_.quickPrint ? 10 : 9);
  CleanTemporaryFiles();
  // Small previews kept on disk spare camera files a second decode.
  SharedPreviewCache().SetBudget(size_t(preferences_.previewMemoryMb) << 20);
  // The megabyte values are widened before the shift by 20, so 512 becomes 536870912 bytes without
  // int overflow.
  UsePreviewDiskCache(DefaultPreviewDiskFolder(), uint64_t(preferences_.previewDiskMb) << 20);
  new CPreviewWatch(*frame_);  // the frame owns it
  splash_->Poll();
  frame_->ShowStored();
  if (firstStart) PrepareFirstStart();
  toolWindows_->OpenStored();
  if (!ExtendedFormatsAlert()) return false;
  // Both connections are made only once the frame exists; each brings the command states up to
  // date.
  connect(documents_.get(), &CGPDocManager::DocumentsChanged, frame_.get(), [this] { frame_->Actions().Update(); });
  connect(this, &CTessalineApp::BusyEnded, frame_.get(), [this] { frame_->Actions().Update(); });
  // This ends start-up queuing. Texts a second instance sent while this one was starting run now,
  // before the command line.
  const int commands = RunQueuedHandOvers();
  const bool namesFile = info.Command == ShellCommand::FileOpen || info.Command == ShellCommand::FilePrint ||
                         info.Command == ShellCommand::FilePrintTo;
  // When queued texts already opened or printed layouts, and the command line names no file and no
  // hand-over list, the command line is skipped. The start-up choice then does not add another
  // layout beside them.
  if (commands > 0 && info.HandOverMode == kHandOverNone && !namesFile) return true;
  ProcessCommandLine(info);
  return true;
}

void CTessalineApp::PrepareFirstStart() {
  // Letter paper is assumed where the locale uses the US measurement system.
  const bool letterPaper = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  offeredTemplate_ = FirstStartTemplate(ApplicationTemplateArray(), letterPaper);
  frame_->ShowStartHint();
}

bool CTessalineApp::ExtendedFormatsAlert() {
  const int message = QuickTimeStartupAlert(preferences_.hideQTAlert);
  // A message id of 0 means there is nothing to warn about.
  if (message == 0) return true;
  // The string-table text loses its carriage returns and outer spaces before display.
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(StringText(kTitleString).data()),
                  QString::fromUtf8(StringText(message).data()).remove(QLatin1Char('\r')).trimmed(),
                  QMessageBox::Yes | QMessageBox::No, frame_.get());
  box.setCheckBox(new QCheckBox(QStringLiteral("Don't display this dialog in the future.")));
  // Any answer but Yes, including closing the box, closes the main frame and ends start-up.
  if (box.exec() != QMessageBox::Yes) {
    frame_->close();
    return false;
  }
  // The alert flags are recomputed from their old value and the check box, so the choice is kept
  // in the preferences written at exit.
  preferences_.hideQTAlert = int16_t(QuickTimeAlertFlagsAfterYes(preferences_.hideQTAlert, box.checkBox()->isChecked()));
  return true;
}

void CTessalineApp::ExitInstance() {
  // A failed save is signalled only by the error beep; the template types are stored regardless.
  if (!SavePreferences(preferences_)) ErrorBeep();
  StoreUserTemplateTypes();
}

bool CTessalineApp::ApplyStartupChoice(bool startup) {
  switch (preferences_.appStarts) {
    case kStartRecentDocument:
      // No recent file gives a new layout. When the most recent file is gone, the user is told,
      // the entry leaves the list and the menu, and a new layout is made.
      if (recent_->Paths().empty()) {
        documents_->NewDocument();
      } else if (const std::string last = recent_->Paths().front(); !std::filesystem::exists(last)) {
        // Say which layout is gone instead of showing an empty window.
        ShowMessageText(StringWith(kLayoutNotFound, {last}), MessageIcon::Exclamation);
        recent_->Remove(last);
        if (frame_) frame_->Actions().SetRecentFiles(recent_->Paths());
        documents_->NewDocument();
      } else {
        documents_->OpenFile(last);
      }
      break;
    case kStartNoDocument:
      // At start-up nothing is opened. Called for a hand-over, a new layout is made so the images
      // have somewhere to go.
      if (!startup) documents_->NewDocument();
      break;
    // The offered template is used once: exchange empties it, so later News start with nothing
    // selected.
    default: documents_->NewDocument(std::exchange(offeredTemplate_, {})); break;
  }
  return documents_->Active() != nullptr;
}

void CTessalineApp::ProcessCommandLine(const AppCommandLineInfo& info) {
  // A hand-over list takes precedence over any file named on the command line.
  if (info.HandOverMode != kHandOverNone) {
    HandOverList(info.HandOverMode, HandOverFilePath(HandOverFlag(info)));
  } else if (info.Command == ShellCommand::FileOpen) {
    documents_->OpenFile(info.FileName);
  } else if (info.Command == ShellCommand::FilePrint) {
    RunDdeCommand({DdeVerb::Print, info.FileName, {}});
  } else if (info.Command == ShellCommand::FilePrintTo) {
    RunDdeCommand({DdeVerb::PrintTo, info.FileName, info.PrinterName});
  }
  // A layout the command line asked for stays; otherwise the first layout
  // is what the preferences say.
  if (!documents_->Active()) ApplyStartupChoice(true);
}

void CTessalineApp::HandOverList(int mode, const std::string& listPath) {
  // The question is asked only when a layout is already active. With no layout, or on any answer
  // but Yes, the start-up choice supplies the layout. If it makes none, the list is left unread.
  if (!documents_->Active() ||
      ShowMessage(kCalledByAnotherProgram, MessageIcon::Exclamation, MessageButtons::YesNo, MessageAnswer::No) !=
          MessageAnswer::Yes) {
    if (!ApplyStartupChoice(false)) return;
  }
  std::vector<std::string> paths;
  TakeHandOverList(listPath, mode == kHandOverIniList ? HandOverListForm::Ini : HandOverListForm::Text, &paths);
  // The images go into whichever layout is active now, possibly one ApplyStartupChoice just
  // created; an empty list adds nothing.
  if (CGPDoc* document = documents_->Active(); document && !paths.empty()) document->AddImages(paths);
}

void CTessalineApp::ListenForHandOvers(CSingleInstance& instance) {
  connect(&instance, &CSingleInstance::TextReceived, this,
          [this](const QByteArray& text) { ProcessHandOver(text.toStdString()); });
}

void CTessalineApp::ProcessHandOver(const std::string& text) {
  // While starting, while a long operation runs and while a modal dialog
  // is open, texts wait their turn: closing a layout under a dialog of its
  // window would delete the dialog inside its own event loop.
  if (queueHandOvers_ || MustWait()) {
    queuedHandOvers_.push_back(text);
    // During start-up no timer is armed, since StartUp drains the queue itself. Afterwards only
    // the first queued text arms the timer, and that one run takes them all. Example: two texts
    // arrive under an open dialog. The first arms the timer and the second only joins the queue;
    // the timer then retries every 200 ms until the dialog is gone.
    if (!queueHandOvers_ && queuedHandOvers_.size() == 1) QTimer::singleShot(kBusyRetryMs, this, [this] { RunQueuedHandOvers(); });
    return;
  }
  RunHandOver(text);
}

int CTessalineApp::RunQueuedHandOvers() {
  // Cleared even when nothing is queued or the run must wait, so start-up queuing ends here in
  // every case.
  queueHandOvers_ = false;
  if (queuedHandOvers_.empty()) return 0;
  if (MustWait()) {
    QTimer::singleShot(kBusyRetryMs, this, [this] { RunQueuedHandOvers(); });
    return 0;
  }
  int commands = 0;
  // The queue is moved out and cleared before the run, so texts arriving meanwhile start a fresh
  // queue and their own timer instead of changing the vector being read.
  const std::vector<std::string> texts = std::move(queuedHandOvers_);
  queuedHandOvers_.clear();
  for (const std::string& text : texts) {
    // Each text is parsed here to count its open and print commands, and parsed again inside
    // RunHandOver.
    commands += int(ReadHandOverText(text).Commands.size());
    RunHandOver(text);
  }
  return commands;
}

void CTessalineApp::RunHandOver(const std::string& text) {
  if (frame_) {
    // The main window is restored and raised first, so the user sees what the hand-over opens.
    if (frame_->isMinimized()) frame_->showNormal();
    frame_->raise();
    frame_->activateWindow();
  }
  const HandOverRequest request = ReadHandOverText(text);
  // A hand-over list runs before the text's open and print commands.
  if (request.HandOverMode != kHandOverNone) HandOverList(request.HandOverMode, HandOverFilePath(request.Flag));
  for (const DdeCommand& command : request.Commands) RunDdeCommand(command);
}

void CTessalineApp::RunDdeCommand(const DdeCommand& command) {
  // Every verb opens the layout first. A failed open stops here, and a plain open ends after it.
  if (!documents_->OpenFile(command.Path)) return;
  CGPDoc* document = documents_->Active();
  if (!document) return;
  if (command.Verb == DdeVerb::Print) document->Print();
  else if (command.Verb == DdeVerb::PrintTo) document->Print(command.Printer);
}

void CTessalineApp::RegisterCommands() {
  CommandHandlerMap& commands = router_.ApplicationHandlers();
  // Commands that start document work are disabled while a document is busy.
  const auto notBusy = [this] { return !DocumentBusy(); };
  commands.Add(kCmdFileNew, [this] { documents_->NewDocument(); }, notBusy);
  commands.Add(kCmdFileOpen, [this] { OpenCommand(); }, notBusy);
  // Each slot is enabled only while the list has an entry at its index: with three recent files,
  // slots 3 and up stay disabled.
  for (int i = 0; i < kRecentFileCount; ++i)
    commands.Add(kCmdRecentFirst + i, [this, i] { OpenRecent(i); },
                 [this, i] { return !DocumentBusy() && size_t(i) < recent_->Paths().size(); });
  commands.Add(kCmdAppAbout, [this] { About(); });
  commands.Add(kCmdAppExit, [this] { if (frame_) frame_->close(); }, notBusy);
  RegisterToolWindowCommands();
}

void CTessalineApp::OpenCommand() {
  // A busy document turns the command away with the error beep.
  if (DocumentBusy()) {
    ErrorBeep();
    return;
  }
  const std::string path = prompts_->OpenLayout(frame_.get());
  // An empty path means the dialog was cancelled.
  if (!path.empty()) documents_->OpenFile(path);
}

void CTessalineApp::OpenRecent(int index) {
  if (size_t(index) >= recent_->Paths().size()) return;
  // A copy, since Remove below changes the list it came from.
  const std::string path = recent_->Paths()[size_t(index)];
  // The entry is dropped only when opening failed and no open layout has that path, so a layout
  // that is already open keeps its place.
  if (!documents_->OpenFile(path) && !documents_->FindByPath(path)) recent_->Remove(path);
  // The menu is refreshed in every case, also after a successful open.
  if (frame_) frame_->Actions().SetRecentFiles(recent_->Paths());
}

void CTessalineApp::About() {
  CAboutDlg dialog(frame_.get());
  dialog.exec();
}

}  // namespace tl
