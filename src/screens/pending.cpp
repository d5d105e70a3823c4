// Stand-ins for what the system screens have not built yet.
#include "screens/OptionScreen.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace screens {

namespace {
// The colour "data\System.qvx" gave; an alpha of 0 would hide the window, so it reads as opaque.
int storedColor[4] = {0, 0, 0, 255};
}  // namespace

void RestoreWindowColor(int r, int g, int b, int a) {
  storedColor[0] = r;
  storedColor[1] = g;
  storedColor[2] = b;
  storedColor[3] = a;
}

int GetWindowColorR() { return storedColor[0]; }
int GetWindowColorG() { return storedColor[1]; }
int GetWindowColorB() { return storedColor[2]; }
int GetWindowColorA() { return storedColor[3] != 0 ? storedColor[3] : 255; }

void ComposeOptionScreen() {}
void DrawSaveScreen() {}
void FreeSaveScreenBuffers() {}
void FreeOptionOverlay() {}
bool OptionScreenMouseMove(int, int) { return true; }
bool SaveScreenHover(int, int) { return true; }
bool SaveToSlot(int) { return true; }
bool LoadFromSlot(int) { return true; }
bool OptionScreenClick(int, int) { return true; }
bool SaveScreenClick(int, int) { return true; }
bool IsOptionScreenRequested() { return false; }
void ApplyWindowColor(int, int, int, int) {}
bool RepaintWindowColor() { return true; }
bool InitSaveScreen(int, int) { return true; }
int GetSaveScreenSection() { return 0; }
int GetLoadScreenSection() { return 0; }
bool OpenSaveSystem(int, int) { return true; }
bool SaveScreenClose() { return true; }
void RequestOptionScreen(int) {}
bool OpenRequestedOptionScreen() { return true; }
bool OptionScreenReturn() { return true; }

}  // namespace screens
