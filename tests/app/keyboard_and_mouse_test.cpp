// The life of a layout by keyboard and mouse alone: shortcuts for New, Get
// Image, Save, Close and Open, the tool bar's Print button, and the File
// menu opened and chosen from with the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QKeySequence>
#include <filesystem>
#include <map>
#include <set>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/app_prompts.h"
#include "app/shell/child_frame.h"
#include "app/shell/command_actions.h"
#include "app/shell/main_frame.h"
#include "print/pdf_destination.h"
#include "app/view/gp_view.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// Sends one press and release of the key to the target. Ctrl is the default modifier because most
// cases here are Ctrl+letter shortcuts; callers pass other modifiers when a binding needs Shift or
// the keypad.
void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTest::keyClick(target, key, modifiers);
}

// Compares the whole action text, ampersand and tab-separated shortcut included, so callers pass
// strings such as "&Close\tCtrl+W". Only this menu's own items are searched, not its submenus, and
// it returns null when nothing matches.
QAction* MenuAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  return nullptr;
}

// Each command runs from its Ctrl shortcut sent to the main frame, with the dialog answer it needs
// queued on prompts_ first. Settle runs after every press so the command has finished before its
// result is checked.
TEST_F(AppTest, LifeCycleByKeyboard) {
  Start();
  // Queued before Ctrl+N so that the template prompt New opens has a template to return.
  prompts_->Templates.push_back(StockTemplate("Contact Sheet A4.qlt"));
  Key(&Frame(), Qt::Key_N);
  Settle();
  CGPDoc* doc = Active();
  ASSERT_NE(doc, nullptr);

  fs::create_directories(Folder() + "/in");
  // Three photos are written, so Get Image must bring in exactly three.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(WritePhoto(Folder() + "/in/p" + std::to_string(i) + ".jpg"));
  prompts_->Images.push_back({Folder() + "/in"});
  Key(&Frame(), Qt::Key_E);
  Settle();
  EXPECT_EQ(ImageCount(*doc->Layout()), 3);

  // The layout is still untitled, so Ctrl+S needs a Save As path to write to.
  prompts_->SaveAsPaths.push_back(Folder() + "/keys.qlf");
  Key(&Frame(), Qt::Key_S);
  Settle();
  EXPECT_TRUE(fs::exists(Folder() + "/keys.qlf"));
  // The layout was just saved, so Close has nothing to ask and no message answer is queued.
  Key(&Frame(), Qt::Key_W);
  Settle();
  EXPECT_EQ(Active(), nullptr);

  prompts_->Layouts.push_back(Folder() + "/keys.qlf");
  Key(&Frame(), Qt::Key_O);
  Settle();
  ASSERT_NE(Active(), nullptr);
  // With the PDF file printer chosen, Ctrl+P writes to the path queued in PdfFiles, and the
  // existence check below looks for that file.
  Active()->Layout()->PrinterName = PdfFilePrinterName();
  prompts_->PdfFiles.push_back(Folder() + "/keys.pdf");
  Key(&Frame(), Qt::Key_P);
  Settle();
  EXPECT_TRUE(fs::exists(Folder() + "/keys.pdf"));
}

