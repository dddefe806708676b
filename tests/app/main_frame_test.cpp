// The main window as a user meets it: its menus and keys, the context menu
// of a right click, files dropped on it, the status lines, the stop key,
// and the placement it keeps between runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/document/doc_manager.h"
#include "app/document/gp_doc.h"
#include "app/shell/child_frame.h"
#include "app/shell/command_actions.h"
#include "app/shell/application.h"
#include "app/shell/main_frame.h"
#include "app/panels/main_form_view.h"
#include "app/view/gp_view.h"
#include "document/selection.h"
#include "resources/app_folders.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/command_table.h"
#include "tests/app/app_fixture.h"

namespace tl::test {
namespace {

namespace fs = std::filesystem;

// The texts of a menu's items, "-" for separators, ">" before a popup's
// title.
QStringList MenuTexts(const QMenu* menu) {
  // For example, a popup titled "Open Recent" gives ">Open Recent". A list comparison then checks
  // each item's text and its kind.
  QStringList texts;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) texts << QStringLiteral("-");
    else if (a->menu()) texts << QStringLiteral(">") + a->text();
    else texts << a->text();
  }
  return texts;
}

// The title must include its ampersand, such as "&File"; returns null when no top-level item
// carries that text.
QMenu* TopMenu(QMainWindow& window, const QString& title) {
  for (QAction* a : window.menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

// Sends a drag-enter and then a drop at the target's centre, carrying the files as local-file URLs
// with a copy action. If the enter is not accepted, the ASSERT returns before the drop is sent.
// Callers run Settle afterwards before checking results.
void Drop(QWidget* target, const std::vector<std::string>& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
  data.setUrls(urls);
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

TEST_F(AppTest, MenuBarCarriesTheTableTexts) {
  Start();
  QStringList bar;
  for (QAction* a : Frame().menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Layout", "Object", "Image", "&View", "&Window", "&Help"}));
  const QStringList file = MenuTexts(TopMenu(Frame(), "&File"));
  EXPECT_EQ(file.mid(0, 4), QStringList({"&New...\tCtrl+N", "&Open...\tCtrl+O", ">Open Recent", "&Close\tCtrl+W"}));
  EXPECT_TRUE(file.contains("&Quit\tCtrl+Q"));
  const QStringList image = MenuTexts(TopMenu(Frame(), "Image"));
  // Either spelling is accepted: a single & would mark a mnemonic, while && is an escaped literal
  // ampersand.
  EXPECT_TRUE(image.contains(">Rotate & Flip") || image.contains(">Rotate && Flip"));
  EXPECT_TRUE(image.contains("Color-Matched &View\tCtrl+Y"));
}

// The banner Length dialog is reached from the Layout menu and the layout
// window's context menu, enabled in banner mode only; Help names the
// program its About box shows.
TEST_F(AppTest, BannerLengthAndAboutAreInTheirMenus) {
  Start();
  const QStringList help = MenuTexts(TopMenu(Frame(), "&Help"));
  EXPECT_EQ(help, QStringList({"&About Tessaline..."}));

  ASSERT_NE(NewLayout(), nullptr);
  QMenu* layout = TopMenu(Frame(), "&Layout");
  ASSERT_NE(layout, nullptr);
  QAction* length = Frame().Actions().Action(kCmdBannerLength);
  EXPECT_TRUE(layout->actions().contains(length));
  // Emitting aboutToShow runs the menu's refresh of enabled states without opening the menu on
  // screen.
  emit layout->aboutToShow();
  EXPECT_FALSE(length->isEnabled()) << "not a banner";

  // A banner template puts the layout into banner mode.
  ASSERT_NE(NewLayout("Banner Roll 210 mm.qlt"), nullptr);
  emit layout->aboutToShow();
  EXPECT_TRUE(length->isEnabled());
  QMenu* context = Frame().Actions().BuildContextMenu(kMenuNothingSelected, &Frame());
  bool inContext = false;
  // The context menu may hold the shared action itself or its own action carrying the command id
  // in data(), so either one counts.
  for (const QAction* a : context->actions())
    inContext = inContext || a == length || (a->data().isValid() && a->data().toInt() == kCmdBannerLength);
  EXPECT_TRUE(inContext);
  // The test owns the menu that BuildContextMenu returned and deletes it here.
  delete context;
}

// Every menu command says on the status bar what it does, not only the
// tool bar's seven.
TEST_F(AppTest, EveryMenuCommandHasAPrompt) {
  Start();
  std::vector<QMenu*> menus;
  for (QAction* a : Frame().menuBar()->actions())
    if (a->menu()) menus.push_back(a->menu());
  int commands = 0;
  // Every menu and submenu is walked depth-first, using the vector as a stack.
  while (!menus.empty()) {
    QMenu* menu = menus.back();
    menus.pop_back();
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        menus.push_back(a->menu());
        continue;
      }
      if (a->isSeparator() || !a->data().isValid()) continue;
      const int id = a->data().toInt();
      // Ids above kCmdRecentFirst up to and including kCmdRecentLast are skipped.
      if (id > kCmdRecentFirst && id <= kCmdRecentLast) continue;
      ++commands;
      EXPECT_FALSE(a->statusTip().isEmpty()) << a->text().toStdString();
    }
  }
  // More than 50 commands shows the walk actually reached the menus' contents, not only their
  // popups.
  EXPECT_GT(commands, 50);
}

TEST_F(AppTest, StateTextsFollowTheirFlags) {
  Start();
  NewLayout();
  QMenu* view = TopMenu(Frame(), "&View");
  emit view->aboutToShow();
  EXPECT_TRUE(MenuTexts(view).contains("Show Ruler\tCtrl+R"));
  EXPECT_TRUE(MenuTexts(view).contains("Hide Print Margins"));
  Trigger(kCmdShowRuler);
  Trigger(kCmdShowPrintMargins);
  emit view->aboutToShow();
  EXPECT_TRUE(MenuTexts(view).contains("Hide Ruler\tCtrl+R"));
  EXPECT_TRUE(MenuTexts(view).contains("Show Print Margins"));
  // The margin display carries over to the next new layout.
  EXPECT_EQ(App().Preferences().ApplicationDefaultDocument->ShowPrintMargins, 0);
}

TEST_F(AppTest, AcceleratorsRunTheirCommands) {
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_NE(doc, nullptr);
  // An empty selection makes Get Image's dialog return nothing. Ctrl+E's case is then detected by
  // this queue becoming empty.
  prompts_->Images.push_back({});  // Get Image's dialog, cancelled
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> happened;
  } cases[] = {
      {Qt::Key_E, Qt::ControlModifier, [&] { return prompts_->Images.empty(); }},
      {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, [&] { return App().Preferences().gridShow != 0; }},
      {Qt::Key_R, Qt::ControlModifier, [&] { return App().Preferences().rulerShow != 0; }},
  };
  for (const Case& c : cases) {
    // Sent to the layout view rather than the frame, so each binding must work with focus in the
    // view.
    QTest::keyClick(doc->View(), c.key, c.modifiers);
    Settle();
    EXPECT_TRUE(c.happened()) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
}

TEST(CommandTable, EveryAcceleratorAndMenuItemIsWellFormed) {
  for (const AcceleratorEntry& entry : Accelerators()) {
    const QKeySequence keys(QString::fromUtf8(entry.Keys.data(), qsizetype(entry.Keys.size())),
                            QKeySequence::PortableText);
    // Each accelerator must parse to exactly one key chord; a string that gives none or several
    // fails here.
    EXPECT_EQ(keys.count(), 1) << entry.Keys;
    // Undo, Next Pane and Previous Pane may run without a menu text; every other accelerator must
    // name a command that has one.
    EXPECT_FALSE(CommandText(entry.Id).empty() && entry.Id != kCmdEditUndo && entry.Id != kCmdNextPane &&
                 entry.Id != kCmdPreviousPane)
        << entry.Keys << " runs a command no menu names";
  }
  for (int menuId : {kMenuMain, kMenuFrame, kMenuNothingSelected, kMenuImages, kMenuFreeLines, kMenuFreeTexts,
                     kMenuMixed}) {
    int depth = 0;
    for (const MenuItem& item : MenuResource(menuId)) {
      // Depth rises at each Popup and falls at each End. It may never go below zero and must end
      // at zero: Popup, Command, End goes 1, 1, 0.
      depth += item.Kind == MenuItemKind::Popup;
      depth -= item.Kind == MenuItemKind::End;
      EXPECT_GE(depth, 0) << menuId;
      if (item.Kind == MenuItemKind::Command) {
        EXPECT_FALSE(CommandText(item.Id).empty()) << item.Id;
      }
    }
    EXPECT_EQ(depth, 0) << "popups of menu " << menuId << " are closed";
  }
}

TEST_F(AppTest, EveryCommandOfTheMenusHasAHandler) {
  Start();
  NewLayout();
  std::string missing;
  for (const CommandEntry& command : Commands())
    if (!CTessalineApp::Instance().Router().Find(command.Id)) missing += " " + std::to_string(command.Id);
  EXPECT_EQ(missing, "") << "commands that would stay disabled whatever the user does";
  // These commands are expected to be enabled with a fresh layout open and nothing selected.
  for (int id : {kCmdFileNew, kCmdFileOpen, kCmdGetImage, kCmdFileSaveAs, kCmdSelectAll, kCmdShowGrid, kCmdZoomIn,
                 kCmdAppPreferences, kCmdShowImagePreview, kCmdHeaderFooter})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(kCmdFileSave)) << "an unchanged layout has nothing to save";
  EXPECT_FALSE(Enabled(kCmdReplaceImage)) << "nothing selected";
}

TEST_F(AppTest, RightClickChoosesTheMenuBySelection) {
  Start();
  CGPDoc* doc = NewLayout();
  LayoutDocument& d = *doc->Layout();
  FreeLineObject* line1 = FreeLineObjectNew(&d, &d.Objects);
  FreeLineObject* line2 = FreeLineObjectNew(&d, &d.Objects);
  FreeTextObject* text = FreeTextObjectNew(&d, &d.Objects);
  QWidget* view = doc->View()->viewport();
  struct Case {
    std::vector<LayoutObject*> selected;
    int menu;
  } cases[] = {
      {{}, kMenuNothingSelected},
      {{line1, line2}, kMenuFreeLines},
      {{text}, kMenuFreeTexts},
      {{text, line1}, kMenuMixed},
  };
  for (const Case& c : cases) {
    // Every flag is cleared, then the chosen objects are set. RecountSelection brings the
    // selection totals in line before the menu is chosen.
    for (LayoutObject* o : d.Objects) o->Selected = 0;
    for (LayoutObject* o : c.selected) o->Selected = 1;
    RecountSelection(d);
    EXPECT_EQ(Frame().ContextMenuFor(view), c.menu);
  }
  // Widgets outside a layout view get 0 rather than a menu id.
  EXPECT_EQ(Frame().ContextMenuFor(Frame().statusBar()), 0);
  EXPECT_EQ(Frame().ContextMenuFor(Frame().ToolBar()), 0);
  EXPECT_EQ(Frame().ContextMenuFor(Frame().NavigatorToolBar()), 0);
  EXPECT_EQ(Frame().ContextMenuFor(doc->Frame()->SidePanel()), 0);
  Trigger(kCmdFileClose);
  // With no layout open, the MDI area gets the frame's menu.
  EXPECT_EQ(Frame().ContextMenuFor(Frame().MdiArea()), kMenuFrame);
}

TEST_F(AppTest, ImagesDroppedOnALayoutWindowCountFailures) {
  Start();
  CGPDoc* doc = NewLayout();
  ASSERT_TRUE(WritePhoto(Folder() + "/a.jpg"));
  ASSERT_TRUE(WritePhoto(Folder() + "/b.jpg"));
  std::ofstream(Folder() + "/c.jpg") << "broken";
  // Two good files, one broken and one that does not exist. The status counts three tries and one
  // failure, so the missing file is not counted as tried.
  Drop(doc->Frame(), {Folder() + "/a.jpg", Folder() + "/c.jpg", Folder() + "/b.jpg", Folder() + "/gone.jpg"});
  Settle();
  EXPECT_EQ(ImageCount(*doc->Layout()), 2);
  EXPECT_EQ(doc->Frame()->StatusText(), QStringLiteral("Failed to get 1 / 3"));
  EXPECT_TRUE(doc->Frame()->StatusAlert());
  // The main status line is left alone, because failures show on the layout window's own line.
  EXPECT_EQ(Frame().MainStatusText(), QStringLiteral("Ready"));
}

TEST_F(AppTest, LayoutFilesDroppedOnTheMainWindow) {
  Start();
  CGPDoc* doc = NewLayout();
  prompts_->SaveAsPaths.push_back(Folder() + "/dropped.qlf");
  ASSERT_TRUE(doc->SaveAs());
  prompts_->SaveAsPaths.push_back(Folder() + "/other.qlf");
  ASSERT_TRUE(doc->SaveAs());  // the window now shows other.qlf
  // Dropping the shown file asks; Cancel ends the drop, and the second
  // file is not opened.
  sink_->Script.push_back(MessageAnswer::Cancel);
  Drop(Frame().MdiArea(), {Folder() + "/other.qlf", Folder() + "/dropped.qlf"});
  Settle();
  EXPECT_EQ(sink_->Count(10421), 1);
  EXPECT_EQ(Active(), doc);
  // After Cancel, the window still shows other.qlf.
  EXPECT_EQ(doc->Layout()->DocumentPath, Folder() + "/other.qlf");
  // A file that is not shown opens in place of the open layout.
  Drop(Frame().MdiArea(), {Folder() + "/dropped.qlf"});
  Settle();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Layout()->DocumentPath, Folder() + "/dropped.qlf");
  // The dropped file replaced the open layout instead of opening a second window.
  EXPECT_EQ(App().Documents().Documents().size(), 1u);
}

