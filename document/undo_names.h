// What the Edit menu and the Undo History list call a step: the name its
// maker gave, else the command that made it where the change code alone
// says little, else the code's own name; Get Image adds how many images
// it brought.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

struct UndoStep;

// Names the makers of steps give (string ids).
enum UndoNameString : int32_t {
  kUndoMenuText = 15300,         // "Undo %s"
  kRedoMenuText = 15301,         // "Redo %s"
  kUndoNameMove = 15331,
  kUndoNameResize = 15334,
  kUndoNameInsertPage = 15335,
  kUndoNameDeletePage = 15336,
  kUndoNameSort = 15337,
  kUndoNamePaste = 15338,
};

std::string UndoStepTitle(const UndoStep& step, int32_t imagesAfter);

// The first row of the Undo History list: the state before every step.
std::string UndoStartTitle();

}  // namespace tl
