#pragma once
// The option screen and the message-window colour it edits.

namespace screens {

// The stored colour at start-up: the colour and the colour the sliders start from take it.
void RestoreWindowColor(int r, int g, int b, int a);

int GetWindowColorR();
int GetWindowColorG();
int GetWindowColorB();
int GetWindowColorA();

// The scenario's window colour: taken as the player's unless the player chose another.
void ApplyWindowColor(int r, int g, int b, int a);
// Repaints the pictures that show the window colour.
bool RepaintWindowColor();

}  // namespace screens
