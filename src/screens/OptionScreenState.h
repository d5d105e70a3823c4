#pragma once
// What the option screen keeps between its opening, hover, click and draw. Only src/screens/.
#include <cstdint>
#include <vector>

namespace screens {

struct OptionScreenStateRecord {
  int32_t openedFrom = 0;          // the GameMode LoadOptionScreen found
  int32_t hoveredWide = -1;        // the hovered wide record
  std::vector<uint8_t> baseFrame;  // the frame the screen is drawn over, of its own
};
extern OptionScreenStateRecord OptionScreenState;

// The composed frame becomes the base frame.
void KeepBaseFrame();

}  // namespace screens
