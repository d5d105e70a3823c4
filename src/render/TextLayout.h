#pragma once
// The message-text metrics: the grid the glyph mask is laid out on (SetTextGrid) and what the
// compositor reads to copy it to the screen (set with the frame buffers at start-up).
namespace render {

struct TextLayoutRecord {
  int GlyphCellWidth = 0;  // pixels a glyph cell is wide (and tall) in the glyph mask: the pitch
  int GlyphRows = 0;       // rows of a glyph cell
  int CellPitch = 0;       // pixels from one cell to the next on screen
  int LineGap = 0;
  int CellsPerLine = 0;    // 0 until SetTextGrid: no text is laid out
  bool Wide = false;       // the grid of a screen wider than 640
};

extern TextLayoutRecord TextLayout;

// 26 cells a line; pitch 32 when wide, else 24.
void SetTextGrid(bool wide);

}  // namespace render
