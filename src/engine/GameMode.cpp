/*
 * Holds the two shared mode numbers and sorts modes into story and choice groups by number alone.
 */
#include "engine/GameMode.h"

namespace engine {

std::atomic<int> GameMode{0};
std::atomic<int> ReturnMode{0};

bool InStoryMode() {
  const int mode = GameMode;
  return mode == 0 || mode == 1;
}

bool IsChoiceMode(int mode) {
  return (mode >= 9 && mode <= 11) || mode == 28 || mode == 29 || (mode >= 33 && mode <= 35);
}

}  // namespace engine
