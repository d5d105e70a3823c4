// The story screen's passes that depend on GameMode: object and item menus, choice rows and the
// countdown gauge, the click-wait and backlog indicators, the timed-choice marker and the title
// animations. Several advance small animations, so they run once per composed frame.
#include "render/ModePasses.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/ChoiceText.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/InlineIcons.h"
#include "render/LineBuffers.h"
#include "render/ScenePictures.h"
#include "render/TextLayout.h"
#include "render/TimedAnimations.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/ChoiceTimer.h"
#include "story/VariableAccess.h"

namespace render {

namespace {

using screens::AnimeStartRecord;
using screens::MenuItemRecord;
using screens::MenuItemTable;
using screens::ObjectRecord;
using screens::ObjectTable;

constexpr int kTitleAnimationRecord = 29;
constexpr int kCellsPerLine = 26;
constexpr int kLineBytes = 2 * kCellsPerLine;
constexpr int kItemCells = 18;
constexpr int kMenuCaptionItems = 14;
constexpr int kIconRows = 24;
constexpr int kCell = 32;
constexpr int kMaskRowBytes = TextStripWidth * 3;
constexpr int kColourRun = 48;

Target Frame() { return FrameTarget(); }
int ModeNow() { return engine::GameMode; }

void Parts(int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy, int alpha) {
  DrawRect(Frame(), FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, x, y, w, h, sx, sy, alpha);
}

// One screen row more above the rectangle, from one source row more.
void PartsRowAbove(int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy, int alpha) {
  // Moving both starts up by one keeps the rest aligned: y 100, height 20 and source row 40 become
  // 99, 21 and 39.
  Parts(x, y - 1, w, h + 1, sx, sy - 1, alpha);
}

void PartsRect(const ObjectRecord& o, int alpha) { Parts(o.x, o.y, o.w, o.h, o.srcX, o.srcY, alpha); }

void DrawHighlightBox(int alpha) {
  const EffectRecord& box = EffectRecords[HighlightBox];
  if (box.kind != 0) Parts(box.x, box.y, box.width, box.height, box.sourceX, box.sourceY, alpha);
}

// A run of one colour: the pixel of SystemPartsPicture at screen (x, y).
struct ColourRun {
  uint8_t pixels[kColourRun * 3] = {};
  // A row step of 0 gives every screen row the same colours. The walk points into this object,
  // which must outlive the drawing.
  RowWalk Walk() const { return {{pixels, kColourRun, 1}, 0, 0, 0}; }
};

ColourRun PartsColourAt(int x, int y) {
  ColourRun run;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  const uint8_t* parts = FrameBuffers.SystemPartsPicture;
  // Without a picture, or with a point off the screen, the run stays black.
  if (!parts || x < 0 || x >= w || y < 0 || y >= h) return run;
  // The picture is stored bottom row first: with 600 rows, y = 552 is row 47.
  const uint8_t* p = parts + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
  for (int i = 0; i < kColourRun; ++i) std::memcpy(run.pixels + 3 * i, p, 3);
  return run;
}

// rows mask rows from top row row0 of a top-down mask, cell x at column x, onto screen rows from top.
void DrawMaskCell(const Plane& mask, int64_t maskX, int64_t row0, const RowWalk& colour, int64_t x, int64_t top,
                  int64_t w, int64_t rows) {
  const Target frame = Frame();
  const RowWalk m{mask, maskX, row0, 1};
  // The mask is stored top row first and the frame bottom row first, so their row steps have
  // opposite signs.
  DrawRows(frame, x, frame.height - 1 - top, -1, colour, &m, w, rows, 255);
}

// An inline icon of an item or choice text: 24 rows from the screen row top, one sheet row lower
// than in the message text.
void DrawItemIcon(char mark, uint8_t c, int64_t x, int64_t top) {
  const int e = mark == '&' ? 0 : 24;
  const int64_t row0 = int64_t{198} - e - IconOffsetY;
  // Digit cells are 24 pixels wide: '3' starts 72 pixels past IconOffsetX and 'a', the eleventh
  // cell, 240.
  const int64_t column = int64_t{IconOffsetX} + 24 * int64_t{IconDigit(c)};
  const RowWalk src{PicturePlane(IconSheet, false), column, row0, -1};
  const RowWalk mask{PicturePlane(IconSheet, true), column, row0, -1};
  const Target frame = Frame();
  DrawRows(frame, x, frame.height - 1 - top, -1, src, &mask, IconWidth(mark), kIconRows, 255);
}

// Values come from counters and saves: they are shown within 0 to 999, so every digit is a cell of
// the strip.
void DrawNumber(const ObjectRecord& o, int64_t unitsOffsetTwoDigits) {
  const int v = std::clamp(o.value, 0, 999);
  auto digit = [&](int d, int64_t x) { Parts(x, o.y, o.w, o.h, int64_t{o.srcX} + int64_t{d} * o.w, o.srcY, 255); };
  const int64_t x = o.x, w = o.w;
  // With w = 20 the hundreds stand at x, the tens at x + 16 and the units at x + 32. Below 10 the
  // units keep the offset of 12 whatever the caller passes.
  const int64_t units = x + w + (v >= 10 ? unitsOffsetTwoDigits : 12);
  if (v >= 100) digit(v / 100, x);
  if (v >= 10) digit(v / 10 % 10, x + w / 2 + 6);
  digit(v % 10, units);
}

// One frame of a sliding object: drawn at its current place, then moved; true when it has arrived.
bool StepSlideIn(const ObjectRecord& o, AnimeStartRecord& a) {
  const int W = engine::GetScreenWidth(), H = engine::GetScreenHeight();
  const int slide = o.extra;
  int alpha = 255;
  // For these two paths a.step is not a speed but the opacity, raised by 15 a frame up to 255; a
  // step of 0 means no fade and full opacity.
  if ((slide == 4 || slide == 5) && a.step != 0) {
    a.step = std::min(a.step + 15, 255);
    alpha = a.step;
  }
  if (a.x >= 0 && a.x < W && a.y >= 0 && a.y < H) Parts(a.x, a.y, a.w, a.h, a.srcX, a.srcY, alpha);
  const int s = a.step;
  switch (slide) {
    case 0:
      // First to the screen edge, then x falls as w grows, so the right side stays at the edge: on
      // an 800-pixel screen with a step of 50, 830 becomes 800, then x 750 with 50 more width.
      // Only at full width does the object move as a whole.
      if (a.x > W) {
        a.x = std::max(a.x - s, W);
      } else if (a.w < o.w) {
        a.w = std::min(a.w + s, o.w);
        a.x = std::max(a.x - s, o.x);
      } else {
        a.w = o.w;
        if (a.x <= o.x) return true;
        a.x -= s;
      }
      return false;
    case 1:
      if (a.x < 0) {
        a.x = std::min(a.x + s, 0);
      } else if (a.srcX > o.srcX) {
        // x rests at the left edge while the source start moves back, so the object's right part
        // shows first and the rest follows it in.
        a.w += s;
        a.srcX = std::max(a.srcX - s, o.srcX);
      } else {
        if (a.x < o.x) a.x += s;
        return a.x >= o.x;
      }
      return false;
    case 2:
      if (a.y < 0) {
        a.y = std::min(a.y + s, 0);
      } else if (a.srcY > o.srcY) {
        // The last partial step sets the source row and the height together, so that the picture
        // ends complete and not a few rows off.
        if (a.srcY - s < o.srcY) {
          a.srcY = o.srcY;
          a.h = o.h;
        } else {
          a.h += s;
          a.srcY -= s;
        }
      } else {
        if (a.y >= o.y) return true;
        a.y += s;
        return a.y > o.y;
      }
      return false;
    case 3:
      if (a.y >= 601) {
        // From here y falls as h grows, which keeps the lower side at row 600 until the full
        // height shows.
        a.y = std::max(a.y - s, 600);
      } else if (a.h < o.h) {
        a.y -= s;
        a.h = std::min(a.h + s, o.h);
      } else {
        if (a.y <= o.y) return true;
        a.y -= s;
        return a.y < o.y;
      }
      return false;
    case 4:
    case 5:
      // The delay holds the place only; the object is still drawn and its fade goes on.
      if (a.delay != 0) {
        --a.delay;
        return false;
      }
      a.x += slide == 4 ? -4 : 2;
      return slide == 4 ? a.x <= o.x : a.x >= o.x;
    default:
      return false;
  }
}

void DrawObjectMenu() {
  for (int i = 0; i < screens::ObjectCount; ++i) {
    ObjectRecord& o = ObjectTable[i];
    // The bits are tested in this order, so a number wins over a plain picture, and a record
    // slides only when neither 0x2 nor 0x1 is set.
    if (o.kind & 0x2) {
      DrawNumber(o, 12);
    } else if (o.kind & 0x1) {
      PartsRect(o, 255);
    } else if (o.kind & 0x4) {
      // On arrival the low byte of kind becomes 1 and the higher bits stay. The next frame draws
      // from ObjectTable at the exact place, whatever overshoot the slide left.
      if (StepSlideIn(o, screens::AnimeStartTable[i])) o.kind = (o.kind & ~0xFF) | 0x1;
    }
  }
}

Plane WorkBufferPlane() {
  // Rounding down to whole mask rows keeps the plane within the buffer's bytes.
  const size_t bytes = WorkBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  return {FrameBuffers.WorkBuffer, TextStripWidth, static_cast<int>(bytes / kMaskRowBytes)};
}

void DrawMenuCaption() {
  // The height field of this record serves as a number of cells here, held to the 256 that the
  // line buffer has.
  const int cells = std::clamp(EffectRecords[MessageTextRecord].height, 0, static_cast<int>(kLineBufferBytes / 2));
  const RowWalk colour{{FrameBuffers.TextStripColor, TextStripWidth, TextStripHeight}, 0, 0, 0};
  const Plane mask{FrameBuffers.TextStripMask, TextStripWidth, TextStripHeight};
  const bool narrow = engine::IsNarrowScreen();
  for (int i = 0; i < cells; ++i) {
    const int line = i / kCellsPerLine, column = i % kCellsPerLine;
    const int cw = narrow ? 24 : kCell;
    // The last column is taken wider, to bring in part of the margin where closing marks hang.
    const int64_t width = column == kCellsPerLine - 1 ? (narrow ? 32 : 48) : cw;
    const int64_t x = narrow ? 410 + 20 * column : 540 + 19 * column;
    const int64_t top = narrow ? 259 + 24 * line : 337 + 35 * line;
    DrawMaskCell(mask, int64_t{column} * cw, int64_t{line} * cw, colour, x, top, width, narrow ? 21 : 33);
  }
}

void DrawMenuList() {
  const EffectRecord& box = EffectRecords[HighlightBox];
  const bool narrow = engine::IsNarrowScreen();
  if (box.kind != 0) {
    DrawHighlightBox(255);
    // speed holds an item index here; only items 0 to 13 have a thumbnail and caption, and any
    // other index gets the box alone.
    if (box.speed >= 0 && box.speed < kMenuCaptionItems) {
      DrawThumbnail(Frame(), FrameBuffers.ThumbnailBuffer, narrow ? 365 : 518, narrow ? 48 : 128);
      DrawMenuCaption();
    }
  }
  for (int i = 0; i < 20; ++i) {
    const MenuItemRecord& m = MenuItemTable[i];
    if (m.kind & 0x2) Parts(m.x, m.y, m.w, m.h, int64_t{m.picX} + m.hoverX, m.picY, 255);
  }
  const ColourRun colour = narrow ? PartsColourAt(320, 21) : PartsColourAt(416, 552);
  const Plane work = WorkBufferPlane();
  const int items = std::min(kMenuCaptionItems, kItemLineBufferCount);
  for (int k = 0; k < items; ++k) {
    const MenuItemRecord& m = MenuItemTable[k];
    const char* line = ItemLineBuffers[k].Lines;
    for (int j = 0; j < kItemCells; ++j) {
      const char mark = line[2 * j];
      const int64_t x = int64_t{m.x} + 24 * j;
      if (IconWidth(mark) != 0) {
        DrawItemIcon(mark, static_cast<uint8_t>(line[2 * j + 1]), x, m.y);
      } else if (narrow) {
        // On the narrow screen the first cell that is no icon draws the item's mask from column 0
        // in one piece and ends the row, so only icons standing before it are shown.
        DrawMaskCell(work, 0, int64_t{k} * 24, colour.Walk(), x, int64_t{m.y} - 1, 288, 21);
        break;
      } else {
        DrawMaskCell(work, int64_t{j} * kCell, int64_t{k} * kCell, colour.Walk(), x, int64_t{m.y} - 1, kCell, kCell);
      }
    }
  }
  for (int k = 0; k < kMenuCaptionItems; ++k) {
    const MenuItemRecord& m = MenuItemTable[k];
    // Labels count from 0 and are shown from 1; the clamp keeps the number to two digits.
    const int n = std::clamp(m.label + 1, 0, 99);
    const int H = engine::GetScreenHeight();
    const int64_t top = int64_t{m.y} + (narrow ? 1 : 4);
    auto digit = [&](int d, int64_t x) {
      if (narrow) {
        Parts(x, top, 16, 16, 480 + 16 * d, 42, 255);
      } else {
        Parts(x, top, 16, 16, 640 + 16 * d, H - 16, 255);
      }
    };
    if (n >= 10) digit(n / 10, narrow ? 12 : 16);
    // A lone digit stands between the two places: at 25 instead of 16 and 30 on the wide screen,
    // at 21 instead of 12 and 26 on the narrow one.
    digit(n % 10, n >= 10 ? (narrow ? 26 : 30) : (narrow ? 21 : 25));
  }
  const ObjectRecord& first = ObjectTable[0];
  // Drawn last so that it lies over the list.
  if (first.kind != 0) PartsRowAbove(first.x, first.y, first.w, first.h, first.srcX, first.srcY, 255);
}

void DrawUnlockMenu() {
  for (int i = 0; i < 31; ++i) {
    const MenuItemRecord& m = MenuItemTable[i];
    const bool locked = story::OmakeAt(m.condA, m.condB) == 0;
    if (locked && (m.kind & 0x2)) {
      // The covers for locked items stand beside the hover picture in the sheet: one width to the
      // right for 0x2, two for 0x20.
      PartsRowAbove(m.x, m.y, m.w, m.h, int64_t{m.hoverX} + m.w, m.hoverY, 255);
    } else if (locked && (m.kind & 0x20)) {
      PartsRowAbove(m.x, m.y, m.w, m.h, int64_t{m.hoverX} + 2 * int64_t{m.w}, m.hoverY, 255);
    }
    const ObjectRecord& o = ObjectTable[i];
    if (o.kind & 0x2) {
      DrawNumber(o, 14);
    } else if (o.kind != 0) {
      PartsRowAbove(o.x, o.y, o.w, o.h, o.srcX, o.srcY, 255);
    }
  }
}

void DrawMovieItems() {
  const int alpha = EffectRecords[MenuAnimationRecord].alpha;
  const int mode = ModeNow();
  if (mode == 40 || mode == 42) {
    for (int i = 0; i < 18; ++i) {
      const ObjectRecord& o = ObjectTable[i];
      if (o.kind != 0) PartsRowAbove(o.x, o.y, o.w, o.h, o.srcX, o.srcY, alpha);
    }
    // Entries 18 and 19 are the two faces of one switch, so only the one that matches the flag is
    // drawn.
    const MenuItemRecord& repeat = MenuItemTable[screens::OptionSettings.MovieRepeatFlag == 0 ? 18 : 19];
    if (repeat.kind != 0) PartsRowAbove(repeat.x, repeat.y, repeat.w, repeat.h, repeat.picX, repeat.picY, alpha);
    DrawHighlightBox(alpha);
  } else if (EffectRecords[BackgroundRecord].kind == 0x1000) {
    for (int i = 0; i < 10; ++i) {
      const MenuItemRecord& m = MenuItemTable[i];
      if (m.kind != 0) PartsRowAbove(m.x, m.y, m.w, m.h, m.hoverX, m.hoverY, alpha);
    }
  }
}

void DrawChoiceRowText(const ObjectRecord& row, int line, const ColourRun& colour) {
  const Plane mask{ChoiceTextMask(), TextStripWidth, TextStripHeight};
  const char* cells = MenuLineBuffer + line * kLineBytes;
  for (int j = 0; j < kCellsPerLine; ++j) {
    const char mark = cells[2 * j];
    const int64_t x = 182 + 24 * j;
    if (IconWidth(mark) != 0) {
      DrawItemIcon(mark, static_cast<uint8_t>(cells[2 * j + 1]), x, int64_t{row.y} + 12);
    } else {
      DrawMaskCell(mask, int64_t{j} * kCell, int64_t{line} * kCell, colour.Walk(), x, int64_t{row.y} + 11, kCell,
                   kCell);
    }
  }
}

// The time-up bar grows toward the gauge, then shakes for 16 frames.
void StepTimeUpBar(const ObjectRecord& gauge, ObjectRecord& bar) {
  // Growth is 8 a frame and the last step is cut to fit: with a gauge of 100, a bar of 88 goes to
  // 96 and then to 100.
  if (gauge.h < int64_t{bar.h} + 8) {
    bar.h = gauge.h;
    // extra counts the shake from 0 to 15, 3 pixels up on even counts and 3 down on odd ones;
    // after that the bar rests level with the gauge.
    if (bar.extra <= 15) {
      bar.y = static_cast<int32_t>(int64_t{gauge.y} + (bar.extra % 2 == 0 ? -3 : 3));
      ++bar.extra;
    } else {
      bar.y = gauge.y;
    }
  } else {
    bar.h += 8;
    bar.extra = 0;
  }
}

void DrawCountdown() {
  ObjectRecord& gauge = ObjectTable[4];
  ObjectRecord& bar = ObjectTable[5];
  // The gauge's value field is its opacity, not a number to show.
  PartsRect(gauge, gauge.value);
  if (bar.kind != 0) {
    PartsRect(bar, 255);
    StepTimeUpBar(gauge, bar);
  }
  // The count is shown within the marks that fit the gauge.
  const int k = std::min(gauge.eighth, 40);
  // Odd counts lay a second picture, 32 rows higher in the sheet, over the gauge, so it flickers
  // as the count changes.
  if (k > 0 && k % 2 == 1) Parts(643, gauge.y, 112, 32, 643, int64_t{gauge.srcY} - 32, gauge.value);
  // Marks run leftward from x = 627; the fortieth stands at 627 - 16 * 39 = 3, and one more would
  // leave the screen.
  for (int i = 0; i < k; ++i) Parts(627 - 16 * i, 406, 16, 20, 400, 300, 255);
  // The count moves on after it is drawn, one step for each call, so a second call in a frame
  // would speed the countdown up.
  StepChoiceCountdown();
}

void DrawChoiceItems() {
  const EffectRecord& window = EffectRecords[ChoiceWindowRecord];
  // At most 4 rows, because entries 4 and 5 of ObjectTable are the countdown's gauge and bar.
  const int rows = std::min(window.subKind + 2, 4);
  if (window.kind != 0 && rows > 0) {
    const ColourRun colour = PartsColourAt(engine::GetScreenWidth() - 32, 127);
    for (int i = 0; i < rows; ++i) {
      const ObjectRecord& row = ObjectTable[i];
      if (row.w == 0 || row.h == 0 || row.kind == 0) continue;
      PartsRect(row, 255);
      // speed is the number of rows with text; a row past it shows its plate only.
      if (i < window.speed) DrawChoiceRowText(row, i, colour);
    }
  }
  if (ObjectTable[4].kind != 0) DrawCountdown();
  DrawHighlightBox(255);
}

void DrawThreeAreaMenu() {
  for (const ObjectRecord& o : ObjectTable) {
    if (o.kind & 0x2) {
      // A nonzero extra takes both picture and mask from slot B; otherwise both come from the
      // slideshow buffers. The two must be switched together.
      const bool slotB = o.extra != 0;
      DrawRect(Frame(), slotB ? FrameBuffers.SlotBPicture : FrameBuffers.SlideshowBuffer,
               slotB ? FrameBuffers.SlotBMask : FrameBuffers.SlideshowMask, o.x, o.y, o.w, o.h, o.srcX, o.srcY, 255);
    } else if (o.kind & 0x1) {
      PartsRect(o, 255);
    }
  }
  DrawHighlightBox(255);
}

bool IsChoiceItemsMode(int m) {
  return (m >= 9 && m <= 11) || m == 21 || m == 28 || m == 29 || (m >= 33 && m <= 35);
}

// ---- Indicators ----

int IndicatorFrame(uint32_t now) {
  // subKind holds the start time. The unsigned difference stays right when the millisecond clock
  // wraps, and 250 ms after the start gives frame 2.
  return static_cast<int>(((now - static_cast<uint32_t>(EffectRecords[HighlightBox].subKind)) / 100) % 4);
}

void DrawClickWaitIcon(uint32_t now) {
  screens::LayoutRecord& icon = screens::WindowLayout[14];
  const int cw = TextLayout.GlyphCellWidth;
  if (engine::IsNarrowScreen()) {
    if (engine::RunFlags.ClickWaitCount != 0) Parts(601, 447, cw, 32, int64_t{cw} * IndicatorFrame(now), 344, 255);
    return;
  }
  if (icon.enabled) {
    // hoverX is the number of calls each picture stays, tenth the current picture and twelfth
    // their count, where 0 or less holds picture 0 and avoids a remainder by zero. This icon shows
    // whatever ClickWaitCount says.
    if (++icon.eighth >= icon.hoverX) {
      icon.eighth = 0;
      icon.tenth = icon.twelfth > 0 ? (icon.tenth + 1) % icon.twelfth : 0;
    }
    Parts(icon.x, icon.y, icon.w, icon.h, int64_t{icon.srcX} + int64_t{icon.w} * icon.tenth, icon.srcY, 255);
    return;
  }
  if (engine::RunFlags.ClickWaitCount == 0) return;
  // Auto mode uses pictures 4 to 7 of the same strip.
  const int f = IndicatorFrame(now) + (engine::RunFlags.AutoModeFlag ? 4 : 0);
  Parts(706, 540, cw, 32, int64_t{cw} * f, 300, 255);
}

// The hovered item's two numbers, each of at most two digits.
void DrawPopup(int hovered) {
  if (hovered < 0 || hovered >= screens::PopupCount) return;
  const screens::PopupRecord& p = screens::PopupTable[hovered];
  if (p.kind == 0) return;
  auto digit = [&](int d, int64_t x) { Parts(x, p.y, p.w, p.h, int64_t{p.srcX} + int64_t{d} * p.w, p.srcY, 255); };
  const int v = std::clamp(p.total, 0, 99), u = std::clamp(p.linkValue, 0, 99);
  const int64_t x = p.x;
  // The digits are set from right to left, total first. A total of 12 and a linkValue of 34 put 2
  // at x, 1 at x - 9, the separator (strip cell 10) at x - 17, 4 at x - 25 and 3 at x - 34, so the
  // row reads linkValue, separator, total.
  digit(v % 10, x);
  if (v / 10 != 0) digit(v / 10, x - 9);
  const int64_t sep = v >= 10 ? x - 17 : x - 10;
  digit(10, sep);
  digit(u % 10, sep - 8);
  if (u / 10 != 0) digit(u / 10, sep - 17);
}

void StepHoverAnimation() {
  EffectRecord& r = EffectRecords[SelectAnimationRecord];
  if (r.kind == 0) return;
  const int perRow = std::max(r.subKind, 1);
  // alpha is a frame counter here and each picture stays for two frames: 11 gives picture 5, which
  // with 4 a row is column 1 of row 1. The end states 0x20 and 0x40 show picture 0.
  const int f = (r.kind & (0x20 | 0x40)) ? 0 : std::max(r.alpha, 0) / 2;
  Parts(r.x, r.y, r.width, r.height, int64_t{r.sourceX} + int64_t{f % perRow} * r.width,
        int64_t{r.sourceY} + int64_t{f / perRow} * r.height, 255);
  // Twice the speed, as far as the 32-bit frame counter reaches (the speed comes from outside).
  const int32_t cycle = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{std::max(r.speed, 1)}, INT32_MAX));
  // 0x1 repeats without end. 0x10 plays once, so a speed of 3 counts 0 to 5, then passes to 0x20,
  // which lets the script go on one frame later and rests in 0x40. Setting the flag in a state of
  // its own makes it happen once.
  if (r.kind & 0x1) {
    r.alpha = static_cast<int32_t>((int64_t{r.alpha} + 1) % cycle);
  } else if (r.kind & 0x10) {
    if (r.alpha < cycle - 1) {
      ++r.alpha;
    } else {
      r.kind = 0x20;
      r.alpha = 0;
    }
  } else if (r.kind & 0x20) {
    engine::RunFlags.ScriptGoFlag = 1;
    r.kind = 0x40;
  }
}

