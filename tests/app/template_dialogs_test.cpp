// The template dialogs as a user meets them: Choose Template, Save Template
// (As) and Organize Template, real widgets on the offscreen platform driven
// with QTest mouse and keys, over template files the tests write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/dialogs/choose_template_dlg.h"
#include "app/dialogs/delete_template_dlg.h"
#include "app/dialogs/new_template_type_dlg.h"
#include "app/dialogs/organize_template_dlg.h"
#include "app/dialogs/save_template_as_dlg.h"
#include "app/dialogs/template_dialogs.h"
#include "app/dialogs/type_tree.h"
#include "document/layout_document.h"
#include "persistence/template_library.h"
#include "render/page_thumbnail.h"
#include "templates/user_template_types.h"
#include "tests/app/app_test_support.h"
#include "tests/templates/templates_fixtures.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Message id that the scripted sink counts when Save Template As asks whether to replace an
// existing file; the replace test expects it twice, once for each OK click.
constexpr int kReplaceQuestion = 32903;

// Scrolls the item into view first, so that its visual rectangle lies inside the viewport and the
// click at its centre reaches the item through the tree's own mouse handling. The ASSERT on a null
// item ends this helper only, not the calling test.
void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
  ASSERT_TRUE(item);
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Finds the root by its data value, then searches only its direct children by the text of column
// 0. Returns null when either the root or the child is absent, which callers also use to assert
// that a type is gone.
QTreeWidgetItem* TypeItem(QTreeWidget* tree, int rootData, const QString& text) {
  QTreeWidgetItem* root = TypeTreeRootItem(tree, rootData);
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->text(0) == text) return root->child(i);
  return nullptr;
}

// Asks the pane for whichever view it shows now (report or icon), so that the point follows a
// change of view mode between calls.
QPoint RowPoint(TemplateListPane* list, int row) {
  QAbstractItemView* view = list->CurrentView();
  return view->visualRect(view->model()->index(row, 0)).center();
}

