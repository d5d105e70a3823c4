// The modal dialogs in a window of their own: drawn in software into one texture on this thread,
// text from the platform's glyph source at the dialog size (a 12-pixel em, the 9 points of a
// dialog font at 96 dots an inch).
#include "platform/SdlDialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/GlyphSource.h"
#include "platform/SdlBackend.h"
#include "platform/TextCodec.h"

namespace platform::sdl {

// Defined in SdlInput.cpp but not declared in SdlBackend.h, so this signature has to match the
// definition there.
Key KeyFromScancode(SDL_Scancode code);

namespace {

using dialog::ControlState;

// Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest eight, as in the ARGB8888
// texture the pixels are copied to.
constexpr uint32_t kFace = 0xF0F0F0, kText = 0x000000, kFrame = 0xA0A0A0, kBoxBorder = 0x707070,
                   kWhite = 0xFFFFFF, kButton = 0xE1E1E1, kButtonBorder = 0xADADAD, kAccent = 0x0078D7,
                   kTrack = 0xB0B0B0, kThumb = 0x606060, kPressed = 0xCCE4F7;
constexpr int kEm = 12;
constexpr int kBox = 13;
constexpr int kThumbWidth = 10;
// The longest wait for an event before the dialog is drawn again, about 30 times a second.
constexpr uint32_t kTurnMs = 33;

// Dialog units to pixels: the base units of a 12-pixel font are 6 x 12.
int Px(int du) { return du * 3 / 2; }

// The left and top edges belong to the rectangle, the right and bottom ones do not: x 5 with width
// 10 covers columns 5 to 14, so neighbours share no pixel.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Each number is scaled and rounded down on its own, so a right edge may fall a pixel short: x 5
// and width 5 end at 7 + 7 = 14, while Px(10) is 15.
Rect PixelRect(const DialogControl& c) { return {Px(c.x), Px(c.y), Px(c.width), Px(c.height)}; }

// A block of 32-bit pixels in memory that DrawControl paints and RunDialog copies to the texture.
// It holds the dialog font for its whole life. Drawing is clipped to the block, so callers may
// pass rectangles that stick out. Without a font, text draws nothing and measures 0.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * static_cast<size_t>(h), kFace) {
    const GlyphSource& glyphs = SystemGlyphSource();
    LogFont font;
    // A negative height asks for the em size rather than the height of the line cell, as in the
    // Windows LOGFONT convention.
    font.Height = -kEm;
    font_ = glyphs.CreateFont(font);
    TextMetrics m;
    // When the metrics cannot be had, ascent_ keeps its starting value of one em.
    if (font_ && glyphs.GetTextMetrics(font_, m)) ascent_ = m.Ascent;
  }
  ~Canvas() {
    if (font_) SystemGlyphSource().DeleteFont(font_);
  }
  // A copy would delete the same font a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const uint32_t* pixels() const { return pixels_.data(); }
  void Clear() { std::fill(pixels_.begin(), pixels_.end(), kFace); }

