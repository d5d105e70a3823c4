#pragma once
// The screen tables of the story screen, filled by the menu scripts, the layout reader and the
// story commands, and drawn by the compositor. MenuItemTable, ObjectTable, FrameTable,
// ButtonTable and WindowLayout record 16 are stored in the save files (field by field, every
// field a 32-bit little-endian number, in declaration order; ButtonTable as 8 bytes an entry).
//
// Every record is 48 bytes of twelve signed 32-bit fields; fields that a table does not name are
// called by their position (seventh, eighth, ...).
#include <cstdint>
#include <span>

namespace screens {

struct MenuItemRecord {
  int32_t x, y, w, h;    // hit and drawing rectangle (inclusive test)
  int32_t picX, picY;    // source of the item's own picture
  int32_t hoverX, hoverY;  // source of the hover look in SystemPartsPicture
  int32_t kind;
  int32_t label;         // script to jump to, layout section of a page button, or save number
  int32_t condA;         // flag index, counter index or OmakeFlags page
  int32_t condB;         // counter threshold, OmakeFlags index, or save-exists mark
};
static_assert(sizeof(MenuItemRecord) == 48);

struct ObjectRecord {
  int32_t x, y, w, h;
  int32_t srcX, srcY;    // source in SystemPartsPicture
  int32_t seventh, eighth;
  int32_t kind;          // 1 picture object, 2 number display, 4 sliding object
  int32_t value;
  int32_t eleventh;
  int32_t extra;         // slide direction 0-5 of a sliding object
};
static_assert(sizeof(ObjectRecord) == 48);

struct PopupRecord {
  int32_t x, y, w, h;
  int32_t srcX, srcY;    // digit glyphs side by side, glyph 10 the separator
  int32_t seventh, eighth;
  int32_t kind;
  int32_t total;
  int32_t linkValue;
  int32_t count;
};
static_assert(sizeof(PopupRecord) == 48);

// The first four AnimeTable records are the same memory as WindowLayout records 16-19, so one
// record type carries both readings of the last six fields.
struct LayoutRecord {
  int32_t x, y, w, h;
  int32_t srcX, srcY;
  union { int32_t hoverX; int32_t seventh; };
  union { int32_t hoverY; int32_t eighth; };
  union { int32_t enabled; int32_t kind; };  // WindowLayout: 1 enabled; AnimeTable: 1 hover, 16 decide
  union { int32_t tenth; int32_t framesPerRow; };
  union { int32_t eleventh; int32_t item; };   // AnimeTable: the MenuItemTable record it belongs to
  union { int32_t twelfth; int32_t frameCount; };
};
static_assert(sizeof(LayoutRecord) == 48);

struct FrameEntry {
  int32_t stored[6];     // kept with the frame and saved, read by nothing else
  int32_t duration;      // ms
  int32_t eighth;
  int32_t pictureNumber;
};
static_assert(sizeof(FrameEntry) == 36);

constexpr int FramesPerSlot = 32;

struct FrameSlot {
  int32_t currentFrame;
  int32_t changedAt;     // ms of the last frame change
  int32_t list;          // layout section, or the start mode
  int32_t state;
  int32_t pause;         // ms before the next replay
  int32_t lastFrame;
  FrameEntry frames[FramesPerSlot];
};
static_assert(sizeof(FrameSlot) == 1'176);

// The moving copy of an ObjectTable record while it slides in.
struct AnimeStartRecord {
  int32_t x, y, w, h;    // current place and visible size
  int32_t srcX, srcY;
  int32_t seventh, eighth;
  int32_t kind;          // copied from the object
  int32_t delay;         // frames to wait (slides 4 and 5)
  int32_t eleventh;
  int32_t step;          // pixels a frame (slides 0-3), starting alpha (4 and 5)
};
static_assert(sizeof(AnimeStartRecord) == 48);

struct TitleAnimeFrame {
  int32_t duration;      // composed frames
  int32_t x, y, w, h;
  int32_t srcX, srcY;
  int32_t dx, dy;        // moved by this each step
};
static_assert(sizeof(TitleAnimeFrame) == 36);

constexpr int TitleAnimeFrames = 32;

struct TitleAnimeRecord {
  int32_t frameCount;
  int32_t pause;           // composed frames between replays
  int32_t state;           // 1 playing, 2 pausing
  int32_t stepCounter;
  int32_t currentFrame;
  int32_t subCycleLength;
  int32_t subCycleCounter;
  int32_t subStep;         // source x advance per sub-frame
  int32_t storedValue;
  TitleAnimeFrame frames[TitleAnimeFrames];
};
static_assert(sizeof(TitleAnimeRecord) == 1'188);

struct ButtonEntry {
  int32_t id;
  uint8_t state;
};

constexpr int MenuItemCount = 48;
constexpr int ObjectCount = 48;
constexpr int PopupCount = 32;
constexpr int AnimeCount = 32;
constexpr int WindowLayoutCount = 20;
constexpr int WindowLayoutOwnCount = 16;  // records 16-19 belong to AnimeTable's memory
constexpr int FrameSlotCount = 5;
constexpr int ButtonCount = 8;
constexpr int AnimeStartCount = 48;
constexpr int TitleAnimeCount = 3;

constexpr int BackItemRecord = 31;  // MenuItemTable: the back item and the right-click target

extern MenuItemRecord MenuItemTable[MenuItemCount];
extern ObjectRecord ObjectTable[ObjectCount];
extern PopupRecord PopupTable[PopupCount];
extern FrameSlot FrameTable[FrameSlotCount];
extern ButtonEntry ButtonTable[ButtonCount];
extern AnimeStartRecord AnimeStartTable[AnimeStartCount];
extern TitleAnimeRecord TitleAnimeTable[TitleAnimeCount];

// The kind and label of the back item double as the right-click target of the menu modes.
inline MenuItemRecord& RightClickTarget = MenuItemTable[BackItemRecord];

// WindowLayout's own 16 records followed by the 32 of AnimeTable.
extern LayoutRecord LayoutRecordStore[WindowLayoutOwnCount + AnimeCount];
inline constexpr std::span<LayoutRecord, WindowLayoutCount> WindowLayout{LayoutRecordStore,
                                                                        WindowLayoutCount};
inline constexpr std::span<LayoutRecord, AnimeCount> AnimeTable{
    LayoutRecordStore + WindowLayoutOwnCount, AnimeCount};

}  // namespace screens