// Clicks the centre of a row in the current view, which selects it as a user's click would.
void ClickRow(TemplateListPane* list, int row) {
  QTest::mouseClick(list->CurrentView()->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

// A double click as the window system delivers it: press and release, then
// the double click (QTest's double click alone is only the last event).
void DoubleClickRow(TemplateListPane* list, int row) {
  ClickRow(list, row);
  QTest::mouseDClick(list->CurrentView()->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

// Row texts in displayed order, so that comparisons check both the set of templates and their
// order.
std::vector<std::string> Rows(TemplateListPane* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->RowCount(); ++i) rows.push_back(list->RowText(i).toStdString());
  return rows;
}

// Every entry of a combo, including the "(All)" entry the filter combos begin with.
QStringList ComboItems(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Fixture for all dialog tests; the constructor and destructor both touch the shared template
// array and user type list, so each test starts from and leaves behind the same state.
class TemplateDialogs : public ::testing::Test {
 protected:
  TemplateDialogs() {
    // The data folder variable is set before any template folder is asked for, and is pointed
    // inside the private home so that written files land there.
    setenv("TESSALINE_DATA_DIR", (home_.Path() + "/data").c_str(), 1);
    ApplicationTemplateArray().clear();
    // Two user types; the chooser's user root is expected to have exactly these two children, and
    // Save Template As falls back to the first one.
    UserTemplateTypes() = {"MyTemp", "Weddings"};
  }
  // Clears what the constructor set, because the array and the type list outlive the fixture and
  // would leak into the next test.
  ~TemplateDialogs() override {
    unsetenv("TESSALINE_DATA_DIR");
    ApplicationTemplateArray().clear();
    UserTemplateTypes().clear();
  }
  // Path of a template in the installed folder; Installed and User differ only in the folder they
  // join the name to.
  std::string Installed(const std::string& name) { return InstalledTemplateFolder() + "/" + name; }
  std::string User(const std::string& name) { return UserTemplateFolder() + "/" + name; }

  // Four templates: three standard ones (installed), one of the user's.
  void WriteLibrary() {
    // Proof carries the only paper source, which is why the paper type filter is expected to list
    // "Tray" alone. Printers Model 3 and Model 9 and sizes A4, A5 and Roll feed the other two
    // filters.
    ASSERT_TRUE(test::WriteTemplateFile(Installed("Proof.qlt"), {.Genre = "Commercial Photo", .OutputImageForm = "Photo",
                                                                 .PrinterModel = "Model 9", .PaperSize = "A4",
                                                                 .PaperSource = "Tray", .Comment = "One picture per page"}));
    ASSERT_TRUE(test::WriteTemplateFile(Installed("Cards.qlt"), {.Genre = "Personal Photo", .OutputImageForm = "Card",
                                                                 .PrinterModel = "Model 3", .PaperSize = "A5"}));
    ASSERT_TRUE(test::WriteTemplateFile(Installed("Banner.qlt"), {.Genre = "Design", .OutputImageForm = "Banner Images",
                                                                  .PrinterModel = "Model 9", .PaperSize = "Roll"}));
    // The only user template: genre "Weddings" (a user type) and form "Card" (a standard form), so
    // it appears under both trees in different places.
    ASSERT_TRUE(test::WriteTemplateFile(User("Wedding.qlt"), {.Genre = "Weddings", .OutputImageForm = "Card",
                                                              .PrinterModel = "Model 9", .PaperSize = "A4"}));
    // The array is filled by scanning the folders; files written after a scan are not listed until
    // the array is scanned again.
    ApplicationTemplateArray() = ScanTemplateFolders();
    ASSERT_EQ(ApplicationTemplateArray().size(), 4u);
  }

  // A template with a drawn preview, saved as Save Template As saves.
  void WriteTemplateWithPreview(const std::string& path, const std::string& genre, const std::string& form) {
    // A new document made without a frame, filled just enough for the template to carry a genre,
    // form and comment.
    DocumentPtr d(DocumentNew(nullptr, nullptr));
    d->NameGenre = genre;
    d->NameOutputImageForm = form;
    d->Comment = "With a preview";
    // Saving through the thumbnail renderer gives the file a preview picture, which the preview
    // pane later decodes at 128 by 128.
    ASSERT_TRUE(SaveTemplateFileAs(path, *d, PageThumbnailRenderer()));
  }

  // Runs `act` on the first modal dialog of type D once it shows (the
  // caller then enters a modal loop). The watch gives up after a few
  // seconds, so that a dialog that never shows fails the test instead of
  // hanging it, and ends with the test.
  template <class D>
  void WhenModal(std::function<void(D*)> act, bool* seen = nullptr) {
    // The timer is kept in the fixture's list, so it stays alive across the caller's modal loop
    // and is destroyed with the fixture.
    auto timer = std::make_unique<QTimer>();
    QTimer* watch = timer.get();
    // Countdown shared by the copies of the lambda: 400 ticks of 10 ms give about four seconds
    // before the watch stops.
    auto left = std::make_shared<int>(400);
    // The timer keeps firing while the caller sits in the dialog's modal loop, so the check runs
    // inside that loop and act can drive the dialog.
    QObject::connect(watch, &QTimer::timeout, [watch, act, seen, left] {
      // qobject_cast to the requested type; with QDialog as D any modal dialog matches, which lets
      // a test assert that no dialog showed at all.
      if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
        // Stopped before act runs, so that act runs at most once even if it spins the event loop
        // itself.
        watch->stop();
        if (seen) *seen = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
      } else if (--*left <= 0) {
        watch->stop();
      }
    });
    watch->start(10);
    watches_.push_back(std::move(timer));
  }

  test::PrivateHome home_;
  // Records shown messages, answers them from Script in order, and counts beeps; tests read it
  // after the dialog has closed.
  test::ScriptedSink sink_;
  std::vector<std::unique_ptr<QTimer>> watches_;
};

// With no templates, the list, the filters and Open must all stay empty or disabled, even after
// the user root is clicked.
TEST_F(TemplateDialogs, AnEmptyLibraryListsNothingAndOpenStaysDisabled) {
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.List()->RowCount(), 0);
  // Each filter combo has only its "(All)" entry, since no template supplies a printer, size or
  // paper.
  for (int f = 0; f < kTemplateFilterCount; ++f)
    EXPECT_EQ(ComboItems(dialog.FilterCombo(TemplateFilter(f))), QStringList{"(All)"});
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
  ClickItem(dialog.TypeTree(), TypeTreeRootItem(dialog.TypeTree(), 0x66));
  EXPECT_EQ(dialog.List()->RowCount(), 0);
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
  // A space on a disabled button does not press it, so the dialog stays up instead of accepting
  // with nothing selected.
  QTest::keyClick(dialog.OpenButton(), Qt::Key_Space);  // a disabled Open does nothing
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TemplateDialogs, TheChooserStartsWithItsControlsAsSpecified) {
  WriteLibrary();
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The classification combo's second entry carries the data value 1, the index of the output-form
  // classification.
  EXPECT_EQ(ComboItems(dialog.ClassificationCombo()), (QStringList{"Genre", "Output Image Form"}));
  EXPECT_EQ(dialog.ClassificationCombo()->itemData(1).toInt(), 1);
  EXPECT_EQ(ComboItems(dialog.ViewModeCombo()),
            (QStringList{"List", "Thumbnail(Small)", "Thumbnail(Middle)", "Thumbnail(Large)"}));
  EXPECT_EQ(ComboItems(dialog.FilterCombo(TemplateFilter::Printer)), (QStringList{"(All)", "Model 3", "Model 9"}));
  EXPECT_EQ(ComboItems(dialog.FilterCombo(TemplateFilter::PaperSize)), (QStringList{"(All)", "A4", "A5", "Roll"}));
  EXPECT_EQ(ComboItems(dialog.FilterCombo(TemplateFilter::PaperType)), (QStringList{"(All)", "Tray"}));
  QTreeWidget* tree = dialog.TypeTree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "All");
  // The "All" root and the user root are told apart by their data values, which later tests pass
  // to TypeTreeRootItem.
  EXPECT_EQ(tree->topLevelItem(0)->data(0, kTypeTreeDataRole).toInt(), 0x65);
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "MyTemplate");
  EXPECT_EQ(tree->topLevelItem(1)->data(0, kTypeTreeDataRole).toInt(), 0x66);
  // Seven children under "All" come from the standard genres, independent of the four templates
  // written.
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 7);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->data(0, kTypeTreeDataRole).toInt(), 0);
  EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  // "All": the standard templates, in the order of the array.
  EXPECT_EQ(Rows(dialog.List()), (std::vector<std::string>{"Banner.qlt", "Cards.qlt", "Proof.qlt"}));
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
  // The report view's columns share its width two to one.
  QTreeView* report = dialog.List()->ReportView();
  EXPECT_EQ(report->model()->headerData(0, Qt::Horizontal).toString(), "File Name");
  EXPECT_EQ(report->model()->headerData(1, Qt::Horizontal).toString(), "Modified Date");
  const int width = report->viewport()->width();
  // Column 0 takes two thirds of the viewport and column 1 the rest; for a 600 pixel viewport that
  // is 400 and 200, summing to the full width with no rounding gap.
  EXPECT_EQ(report->columnWidth(0), width * 2 / 3);
  EXPECT_EQ(report->columnWidth(0) + report->columnWidth(1), width);
}

