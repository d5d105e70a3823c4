#pragma once
// The option screen and the message-window colour it edits.

namespace screens {

// The stored colour at start-up: the colour and the colour the sliders start from take it.
void RestoreWindowColor(int r, int g, int b, int a);

int GetWindowColorR();
int GetWindowColorG();
int GetWindowColorB();
int GetWindowColorA();

// The option screen is built from section whenever it opens from now on.
void RequestOptionScreen(int section);
// Whether a script asked for the option screen; the flag stays set once set.
bool IsOptionScreenRequested();
// Opens the option screen from the section asked for (GameMode 50 is set by the caller).
bool OpenRequestedOptionScreen();
// The right click: the option screen closes and OptionReturnState comes back.
bool OptionScreenReturn();
// The scenario's window colour: taken as the player's unless the player chose another.
void ApplyWindowColor(int r, int g, int b, int a);
// Repaints the pictures that show the window colour.
bool RepaintWindowColor();

}  // namespace screens