  // The loop bounds are cut to the canvas, and a rectangle of zero or negative size paints
  // nothing.
  void Fill(Rect r, uint32_t c) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, h_); ++y)
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, w_); ++x) Put(x, y, c);
  }
  // The outline is one pixel thick and lies inside r. Dots follow the parity of the canvas
  // coordinates, not the distance from the corner, so they fall on even columns and rows wherever
  // r starts.
  void Frame(Rect r, uint32_t c, bool dotted = false) {
    for (int x = r.x; x < r.x + r.w; ++x)
      if (!dotted || x % 2 == 0) Put(x, r.y, c), Put(x, r.y + r.h - 1, c);
    for (int y = r.y; y < r.y + r.h; ++y)
      if (!dotted || y % 2 == 0) Put(r.x, y, c), Put(r.x + r.w - 1, y, c);
  }
  // The text's width in pixels.
  int Measure(const std::string& cp932) {
    int width = 0;
    // Adds up the same advances that Text moves its pen by, so centring and focus frames agree
    // with what is drawn.
    ForEachGlyph(cp932, [&](const GlyphMetrics& m, const std::vector<uint8_t>&) { width += m.CellIncX; });
    return width;
  }
  // CP932 text with the top of its line at y.
  void Text(int x, int y, const std::string& cp932, uint32_t c) {
    int pen = x;
    ForEachGlyph(cp932, [&](const GlyphMetrics& m, const std::vector<uint8_t>& bits) {
      const uint32_t stride = GlyphRowStride(m.BlackBoxX);
      // A glyph without a bitmap draws nothing, but its advance still moves the pen.
      for (uint32_t row = 0; row < m.BlackBoxY && !bits.empty(); ++row)
        for (uint32_t col = 0; col < m.BlackBoxX; ++col) {
          const int level = bits[row * stride + col];
          // The baseline is at y + ascent_, and OriginY is how far the bitmap's top row lies above
          // it. With y 20, ascent 10 and OriginY 8, the first row is drawn at 22.
          if (level > 0) Blend(pen + m.OriginX + static_cast<int>(col), y + ascent_ - m.OriginY + static_cast<int>(row), c, level);
        }
      pen += m.CellIncX;
    });
  }

 private:
  void Put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
  }
  // Mixes each colour channel separately in sixteenths: level 16 gives c alone, and level 8 of
  // black on 0xF0 gives 240 * 8 / 16 = 120.
  void Blend(int x, int y, uint32_t c, int level) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint32_t& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = (d >> shift) & 0xFF, b = (c >> shift) & 0xFF;
      out |= static_cast<uint32_t>((a * (16 - level) + b * level) / 16) << shift;
    }
    d = out;
  }
  // Walks the text and hands each glyph's metrics and bitmap to the callback. A glyph the source
  // reports an error for is left out altogether, so it takes up no width either.
  template <typename Each>
  void ForEachGlyph(const std::string& cp932, Each each) {
    if (!font_) return;
    const GlyphSource& glyphs = SystemGlyphSource();
    for (size_t i = 0; i < cp932.size(); ++i) {
      uint32_t code = static_cast<unsigned char>(cp932[i]);
      // A lead byte joins the byte after it, so 0x82 0xA0 becomes the code 0x82A0. A lead byte at
      // the very end of the text is looked up alone instead of reading past it.
      if (IsCp932LeadByte(static_cast<unsigned char>(code)) && i + 1 < cp932.size())
        code = code << 8 | static_cast<unsigned char>(cp932[++i]);
      GlyphMetrics m;
      // The first call, without a buffer, returns the size of the bitmap; the second fills it.
      const uint32_t bytes = glyphs.GetGlyphOutline(font_, code, m, nullptr, 0);
      if (bytes == kGlyphError) continue;
      std::vector<uint8_t> bits(bytes);
      if (bytes > 0 && glyphs.GetGlyphOutline(font_, code, m, bits.data(), bytes) == kGlyphError) continue;
      each(m, bits);
    }
  }

  int w_, h_;
  std::vector<uint32_t> pixels_;
  FontHandle font_ = 0;
  int ascent_ = kEm;
};

// Where a slider's thumb sits, and the position under a point.
int ThumbX(const ControlState& s, Rect r) {
  // Both are held to at least 1, so a narrow slider or one with equal limits still gives a thumb
  // place and no division by zero.
  const int span = std::max(r.w - kThumbWidth, 1), range = std::max(s.maximum - s.minimum, 1);
  // For a width of 110 the thumb has 100 pixels to travel, so position 5 of 0 to 10 puts it 50
  // pixels in.
  return r.x + (s.position - s.minimum) * span / range;
}
// The reverse of ThumbX. Half a thumb is taken off so that the thumb centres on the pointer,
// points beyond the ends are clamped, and span / 2 rounds to the nearest position. At width 110
// and range 0 to 10, a point 58 pixels in has offset 53, and (530 + 50) / 100 is 5.
int PositionAt(const ControlState& s, Rect r, int px) {
  const int span = std::max(r.w - kThumbWidth, 1), range = s.maximum - s.minimum;
  const int offset = std::clamp(px - r.x - kThumbWidth / 2, 0, span);
  return s.minimum + (offset * range + span / 2) / span;
}

