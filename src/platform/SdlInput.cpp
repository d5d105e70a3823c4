#include <SDL.h>

#include <optional>

#include "platform/SdlBackend.h"

namespace platform::sdl {

Key KeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::Ctrl;
    case SDL_SCANCODE_ESCAPE: return Key::Esc;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return Key::Alt;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LGUI: return Key::LeftWin;
    case SDL_SCANCODE_RGUI: return Key::RightWin;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_W: return Key::W;
    default: return Key::Other;
  }
}

bool IsKeyDownAsync(Key key) {
  if (key == Key::LeftButton || key == Key::RightButton) {
    Uint32 buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
    return (buttons & SDL_BUTTON(key == Key::LeftButton ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT)) != 0;
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int code = 0; code < count; ++code) {
    if (state[code] && KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) return true;
  }
  return false;
}

namespace {

// X11 reports a warp only with a later motion event; until that event is pumped the pointer reads
// as the warp's target, so a tick that warps sees the pointer where it put it.
std::optional<Point> pendingWarp;

}  // namespace

void NoteMouseMotion() { pendingWarp.reset(); }

Point CursorPos() {
  SDL_Window* window = MainSdlWindow();
  if (!window) return {};
  if (pendingWarp) return *pendingWarp;
  int x = 0;
  int y = 0;
  // Over the window the pointer follows the motion events; the global state X11 keeps may lag them.
  if (SDL_GetMouseFocus() == window) {
    SDL_GetMouseState(&x, &y);
    return PixelsToClient(x, y);
  }
  int wx = 0;
  int wy = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_GetWindowPosition(window, &wx, &wy);
  return PixelsToClient(x - wx, y - wy);
}

void WarpCursor(Point client) {
  SDL_Window* window = MainSdlWindow();
  if (!window) return;
  Point p = ClientToPixels(client);
  SDL_WarpMouseInWindow(window, p.x, p.y);
  pendingWarp = client;
}

}  // namespace platform::sdl
