#pragma once
// Process select (GameMode 61 interactive, 62 drawn only): process buttons with up to 16 hit areas
// each, drawn over the story background, each jumping to a script, playing a music track, moving to
// another page or jumping under a fade when its flag holds.
#include <cstdint>

namespace screens {

// Button actions.
constexpr int32_t ProcessJump = 1, ProcessMusic = 0x10, ProcessPageMove = 0x100, ProcessFlagJump = 0x1000;

struct ProcessAreaRecord {
  int32_t enabled;
  int32_t x, y, w, h;
  int32_t spare[3];
};

struct ProcessLookRecord {
  int32_t shown;
  int32_t x, y, w, h, srcX, srcY;
  int32_t spare;
};

struct ProcessHoverLookRecord {
  int32_t kind;              // 1 from SystemPartsPicture, 0x10 from a picture of "data08.qvx"
  int32_t x, y, w, h, srcX, srcY;
  int32_t picture;
};

constexpr int ProcessAreaCount = 16;

struct ProcessButtonRecord {
  int32_t action;            // 0 none
  int32_t x, y, w, h, srcX, srcY;  // the highlight look in SystemPartsPicture
  int32_t label;             // script to jump to, or the music track
  ProcessAreaRecord areas[ProcessAreaCount];
  ProcessLookRecord selectedLook;  // while this button's track is the selected one
  ProcessHoverLookRecord hoverLook;
};
static_assert(sizeof(ProcessButtonRecord) == 152 * 4);

struct ProcessSpriteRecord {
  int32_t x, y, w, h, srcX, srcY;
  int32_t seventh, eighth;
  int32_t used;
  int32_t spare[3];
};

constexpr int ProcessButtonCount = 32;
constexpr int ProcessHitButtons = 30;   // buttons 30 and 31 can be filled but are never hit
constexpr int ProcessSpriteCount = 16;

struct ProcessSelectStateRecord {
  ProcessLookRecord highlight;
  ProcessLookRecord selectedShown;
  int32_t hoveredButton = -1;
  int32_t selectedTrack = -1;
};

extern ProcessButtonRecord ProcessRecord[ProcessButtonCount];
extern ProcessSpriteRecord ProcessSprite[ProcessSpriteCount];
extern ProcessSelectStateRecord ProcessSelectState;

// Clears the records and reads the screen's layout section (a missing "data06.qvx": its message and
// QuitFlag).
bool OpenProcessSelect(int section);
// True when a button area is under the point.
bool ProcessSelectHover(int x, int y);
// True when a button area was hit.
bool ProcessSelectClick(int x, int y);
bool DrawProcessSelect();

}  // namespace screens
