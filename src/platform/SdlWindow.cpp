/*
 * Owns the one SDL window: creates it hidden, switches it between windowed and desktop full
 * screen, and turns SDL's events into the engine's. CreateMainWindow comes first and records its
 * thread as the main one. Mode changes run at once on that thread; asked for from another, they
 * wait in a flag until PollWindowEvent sees it. Mouse positions pass through the letterbox, so the
 * engine gets them in game screen coordinates whatever the window's size. The atomic window
 * pointer is shared by the functions here, and null means there is no window.
 */
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/SdlBackend.h"
#include "platform/TextCodec.h"

namespace platform::sdl {

// Maps a scancode to the engine's keys (SdlInput.cpp).
Key KeyFromScancode(SDL_Scancode code);

namespace {

std::atomic<SDL_Window*> window{nullptr};
std::thread::id mainThread;
// Raised by ApplyDisplayModeRequest and lowered by ApplyDisplayMode, so several requests before
// one poll end in a single change to the latest mode.
std::atomic<bool> modeChangePending{false};
// The event type of a wake-up, registered with the window; 0 before.
std::atomic<Uint32> wakeEventType{0};
// Measured anew on each call, so the mapping follows a change of window size or screen mode
// without anything to invalidate. The size is in window units, the same ones SDL's mouse events
// use.
Letterbox CurrentLetterbox() {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return FitScreen(w, h, CurrentScreenMode());
}

// Full screen is the desktop's own mode: a mode change would move the other windows (X11) or is not
// allowed at all (Wayland); the screen is letterboxed into it instead.
bool ApplyDisplayMode() {
  // Lowered before the mode is read: a request that arrives while this runs raises it again and is
  // handled by the next poll. A refused change is therefore not retried by itself.
  modeChangePending = false;
  const ScreenMode mode = CurrentScreenMode();
  if (!mode.windowed) {
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      std::fprintf(stderr, "yomite: no full screen: %s\n", SDL_GetError());
      return false;
    }
    // The grab belongs to full screen only; the windowed branch lets go of it so that the
    // desktop's shortcuts work again.
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    return true;
  }
  SDL_SetWindowKeyboardGrab(window, SDL_FALSE);
  // Full screen has to end before the size is set, so that the size applies to an ordinary window.
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, mode.width, mode.height);
  return true;
}

bool HasFlag(Uint32 flag) { return window && (SDL_GetWindowFlags(window) & flag) != 0; }

// One SDL event as the engine's event; false for events the engine does not see.
bool Translate(const SDL_Event& e, WindowEvent& out) {
  // The wake type is handed out at run time, so it can't be a case label below. The test against 0
  // keeps an unregistered wake type from matching an event.
  if (e.type == wakeEventType && e.type != 0) {
    out = {.kind = WindowEventKind::Wake};
    return true;
  }
  switch (e.type) {
    // Kept apart from the close box: SDL_QUIT tells the engine the window is gone, while
    // SDL_WINDOWEVENT_CLOSE only asks.
    case SDL_QUIT:
      out = {.kind = WindowEventKind::Destroyed};
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Focus on a minimised window is not yet an activation; the RESTORED case reports it
          // later. Between them the two cases cover either order of focus and restore.
          if (HasFlag(SDL_WINDOW_MINIMIZED)) return false;
          out = {.kind = WindowEventKind::Activate, .active = true};
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          // Focus may have come back while still minimised.
          if (!HasFlag(SDL_WINDOW_INPUT_FOCUS)) return false;
          out = {.kind = WindowEventKind::Activate, .active = true};
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          out = {.kind = WindowEventKind::Activate, .active = false};
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          out = {.kind = WindowEventKind::Close};
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
      out = {.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::ButtonDown : WindowEventKind::ButtonUp,
             .key = e.button.button == SDL_BUTTON_LEFT ? Key::LeftButton : Key::RightButton,
             .x = e.button.x,
             .y = e.button.y};
      // The event was first filled with raw window positions; they are replaced here by game
      // screen coordinates.
      Point p = PixelsToClient(out.x, out.y);
      out.x = p.x;
      out.y = p.y;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // Flipped ("natural") scrolling reports the opposite sign, so it is turned back. The amount
      // is then cut to one step: a y of 3 still gives a wheel of 1.
      int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (y == 0) return false;  // horizontal only
      out = {.kind = WindowEventKind::Wheel, .wheel = y > 0 ? 1 : -1};
      return true;
    }
    case SDL_MOUSEMOTION: {
      NoteMouseMotion();
      Point p = PixelsToClient(e.motion.x, e.motion.y);
      out = {.kind = WindowEventKind::PointerMove, .x = p.x, .y = p.y};
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out = {.kind = e.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp,
             .key = KeyFromScancode(e.key.keysym.scancode)};
      return true;
    case SDL_SYSWMEVENT:
      return OutsideCommand(e, out);
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      // Passed on to the rendering side only; the engine gets no event, and the polling loop goes
      // on to the next one.
      NoteRendererReset();
      return false;
    default:
      return false;
  }
}

}  // namespace

