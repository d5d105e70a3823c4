#pragma once
// The inline icons of texts: a mark byte and a digit letter choose a run of 24-pixel cells of the
// icon sheet.
namespace render {

// Pixels the icon of mark covers; 0 for a byte that is no icon mark.
inline int IconWidth(char mark) {
  switch (mark) {
    case '&': case '@': return 24;
    case '-': return 48;
    case '+': return 72;
    case '*': return 96;
    default: return 0;
  }
}

// The icon's cell in its sheet row: '0'-'9', then 'a' and on for 10 and up.
inline int IconDigit(unsigned char c) { return c >= 'a' ? c - 87 : c - 48; }

}  // namespace render
