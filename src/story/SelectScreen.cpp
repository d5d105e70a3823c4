// The custom choice screen (GameMode 63): its layout section, its texts and already-chosen frames,
// and its drawing over the story frame.
#include "story/SelectScreen.h"

#include <cstring>
#include <vector>

#include "engine/Config.h"
#include "render/ChoiceText.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "screens/LayoutReader.h"
#include "story/Interpreter.h"
#include "story/SelectLayout.h"
#include "story/VariableAccess.h"

namespace story {

namespace {

constexpr int kLayoutSlots = 16;
constexpr int kCell = 32;
constexpr int kColumnPitch = 24;
constexpr int kCellsPerLine = 26;
// Three bytes for each pixel of a kCell square: 32 * 32 * 3 = 3,072.
constexpr int kColourCellBytes = 3'072;

// OpenSelectLayout sizes all three together, so a test of picture's size or emptiness speaks for
// the mask and colour too.
struct SelectPictures {
  std::vector<uint8_t> picture, mask, colour;
};
SelectPictures Pictures;

bool ValidChoice(int32_t n) { return n >= SelectChoiceFirst && n <= SelectChoiceLast; }

// a[0] is the choice number, so the rectangle starts at a[1]. With shown false the flag is left as
// it was, not cleared.
void SetFrame(SelectFrame& f, const std::array<int32_t, screens::LayoutSlotsMax>& a, bool shown) {
  f.x = a[1];
  f.y = a[2];
  f.w = a[3];
  f.h = a[4];
  f.srcX = a[5];
  f.srcY = a[6];
  if (shown) f.shown = 1;
}

// Applies one layout command to SelectLayout. An unknown name or a choice outside 1 to 4 changes
// nothing, and the result is true either way.
bool SelectVocabulary(const screens::LayoutCommand& c, screens::LayoutCursor&) {
  const auto& a = c.a;
  if (c.name == "SetSelectWindow" && ValidChoice(a[0])) {
    SetFrame(SelectLayout.choices[a[0]].normal, a, true);
  } else if (c.name == "SetRollWindow" && ValidChoice(a[0])) {
    SetFrame(SelectLayout.choices[a[0]].hover, a, false);
  } else if (c.name == "SetReadedWindow" && ValidChoice(a[0])) {
    // Kept aside until MarkSelectReaded copies it over the normal frame; DrawSelectScreen doesn't
    // draw chosen itself.
    SetFrame(SelectLayout.choices[a[0]].chosen, a, true);
  } else if (c.name == "SetMouseArea" && ValidChoice(a[4])) {
    // Here the choice number comes after the rectangle, in a[4]. The area goes into the first
    // unused slot; once all 16 are used, a further one is dropped.
    for (SelectMouseArea& area : SelectLayout.choices[a[4]].areas) {
      if (area.used) continue;
      area = {1, a[0], a[1], a[2], a[3]};
      break;
    }
  } else if (c.name == "SetSelectFont" && ValidChoice(a[0])) {
    SelectLayout.choices[a[0]].textX = a[1];
    SelectLayout.choices[a[0]].textY = a[2];
  }
  return true;
}

render::SizedPicture ScreenPicture() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  // The buffers keep the size they had when the layout was opened. If the screen's buffer size has
  // changed since, an empty picture is returned instead of one whose width and height don't fit
  // its data.
  if (Pictures.picture.size() != render::ScreenBufferBytes(w, h)) return {};
  return {Pictures.picture.data(), Pictures.mask.data(), w, h};
}

void DrawFrame(const render::Target& frame, const SelectFrame& f) {
  render::DrawPictureRect(frame, ScreenPicture(), f.x, f.y, f.w, f.h, f.srcX, f.srcY, 255);
}

// Answer n's text from line n - 1 of the choice mask, a cell per two-byte unit of the stored text.
void DrawAnswerText(const render::Target& frame, int n) {
  const SelectChoice& choice = SelectLayout.choices[n];
  const render::RowWalk colour{{Pictures.colour.data(), kCell, kCell}, 0, 1, 1};
  int64_t column = 0, y = choice.textY;
  // k counts two-byte units and is also the cell's place in the mask strip, so it keeps running
  // across line breaks while column starts again. The 26-cell limit is reached before the end of
  // the 100-byte field.
  for (int k = 0; k < kCellsPerLine && 2 * k + 1 < SelectTextBytes && choice.text[2 * k] != '\0'; ++k) {
    // The "/n" unit has a mask cell too, drawn at column 0 of the new line, so the unit after it
    // lands in column 1, 24 pixels in.
    if (choice.text[2 * k] == '/' && choice.text[2 * k + 1] == 'n') {
      column = 0;
      y += kCell;
    }
    // Each answer has a band of 32 rows in the mask. Unit 3 of answer 2 starts at x 96, y 33; the
    // band's first row is skipped, and the 31 rows drawn end at row 63, inside the band.
    const render::RowWalk mask{{render::ChoiceTextMask(), render::TextStripWidth, render::TextStripHeight},
                               int64_t{k} * kCell, int64_t{n - 1} * kCell + 1, 1};
    // textY counts from the top but the frame's rows from the bottom: in a frame 600 high, y 0
    // becomes row 599 and the walk goes down by one row at a time. Columns are 24 apart and cells
    // 32 wide, so neighbouring cells overlap by 8.
    render::DrawRows(frame, choice.textX + kColumnPitch * column, int64_t{frame.height} - 1 - y, -1, colour, &mask,
                     kCell, kCell - 1, 255);
    ++column;
  }
}

}  // namespace

