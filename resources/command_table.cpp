/*
 * Holds the program's fixed tables as constexpr arrays: menu labels, menu layouts, key bindings,
 * tool bar buttons and help texts. The functions below answer lookups into them by command or menu
 * id. Each lookup scans its table front to back, and an id the table lacks yields an empty
 * string_view or span rather than an error, so callers must read empty as "none". kCommands and
 * kPrompts are keyed by the same CommandId values. The menu arrays are flat item lists in which a
 * Popup opens a submenu and a later kEnd closes it. Every span and string_view handed out points
 * into static arrays and string literals, so it stays valid for the whole run and owns nothing.
 */
#include "resources/command_table.h"


namespace tl {
namespace {

// Menu label of each command: & comes before the mnemonic letter, and the text after the tab is
// the key shown beside the label. The shown key is only text; what a key does is set by
// kAccelerators, so editing one never changes the other. Some ids have no row here: kCmdEditUndo,
// kCmdFilePrintDirect, the ids kCmdRecentFirst..kCmdRecentLast, kCmdNextPane and kCmdPreviousPane.
// CommandText returns an empty view for each of them.
constexpr CommandEntry kCommands[] = {
    // File
    {kCmdFileNew, "&New...\tCtrl+N"},
    {kCmdFileOpen, "&Open...\tCtrl+O"},
    {kCmdFileClose, "&Close\tCtrl+W"},
    {kCmdFileSave, "Save\tCtrl+S"},
    {kCmdFileSaveAs, "Save &As...\tShift+Ctrl+S"},
    {kCmdSaveTemplate, "Save Template"},
    {kCmdSaveTemplateAs, "Save Template As..."},
    {kCmdOrganizeTemplate, "Organize Template..."},
    {kCmdOutputColorManagement, "Output Color Management..."},
    {kCmdAppPreferences, "App&lication Preferences..."},
    {kCmdPrintPreferences, "Print Preferences..."},
    {kCmdFilePrint, "&Print...\tCtrl+P"},
    {kCmdAppExit, "&Quit\tCtrl+Q"},
    // Edit
    {kCmdUndo, "Undo\tCtrl+Z"},
    {kCmdEditRedo, "Redo\tCtrl+Shift+Z"},
    {kCmdUndoHistory, "Undo History..."},
    {kCmdEditCut, "Cu&t\tCtrl+X"},
    {kCmdEditCopy, "&Copy\tCtrl+C"},
    {kCmdEditPaste, "&Paste\tCtrl+V"},
    {kCmdEditClear, "&Delete\tDel"},
    {kCmdDuplicate, "D&uplicate\tCtrl+D"},
    {kCmdDuplicateNumber, "Duplicate(Number)...\tCtrl+Shift+D"},
    {kCmdFillPage, "Fill Page"},
    {kCmdPicturePackage, "Picture Package..."},
    {kCmdSelectAll, "&All\tCtrl+A"},
    {kCmdSelectAllImages, "All Images"},
    {kCmdSelectImagesInPage, "All Images In Page"},
    {kCmdSelectImagesInFolder, "All Images In Same Folder"},
    {kCmdSelectFreeTexts, "All Free Texts"},
    {kCmdSelectFreeLines, "All Free Lines"},
    {kCmdSelectInverse, "Inverse"},
    {kCmdSelectNone, "Deselect"},
    {kCmdInsertPageInFront, "In Front Of The Page\tCtrl+Ins"},
    {kCmdInsertPageBehind, "Behind The Page\tCtrl+Shift+Ins"},
    {kCmdDeletePage, "Delete Page\tCtrl+Del"},
    // Layout
    {kCmdAutomaticLayout, "Automatic Layout"},
    {kCmdFreeLayout, "Free Layout"},
    {kCmdImageAlignment, "Image &Alignment...\tCtrl+H"},
    {kCmdCutoffLines, "Cutoff Lines..."},
    {kCmdImageStamp, "Image Stamp..."},
    {kCmdHeaderFooter, "Header/Footer..."},
    {kCmdPaperWhite, "White"},
    {kCmdPaperBlack, "Black"},
    {kCmdPaperOthers, "Others..."},
    {kCmdSortFileName, "File name"},
    {kCmdSortFolderName, "Folder name"},
    {kCmdSortOriginatedDate, "Originated Date"},
    {kCmdSortModifiedDate, "Modified Date"},
    {kCmdSortWidth, "Width"},
    {kCmdSortHeight, "Height"},
    {kCmdSortFileType, "File Type"},
    {kCmdSortFileSize, "File Size"},
    {kCmdSortReverse, "Reverse Order"},
    {kCmdPageMargins, "Page Margins..."},
    {kCmdBannerLength, "Length..."},
    // Object
    {kCmdOverlapToTop, "To Top\tShift+Ctrl+]"},
    {kCmdOverlapForward, "Forward\tCtrl+]"},
    {kCmdOverlapBackward, "Backward\tCtrl+["},
    {kCmdOverlapToBottom, "To Bottom\tShift+Ctrl+["},
    {kCmdGetImage, "&Get Image...\tCtrl+E"},
    {kCmdInputColorManagement, "Input Color Management..."},
    {kCmdDefaultImageSize, "Size..."},
    {kCmdDefaultLabels, "Labels..."},
    {kCmdDefaultCaption, "Caption..."},
    {kCmdAutoRotation, "Auto &Rotation..."},
    {kCmdReplaceImage, "Replace Image..."},
    {kCmdInsertFreeText, "Insert Free Text...\tCtrl+T"},
    {kCmdEditFreeText, "Edit Free Text..."},
    {kCmdInsertFreeLine, "Insert Free Line..."},
    {kCmdEditFreeLine, "Edit Free Line..."},
    // Image
    {kCmdImageColorManagement, "Image Color Management...\tCtrl+K"},
    {kCmdImageSize, "&Size...\tCtrl+G"},
    {kCmdCrop, "&Crop...\tCtrl+F"},
    {kCmdCropInFrame, "Crop in Frame"},
    {kCmdSameCropForAllCopies, "Same Crop for All Copies"},
    {kCmdColorToneTuning, "&Color Tone Tuning...\tCtrl+U"},
    {kCmdRotate180, "180 deg."},
    {kCmdRotate90CW, "90 deg. CW"},
    {kCmdRotate90CCW, "90 deg. CCW"},
    {kCmdRotateWithFrame, "Rotate Image With Frame"},
    {kCmdFlipHorizontal, "Flip Horizontal"},
    {kCmdFlipVertical, "Flip Vertical"},
    {kCmdOriginalDirection, "To Original Direction"},
    {kCmdLabels, "Labels...\tCtrl+L"},
    {kCmdCaption, "Caption...\tCtrl+I"},
    {kCmdColorMatchedView, "Color-Matched &View\tCtrl+Y"},
    // View
    {kCmdZoomIn, "Zoom &In\tCtrl++"},
    {kCmdZoomOut, "Zoom &Out\tCtrl+-"},
    {kCmdFitOnScreen, "&Fit On Screen"},
    {kCmdFirstPage, "First Page\tCtrl+Home"},
    {kCmdPreviousPage, "Previous Page\tCtrl+PgUp"},
    {kCmdNextPage, "Next Page\tCtrl+PgDn"},
    {kCmdLastPage, "Last Page\tCtrl+End"},
    {kCmdSpecifiedPage, "Specified Page...\tCtrl+J"},
    {kCmdShowRuler, "Show Ruler\tCtrl+R"},
    {kCmdShowGrid, "Show Grid"},
    {kCmdSnapAtGrid, "Snap At Grid"},
    {kCmdShowPrintMargins, "Show Print Margins"},
    {kCmdShowLayoutMargins, "Show Layout Margins"},
    {kCmdShowLayoutMenu, "Show LayoutMenu"},
    {kCmdProof, "&Proof\tShift+Ctrl+Y"},
    {kCmdSimulatePaperColor, "Simulate Paper Color"},
    {kCmdSimulateBlackInk, "Simulate Black Ink"},
    {kCmdGamutWarning, "Gamut Warning\tAlt+Ctrl+Y"},
    {kCmdMonitorGamutWarning, "Monitor Gamut Warning"},
    // Window
    {kCmdShowImagePreview, "Show Image Preview\tShift+Ctrl+F"},
    {kCmdShowImageInformation, "Show Image Information\tShift+Ctrl+I"},
    {kCmdShowDirectPrint, "Show Direct Print Window"},
    // Help
    {kCmdAppAbout, "&About Tessaline..."},
};

// Builds a command item whose text defaults to empty. The context menus pass a text where they
// give a label other than the kCommands row, e.g. Item(kCmdEditPaste, "Paste") against the row
// "&Paste\tCtrl+V".
constexpr MenuItem Item(int id, std::string_view text = {}) { return {MenuItemKind::Command, id, text}; }
// Opens a submenu titled by the text; its id is 0, which is no CommandId. Every Popup in these
// arrays is followed by its own kEnd, and the items in between belong to it. A Popup added without
// its kEnd would therefore take in every item after it.
constexpr MenuItem Popup(std::string_view text) { return {MenuItemKind::Popup, 0, text}; }
// Marker items with no id or text of their own; the members after the kind keep their defaults.
// kEnd closes the innermost open Popup.
constexpr MenuItem kSeparator{MenuItemKind::Separator};
constexpr MenuItem kEnd{MenuItemKind::End};
// Stands inside the "Open Recent" submenu where the recent-file entries belong; the ids reserved
// for them run from kCmdRecentFirst to kCmdRecentLast.
constexpr MenuItem kRecentFiles{MenuItemKind::RecentFiles};

// The items of "Rotate & Flip", shared by the menu bar and menu 203.
#define TL_ROTATE_AND_FLIP_ITEMS                                                                       \
  Popup("Rotate && Flip"), Item(kCmdRotate180), Item(kCmdRotate90CW), Item(kCmdRotate90CCW), kSeparator, \
      Item(kCmdRotateWithFrame), kSeparator, Item(kCmdFlipHorizontal), Item(kCmdFlipVertical), kSeparator, \
      Item(kCmdOriginalDirection), kEnd

// The menu bar: one top-level Popup per menu, from File to Help, each closed by its kEnd. The
// items here carry no text, so the kCommands row of each id is the only label these tables hold
// for them. In "Rotate && Flip" the doubled & shows as one literal ampersand instead of marking a
// mnemonic. The Image menu takes that submenu from the macro, which brings its own kEnd, so the
// separator after the macro stands in the Image menu itself.
constexpr MenuItem kMainMenu[] = {
    Popup("&File"),
    Item(kCmdFileNew), Item(kCmdFileOpen), Popup("Open Recent"), kRecentFiles, kEnd, Item(kCmdFileClose),
    kSeparator,
    Item(kCmdFileSave), Item(kCmdFileSaveAs),
    kSeparator,
    Item(kCmdSaveTemplate), Item(kCmdSaveTemplateAs), Item(kCmdOrganizeTemplate),
    kSeparator,
    Item(kCmdOutputColorManagement),
    kSeparator,
    Item(kCmdAppPreferences),
    kSeparator,
    Item(kCmdPrintPreferences), Item(kCmdFilePrint),
    kSeparator,
    Item(kCmdAppExit),
    kEnd,

    Popup("&Edit"),
    Item(kCmdUndo), Item(kCmdEditRedo), Item(kCmdUndoHistory),
    kSeparator,
    Item(kCmdEditCut), Item(kCmdEditCopy), Item(kCmdEditPaste), Item(kCmdEditClear),
    kSeparator,
    Item(kCmdDuplicate), Item(kCmdDuplicateNumber), Item(kCmdFillPage), Item(kCmdPicturePackage),
    kSeparator,
    Popup("Select"),
    Item(kCmdSelectAll), Item(kCmdSelectAllImages), Item(kCmdSelectImagesInPage), Item(kCmdSelectImagesInFolder),
    Item(kCmdSelectFreeTexts), Item(kCmdSelectFreeLines), kSeparator, Item(kCmdSelectInverse), Item(kCmdSelectNone),
    kEnd,
    kSeparator,
    Popup("Insert Page"), Item(kCmdInsertPageInFront), Item(kCmdInsertPageBehind), kEnd,
    Item(kCmdDeletePage),
    kEnd,

    Popup("&Layout"),
    Popup("Layout &Mode"), Item(kCmdAutomaticLayout), Item(kCmdFreeLayout), kEnd,
    kSeparator,
    Item(kCmdImageAlignment), Item(kCmdCutoffLines), Item(kCmdImageStamp),
    kSeparator,
    Item(kCmdHeaderFooter),
    Popup("Background Color"), Item(kCmdPaperWhite), Item(kCmdPaperBlack), Item(kCmdPaperOthers), kEnd,
    kSeparator,
    Popup("Sort"),
    Item(kCmdSortFileName), Item(kCmdSortFolderName), Item(kCmdSortOriginatedDate), Item(kCmdSortModifiedDate),
    Item(kCmdSortWidth), Item(kCmdSortHeight), Item(kCmdSortFileType), Item(kCmdSortFileSize), kSeparator,
    Item(kCmdSortReverse),
    kEnd,
    kSeparator,
    Item(kCmdPageMargins), Item(kCmdBannerLength),
    kEnd,

    Popup("Object"),
    Popup("Overlap"), Item(kCmdOverlapToTop), Item(kCmdOverlapForward), Item(kCmdOverlapBackward),
    Item(kCmdOverlapToBottom), kEnd,
    kSeparator,
    Item(kCmdGetImage),
    Popup("Image Preferences"), Item(kCmdInputColorManagement), Item(kCmdDefaultImageSize), Item(kCmdDefaultLabels),
    Item(kCmdDefaultCaption), Item(kCmdAutoRotation), kEnd,
    Item(kCmdReplaceImage),
    kSeparator,
    Item(kCmdInsertFreeText), Item(kCmdEditFreeText),
    kSeparator,
    Item(kCmdInsertFreeLine), Item(kCmdEditFreeLine),
    kEnd,

    Popup("Image"),
    Item(kCmdImageColorManagement),
    kSeparator,
    Item(kCmdImageSize), Item(kCmdCrop), Item(kCmdCropInFrame), Item(kCmdSameCropForAllCopies), Item(kCmdColorToneTuning),
    kSeparator,
    TL_ROTATE_AND_FLIP_ITEMS,
    kSeparator,
    Item(kCmdLabels), Item(kCmdCaption),
    kSeparator,
    Item(kCmdColorMatchedView),
    kEnd,

    Popup("&View"),
    Popup("Zoom"), Item(kCmdZoomIn), Item(kCmdZoomOut), Item(kCmdFitOnScreen), kEnd,
    Popup("Jump To"), Item(kCmdFirstPage), Item(kCmdPreviousPage), Item(kCmdNextPage), Item(kCmdLastPage),
    kSeparator, Item(kCmdSpecifiedPage), kEnd,
    kSeparator,
    Item(kCmdShowRuler),
    kSeparator,
    Item(kCmdShowGrid), Item(kCmdSnapAtGrid),
    kSeparator,
    Item(kCmdShowPrintMargins), Item(kCmdShowLayoutMargins),
    kSeparator,
    Item(kCmdProof), Item(kCmdSimulatePaperColor), Item(kCmdSimulateBlackInk), Item(kCmdGamutWarning),
    Item(kCmdMonitorGamutWarning),
    kSeparator,
    Item(kCmdShowLayoutMenu),
    kEnd,

    Popup("&Window"),
    Item(kCmdShowImagePreview), Item(kCmdShowImageInformation),
    kSeparator,
    Item(kCmdShowDirectPrint),
    kEnd,

    Popup("&Help"),
    Item(kCmdAppAbout),
    kEnd,
};

// Menu kMenuFrame holds only New and Open. Their labels drop the & and the shown key of their
// kCommands rows, so "&New...\tCtrl+N" appears as "New...". Like every context menu list here it
// has no closing kEnd, because it is not itself a Popup.
constexpr MenuItem kFrameMenu[] = {Item(kCmdFileNew, "New..."), Item(kCmdFileOpen, "Open...")};

// Menu kMenuNothingSelected offers paste, page, layout setting, image preference, zoom and insert
// commands. None of them acts on a selected object. Paste and Get Image carry their own labels
// without the shown keys; the other items carry no text of their own.
constexpr MenuItem kNothingSelectedMenu[] = {
    Item(kCmdEditPaste, "Paste"),
    kSeparator,
    Popup("Insert Page"), Item(kCmdInsertPageInFront), Item(kCmdInsertPageBehind), kEnd,
    Item(kCmdDeletePage),
    kSeparator,
    Item(kCmdImageAlignment), Item(kCmdBannerLength),
    Popup("Image Preferences"), Item(kCmdInputColorManagement), Item(kCmdDefaultImageSize), Item(kCmdDefaultLabels),
    Item(kCmdDefaultCaption), Item(kCmdAutoRotation), kEnd,
    Item(kCmdCutoffLines), Item(kCmdImageStamp), Item(kCmdHeaderFooter),
    Popup("Zoom"), Item(kCmdZoomIn), Item(kCmdZoomOut), Item(kCmdFitOnScreen), kEnd,
    kSeparator,
    Item(kCmdGetImage, "Get Image..."),
    kSeparator,
    Item(kCmdInsertFreeText), Item(kCmdInsertFreeLine),
};

// Menu kMenuImages is the only context menu with the rotate and flip submenu. It shares that
// submenu with the Image menu through the macro, so an item added there appears in both. The crop
// and tone commands follow the submenu's kEnd at this menu's own level.
constexpr MenuItem kImagesMenu[] = {
    Item(kCmdEditCut), Item(kCmdEditCopy), Item(kCmdEditClear), Item(kCmdDuplicate), Item(kCmdDuplicateNumber),
    Item(kCmdFillPage), Item(kCmdPicturePackage),
    kSeparator,
    Item(kCmdReplaceImage), Item(kCmdImageColorManagement), Item(kCmdImageSize),
    TL_ROTATE_AND_FLIP_ITEMS,
    Item(kCmdCrop), Item(kCmdSameCropForAllCopies), Item(kCmdColorToneTuning), Item(kCmdLabels), Item(kCmdCaption),
    kSeparator,
    Item(kCmdColorMatchedView),
};

// Menu kMenuFreeLines: the five edit commands that open every selection menu, then Edit Free Line.
constexpr MenuItem kFreeLinesMenu[] = {
    Item(kCmdEditCut), Item(kCmdEditCopy), Item(kCmdEditClear), Item(kCmdDuplicate), Item(kCmdDuplicateNumber),
    kSeparator,
    Item(kCmdEditFreeLine),
};

// Menu kMenuFreeTexts: the same five edit commands, then Edit Free Text.
constexpr MenuItem kFreeTextsMenu[] = {
    Item(kCmdEditCut), Item(kCmdEditCopy), Item(kCmdEditClear), Item(kCmdDuplicate), Item(kCmdDuplicateNumber),
    kSeparator,
    Item(kCmdEditFreeText),
};

// Menu kMenuMixed offers only commands that kImagesMenu, kFreeLinesMenu and kFreeTextsMenu all
// hold as well: Cut, Copy, Delete, Duplicate and Duplicate(Number).
constexpr MenuItem kMixedMenu[] = {
    Item(kCmdEditCut), Item(kCmdEditCopy), Item(kCmdEditClear),
    kSeparator,
    Item(kCmdDuplicate), Item(kCmdDuplicateNumber),
};

#undef TL_ROTATE_AND_FLIP_ITEMS

// The keys of table 128. Keys a menu item shows that the table leaves
// unbound (Ctrl+R, Ctrl+T, Ctrl+K, Shift+Ctrl+D) follow it, so that every
// shortcut a menu shows works; keys the table binds otherwise stay as it
// binds them.
constexpr AcceleratorEntry kAccelerators[] = {
    {"Ctrl+N", kCmdFileNew},
    {"Ctrl+O", kCmdFileOpen},
    {"Ctrl+W", kCmdFileClose},
    {"Ctrl+S", kCmdFileSave},
    {"Shift+Ctrl+S", kCmdFileSaveAs},
    {"Ctrl+P", kCmdFilePrint},
    {"Ctrl+Q", kCmdAppExit},
    {"Ctrl+Z", kCmdUndo},
    {"Alt+Backspace", kCmdEditUndo},
    // Ctrl+Y, the other usual redo key, is Color-Matched View's.
    {"Ctrl+Shift+Z", kCmdEditRedo},
    {"Ctrl+X", kCmdEditCut},
    {"Shift+Del", kCmdEditCut},
    {"Ctrl+C", kCmdEditCopy},
    {"Ctrl+Ins", kCmdEditCopy},
    {"Ctrl+V", kCmdEditPaste},
    {"Shift+Ins", kCmdEditPaste},
    {"Del", kCmdEditClear},
    {"Ctrl+D", kCmdDuplicate},
    {"Ctrl+A", kCmdSelectAll},
    {"Shift+Ctrl+Ins", kCmdInsertPageInFront},
    {"Ctrl+Del", kCmdDeletePage},
    {"Ctrl+E", kCmdGetImage},
    {"Ctrl+F", kCmdCrop},
    {"Shift+Ctrl+F", kCmdShowImagePreview},
    {"Ctrl+G", kCmdImageSize},
    {"Shift+Ctrl+G", kCmdShowGrid},
    {"Shift+Ctrl+B", kCmdSnapAtGrid},
    {"Ctrl+H", kCmdImageAlignment},
    {"Ctrl+I", kCmdCaption},
    {"Shift+Ctrl+I", kCmdShowImageInformation},
    {"Ctrl+J", kCmdSpecifiedPage},
    {"Ctrl+L", kCmdLabels},
    {"Ctrl+U", kCmdColorToneTuning},
    {"Ctrl+Y", kCmdColorMatchedView},
    {"Shift+Ctrl+Y", kCmdProof},
    {"Alt+Ctrl+Y", kCmdGamutWarning},
    {"Ctrl+=", kCmdZoomIn},
    {"Shift+Ctrl+=", kCmdZoomIn},
    {"Ctrl+Num++", kCmdZoomIn},
    {"Ctrl+-", kCmdZoomOut},
    {"Ctrl+Num+-", kCmdZoomOut},
    {"Ctrl+8", kCmdFitOnScreen},
    {"Shift+Ctrl+8", kCmdFitOnScreen},
    {"Ctrl+Num+*", kCmdFitOnScreen},
    {"Ctrl+]", kCmdOverlapForward},
    {"Shift+Ctrl+]", kCmdOverlapToTop},
    {"Ctrl+[", kCmdOverlapBackward},
    {"Shift+Ctrl+[", kCmdOverlapToBottom},
    {"Ctrl+Home", kCmdFirstPage},
    {"Ctrl+PgUp", kCmdPreviousPage},
    {"Ctrl+PgDown", kCmdNextPage},
    {"Ctrl+End", kCmdLastPage},
    {"F6", kCmdNextPane},
    {"Shift+F6", kCmdPreviousPane},
    // Shown in the menus, unbound in the table.
    {"Ctrl+R", kCmdShowRuler},
    {"Ctrl+T", kCmdInsertFreeText},
    {"Ctrl+K", kCmdImageColorManagement},
    {"Shift+Ctrl+D", kCmdDuplicateNumber},
};

// Tool bar buttons from left to right. Each 0 is no CommandId and sits between groups; New, Open
// and the recent layout form the first group before the first 0. kCmdRecentFirst is the only
// recent-file id on the bar. kPrompts gives it its own prompt and tip, but kCommands has no row
// for it.
constexpr int kToolBar[] = {
    kCmdFileNew, kCmdFileOpen, kCmdRecentFirst, 0, kCmdFileSave, 0, kCmdGetImage, 0, kCmdAppPreferences,
    kCmdFilePrint, 0, kCmdProof, kCmdCropInFrame,
};

// Status bar prompt and tool tip of every command (prompt, line feed, tip).
constexpr CommandEntry kPrompts[] = {
    {kCmdFileNew, "Create a new layout from a template\nNew"},
    {kCmdFileOpen, "Open a layout\nOpen"},
    {kCmdRecentFirst, "Open the layout you worked on last\nRecent Layout"},
    {kCmdFileSave, "Save the layout\nSave"},
    {kCmdGetImage, "Bring images or folders of images into the layout\nGet Image"},
    {kCmdAppPreferences, "Change the application preferences\nApplication Preferences"},
    {kCmdFilePrint, "Print the layout with its print preferences\nPrint"},
    {kCmdFileClose, "Close the layout\nClose"},
    {kCmdFileSaveAs, "Save the layout under a new name\nSave As"},
    {kCmdSaveTemplate, "Save the layout's settings as its template\nSave Template"},
    {kCmdSaveTemplateAs, "Save the layout's settings as a new template\nSave Template As"},
    {kCmdOrganizeTemplate, "Rename, sort and delete templates\nOrganize Template"},
    {kCmdOutputColorManagement, "Choose the monitor and printer profiles\nOutput Color Management"},
    {kCmdPrintPreferences, "Choose the printer, paper and print quality of the layout\nPrint Preferences"},
    {kCmdAppExit, "Quit the program, asking about unsaved layouts\nQuit"},
    {kCmdUndo, "Undo the last change\nUndo"},
    {kCmdEditRedo, "Redo the change undone last\nRedo"},
    {kCmdUndoHistory, "List the changes that can be undone and redone\nUndo History"},
    {kCmdEditCut, "Move the selection to the clipboard\nCut"},
    {kCmdEditCopy, "Copy the selection to the clipboard\nCopy"},
    {kCmdEditPaste, "Insert the clipboard's objects in the middle of the view\nPaste"},
    {kCmdEditClear, "Delete the selection\nDelete"},
    {kCmdDuplicate, "Make one copy of the selection\nDuplicate"},
    {kCmdDuplicateNumber, "Make a number of copies of the selection\nDuplicate(Number)"},
    {kCmdFillPage, "Fill the rest of the page with copies of the selected image at its size\nFill Page"},
    {kCmdPicturePackage, "Lay the selected image out at a package of print sizes on a page\nPicture Package"},
    {kCmdSelectAll, "Select every object\nSelect All"},
    {kCmdSelectAllImages, "Select every image\nAll Images"},
    {kCmdSelectImagesInPage, "Select the images of the page shown\nAll Images In Page"},
    {kCmdSelectImagesInFolder, "Select the images from the folder of the current image\nAll Images In Same Folder"},
    {kCmdSelectFreeTexts, "Select every free text\nAll Free Texts"},
    {kCmdSelectFreeLines, "Select every free line\nAll Free Lines"},
    {kCmdSelectInverse, "Select what is not selected, and deselect the rest\nInverse"},
    {kCmdSelectNone, "Deselect every object\nDeselect"},
    {kCmdInsertPageInFront, "Insert an empty page in front of the page shown\nIn Front Of The Page"},
    {kCmdInsertPageBehind, "Insert an empty page behind the page shown\nBehind The Page"},
    {kCmdDeletePage, "Delete the empty page shown\nDelete Page"},
    {kCmdAutomaticLayout, "Let the images flow into rows on the pages\nAutomatic Layout"},
    {kCmdFreeLayout, "Place the images by hand\nFree Layout"},
    {kCmdImageAlignment, "Set how the rows of images are aligned and spaced\nImage Alignment"},
    {kCmdCutoffLines, "Set the cut lines printed around the images\nCutoff Lines"},
    {kCmdImageStamp, "Set the picture stamped on every page\nImage Stamp"},
    {kCmdHeaderFooter, "Set the header and footer of the pages\nHeader/Footer"},
    {kCmdPaperWhite, "Show the paper white\nWhite"},
    {kCmdPaperBlack, "Show the paper black\nBlack"},
    {kCmdPaperOthers, "Choose the colour of the paper\nOthers"},
    {kCmdSortFileName, "Sort the images by file name\nFile name"},
    {kCmdSortFolderName, "Sort the images by folder name\nFolder name"},
    {kCmdSortOriginatedDate, "Sort the images by the date their files were made\nOriginated Date"},
    {kCmdSortModifiedDate, "Sort the images by the date their files were changed\nModified Date"},
    {kCmdSortWidth, "Sort the images by width\nWidth"},
    {kCmdSortHeight, "Sort the images by height\nHeight"},
    {kCmdSortFileType, "Sort the images by file type\nFile Type"},
    {kCmdSortFileSize, "Sort the images by file size\nFile Size"},
    {kCmdSortReverse, "Reverse the order of the images\nReverse Order"},
    {kCmdPageMargins, "Set the margins the layout keeps on every page\nPage Margins"},
    {kCmdBannerLength, "Set the length of the banner\nLength"},
    {kCmdOverlapToTop, "Bring the selection in front of every object\nTo Top"},
    {kCmdOverlapForward, "Bring the selection one step forward\nForward"},
    {kCmdOverlapBackward, "Send the selection one step back\nBackward"},
    {kCmdOverlapToBottom, "Send the selection behind every object\nTo Bottom"},
    {kCmdInputColorManagement, "Set the colour handling of images brought in from now on\nInput Color Management"},
    {kCmdDefaultImageSize, "Set the size of images brought in from now on\nSize"},
    {kCmdDefaultLabels, "Set the labels of images brought in from now on\nLabels"},
    {kCmdDefaultCaption, "Set the caption of images brought in from now on\nCaption"},
    {kCmdAutoRotation, "Set how images are turned when they are brought in\nAuto Rotation"},
    {kCmdReplaceImage, "Put another picture in place of the selected images\nReplace Image"},
    {kCmdInsertFreeText, "Insert a free text\nInsert Free Text"},
    {kCmdEditFreeText, "Change the selected free text\nEdit Free Text"},
    {kCmdInsertFreeLine, "Insert a free line\nInsert Free Line"},
    {kCmdEditFreeLine, "Change the selected free line\nEdit Free Line"},
    {kCmdImageColorManagement, "Set the colour handling of the current image\nImage Color Management"},
    {kCmdImageSize, "Set the size and frame of the selected images\nSize"},
    {kCmdCrop, "Crop the selected image\nCrop"},
    {kCmdCropInFrame, "Drag and wheel move and zoom the selected picture in its frame (Alt does it too)\nCrop in Frame"},
    {kCmdSameCropForAllCopies, "Give the selected copies of the current picture its crop\nSame Crop for All Copies"},
    {kCmdColorToneTuning, "Tune the brightness, contrast and vividness of the selected images\nColor Tone Tuning"},
    {kCmdRotate180, "Turn the selected images half round\n180 deg."},
    {kCmdRotate90CW, "Turn the selected images a quarter clockwise\n90 deg. CW"},
    {kCmdRotate90CCW, "Turn the selected images a quarter counter-clockwise\n90 deg. CCW"},
    {kCmdRotateWithFrame, "Turn the frame and its texts with the picture\nRotate Image With Frame"},
    {kCmdFlipHorizontal, "Mirror the selected images left to right\nFlip Horizontal"},
    {kCmdFlipVertical, "Mirror the selected images top to bottom\nFlip Vertical"},
    {kCmdOriginalDirection, "Put the selected images back as their files hold them\nTo Original Direction"},
    {kCmdLabels, "Set the labels of the selected images\nLabels"},
    {kCmdCaption, "Set the caption of the selected images\nCaption"},
    {kCmdColorMatchedView, "Show the selected images colour-matched for the monitor\nColor-Matched View"},
    {kCmdZoomIn, "Show the page larger\nZoom In"},
    {kCmdZoomOut, "Show the page smaller\nZoom Out"},
    {kCmdFitOnScreen, "Show the whole page in the window\nFit On Screen"},
    {kCmdFirstPage, "Go to the first page\nFirst Page"},
    {kCmdPreviousPage, "Go to the previous page\nPrevious Page"},
    {kCmdNextPage, "Go to the next page\nNext Page"},
    {kCmdLastPage, "Go to the last page\nLast Page"},
    {kCmdSpecifiedPage, "Go to a page by its number\nSpecified Page"},
    {kCmdShowRuler, "Show or hide the rulers\nRuler"},
    {kCmdShowGrid, "Show or hide the grid\nGrid"},
    {kCmdSnapAtGrid, "Let objects placed by hand snap to the grid\nSnap At Grid"},
    {kCmdShowPrintMargins, "Show or hide the printer's margins\nPrint Margins"},
    {kCmdShowLayoutMargins, "Show or hide the layout's margins\nLayout Margins"},
    {kCmdShowLayoutMenu, "Show or hide the side panel of the layout window\nLayout Menu"},
    {kCmdProof, "Show the pictures as the printer prints them on the layout's paper\nProof"},
    {kCmdSimulatePaperColor, "Show the paper's own white and the ink's own black in the proof\nSimulate Paper Color"},
    {kCmdSimulateBlackInk, "Show the ink's own black in the proof\nSimulate Black Ink"},
    {kCmdGamutWarning, "Mark the colors the printer cannot print\nGamut Warning"},
    {kCmdMonitorGamutWarning, "Mark the colors the monitor cannot show\nMonitor Gamut Warning"},
    {kCmdShowImagePreview, "Show or hide the image preview window\nImage Preview"},
    {kCmdShowImageInformation, "Show or hide the image information window\nImage Information"},
    {kCmdShowDirectPrint, "Show or hide the direct print window\nDirect Print"},
    {kCmdAppAbout, "Show the program's version and libraries\nAbout"},
};

// Finds an id's text by scanning the table from the front and returning the first row whose Id
// matches, so a repeated id would hide its later rows. The cost is linear in the table's length on
// every call; nothing is cached.
std::string_view FindText(std::span<const CommandEntry> table, int id) {
  for (const CommandEntry& e : table)
    if (e.Id == id) return e.Text;
  // An empty string_view, not a null pointer. find and substr on it work and give empty results,
  // which CommandPrompt and CommandToolTip rely on.
  return {};
}

// Pairs a menu resource number with its flat item list, so MenuResource can find a menu by the
// same number the MenuResourceId values use.
struct MenuResourceEntry {
  int id;
  // A view over one of the static menu arrays above; the row does not own the items.
  std::span<const MenuItem> items;
};

// Each MenuResourceId value has one row here. An id added to that enum without a row here would
// get an empty span from MenuResource.
constexpr MenuResourceEntry kMenuResources[] = {
    {kMenuMain, kMainMenu},
    {kMenuFrame, kFrameMenu},
    {kMenuNothingSelected, kNothingSelectedMenu},
    {kMenuImages, kImagesMenu},
    {kMenuFreeLines, kFreeLinesMenu},
    {kMenuFreeTexts, kFreeTextsMenu},
    {kMenuMixed, kMixedMenu},
};

}  // namespace

// The whole kCommands table in its declared order, menu by menu. The span and its string_views
// stay valid for the whole run.
std::span<const CommandEntry> Commands() { return kCommands; }

// Menu label of an id exactly as kCommands holds it, & and shown key included. It is empty for ids
// without a row, such as kCmdEditUndo or kCmdNextPane.
std::string_view CommandText(int id) { return FindText(kCommands, id); }

// Looks a menu up by resource id, so kMenuImages (203) gives kImagesMenu. An unknown id gives an
// empty span, which reads as a menu with no items.
std::span<const MenuItem> MenuResource(int menuId) {
  for (const MenuResourceEntry& entry : kMenuResources)
    if (entry.id == menuId) return entry.items;
  return {};
}

// Every key binding, one row per key. A command may have several keys: kCmdZoomIn has Ctrl+=,
// Shift+Ctrl+= and Ctrl+Num++. Ids bound here need no menu label; kCmdEditUndo, kCmdNextPane and
// kCmdPreviousPane are reached only by key as far as these tables go.
std::span<const AcceleratorEntry> Accelerators() { return kAccelerators; }

// Tool bar ids as they stand, zeros included. A caller has to treat each 0 as a gap, since
// CommandText(0) and CommandPrompt(0) are empty.
std::span<const int> ToolBarButtons() { return kToolBar; }

// The status bar prompt is the part of the kPrompts text before the line feed. For example,
// kCmdFileNew's text "Create a new layout from a template\nNew" gives "Create a new layout from a
// template".
std::string_view CommandPrompt(int id) {
  const std::string_view text = FindText(kPrompts, id);
  // When the text has no line feed, find returns npos and substr(0, npos) keeps the whole text. An
  // id with no row gives the empty view, whose find is also npos, so the prompt comes out empty.
  return text.substr(0, text.find('\n'));
}

// The tool tip is the part of the kPrompts text after the line feed. kCmdFileNew gives "New", and
// kCmdCropInFrame gives "Crop in Frame".
std::string_view CommandToolTip(int id) {
  const std::string_view text = FindText(kPrompts, id);
  const size_t feed = text.find('\n');
  // Unlike the prompt, a text without a line feed yields no tip at all rather than the whole text.
  // feed + 1 is at most size(), so substr stays in range, and a text ending in its line feed gives
  // an empty tip.
  return feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
}

}  // namespace tl
