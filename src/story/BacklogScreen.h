#pragma once
// The backlog screen (GameMode 60): four history entries over the story frame as it stood when the
// screen opened, with name plates, voice icons and scroll arrows. Its layout is drawn for the
// 800 x 600 frame only.
#include <cstdint>
#include <vector>

#include "render/FrameBuffers.h"

namespace story {

constexpr int BacklogSlotCount = 4;
constexpr int BacklogDeepestView = 59;  // the lowest entry shown; records up to 62 are reachable
constexpr int BacklogScreenWidth = 800;
constexpr int BacklogScreenHeight = 600;
// Glyph cells of the 800-wide grid, square, 26 to a line; the strip holds this many of them.
constexpr int BacklogCell = 32;
constexpr int BacklogCellsPerLine = 26;
constexpr int BacklogStripCells = render::TextStripHeight / BacklogCell * BacklogCellsPerLine;

// One entry: its text laid out in the text-strip layout (880 x 160, rows top first).
struct BacklogSlot {
  std::vector<uint8_t> colour;  // filled with the record's text colour
  std::vector<uint8_t> mask;    // the glyphs
  int32_t glyphCount = 0;       // 0: nothing drawn
  int32_t namePlateIndex = 0;
  int32_t voiceNumber = 0;
  int32_t voiceCharacter = 0;
};

struct BacklogHoverBox {
  uint8_t visible = 0;
  int32_t x = 0, y = 0, width = 0, height = 0, sourceX = 0, sourceY = 0;
};

struct BacklogScreenStateRecord {
  uint8_t enabled = 0;  // set by SetFullLogMode for the rest of the run
  // Frame pictures of the screen's size: the story frame kept at the opening, the picture and mask.
  std::vector<uint8_t> keptFrame, picture, pictureMask;
  BacklogSlot slots[BacklogSlotCount];
  int32_t ringPosition = 0;  // the slot drawn lowest
  int32_t viewDepth = 0;     // the history record drawn lowest, 1 = the newest
  int32_t keptMode = 0;      // GameMode to go back to
  BacklogHoverBox hover;
};

extern BacklogScreenStateRecord BacklogScreenState;

}  // namespace story