TEST_F(TemplateDialogs, MyTemplateShowsExactlyTheTemplatesOfNoStandardGenre) {
  WriteLibrary();
  // "Left over type" is neither a standard genre nor a user type, so Odd.qlt can only show under
  // the user root itself.
  ASSERT_TRUE(test::WriteTemplateFile(User("Odd.qlt"), {.Genre = "Left over type", .OutputImageForm = "Poster"}));
  ApplicationTemplateArray() = ScanTemplateFolders();
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ClickItem(dialog.TypeTree(), TypeTreeRootItem(dialog.TypeTree(), 0x66));
  EXPECT_EQ(Rows(dialog.List()), (std::vector<std::string>{"Odd.qlt", "Wedding.qlt"}));
  // Selecting the user type narrows the list to the templates of that genre, dropping Odd.qlt.
  ClickItem(dialog.TypeTree(), TypeItem(dialog.TypeTree(), 0x66, "Weddings"));
  EXPECT_EQ(Rows(dialog.List()), std::vector<std::string>{"Wedding.qlt"});
  ClickItem(dialog.TypeTree(), TypeItem(dialog.TypeTree(), 0x65, "Design"));
  EXPECT_EQ(Rows(dialog.List()), std::vector<std::string>{"Banner.qlt"});

  // The output-form view: a user's template of a standard form is listed
  // under that form.
  QTest::keyClick(dialog.ClassificationCombo(), Qt::Key_Down);
  EXPECT_EQ(dialog.TypeTree()->topLevelItem(0)->child(0)->text(0), "A Version");
  EXPECT_EQ(dialog.TypeTree()->currentItem(), dialog.TypeTree()->topLevelItem(0));
  ClickItem(dialog.TypeTree(), TypeItem(dialog.TypeTree(), 0x65, "Card"));
  // Both templates have form "Card", one installed and one the user's, so the user template is
  // listed under the standard form.
  EXPECT_EQ(Rows(dialog.List()), (std::vector<std::string>{"Cards.qlt", "Wedding.qlt"}));
  ClickItem(dialog.TypeTree(), TypeTreeRootItem(dialog.TypeTree(), 0x66));
  // Under the user root only Odd.qlt remains, because its form "Poster" is not a standard form.
  EXPECT_EQ(Rows(dialog.List()), std::vector<std::string>{"Odd.qlt"});
}

TEST_F(TemplateDialogs, APrinterFilterListsThatPrinterOnly) {
  WriteLibrary();
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QComboBox* printer = dialog.FilterCombo(TemplateFilter::Printer);
  // Two steps down go from "(All)" through "Model 3" to "Model 9", in the combo's sorted order.
  QTest::keyClick(printer, Qt::Key_Down);
  QTest::keyClick(printer, Qt::Key_Down);
  ASSERT_EQ(printer->currentText(), "Model 9");
  EXPECT_EQ(dialog.FilterCombo(TemplateFilter::PaperSize)->currentText(), "(All)");
  // The printer filter combines with the selected type: under "All" only the two installed Model 9
  // templates remain.
  EXPECT_EQ(Rows(dialog.List()), (std::vector<std::string>{"Banner.qlt", "Proof.qlt"}));
  ClickItem(dialog.TypeTree(), TypeTreeRootItem(dialog.TypeTree(), 0x66));
  EXPECT_EQ(Rows(dialog.List()), std::vector<std::string>{"Wedding.qlt"});
  QTest::keyClick(dialog.FilterCombo(TemplateFilter::PaperSize), Qt::Key_Down);  // "A4"
  EXPECT_EQ(Rows(dialog.List()), std::vector<std::string>{"Wedding.qlt"});
  // A5 belongs only to Cards.qlt, whose printer is Model 3, so the combined filters leave no row.
  QTest::keyClick(dialog.FilterCombo(TemplateFilter::PaperSize), Qt::Key_Down);  // "A5": none of Model 9
  EXPECT_TRUE(Rows(dialog.List()).empty());
}

