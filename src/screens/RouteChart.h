#pragma once
// The route chart (GameMode 54-56, 58, 59): nodes that appear once their condition holds, route
// segments, a marker on the current node, an information panel, a value display and the exit, save,
// load and title buttons, laid out by a section of "data06.qvx".
#include <cstdint>

namespace screens {

struct ChartNodeRecord {
  int32_t x, y, w, h;            // also the node's look in the nodes picture
  int32_t infoX, infoY, infoW, infoH;  // the panel's source in the information picture
  int32_t ninth;
  int32_t infoPicture;           // sprite number
  int32_t state;                 // 0 hidden, 1 shown
};

// Segments, buttons, the marker, the panel and the hover frame share one layout.
struct ChartPieceRecord {
  int32_t x, y, w, h;
  int32_t srcX, srcY;            // the look in the parts picture (SlotBPicture)
  int32_t seventh, eighth, ninth, tenth;
  int32_t on;                    // segments: 2 shown; the others: enabled or shown
};

struct ChartValueRecord {
  int32_t x, y, w, h;
  int32_t srcX, srcY;            // digits 0-9 side by side in SystemPartsPicture
  int32_t seventh, eighth;
  int32_t value, valueAgain;     // taken when the section was read
  int32_t enabled;
};

constexpr int ChartNodeCount = 128;
constexpr int ChartDrawnNodes = 127;     // node 127 can be filled but is never drawn or hit
constexpr int ChartLineCount = 256;
constexpr int ChartDrawnLines = 200;

// Hovered ids besides node numbers.
constexpr int ChartSaveId = 150, ChartLoadId = 151, ChartTitleId = 152, ChartExitId = 153;
constexpr int ChartWindowExitId = 65;   // the exit in mode 59

struct ChartButtonsRecord {
  ChartPieceRecord exit, save, load, title;
  ChartPieceRecord marker;
  ChartValueRecord value;
  ChartPieceRecord panel;
  ChartPieceRecord hoverFrame;
  int32_t hoveredId = -1;
};

extern ChartNodeRecord ChartNode[ChartNodeCount];
// The script each node jumps to, and the exit label.
extern int32_t ChartLink[ChartNodeCount];
extern int32_t ChartExitLink;
extern ChartPieceRecord ChartLine[ChartLineCount];
extern ChartButtonsRecord ChartButtons;

// Clears every record and reads the section (a missing "data06.qvx": its message and QuitFlag).
bool OpenChart(int section);
bool DrawChart();
// DrawChart, then the frame becomes the background.
bool RedrawChartAsBackground();
bool ChartHover(int x, int y);
// Mode 59: only the exit button lights.
bool ChartExitHover(int x, int y);
// Modes 55 and 56; flag 1 for the left click in 55 and every right click, 0 for the left click in 56.
bool ChartClick(int x, int y, int flag);
// Mode 59: the exit fade when the point is on the exit button, or at once when forced (right click).
bool LeaveChart(int x, int y, int force);

}  // namespace screens