TEST_F(AppTest, MenusAndToolBarByMouse) {
  Start();
  ASSERT_NE(NewLayout(), nullptr);
  prompts_->SaveAsPaths.push_back(Folder() + "/mouse.qlf");
  // Saving first leaves Close nothing to ask, so the mouse click alone is enough to close the
  // layout.
  ASSERT_TRUE(Active()->SaveAs());

  // File > Close with the mouse, then the Open button of the tool bar.
  QMenuBar* bar = Frame().menuBar();
  // The first action of the menu bar is taken as File; the click lands at the centre of its
  // rectangle in the bar.
  QAction* file = bar->actions().front();
  QMenu* menu = file->menu();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
  // The popup does not appear the moment the bar is clicked, so the test waits up to 2000 ms for
  // it before clicking inside it.
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  QAction* close = MenuAction(menu, QStringLiteral("&Close\tCtrl+W"));
  ASSERT_NE(close, nullptr);
  // A disabled action ignores clicks, so this check tells a disabled Close apart from a click that
  // missed.
  ASSERT_TRUE(close->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(close).center());
  Settle();
  EXPECT_EQ(Active(), nullptr);

  prompts_->Layouts.push_back(Folder() + "/mouse.qlf");
  // The tool bar button is found through the action shared with the menu, looked up by command id,
  // so its position and text on the bar do not matter.
  QWidget* open = Frame().ToolBar()->widgetForAction(Frame().Actions().Action(kCmdFileOpen));
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(open, Qt::LeftButton);
  Settle();
  ASSERT_NE(Active(), nullptr);

  Active()->Layout()->PrinterName = PdfFilePrinterName();
  prompts_->PdfFiles.push_back(Folder() + "/mouse.pdf");
  QWidget* print = Frame().ToolBar()->widgetForAction(Frame().Actions().Action(kCmdFilePrint));
  ASSERT_NE(print, nullptr);
  // A disabled button would swallow the click, and the missing PDF would then be hard to explain.
  ASSERT_TRUE(print->isEnabled());
  QTest::mouseClick(print, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(fs::exists(Folder() + "/mouse.pdf"));
}

// Zoom In answers the keys of the key table: Ctrl+"=", Shift+Ctrl+"=" and
// Ctrl with the keypad's "+", each one step.
TEST_F(AppTest, ZoomInAnswersItsKeys) {
  Start();
  ASSERT_NE(NewLayout(), nullptr);
  CGPView* view = Active()->View();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Equal, Qt::ControlModifier},
              {Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier},
              {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier}};
  // Every key starts from Fit On Screen so each one is measured from the same zoom. The ratio is
  // compared as a quotient, so only a rise in its value counts, not a change in its terms.
  for (const auto& k : keys) {
    // Names the key that failed in the test output, for example "Ctrl+=".
    SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
    Trigger(kCmdFitOnScreen);
    const ZoomRatio before = view->Zoom();
    Key(&Frame(), k.key, k.modifiers);
    Settle();
    EXPECT_GT(double(view->Zoom().Numerator) / view->Zoom().Denominator,
              double(before.Numerator) / before.Denominator);
  }
}

// One key press must reach one accelerator: on a keyboard where "+" is
// Shift with "=", a binding for Ctrl+"+" beside Shift+Ctrl+"=" made both
// match, and Qt then runs neither ("Ambiguous shortcut overload").
TEST(AcceleratorTable, NoKeyPressReachesTwoBindings) {
  // Shifted symbols of the US layout and the key they share.
  const std::map<QChar, QChar> shifted = {{'+', '='}, {'*', '8'}, {'_', '-'}, {'{', '['}, {'}', ']'},
                                          {'<', ','}, {'>', '.'}, {'?', '/'}, {':', ';'}};
  // Every accelerator is parsed and printed back in PortableText, so two spellings of one binding
  // become one string in the set.
  std::set<QString> bound;
  for (const AcceleratorEntry& entry : Accelerators())
    bound.insert(QKeySequence(QString::fromUtf8(entry.Keys.data(), qsizetype(entry.Keys.size())),
                              QKeySequence::PortableText)
                     .toString(QKeySequence::PortableText));
  for (const QString& keys : bound) {
    // Keypad bindings are skipped because keypad "+" is a key of its own, not Shift with "=".
    // Strings shorter than two characters have no modifier prefix to split off.
    if (keys.contains(QLatin1String("Num+")) || keys.size() < 2) continue;
    const QChar last = keys.back();
    const auto base = shifted.find(last);
    if (base == shifted.end()) continue;
    QString prefix = keys.left(keys.size() - 1);
    // For "Ctrl++", the prefix "Ctrl+" and the base "=" build "Shift+Ctrl+=". A second parse
    // normalises it, and then it must not be bound as well.
    const QString withShift = QKeySequence(QStringLiteral("Shift+") + prefix + base->second, QKeySequence::PortableText)
                                  .toString(QKeySequence::PortableText);
    EXPECT_EQ(bound.count(withShift), 0u) << keys.toStdString() << " and " << withShift.toStdString();
  }
}

