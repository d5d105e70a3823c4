#pragma once
// The SDL side of the modal dialogs. Only src/platform/ sees this header.
#include "platform/DialogModel.h"

namespace platform::sdl {

// Shows the dialog in a window of its own until the model has ended; true when a quit signal came.
bool RunDialog(dialog::Model& model);
// A quit signal the dialog took, handed back to the main window's event pump.
void ForwardQuit();
void FocusMainWindow();

}  // namespace platform::sdl