TEST_F(AppTest, StopKeySetsTheStopRequest) {
  Start();
  CGPDoc* doc = NewLayout();
  // The flag is cleared before each key, so each check sees only that key's effect: Ctrl+period,
  // then Ctrl with the keypad comma.
  Frame().SetStopRequested(0);
  QTest::keyClick(doc->View(), Qt::Key_Period, Qt::ControlModifier);
  EXPECT_TRUE(Frame().StopRequested());
  Frame().SetStopRequested(0);
  QTest::keyClick(doc->View(), Qt::Key_Comma, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_TRUE(Frame().StopRequested());
}

// The pane is wide enough for "Quick Print Enabled" and "Quick Print
// Executing" in the font it shows them in.
TEST_F(AppTest, QuickPrintPaneShowsItsWholeText) {
  Start();
  App().Preferences().quickPrint = 1;
  for (const int kind : {10, 11}) {
    Frame().SetQuickPrintPane(kind);
    QLabel* shown = nullptr;
    // The label is found by its text; if several match, the last one is kept.
    for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>())
      if (label->text() == Frame().QuickPrintText()) shown = label;
    ASSERT_NE(shown, nullptr);
    // contentsRect leaves out the frame and margins, so this checks that the text's advance, in
    // the label's own font, fits the width the label can draw in.
    EXPECT_GE(shown->contentsRect().width(), shown->fontMetrics().horizontalAdvance(shown->text()))
        << shown->text().toStdString();
  }
}

