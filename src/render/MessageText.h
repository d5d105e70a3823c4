#pragma once
// Message-text layout on the 26-cell grid and glyph rendering into the text strips.
#include <cstdint>

namespace render {

// The current message rewritten for the window: two bytes a cell, 26 cells a line.
constexpr int MessageLineBufferBytes = 512;
extern char MessageLineBuffer[MessageLineBufferBytes];

// Lays text out and draws its glyphs into mask (880 pixels a row); clear zeroes the whole strip
// first. Mode 0 and 1 rewrite the text into the message or menu line buffer first; other modes
// rewrite nothing. Full-width spaces of text become "/s". Returns the cells used.
int RenderMessageText(char* text, uint8_t* mask, bool clear, int mode);

// Rewrites text into item record n of ItemLineBuffers.
void PrepareItemText(const char* text, int n);

}  // namespace render