// Kind 0 tests a story flag; kinds 1 to 3 test OmakeAt groups 0 to 2. Any other kind counts as not
// set.
bool ChoiceFlagSet(int32_t kind, int32_t flag) {
  if (kind == 0) return FlagAt(flag) != 0;
  if (kind >= 1 && kind <= 3) return OmakeAt(kind - 1, flag) != 0;
  return false;
}

// Clears the previous layout before reading the section, because SetMouseArea looks for unused
// slots and would otherwise add to the old areas. It also empties the texts, so SetSelectText and
// MarkSelectReaded have to come after it.
bool OpenSelectLayout(int section, int picture) {
  for (SelectChoice& c : SelectLayout.choices) {
    c.normal = {};
    c.chosen = {};
    std::memset(c.areas, 0, sizeof c.areas);
    c.textX = c.textY = 0;
    std::memset(c.text, 0, sizeof c.text);
  }
  SelectLayout.hoverBox = {};
  const size_t bytes = render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  // Allocated again only when the screen's buffer size differs, so reopening at the same size
  // keeps pointers from SelectScreenPicture and SelectScreenMask valid. The colour cell stays all
  // zero, which makes the text black.
  if (Pictures.picture.size() != bytes) {
    Pictures.picture.assign(bytes, 0);
    Pictures.mask.assign(bytes, 0);
    Pictures.colour.assign(kColourCellBytes, 0);
  }
  render::LoadSprite(picture, Pictures.picture.data(), Pictures.mask.data(), engine::GetScreenWidth(),
                     engine::GetScreenHeight());
  return screens::ReadLayoutSection(section, kLayoutSlots, screens::MissingLayoutFile::QuitWithMessage,
                                    SelectVocabulary);
}

void SetSelectText(const char* text, int n) {
  if (!ValidChoice(n)) return;
  char* field = SelectLayout.choices[n].text;
  std::memset(field, 0, SelectTextBytes);
  // Copies at most 99 bytes; the last byte stays 0 from the memset, so a longer text is cut but
  // still terminated.
  std::strncpy(field, text, SelectTextBytes - 1);
}

void MarkSelectReaded(int32_t kind, int32_t flag, int n) {
  if (!ValidChoice(n) || !ChoiceFlagSet(kind, flag)) return;
  SelectChoice& c = SelectLayout.choices[n];
  // A choice the layout gave no normal frame stays hidden, whatever its flag says.
  if (!c.normal.shown) return;
  c.normal.x = c.chosen.x;
  c.normal.y = c.chosen.y;
  c.normal.w = c.chosen.w;
  c.normal.h = c.chosen.h;
  c.normal.srcX = c.chosen.srcX;
  c.normal.srcY = c.chosen.srcY;
}

uint8_t* SelectScreenPicture() { return Pictures.picture.empty() ? nullptr : Pictures.picture.data(); }
uint8_t* SelectScreenMask() { return Pictures.mask.empty() ? nullptr : Pictures.mask.data(); }

// Later draws cover earlier ones: the story frame, the normal frames, the hover frame, then the
// texts, so that the hover frame doesn't hide them. The lit system button goes on top and is drawn
// even when no layout picture was ever opened.
void DrawSelectScreen() {
  render::ComposeAdvScreen();
  const render::Target frame = render::FrameTarget();
  if (!frame.pixels) return;
  if (!Pictures.picture.empty()) {
    for (int n = SelectChoiceFirst; n <= SelectChoiceLast; ++n) {
      if (SelectLayout.choices[n].normal.shown) DrawFrame(frame, SelectLayout.choices[n].normal);
    }
    if (SelectLayout.hoverBox.shown) DrawFrame(frame, SelectLayout.hoverBox.frame);
    for (int n = SelectChoiceFirst; n <= SelectChoiceLast; ++n) DrawAnswerText(frame, n);
  }
  const render::EffectRecord& lit = render::EffectRecords[render::LitButtonMark];
  if (lit.kind != 0)
    render::DrawRect(frame, render::FrameBuffers.SystemPartsPicture, render::FrameBuffers.SystemPartsMask, lit.x,
                     lit.y, lit.width, lit.height, lit.sourceX, lit.sourceY, 255);
}

}  // namespace story
