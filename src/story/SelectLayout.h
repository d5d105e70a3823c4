#pragma once
// The custom choice screen's layout (GameMode 63): per choice its frames, its mouse areas and its
// text. Choices are numbered 1 to 4; slot 0 is not used and the fifth slot is never lit or clicked.
#include <cstdint>

namespace story {

struct SelectFrame {
  int32_t x, y, w, h;
  int32_t srcX, srcY;
  int32_t shown;
};

struct SelectMouseArea {
  int32_t used;
  int32_t x, y, w, h;
};

constexpr int SelectChoiceSlots = 5;
constexpr int SelectChoiceFirst = 1;
constexpr int SelectChoiceLast = 4;
constexpr int SelectMouseAreas = 16;
constexpr int SelectTextBytes = 100;

struct SelectChoice {
  SelectFrame normal;
  SelectFrame hover;
  SelectFrame chosen;  // the already-chosen look
  SelectMouseArea areas[SelectMouseAreas];
  int32_t textX, textY;
  char text[SelectTextBytes];
};

struct SelectHoverBox {
  SelectFrame frame;  // a copy of the hovered choice's hover frame
  int32_t shown;
  int32_t hoveredChoice;
};

struct SelectLayoutRecord {
  SelectChoice choices[SelectChoiceSlots];
  SelectHoverBox hoverBox;
};

extern SelectLayoutRecord SelectLayout;

}  // namespace story
