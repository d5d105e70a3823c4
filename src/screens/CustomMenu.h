#pragma once
// The custom menu (GameMode 64): a full-screen picture menu whose areas each lead to a script, with
// sprites baked into the background when their conditions hold and optional save, load and exit
// buttons.
#include <cstdint>

namespace screens {

struct CustomMenuAreaRecord {
  int32_t x, y, w, h;            // the clickable rectangle, edges included
  int32_t spareA[4];
  int32_t enabled;
  int32_t label;                 // script to jump to
  int32_t spareB[2];
  int32_t lookX, lookY, lookW, lookH;  // the hover look
  int32_t spareC[2];
  int32_t lookSrcX, lookSrcY;    // in SystemPartsPicture
  int32_t lookSet;
  int32_t spareD[3];
  int32_t spriteX, spriteY, spriteW, spriteH, spriteSrcX, spriteSrcY;  // from the sprite sheet
  int32_t spareE[2];
  int32_t spriteMet;             // its condition held: baked into the background
  int32_t spareF[3];
};
static_assert(sizeof(CustomMenuAreaRecord) == 36 * 4);

struct CustomMenuButtonRecord {
  int32_t x, y, w, h;
  int32_t spareA[2];
  int32_t srcX, srcY;            // the hover look
  int32_t present;
  int32_t spareB[3];
};

// Hovered ids besides area numbers.
constexpr int CustomMenuSaveId = 100, CustomMenuLoadId = 101, CustomMenuExitId = 102;
constexpr int CustomMenuAreaCount = 64;

struct CustomMenuButtonsRecord {
  CustomMenuButtonRecord save, load, exit;
  int32_t hoverSound, decideSound;
  int32_t hoveredId = -1;
};

extern CustomMenuAreaRecord CustomMenuArea[CustomMenuAreaCount];
extern CustomMenuButtonsRecord CustomMenuButtons;

// Keeps the section for a save, clears MenuItemTable, enters GameMode 64 and reads the section (a
// missing "data06.qvx": its message and QuitFlag).
bool OpenCustomMenu(int section);
bool CustomMenuHover(int x, int y);
bool CustomMenuClick(int x, int y);
bool DrawCustomMenu();

}  // namespace screens
