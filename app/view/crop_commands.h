// The commands of cropping in the frame: "Crop in Frame", the tool that
// lets the mouse crop without Alt, and "Same Crop for All Copies". They
// act on the active layout window, so the main frame holds them.
#pragma once

namespace tl {

class CTessalineApp;

// Registers both with the application's frame handlers (again is harmless).
void RegisterCropCommands(CTessalineApp& app);

}  // namespace tl
