#pragma once
// The message window's layout records as the window commands and the effect stepper use them.
namespace story {

// Clears the window's own layout records and the side-menu flags.
void ClearWindowLayout();

}  // namespace story