void DrawChoiceTimerMarker(uint32_t now) {
  const story::ChoiceTimerRecord& t = story::ChoiceTimer;
  if (t.flag & 0x1) {
    const uint32_t elapsed = now - t.start;
    // The marker moves one pixel for every t.elapsed milliseconds: with 10 it stands at 228 after
    // one second and stops at 616 after 4880 ms. The lower bound of 1 prevents a division by zero.
    const int64_t x = std::min<int64_t>(elapsed / static_cast<uint32_t>(std::max(t.elapsed, 1)) + 128, 616);
    const int g = static_cast<int>((elapsed / 100) % 4);
    Parts(x, 358, 24, 24, 96 + 24 * g, 350, 255);
  } else if (t.flag & 0x2) {
    // In this state t.elapsed picks the picture instead of setting a pace: 3 starts at source
    // column 168.
    Parts(776, 358, 24, 24, 96 + 24 * int64_t{std::clamp(t.elapsed, 0, 9)}, 350, 255);
  }
}

}  // namespace

void DrawModePasses() {
  const int mode = ModeNow();
  const bool menuShown = EffectRecords[MenuAnimationRecord].kind != 0;
  if ((mode == 2 || mode == 3 || mode == 43) && menuShown) DrawObjectMenu();
  if ((mode == 4 || mode == 20) && menuShown) DrawMenuList();
  if (mode == 17) DrawUnlockMenu();
  // Called in every mode while the menu record is on; DrawMovieItems itself decides by mode and
  // background kind, and draws over the menus above.
  if (menuShown) DrawMovieItems();
  if (IsChoiceItemsMode(mode)) DrawChoiceItems();
  if (mode >= 30 && mode <= 32) DrawThreeAreaMenu();
}