TEST_F(TemplateDialogs, AClickSelectsATemplateAndFillsThePanes) {
  WriteLibrary();
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Row 2 is Proof.qlt by the array's order, which the next clicks rely on.
  ASSERT_EQ(Rows(dialog.List())[2], "Proof.qlt");
  ClickRow(dialog.List(), 2);
  EXPECT_TRUE(dialog.OpenButton()->isEnabled());
  EXPECT_EQ(dialog.SelectedPath(), Installed("Proof.qlt"));
  EXPECT_EQ(dialog.Tabs()->FileNameLabel()->text(), "Proof.qlt");
  EXPECT_EQ(dialog.Tabs()->CommentLabel()->text(), "One picture per page");
  QTableWidget* info = dialog.Tabs()->InfoList();
  // The information table has a fixed 13 rows whose first column names the field and second column
  // gives its value.
  ASSERT_EQ(info->rowCount(), 13);
  EXPECT_EQ(info->item(0, 0)->text(), "Name");
  EXPECT_EQ(info->item(0, 1)->text(), "Proof.qlt");
  EXPECT_EQ(info->item(2, 0)->text(), "Printer");
  EXPECT_EQ(info->item(2, 1)->text(), "Model 9");
  EXPECT_EQ(info->item(5, 1)->text(), "-");
  EXPECT_EQ(info->item(12, 0)->text(), "Automatic Rotation");

  // A click on empty space clears the selection.
  QAbstractItemView* view = dialog.List()->CurrentView();
  // A point 20 pixels in and 5 above the bottom of the viewport lies below the three rows, so the
  // click hits no item.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
  EXPECT_EQ(dialog.SelectedPath(), "");
  EXPECT_EQ(dialog.Tabs()->FileNameLabel()->text(), "");

  // A selected template that a filter hides is no longer selected.
  ClickRow(dialog.List(), 1);  // Cards, Model 3
  EXPECT_TRUE(dialog.OpenButton()->isEnabled());
  // End jumps to the last entry, "Model 9"; Cards.qlt (Model 3) drops out of the list and with it
  // the selection.
  QTest::keyClick(dialog.FilterCombo(TemplateFilter::Printer), Qt::Key_End);  // "Model 9"
  EXPECT_FALSE(dialog.OpenButton()->isEnabled());
}

TEST_F(TemplateDialogs, ThumbnailModesShowThePreviewsAtTheirSizes) {
  WriteLibrary();
  // A fifth, installed template with a drawn preview; its genre "General" puts it under "All",
  // making four rows there.
  WriteTemplateWithPreview(Installed("Drawn.qlt"), "General", "Photo");
  ApplicationTemplateArray() = ScanTemplateFolders();
  CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ClickRow(dialog.List(), 0);
  const std::string selected = dialog.SelectedPath();
  // Each Down moves the view mode one step from List through the three thumbnail sizes, whose
  // icons are 32, 64 and 128 pixels square.
  for (int side : {32, 64, 128}) {
    QTest::keyClick(dialog.ViewModeCombo(), Qt::Key_Down);
    QAbstractItemView* view = dialog.List()->CurrentView();
    ASSERT_EQ(view, dialog.List()->IconView());
    EXPECT_EQ(dialog.List()->IconView()->iconSize(), QSize(side, side));
    ASSERT_EQ(dialog.List()->RowCount(), 4);
    for (int row = 0; row < 4; ++row) {
      const QIcon icon = view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
      EXPECT_FALSE(icon.isNull());
      // The first size the icon offers must equal the mode's side, so the preview is scaled to the
      // mode rather than shown at its stored size.
      EXPECT_EQ(icon.availableSizes().value(0), QSize(side, side));
    }
    // Changing the view mode keeps the same template and the same row selected.
    EXPECT_EQ(dialog.SelectedPath(), selected);  // the selection stays
    EXPECT_EQ(dialog.List()->SelectedRow(), 0);
  }
  // The preview pane shows the decoded picture.
  const int drawn = [&] {
    for (int row = 0; row < dialog.List()->RowCount(); ++row)
      if (dialog.List()->RowText(row) == "Drawn.qlt") return row;
    return -1;
  }();
  ASSERT_GE(drawn, 0);
  ClickRow(dialog.List(), drawn);
  EXPECT_EQ(dialog.Tabs()->Picture()->Image().size(), QSize(128, 128));
  // Home goes back to the first mode, List, which uses the report view.
  QTest::keyClick(dialog.ViewModeCombo(), Qt::Key_Home);
  EXPECT_EQ(dialog.List()->CurrentView(), dialog.List()->ReportView());
}

