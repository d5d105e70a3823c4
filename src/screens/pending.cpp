// Stand-ins for what the system screens have not built yet.
#include "screens/OptionScreen.h"

namespace screens {

void RestoreWindowColor(int, int, int, int) {}

int GetWindowColorR() { return 0; }
int GetWindowColorG() { return 0; }
int GetWindowColorB() { return 0; }
int GetWindowColorA() { return 0; }

}  // namespace screens