SDL_Window* MainSdlWindow() { return window; }

// The smaller of the two ratios keeps the whole screen visible, and the offsets split the leftover
// space evenly. An 800x600 screen in 1920x1080 gives min(2.4, 1.8) = 1.8, so it is 1440 wide with
// x offset 240 and y offset 0. A zero or negative size yields a default Letterbox.
Letterbox FitScreen(int outW, int outH, const ScreenMode& mode) {
  if (outW <= 0 || outH <= 0 || mode.width <= 0 || mode.height <= 0) return {};
  float scale = std::min(static_cast<float>(outW) / mode.width, static_cast<float>(outH) / mode.height);
  return {scale, (outW - mode.width * scale) * 0.5f, (outH - mode.height * scale) * 0.5f};
}

Point PixelsToClient(int x, int y) {
  Letterbox box = CurrentLetterbox();
  // Floor, not a cast, because a cast rounds towards zero. With scale 1.8 and offset 240, pixel
  // 239 gives -0.56: floor makes it -1, outside the screen, where a cast would make it column 0.
  return {static_cast<int>(std::floor((x - box.x) / box.scale)), static_cast<int>(std::floor((y - box.y) / box.scale))};
}

Point ClientToPixels(Point client) {
  Letterbox box = CurrentLetterbox();
  return {static_cast<int>(client.x * box.scale + box.x), static_cast<int>(client.y * box.scale + box.y)};
}

bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight) {
  // The close box asks the game; only it decides to end. The click that activates the window counts.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "yomite: no display: %s\n", SDL_GetError());
    return false;
  }
  std::string title = Cp932ToUtf8(titleCp932);
  // Made for OpenGL from the start: a renderer of another kind than the window would make SDL re-create
  // the window on the presenting thread, racing the main thread's event pump.
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                            clientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!window) {
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                              clientHeight, SDL_WINDOW_HIDDEN);
  }
  if (!window) {
    std::fprintf(stderr, "yomite: no window: %s\n", SDL_GetError());
    // Undoes the successful init above, so a failed call leaves no subsystem running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  mainThread = std::this_thread::get_id();
  const Uint32 wake = SDL_RegisterEvents(1);
  // SDL reports failure as the largest Uint32. Storing 0 instead turns WakeEventLoop into a no-op.
  wakeEventType = wake == static_cast<Uint32>(-1) ? 0 : wake;
  SDL_StopTextInput();
  EnableOutsideCommands();
  return true;
}

void ShowMainWindow() {
  if (!window) return;
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

void MinimiseMainWindow() {
  if (window) SDL_MinimizeWindow(window);
}

void RestoreMainWindow() {
  if (!window) return;
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}

bool IsMainWindowMinimised() { return HasFlag(SDL_WINDOW_MINIMIZED); }

void SetMainWindowTitle(std::string_view titleCp932) {
  if (window) SDL_SetWindowTitle(window, Cp932ToUtf8(titleCp932).c_str());
}

void DestroyMainWindow() {
  if (!window) return;
  // The presenter's device draws into this window, so it goes first. Clearing the pointer
  // afterwards makes a second call harmless and stops the other functions from using the dead
  // window.
  ReleasePresenterDevice();
  SDL_DestroyWindow(window);
  window = nullptr;
  SDL_Quit();
}

bool PollWindowEvent(WindowEvent& event) {
  if (!window) return false;
  // A request from another thread that the desktop refuses leaves the window as it is.
  if (modeChangePending) ApplyDisplayMode();
  SDL_Event e;
  // Events the engine doesn't see are dropped here, so false means SDL's queue is empty, not that
  // one event was ignored.
  while (SDL_PollEvent(&e)) {
    if (Translate(e, event)) return true;
  }
  return false;
}

DesktopSize QueryDesktopSize() {
  SDL_DisplayMode mode;
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  // Without a window, or when its display can't be told, the first display stands in; if even that
  // has no mode, 800x600 is reported.
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {800, 600};
  return {mode.w, mode.h};
}

void WakeEventLoop() {
  const Uint32 type = wakeEventType;
  if (!window || type == 0) return;
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// Nullopt means the query failed, which differs from an empty list. A size can appear more than
// once, since SDL lists each refresh rate as a mode of its own.
std::optional<std::vector<DisplaySize>> ListDisplayModes() {
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  const int count = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
  if (count < 0) return std::nullopt;
  std::vector<DisplaySize> modes;
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &m) != 0) return std::nullopt;
    modes.push_back({m.w, m.h});
  }
  return modes;
}

// On the main thread the result is the real outcome. Elsewhere, or before there is a window, true
// only means the request was noted; the next poll with a window carries it out.
bool ApplyDisplayModeRequest() {
  modeChangePending = true;
  if (window && std::this_thread::get_id() == mainThread) return ApplyDisplayMode();
  return true;
}

void PlaceMainWindow(int x, int y) {
  if (window) SDL_SetWindowPosition(window, x, y);
}

}  // namespace platform::sdl