TEST_F(TemplateDialogs, ChooseTemplateReturnsThePathOfADoubleClickedTemplate) {
  WriteLibrary();
  bool seen = false;
  WhenModal<CChooseTemplateDlg>(
      [](CChooseTemplateDlg* dialog) {
        // Row 1 under "All" is Cards.qlt; the double click accepts the dialog, and ChooseTemplate
        // hands back its path.
        DoubleClickRow(dialog->List(), 1);
      },
      &seen);
  std::string path;
  EXPECT_TRUE(ChooseTemplate(nullptr, path));
  EXPECT_TRUE(seen);
  EXPECT_EQ(path, Installed("Cards.qlt"));

  WhenModal<CChooseTemplateDlg>([](CChooseTemplateDlg* dialog) {
    ClickRow(dialog->List(), 2);
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(ChooseTemplate(nullptr, path));
  EXPECT_EQ(path, Installed("Proof.qlt"));

  // Escape rejects the dialog even with a row selected, and ChooseTemplate returns false without
  // touching the path.
  WhenModal<CChooseTemplateDlg>([](CChooseTemplateDlg* dialog) {
    ClickRow(dialog->List(), 2);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  path = "unchanged";
  EXPECT_FALSE(ChooseTemplate(nullptr, path));
  EXPECT_EQ(path, "unchanged");
}

// The first start's offer: the dialog opens on that template, its row
// selected and its picture shown, and Open takes it; a path that is not
// listed (a user template under "All", a file that is gone) selects nothing.
TEST_F(TemplateDialogs, ChooseTemplateOpensWithTheOfferedTemplateSelected) {
  WriteLibrary();
  WriteTemplateWithPreview(Installed("Sheet.qlt"), "General", "Photo");
  ApplicationTemplateArray() = ScanTemplateFolders();
  bool seen = false;
  WhenModal<CChooseTemplateDlg>(
      [](CChooseTemplateDlg* dialog) {
        // Reads the selection inside the running dialog: the template named by the incoming path
        // is already selected when the dialog shows.
        const int row = dialog->List()->SelectedRow();
        EXPECT_EQ(row >= 0 ? dialog->List()->RowText(row) : QString(), "Sheet.qlt");
        EXPECT_TRUE(dialog->OpenButton()->isEnabled());
        EXPECT_EQ(dialog->Tabs()->currentIndex(), 0);  // "Preview"
        EXPECT_EQ(dialog->Tabs()->FileNameLabel()->text(), "Sheet.qlt");
        EXPECT_EQ(dialog->Tabs()->Picture()->Image().size(), QSize(128, 128));
        // Enter takes it, wherever the dialog put the focus.
        QWidget* focused = QApplication::focusWidget();
        // The key goes to whatever widget holds focus, falling back to the dialog when none does.
        QTest::keyClick(focused ? focused : dialog, Qt::Key_Return);
      },
      &seen);
  // The path argument is also the offered template on input.
  std::string path = Installed("Sheet.qlt");
  EXPECT_TRUE(ChooseTemplate(nullptr, path));
  EXPECT_TRUE(seen);
  EXPECT_EQ(path, Installed("Sheet.qlt"));

  // The user's template is not listed under "All", and Gone.qlt is in no array, so neither can be
  // selected.
  for (const std::string& offered : {User("Wedding.qlt"), Installed("Gone.qlt")}) {
    SCOPED_TRACE(offered);
    // Built but never shown: SelectTemplate alone must leave the row, the Open button and the
    // picture empty.
    CChooseTemplateDlg dialog(ApplicationTemplateArray(), UserTemplateTypes());
    dialog.SelectTemplate(offered);
    EXPECT_EQ(dialog.List()->SelectedRow(), -1);
    EXPECT_FALSE(dialog.OpenButton()->isEnabled());
    EXPECT_TRUE(dialog.Tabs()->Picture()->Image().isNull());
  }
}

TEST_F(TemplateDialogs, SaveTemplateOnANewLayoutRunsSaveTemplateAsThenWritesWithoutAsking) {
  // A new document has no template name, so SaveTemplate must go through Save Template As first.
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->NameGenre = "Weddings";
  d->Comment = "before";
  bool seen = false;
  WhenModal<CSaveTemplateAsDlg>(
      [](CSaveTemplateAsDlg* dialog) {
        EXPECT_EQ(dialog->NameEdit()->text(), "");
        // The genre combo starts on the document's genre, which here is one of the user types.
        EXPECT_EQ(dialog->GenreCombo()->currentText(), "Weddings");
        EXPECT_EQ(dialog->CommentEdit()->text(), "before");
        EXPECT_FALSE(dialog->WithImagesCheck()->isChecked());
        QTest::keyClicks(dialog->NameEdit(), "Album");
        // Selects the prefilled comment so that the typed text replaces it instead of being
        // appended.
        dialog->CommentEdit()->selectAll();
        QTest::keyClicks(dialog->CommentEdit(), "For the album");
        QTest::mouseClick(dialog->WithImagesCheck(), Qt::LeftButton);
        QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      },
      &seen);
  ASSERT_TRUE(SaveTemplate(nullptr, *d));
  EXPECT_TRUE(seen);
  // The typed name gains the ".qlt" extension, and the file is written into the user template
  // folder.
  EXPECT_EQ(d->TemplateName, "Album.qlt");
  EXPECT_EQ(d->NameGenre, "Weddings");
  EXPECT_EQ(d->Comment, "For the album");
  // The checked With Images box is carried into the document's flag, while the two working flags
  // are left at 0.
  EXPECT_EQ(d->SaveWithArrangedImages, 1);
  EXPECT_EQ(d->SavingTemplate, 0);
  EXPECT_EQ(d->SaveRelativePath, 0);
  const std::string path = User("Album.qlt");
  TemplateSummary s;
  ASSERT_TRUE(ReadTemplateSummary(path, s));
  EXPECT_EQ(s.Comment, "For the album");
  EXPECT_GT(s.PreviewSize, 0);
  // The shared array stays empty after the save; the new file is not added to it.
  EXPECT_TRUE(ApplicationTemplateArray().empty());  // listed from the next start on

  // Save Template again: the same file, no dialog and no question.
  d->Comment = "second";
  seen = false;
  // Any dialog that showed would be rejected and mark seen; after a 50 ms wait, seen still false
  // shows no dialog appeared.
  WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); }, &seen);
  ASSERT_TRUE(SaveTemplate(nullptr, *d));
  QTest::qWait(50);
  EXPECT_FALSE(seen);
  ASSERT_TRUE(ReadTemplateSummary(path, s));
  EXPECT_EQ(s.Comment, "second");
  // No message was shown either, so the second save overwrites its own file without a replace
  // question.
  EXPECT_TRUE(sink_.Shown.empty());
}

TEST_F(TemplateDialogs, AnExistingNameAsksAndNoKeepsTheDialogOpen) {
  WriteTemplateWithPreview(User("Album.qlt"), "MyTemp", "Card");
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  // The first replace question is answered No and the second Yes, in that order.
  sink_.Script = {MessageAnswer::No, MessageAnswer::Yes};
  bool stayedOpen = false;
  QString nameAfterNo;
  WhenModal<CSaveTemplateAsDlg>([&](CSaveTemplateAsDlg* dialog) {
    QTest::keyClicks(dialog->NameEdit(), "Album");
    QPushButton* ok = dialog->Buttons()->button(QDialogButtonBox::Ok);
    // OK on an existing name asks first; No leaves the dialog open with the typed name.
    QTest::mouseClick(ok, Qt::LeftButton);  // No
    stayedOpen = dialog->isVisible();
    nameAfterNo = dialog->NameEdit()->text();
    QTest::mouseClick(ok, Qt::LeftButton);  // Yes
  });
  ASSERT_TRUE(SaveTemplateAs(nullptr, *d));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(nameAfterNo, "Album");  // unchanged
  EXPECT_EQ(sink_.Count(kReplaceQuestion), 2);
  ASSERT_FALSE(sink_.Shown.empty());
  EXPECT_EQ(sink_.Shown[0].Icon, MessageIcon::Exclamation);
  EXPECT_EQ(sink_.Shown[0].Buttons, MessageButtons::YesNo);
  // After Yes the document takes the name, and the existing file is replaced.
  EXPECT_EQ(d->TemplateName, "Album.qlt");
  EXPECT_EQ(d->NameGenre, "MyTemp");  // no equal type: the first one
}

TEST_F(TemplateDialogs, CancelInSaveTemplateAsWritesNothing) {
  DocumentPtr d(DocumentNew(nullptr, nullptr));
  WhenModal<CSaveTemplateAsDlg>([](CSaveTemplateAsDlg* dialog) {
    QTest::keyClicks(dialog->NameEdit(), "Album");
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  // Cancel writes no file and leaves the document's template name empty.
  EXPECT_FALSE(SaveTemplateAs(nullptr, *d));
  EXPECT_EQ(d->TemplateName, "");
  EXPECT_FALSE(fs::exists(User("Album.qlt")));
  // An empty name keeps the dialog open with the error beep.
  bool stayedOpen = false;
  WhenModal<CSaveTemplateAsDlg>([&](CSaveTemplateAsDlg* dialog) {
    // OK with an empty name neither closes the dialog nor asks a question, only beeps; reject then
    // ends the modal loop.
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    stayedOpen = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_FALSE(SaveTemplateAs(nullptr, *d));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(sink_.beeps, 1);
}

// Fixture for Organize Template; the dialog is held in a member so that helpers and later asserts
// reach the same instance.
class OrganizeDialog : public TemplateDialogs {
 protected:
  void Open() {
    dialog_ = std::make_unique<COrganizeTemplateDlg>(ApplicationTemplateArray(), UserTemplateTypes());
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  // With no type text the root with that data value is clicked, otherwise its child of that name.
  void Select(int rootData, const QString& type = {}) {
    QTreeWidget* tree = dialog_->TypeTree();
    ClickItem(tree, type.isEmpty() ? TypeTreeRootItem(tree, rootData) : TypeItem(tree, rootData, type));
  }
  void Rename(int row, const QString& text) {
    TemplateListPane* list = dialog_->List();
    // A click on the selected row would start a second edit after a while.
    if (list->SelectedRow() != row) ClickRow(list, row);
    // F2 opens the view's inline editor for the selected row.
    QTest::keyClick(list->CurrentView(), Qt::Key_F2);
    // The editor is found as a QLineEdit child of the viewport rather than through the delegate.
    auto* editor = list->CurrentView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Selects the current file name so that the typed text replaces it whole.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The rename runs once the edit has closed, from the event queue.
    QPointer<QLineEdit> closing(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing || !closing->isVisible(); }, 2000));
    // Several rounds of posted events and processing let the queued rename and the list refresh
    // that may follow it both run.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  std::unique_ptr<COrganizeTemplateDlg> dialog_;
};

TEST_F(OrganizeDialog, TheTreeHasThreeRootsAndEachItemListsItsTemplates) {
  WriteLibrary();
  Open();
  QTreeWidget* tree = dialog_->TypeTree();
  // Organize has a third root; the user root's data value is 0x67 here, not the 0x66 of the
  // chooser, where 0x66 is now the output-form root.
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Genre");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "Output Image Form");
  EXPECT_EQ(tree->topLevelItem(2)->text(0), "MyTemplate");
  EXPECT_EQ(tree->topLevelItem(2)->data(0, kTypeTreeDataRole).toInt(), 0x67);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  EXPECT_EQ(Rows(dialog_->List()), (std::vector<std::string>{"Banner.qlt", "Cards.qlt", "Proof.qlt"}));
  Select(0x66, "Card");
  EXPECT_EQ(Rows(dialog_->List()), (std::vector<std::string>{"Cards.qlt", "Wedding.qlt"}));
  Select(0x67);
  EXPECT_EQ(Rows(dialog_->List()), std::vector<std::string>{"Wedding.qlt"});
  // On the user root itself no type can be deleted, and with no row selected no template can be
  // either.
  EXPECT_FALSE(dialog_->DeleteTypeButton()->isEnabled());
  EXPECT_FALSE(dialog_->DeleteTemplateButton()->isEnabled());
  Select(0x67, "Weddings");
  EXPECT_TRUE(dialog_->DeleteTypeButton()->isEnabled());
  ClickRow(dialog_->List(), 0);
  EXPECT_TRUE(dialog_->DeleteTemplateButton()->isEnabled());
  EXPECT_EQ(dialog_->Tabs()->FileNameLabel()->text(), "Wedding.qlt");
  // The view mode combo as in Choose Template; the selection stays.
  QTest::keyClick(dialog_->ViewModeCombo(), Qt::Key_End);
  EXPECT_EQ(dialog_->List()->CurrentView(), dialog_->List()->IconView());
  EXPECT_EQ(dialog_->List()->IconView()->iconSize(), QSize(128, 128));
  EXPECT_EQ(Rows(dialog_->List()), std::vector<std::string>{"Wedding.qlt"});
  EXPECT_EQ(dialog_->List()->SelectedRow(), 0);
}

TEST_F(OrganizeDialog, RenamingToTheNameOfAnotherTemplateIsRefused) {
  WriteLibrary();
  Open();
  ASSERT_EQ(Rows(dialog_->List())[1], "Cards.qlt");
  // Renaming to the name of another listed template is refused with a beep; the list and the file
  // stay as they were.
  Rename(1, "Proof.qlt");
  EXPECT_EQ(Rows(dialog_->List()), (std::vector<std::string>{"Banner.qlt", "Cards.qlt", "Proof.qlt"}));
  EXPECT_TRUE(fs::exists(Installed("Cards.qlt")));
  EXPECT_EQ(sink_.beeps, 1);
  // The name of the user folder's template is also refused, and no file of that name appears in
  // the installed folder.
  Rename(1, "Wedding.qlt");  // another folder's template counts too
  EXPECT_TRUE(fs::exists(Installed("Cards.qlt")));
  EXPECT_FALSE(fs::exists(Installed("Wedding.qlt")));

  Rename(1, "Postcards.qlt");
  EXPECT_EQ(Rows(dialog_->List()), (std::vector<std::string>{"Banner.qlt", "Postcards.qlt", "Proof.qlt"}));
  EXPECT_FALSE(fs::exists(Installed("Cards.qlt")));
  EXPECT_TRUE(fs::exists(Installed("Postcards.qlt")));
  // The renamed entry in the shared array now points at the new file; Listed maps the row to its
  // index in the array.
  EXPECT_EQ(ApplicationTemplateArray()[dialog_->Listed()[1]].Path, Installed("Postcards.qlt"));
  EXPECT_EQ(dialog_->List()->SelectedRow(), 1);
}

TEST_F(OrganizeDialog, DeletingATemplateAsksAndThenDeletesItsFile) {
  WriteLibrary();
  Open();
  Select(0x67);
  ClickRow(dialog_->List(), 0);
  // Cancel in the question keeps both the file and its entry in the array.
  WhenModal<CDeleteTemplateDlg>([](CDeleteTemplateDlg* ask) {
    EXPECT_EQ(ask->NameLabel()->text(), "Wedding.qlt");
    EXPECT_EQ(ask->TextLabel()->text(), "This template will be deleted.");
    QTest::mouseClick(ask->Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  QTest::mouseClick(dialog_->DeleteTemplateButton(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(User("Wedding.qlt")));
  EXPECT_EQ(ApplicationTemplateArray().size(), 4u);

  WhenModal<CDeleteTemplateDlg>([](CDeleteTemplateDlg* ask) {
    QTest::mouseClick(ask->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  // OK deletes the file and its array entry; the user root listed only that template, so the list
  // empties and the panes clear.
  QTest::mouseClick(dialog_->DeleteTemplateButton(), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(User("Wedding.qlt")));
  EXPECT_EQ(ApplicationTemplateArray().size(), 3u);
  EXPECT_EQ(dialog_->List()->RowCount(), 0);
  EXPECT_FALSE(dialog_->DeleteTemplateButton()->isEnabled());
  EXPECT_EQ(dialog_->Tabs()->FileNameLabel()->text(), "");
}

TEST_F(OrganizeDialog, AddingAndDeletingTypes) {
  WriteLibrary();
  Open();
  // An empty name adds nothing.
  WhenModal<CNewTemplateTypeDlg>([](CNewTemplateTypeDlg* ask) {
    QTest::mouseClick(ask->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(dialog_->AddTypeButton(), Qt::LeftButton);
  EXPECT_EQ(UserTemplateTypes(), (std::vector<std::string>{"MyTemp", "Weddings"}));
  EXPECT_EQ(TypeTreeRootItem(dialog_->TypeTree(), 0x67)->childCount(), 2);

  WhenModal<CNewTemplateTypeDlg>([](CNewTemplateTypeDlg* ask) {
    QTest::keyClicks(ask->NameEdit(), "Passports");
    // Return in the name field accepts, and the new type is appended at the end of the user types.
    QTest::keyClick(ask->NameEdit(), Qt::Key_Return);
  });
  QTest::mouseClick(dialog_->AddTypeButton(), Qt::LeftButton);
  EXPECT_EQ(UserTemplateTypes(), (std::vector<std::string>{"MyTemp", "Weddings", "Passports"}));
  EXPECT_TRUE(TypeItem(dialog_->TypeTree(), 0x67, "Passports"));

  // Deleting "Weddings": its template stays and is listed under the root.
  Select(0x67, "Weddings");
  WhenModal<CDeleteTemplateDlg>([](CDeleteTemplateDlg* ask) {
    EXPECT_EQ(ask->NameLabel()->text(), "Weddings");
    EXPECT_EQ(ask->TextLabel()->text(), "This template type will be deleted.");
    QTest::mouseClick(ask->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(dialog_->DeleteTypeButton(), Qt::LeftButton);
  EXPECT_EQ(UserTemplateTypes(), (std::vector<std::string>{"MyTemp", "Passports"}));
  EXPECT_FALSE(TypeItem(dialog_->TypeTree(), 0x67, "Weddings"));
  // With its type gone, the current item moves to the user root, where delete type is disabled
  // again.
  EXPECT_EQ(dialog_->TypeTree()->currentItem(), TypeTreeRootItem(dialog_->TypeTree(), 0x67));
  // The template of the deleted genre stays on disk and is now listed under the user root.
  EXPECT_EQ(Rows(dialog_->List()), std::vector<std::string>{"Wedding.qlt"});
  EXPECT_TRUE(fs::exists(User("Wedding.qlt")));
  EXPECT_FALSE(dialog_->DeleteTypeButton()->isEnabled());
}

// Pictures of the dialogs for a developer to look at (not compared): the
// stock templates of the build tree, in PNG files under the build folder.
TEST_F(TemplateDialogs, PicturesOfTheDialogs) {
  // Runs only when the build folder is given; the pictures are written there and are not compared
  // with anything.
  const char* binary = std::getenv("TL_BINARY_DIR");
  if (!binary) GTEST_SKIP() << "TL_BINARY_DIR is not set";
  setenv("TESSALINE_DATA_DIR", (std::string(binary) + "/share/tessaline").c_str(), 1);
  ApplicationTemplateArray() = ScanTemplateFolders();
  // Written after the scan, so its summary is read back and appended to the array by hand to make
  // it listed.
  WriteTemplateWithPreview(User("Wedding Album.qlt"), "Weddings", "Card");
  TemplateArray& templates = ApplicationTemplateArray();
  TemplateSummary mine;
  ASSERT_TRUE(ReadTemplateSummary(User("Wedding Album.qlt"), mine));
  templates.push_back(mine);
  const QString folder = QString::fromStdString(std::string(binary) + "/screenshots/templates");
  QDir().mkpath(folder);
  // The short wait lets pending layout and paint events run before the widget is grabbed.
  auto save = [&](QWidget* widget, const char* name) {
    QTest::qWait(20);
    const QPixmap picture = widget->grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(folder + "/" + name + ".png"));
  };

  CChooseTemplateDlg choose(templates, UserTemplateTypes());
  choose.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&choose));
  ClickRow(choose.List(), 0);
  save(&choose, "choose_template_list");
  choose.Tabs()->setCurrentIndex(1);
  save(&choose, "choose_template_info");
  choose.Tabs()->setCurrentIndex(0);
  // End goes to the largest thumbnails, and each Up steps back one size, for three pictures of the
  // same selection.
  QTest::keyClick(choose.ViewModeCombo(), Qt::Key_End);
  save(&choose, "choose_template_large");
  QTest::keyClick(choose.ViewModeCombo(), Qt::Key_Up);
  save(&choose, "choose_template_middle");
  QTest::keyClick(choose.ViewModeCombo(), Qt::Key_Up);
  save(&choose, "choose_template_small");

  DocumentPtr d(DocumentNew(nullptr, nullptr));
  d->TemplateName = "Wedding Album.qlt";
  d->NameGenre = "Weddings";
  d->Comment = "Two pictures per card";
  CSaveTemplateAsDlg saveAs(OpenSaveTemplateAs(*d, UserTemplateTypes()));
  saveAs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&saveAs));
  save(&saveAs, "save_template_as");

  COrganizeTemplateDlg organize(templates, UserTemplateTypes());
  organize.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&organize));
  // Selecting the "Weddings" type lists the appended user template, which the row click then
  // selects for the picture.
  ClickItem(organize.TypeTree(), TypeItem(organize.TypeTree(), 0x67, "Weddings"));
  ClickRow(organize.List(), 0);
  save(&organize, "organize_template");

  CNewTemplateTypeDlg newType;
  newType.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&newType));
  save(&newType, "new_template_type");
  // One dialog class serves both deletions; the kind picks the text and the second argument is the
  // name it shows.
  CDeleteTemplateDlg deleteTemplate(CDeleteTemplateDlg::Kind::Template, "Wedding Album.qlt");
  deleteTemplate.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&deleteTemplate));
  save(&deleteTemplate, "delete_template");
  CDeleteTemplateDlg deleteType(CDeleteTemplateDlg::Kind::TemplateType, "Weddings");
  deleteType.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&deleteType));
  save(&deleteType, "delete_template_type");
}

}  // namespace
}  // namespace tl
