#pragma once
// The scene-replay view (GameMode 23): a scene paged forward and back with the wheel. ViewMode
// scans the scene ahead once for its View marks, the GetOmake tests that make steps viewable and
// the ViewDec marks; the wheel backward takes a step while the unlocked extras allow one, the wheel
// forward goes back to the mark before the current one.
#include <cstddef>
#include <cstdint>

namespace story {

constexpr int ReplayMarkCount = 32;

struct ReplayViewStateRecord {
  uint8_t active;
  uint8_t archive;       // the scenario archive the marks lie in
  int32_t argument;      // ViewMode's first integer
  int32_t stepCounter;   // forward steps taken
  int32_t viewableCount;  // forward steps the unlocked extras allow
  int32_t currentMark;   // the last View reached
  uint8_t markPresent[ReplayMarkCount];
  // The offset of each View's ';' in the scanned block: the reader goes on with the next command.
  size_t markPosition[ReplayMarkCount];
};

extern ReplayViewStateRecord ReplayViewState;

}  // namespace story
