#pragma once
// The message-text metrics the compositor reads, set with the frame buffers at start-up.
namespace render {

struct TextLayoutRecord {
  int GlyphCellWidth = 0;  // pixels a glyph cell is wide in the glyph mask
  int GlyphRows = 0;       // rows of a glyph cell
  int CellPitch = 0;       // pixels from one cell to the next on screen
  int LineGap = 0;
};

extern TextLayoutRecord TextLayout;

}  // namespace render