TEST_F(AppTest, QuickPrintPaneFollowsThePreference) {
  Start();
  Frame().SetQuickPrintPane(10);
  // With the preference still off, the pane stays blank.
  EXPECT_TRUE(Frame().QuickPrintText().trimmed().isEmpty());
  App().Preferences().quickPrint = 1;
  Frame().SetQuickPrintPane(12);
  EXPECT_EQ(Frame().QuickPrintText(), QStringLiteral("Quick Print Enabled"));
  Frame().SetQuickPrintPane(11);
  EXPECT_EQ(Frame().QuickPrintText(), QStringLiteral("Quick Print Executing"));
  Frame().SetQuickPrintPane(9);
  EXPECT_TRUE(Frame().QuickPrintText().trimmed().isEmpty());
}

TEST_F(AppTest, PlacementIsKeptAndBadValuesAreIgnored) {
  {
    // The settings are written before Start, in their own scope, so this QSettings is destroyed
    // and has written the file before the application reads it.
    QSettings settings(QString::fromStdString(ConfigFolder() + "/Tessaline.conf"),
                       QSettings::IniFormat);
    settings.setValue("Settings/WindowPos", "0,1,-1,-1,-1,-1,10,20,30");  // nine numbers
    settings.setValue("Window/left", 40);
    settings.setValue("Window/top", 50);
    settings.setValue("Window/right", 840);
    settings.setValue("Window/bottom", "650");
    // An unreadable show value must not stop the placement from being applied.
    settings.setValue("Window/show", "garbage");
  }
  Start();
  // A left and top of 40 and 50 with a right and bottom of 840 and 650 give 800 by 600. The bottom
  // was stored as the string "650" and is still read as a number.
  EXPECT_EQ(Frame().geometry().topLeft(), QPoint(40, 50));
  EXPECT_EQ(Frame().geometry().size(), QSize(800, 600));
  Frame().setGeometry(100, 110, 900, 700);
  Frame().close();
  Settle();
  QSettings settings(QString::fromStdString(ConfigFolder() + "/Tessaline.conf"),
                     QSettings::IniFormat);
  // After moving the window to 100,110 with a width of 900, right is saved as 100 + 900 = 1000.
  EXPECT_EQ(settings.value("Window/right").toInt(), 1000);
  const QString pos = settings.value("Settings/WindowPos").toString();
  // WindowPos is written back with ten numbers, replacing the nine-number value planted above.
  EXPECT_EQ(pos.split(QLatin1Char(',')).size(), 10) << pos.toStdString();
}

}  // namespace
}  // namespace tl::test
