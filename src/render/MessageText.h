#pragma once
// Message-text layout on the 26-cell grid and glyph rendering into the text strips.
#include <cstdint>

#include "render/LineBuffers.h"

namespace render {

// Lays text out and draws its glyphs into mask (880 pixels a row); clear zeroes the whole strip
// first. Mode 0 and 1 rewrite the text into the message or menu line buffer first; other modes
// rewrite nothing. Full-width spaces of text become "/s". Returns the cells used.
int RenderMessageText(char* text, uint8_t* mask, bool clear, int mode);

// Rewrites text into item record n of ItemLineBuffers.
void PrepareItemText(const char* text, int n);

// The same units without lines or icons: "/r" is one empty cell, every glyph sits at the left of
// its cell, closing marks never hang, no line buffer is written. Returns the cells used.
int RenderTextLeftAligned(char* text, uint8_t* mask, bool clear);

// The line buffers follow the cells of RenderMessageText's layout, so icons land where the
// glyphs leave room for them; texts past the 256th cell are cut.
void PrepareMessageLines(const char* text);
void PrepareMenuLines(const char* text);

}  // namespace render
