#pragma once
// The system menu (GameMode 65-68): picture objects from a layout section, preview strips, sprites,
// number displays, guide lines drawn into the background and four buttons. 65 is the opening
// transition, 66 the entry animation, 67 the idle menu, 68 the fade to the chosen script.
#include <cstdint>

namespace screens {

struct SysMenuPinRecord {
  int32_t srcX, srcY, w, h;  // the object's look in SystemPartsPicture
  int32_t hoverX, hoverY;    // its highlight look
  int32_t stored;            // kept, read by nothing
};

struct SysMenuObjectRecord {
  int32_t x, y;              // current place, moved by the entry animation
  int32_t targetX, targetY;
  int32_t fifth, sixth;
  int32_t pin;               // a SysMenuPin record
  int32_t state;             // 0 absent, 1 shown, 2 falling, 4 sliding in with a fade
  int32_t label;             // script to jump to; 0 none
  int32_t tenth, eleventh;
  int32_t alpha;
  int32_t thirteenth;
};

struct SysMenuRollRecord {
  int32_t picture;  // sprite number of the preview
  int32_t strip;    // 0 the top half of the picture, 1 the bottom half
  int32_t on;
};

struct SysMenuSpriteRecord {
  int32_t x, y, third, fourth, w, h;
  int32_t value;   // a number display's value, taken when the menu opened
  int32_t kind;    // 1 sprite, 0x10 number display
  int32_t ninth, tenth;
  int32_t srcX, srcY;
  int32_t thirteenth;
};

struct SysMenuButtonRecord {
  int32_t x, y, hoverX, hoverY, w, h;
  int32_t seventh;
  int32_t state;   // 1 present
  int32_t ninth;
  int32_t srcX, srcY;
  int32_t twelfth, thirteenth;
};

// The save, load, settings and exit buttons, in that order.
constexpr int SysMenuButtonCount = 4;
struct SysMenuButtonsRecord {
  SysMenuButtonRecord buttons[SysMenuButtonCount];
  int32_t decideSound;  // 0: the built-in click sound
  int32_t memoryMode;   // number displays shown
};

struct SysMenuLineRecord {
  int32_t x1, y1, x2, y2;
  int32_t thickness;
  int32_t style;       // 0 solid black, 1 dashed black, 2 solid grey, 3 dashed grey
  int32_t flagKind, flagIndex;
  int32_t ninth;
  int32_t kind;        // 0 none, 1 horizontal, 2 rising
};

constexpr int SysMenuPinCount = 12;
constexpr int SysMenuObjectCount = 64;
constexpr int SysMenuSpriteCount = 12;
constexpr int SysMenuLineCount = 5;

extern SysMenuPinRecord SysMenuPin[SysMenuPinCount];
extern SysMenuObjectRecord SysMenuObject[SysMenuObjectCount];
extern SysMenuRollRecord SysMenuRoll[SysMenuObjectCount];
extern SysMenuSpriteRecord SysMenuSprite[SysMenuSpriteCount];
extern SysMenuButtonsRecord SysMenuButtons;
extern SysMenuLineRecord SysMenuLine[SysMenuLineCount];
// The hovered object whose preview is shown; -1 none.
extern int SysMenuHoveredObject;

// Rebuilds every record of the menu from its layout section; false, without a message, when
// "data06.qvx" can't be opened or holds no such section.
bool OpenSysMenu(int section);
// One step of the entry animation (type and phase in effect record 9's sub-kind and speed).
bool AnimateSysMenuEntry();
bool DrawSysMenu();
// DrawSysMenu, then the frame becomes the background.
bool RedrawSysMenuAsBackground();
// Object n into a screen-sized picture at its current place and alpha.
bool DrawSysMenuObject(int n, uint8_t* destination);
// The line records into BackgroundBuffer, every pixel clipped to it; the records are cleared.
bool DrawSysMenuLines();
bool SysMenuHover(int x, int y);
bool SysMenuClick(int x, int y);
// The right click: the menu has no way back, so nothing happens and the answer is false.
bool SysMenuCancel();
int GetSysMenuHoverObject();
// The hovered object is forgotten once the closing fade has ended.
void ResetSysMenuHover();

}  // namespace screens