void DrawControl(Canvas& canvas, const ControlState& s, bool focused, bool pressed, bool isDefault) {
  const DialogControl& c = s.control;
  const Rect r = PixelRect(c);
  // Centres a line of one em in the control, then lifts it a pixel: height 21 gives 9 / 2 - 1 = 3
  // below the top.
  const int textY = r.y + (r.h - kEm) / 2 - 1;
  switch (c.kind) {
    case DialogControlKind::GroupBox: {
      // The frame starts half an em down so that the caption sits across its top edge. The fill
      // must come between the two, since it wipes out the line behind the text.
      canvas.Frame({r.x, r.y + kEm / 2, r.w, r.h - kEm / 2}, kFrame);
      const int w = canvas.Measure(c.text);
      canvas.Fill({r.x + 6, r.y, w + 4, kEm + 2}, kFace);
      canvas.Text(r.x + 8, r.y, c.text, kText);
      break;
    }
    case DialogControlKind::CheckBox: {
      const Rect box{r.x, r.y + (r.h - kBox) / 2, kBox, kBox};
      canvas.Fill(box, pressed ? kPressed : kWhite);
      canvas.Frame(box, kBoxBorder);
      if (s.checked) {
        // The check mark is made of strokes two pixels high: three columns stepping down from (3,
        // 6) to (5, 8), then five stepping up from (6, 7) to (10, 3) within the box.
        for (int i = 0; i < 3; ++i) canvas.Fill({box.x + 3 + i, box.y + 6 + i, 1, 2}, kText);
        for (int i = 0; i < 5; ++i) canvas.Fill({box.x + 6 + i, box.y + 7 - i, 1, 2}, kText);
      }
      canvas.Text(r.x + kBox + 5, textY, c.text, kText);
      if (focused) canvas.Frame({r.x + kBox + 3, textY - 1, canvas.Measure(c.text) + 4, kEm + 3}, kText, true);
      break;
    }
    case DialogControlKind::Slider: {
      // The track is inset by half a thumb at each side, so its ends lie under the thumb's centre
      // at the minimum and the maximum.
      canvas.Fill({r.x + kThumbWidth / 2, r.y + r.h / 2 - 1, r.w - kThumbWidth, 3}, kTrack);
      canvas.Fill({ThumbX(s, r), r.y + 2, kThumbWidth, r.h - 4}, focused ? kAccent : kThumb);
      if (focused) canvas.Frame(r, kText, true);
      break;
    }
    case DialogControlKind::Label: canvas.Text(r.x, r.y, c.text, kText); break;
    case DialogControlKind::Button: {
      canvas.Fill(r, pressed ? kPressed : kButton);
      canvas.Frame(r, isDefault || focused ? kAccent : kButtonBorder);
      // A second frame inside the first marks the default button, which tells it from one that
      // merely has the focus.
      if (isDefault) canvas.Frame({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kAccent);
      canvas.Text(r.x + (r.w - canvas.Measure(c.text)) / 2, textY, c.text, kText);
      if (focused) canvas.Frame({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, kText, true);
      break;
    }
  }
}

// The control under a point that takes clicks, -1 none.
int ControlAt(const dialog::Model& model, int x, int y) {
  // The first match in list order wins. A control that takes no focus is passed over even if it
  // covers the point, so one listed later can still be found.
  const auto& controls = model.controls();
  for (size_t i = 0; i < controls.size(); ++i)
    if (dialog::TakesFocus(controls[i].control.kind) && PixelRect(controls[i].control).Holds(x, y)) return static_cast<int>(i);
  return -1;
}

// Owns the three SDL objects and destroys them in reverse order of creation, since each was made
// from the one before. Null members are skipped, so an Open that failed half-way is cleaned up
// too.
struct DialogWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~DialogWindow() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

bool Open(DialogWindow& d, const DialogTemplate& t, int w, int h) {
  const std::string title = Cp932ToUtf8(t.title);
  d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  if (!d.window) return false;
  if (SDL_Window* owner = MainSdlWindow()) {
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner, &ox, &oy);
    SDL_GetWindowSize(owner, &ow, &oh);
    // Centres the dialog over the main window: an owner at x 100, 640 wide, places a 300 wide
    // dialog at 100 + 170 = 270.
    SDL_SetWindowPosition(d.window, ox + (ow - w) / 2, oy + (oh - h) / 2);
    SDL_SetWindowModalFor(d.window, owner);
  }
  d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  if (!d.renderer) return false;
  d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!d.texture) return false;
  SDL_RaiseWindow(d.window);
  return true;
}

}  // namespace

