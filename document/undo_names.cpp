/*
 * Builds the titles the menus show for undo steps. BaseName picks a step's name from its own
 * string id first. Next comes the plain text of its recorded command, used when the code has no
 * table row or its row says the command tells more. Last comes the code's table string.
 * UndoStepTitle adds the count of images a Get Images step brought.
 */
#include "document/undo_names.h"

#include <algorithm>
#include <string_view>

#include "document/undo_history.h"
#include "document/undo_store.h"
#include "resources/command_table.h"
#include "resources/string_table.h"

namespace tl {
namespace {

constexpr int kOneImageText = 15303;    // "%s (1 image)"
constexpr int kImagesText = 15304;      // "%s (%s images)"
constexpr int kStartText = 15305;

// One row of the code table: a change code, its string id, and whether the command name is
// preferred.
struct CodeName {
  int16_t Code;
  int32_t String;
  bool CommandSaysMore;  // the code serves many commands
};

// A code missing here gets an empty name unless the step carries a string or command id.
constexpr CodeName kCodeNames[] = {
    {kUndoCut, 15310, false},
    {kUndoCopy, 15311, false},
    {kUndoAddObject, 15312, true},
    {kUndoDuplicate, 15313, false},
    {kUndoDelete, 15314, false},
    {kUndoObjectProperties, 15315, true},
    {kUndoDrawingOrder, 15316, true},
    {kUndoDuplicateNumber, 15317, false},
    {kUndoPage, 15318, true},
    {kUndoLayoutMode, 15319, true},
    {kUndoAlignment, 15320, false},
    {kUndoCutLines, 15321, false},
    {kUndoImageStamp, 15322, false},
    {kUndoHeaderFooter, 15323, false},
    {kUndoBackground, 15324, false},
    {kUndoPageMargins, 15325, false},
    {kUndoReplaceImage, 15326, false},
    {kUndoImageColor, 15327, false},
    {kUndoToneTuning, 15328, false},
    {kUndoLabels, 15329, false},
    {kUndoCaption, 15330, false},
    {kUndoKeyboardMove, kUndoNameMove, false},
    {kUndoGetImages, 15332, false},
    {kUndoImageGeometry, 15333, true},
};

const CodeName* NameOfCode(int16_t code) {
  for (const CodeName& n : kCodeNames)
    if (n.Code == code) return &n;
  return nullptr;
}

// A menu text as a name: without its mnemonic, shortcut and dots.
std::string PlainCommandText(int32_t commandId) {
  std::string_view text = CommandText(commandId);
  // "&Paste Special...\tCtrl+V" is cut at the tab, loses its trailing dots, then its single '&',
  // giving "Paste Special".
  text = text.substr(0, text.find('\t'));
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled "&&" keeps one '&': the copy is made and the increment skips the second; a lone
    // '&' at the end is kept.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    plain += text[i];
    if (text[i] == '&') ++i;
  }
  return plain;
}

std::string BaseName(const UndoStep& step) {
  if (step.NameString) return StringCopy(step.NameString);
  const CodeName* byCode = NameOfCode(step.Code);
  // An empty command text falls through to the code's own name.
  if (step.NameCommand && (!byCode || byCode->CommandSaysMore)) {
    std::string byCommand = PlainCommandText(step.NameCommand);
    if (!byCommand.empty()) return byCommand;
  }
  return byCode ? StringCopy(byCode->String) : std::string();
}

}  // namespace

std::string UndoStepTitle(const UndoStep& step, int32_t imagesAfter) {
  std::string name = BaseName(step);
  if (step.Code != kUndoGetImages) return name;
  // std::max keeps a shrunken list from showing a negative count. With 3 images before and 5
  // after, the count is 2 and goes through the plural text; 0 uses the plural text too.
  const int32_t added = std::max(imagesAfter - step.ImagesBefore, 0);
  if (added == 1) return StringWith(kOneImageText, {name});
  return StringWith(kImagesText, {name, std::to_string(added)});
}

std::string UndoStartTitle() { return StringCopy(kStartText); }

}  // namespace tl