// The real Get Image dialog: a folder path typed and Enter enters the
// folder; the Open button on a chosen folder takes the folder in.
TEST_F(AppTest, GetImageDialogEntersFoldersOnEnterAndTakesThemOnOpen) {
  Start();
  const QString shoot = QString::fromStdString(Folder() + "/shoot");
  fs::create_directories(shoot.toStdString() + "/day1");
  ASSERT_TRUE(WritePhoto(shoot.toStdString() + "/day1/a.jpg"));
  AppPrompts real;
  bool stayedOpen = false;
  QString shownFolder;
  // The zero-delay timer runs once the dialog's own event loop has started, because ImageFiles
  // below blocks until the dialog closes. An ASSERT that fails inside the lambda only returns from
  // the lambda.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Looked up by object name; the test relies on the widget-based QFileDialog having a child
    // with that name.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->setText(shoot);
    QTest::keyClick(name, Qt::Key_Return);
    // Read right after Enter: if the dialog is still showing, Enter entered the folder instead of
    // accepting it.
    stayedOpen = dialog->isVisible();
    shownFolder = dialog->directory().absolutePath();
    // The folder itself is selected and then the accept button is clicked, so the expected result
    // is one entry: the folder.
    dialog->selectFile(shoot + "/day1");
    QPushButton* open = nullptr;
    // The accept button is found by its role rather than its text, so whatever label it carries
    // does not matter.
    for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
      if (dialog->findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::AcceptRole)
        open = qobject_cast<QPushButton*>(b);
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    // If Open did not accept, reject closes the dialog. ImageFiles then returns, and the test
    // fails on its checks instead of hanging.
    if (dialog->isVisible()) dialog->reject();
  });
  const std::vector<std::string> chosen = real.ImageFiles(&Frame(), false);
  EXPECT_TRUE(stayedOpen) << "Enter on a typed folder enters it";
  EXPECT_EQ(QDir(shownFolder), QDir(shoot));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(QDir(QString::fromStdString(chosen[0])), QDir(shoot + "/day1"));
}

// A long Get Image shows its total on a progress bar with a Stop button,
// which a mouse click uses to end it.
TEST_F(AppTest, GetImageShowsItsProgressAndStopsByMouse) {
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  constexpr int kPhotos = 12;
  fs::create_directories(Folder() + "/many");
  for (int i = 0; i < kPhotos; ++i) ASSERT_TRUE(WritePhoto(Folder() + "/many/p" + std::to_string(i) + ".jpg"));
  int maximum = -1;
  bool stopShown = false;
  QString status;
  QTimer poll;
  // The timer fires while Get Image is still running its loop. The first tick that finds the
  // progress bar visible records what the window shows, saves a screenshot and clicks Stop; after
  // that, maximum >= 0 makes every later tick do nothing.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!Frame().ProgressBar()->isVisible() || maximum >= 0) return;
    maximum = Frame().ProgressBar()->maximum();
    stopShown = Frame().StopButton()->isVisible();
    status = doc->Frame()->StatusText();
    SaveShot(&Frame(), "item30");
    QTest::mouseClick(Frame().StopButton(), Qt::LeftButton);
  });
  // A 1 ms interval, so that a tick falls inside the loop over the twelve photos.
  poll.start(1);
  prompts_->Images.push_back({Folder() + "/many"});
  // Trigger returns only when the command has ended, so everything checked below is the state
  // after Stop.
  Trigger(kCmdGetImage);
  poll.stop();
  EXPECT_EQ(maximum, kPhotos);
  EXPECT_TRUE(stopShown);
  EXPECT_TRUE(status.contains(QStringLiteral("/ %1").arg(kPhotos))) << status.toStdString();
  // Fewer than twelve images shows that the click ended the loop before it reached the last photo.
  EXPECT_LT(ImageCount(*doc->Layout()), kPhotos) << "the Stop button ended the loop";
  EXPECT_FALSE(Frame().ProgressBar()->isVisible());
  EXPECT_FALSE(Frame().StopButton()->isVisible());
}

}  // namespace
}  // namespace tl::test
