#pragma once
// The option screen and the message-window colour it edits.

namespace screens {

// The stored colour at start-up: the colour and the colour the sliders start from take it.
void RestoreWindowColor(int r, int g, int b, int a);

int GetWindowColorR();
int GetWindowColorG();
int GetWindowColorB();
int GetWindowColorA();
// Whether a script asked for the option screen (the flag stays set once set), and opening it.
bool IsOptionScreenRequested();
bool OpenRequestedOptionScreen();

}  // namespace screens
