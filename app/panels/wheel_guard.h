// Lists and spin boxes inside a scrolling panel take the mouse wheel only
// once the user has put the focus in them; otherwise the wheel scrolls the
// panel, so that scrolling past a paper list cannot change the paper.
#pragma once

class QWidget;

namespace tl {

// Gives `control` a focus policy a wheel turn does not satisfy and lets
// wheel turns over it go to its parents while it has no focus.
void TakeWheelOnlyWithFocus(QWidget* control);

}  // namespace tl