void DrawIndicatorPasses() {
  const int mode = ModeNow();
  const uint32_t now = platform::NowMs();
  if (EffectRecords[HighlightBox].kind != 0) {
    if ((mode == 0 || mode == 1 || mode == 12) && EffectRecords[MessageWindowRecord].kind != 0) {
      DrawClickWaitIcon(now);
    } else if (mode == 2 || mode == 3 || (mode >= 14 && mode <= 19)) {
      DrawHighlightBox(255);
      DrawPopup(EffectRecords[HighlightBox].speed);
      StepHoverAnimation();
    }
  }
  // Mode 6 uses pictures 8 to 11 of the strip and needs no highlight box to be shown, though it
  // still takes its start time from that record.
  if (mode == 6) Parts(706, 540, TextLayout.GlyphCellWidth, 32, int64_t{TextLayout.GlyphCellWidth} * (IndicatorFrame(now) + 8), 300, 255);
  DrawChoiceTimerMarker(now);
}

void DrawTitleAnimations() {
  if (EffectRecords[kTitleAnimationRecord].kind == 0) return;
  for (screens::TitleAnimeRecord& a : screens::TitleAnimeTable) {
    if (a.state == 1) {
      // Keeps currentFrame inside the frames array whatever count the record holds; with no frames
      // the animation goes straight to its pause.
      const int frames = std::clamp(a.frameCount, 0, screens::TitleAnimeFrames);
      if (a.currentFrame < 0 || a.currentFrame >= frames) {
        a.state = 2;
        a.stepCounter = 0;
        continue;
      }
      const screens::TitleAnimeFrame& f = a.frames[a.currentFrame];
      const int64_t t = a.stepCounter;
      // The place is worked out from the frame's start each time: x 100 with dx 4 is 112 at step
      // 3.
      Parts(f.x + t * f.dx, f.y + t * f.dy, f.w, f.h, int64_t{f.srcX} + int64_t{a.subCycleCounter / 2} * a.subStep,
            f.srcY, 255);
      ++a.stepCounter;
      // Each sub-picture stays for two calls: a length of 3 counts 0 to 5 and shows 0, 0, 1, 1, 2,
      // 2. The count runs on across frames and pauses.
      a.subCycleCounter = a.subCycleLength > 0 ? (a.subCycleCounter + 1) % (2 * a.subCycleLength) : 0;
      if (a.stepCounter >= f.duration) {
        a.stepCounter = 0;
        if (++a.currentFrame >= frames) a.state = 2;
      }
    } else if (a.state == 2) {
      // Nothing is drawn during the pause. stepCounter was set to 0 on entry, so it counts the
      // pause from the start, and then the animation begins again at frame 0.
      if (++a.stepCounter >= a.pause) {
        a.state = 1;
        a.currentFrame = 0;
        a.stepCounter = 0;
      }
    }
  }
}

}  // namespace render
