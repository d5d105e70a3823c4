#pragma once
// The message window's layout records as the window commands and the effect stepper use them.
namespace story {

// Clears the window's own layout records and the side-menu flags.
void ClearWindowLayout();
// Fills the table from a layout section; false when the layout archive can't be opened.
bool LoadWindowLayout(int section);
// The built-in 800 x 600 layout.
void SetDefaultWindowLayout();

}  // namespace story
