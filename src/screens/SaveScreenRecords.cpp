#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace screens {

SaveScreenButton SaveScreenButtonTable[SaveScreenButtonCount];

namespace {
uint8_t SlotFillColor[3] = {};
}  // namespace

void SetSlotFillColor(int r, int g, int b) {
  SlotFillColor[0] = static_cast<uint8_t>(r);
  SlotFillColor[1] = static_cast<uint8_t>(g);
  SlotFillColor[2] = static_cast<uint8_t>(b);
}

uint8_t GetSlotFillColor0() { return SlotFillColor[0]; }
uint8_t GetSlotFillColor1() { return SlotFillColor[1]; }
uint8_t GetSlotFillColor2() { return SlotFillColor[2]; }

}  // namespace screens