// Each turn draws the whole dialog from the model, waits for an event, then handles all that are
// queued before drawing again. The answers live in the model; only the mouse state is kept here. A
// quit signal returns at once and leaves the model not ended.
bool RunDialog(dialog::Model& model) {
  const DialogTemplate& t = model.dialog();
  const int w = Px(t.width), h = Px(t.height);
  DialogWindow d;
  if (!Open(d, t, w, h)) {
    // No window: the dialog cannot be answered, and is cancelled.
    model.Cancel();
    return false;
  }
  // The event queue is shared with the main window, so the handlers compare this id to leave that
  // window's events alone.
  const uint32_t id = SDL_GetWindowID(d.window);
  Canvas canvas(w, h);
  int pressed = -1;  // the control the left button went down on
  // Set while a slider follows the pointer; the release then ends the drag and is not taken as a
  // click.
  bool dragging = false;
  while (!model.ended()) {
    canvas.Clear();
    const auto& controls = model.controls();
    for (size_t i = 0; i < controls.size(); ++i)
      DrawControl(canvas, controls[i], model.focus() == static_cast<int>(i), pressed == static_cast<int>(i),
                  controls[i].control.id == t.defaultButton);
    SDL_UpdateTexture(d.texture, nullptr, canvas.pixels(), w * 4);
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);

    SDL_Event e;
    // A timeout also goes back to drawing, so the picture is renewed even without input.
    if (!SDL_WaitEventTimeout(&e, kTurnMs)) continue;
    do {
      switch (e.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT:
          if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) model.Cancel();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT) break;
          pressed = ControlAt(model, e.button.x, e.button.y);
          model.SetFocus(pressed);
          if (pressed >= 0 && controls[static_cast<size_t>(pressed)].control.kind == DialogControlKind::Slider) {
            // A press anywhere on the slider moves the thumb there at once and starts the drag.
            dragging = true;
            const ControlState& s = controls[static_cast<size_t>(pressed)];
            model.MoveSlider(s.control.id, PositionAt(s, PixelRect(s.control), e.button.x));
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.windowID == id && dragging && pressed >= 0) {
            const ControlState& s = controls[static_cast<size_t>(pressed)];
            const int position = PositionAt(s, PixelRect(s.control), e.motion.x);
            // Small motions often map to the same position; the model is told only of a change.
            if (position != s.position) model.MoveSlider(s.control.id, position);
          }
          break;
        case SDL_MOUSEBUTTONUP:
          // A click needs press and release on the same control, so moving off before letting go
          // calls it off.
          if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT && pressed >= 0 && !dragging &&
              ControlAt(model, e.button.x, e.button.y) == pressed)
            model.Click(controls[static_cast<size_t>(pressed)].control.id);
          pressed = -1;
          dragging = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.windowID == id) model.Press(KeyFromScancode(e.key.keysym.scancode));
          break;
        default: break;  // the main window's input is dropped while the dialog is up
      }
    } while (!model.ended() && SDL_PollEvent(&e));
  }
  return false;
}

// Call it after RunDialog has returned: a dialog still running would take the event again.
void ForwardQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Without a window manager (or with one that leaves it) the focus would stay nowhere.
void FocusMainWindow() {
  if (SDL_Window* w = MainSdlWindow()) {
    SDL_RaiseWindow(w);
    SDL_SetWindowInputFocus(w);
  }
}

}  // namespace platform::sdl
