// What the application tests share: one QApplication for the test program
// (offscreen), made before the first test; and, from the layers below, the
// private home and the scripted message sink.
#pragma once

#include "tests/document/scripted_sink.h"
#include "tests/resources/private_home.h"

class QWidget;

namespace tl::test {

// Saves a picture of `widget` as NAME.png into the folder that
// TL_DIALOG_SHOTS names; nothing without it. A picture is for a person to
// look at, not compared.
void SaveShot(QWidget* widget, const char* name);

}  // namespace tl::test
