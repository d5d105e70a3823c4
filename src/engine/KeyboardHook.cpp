/*
 * Decides for each key press whether it is kept from the system, and carries out what goes with
 * that. The platform calls FilterKeyPress, and KeyboardHookProc gathers the option, the movie flag
 * and the modifier keys, asks DecideSystemKey and hands the answer to Apply. The deciding
 * functions change no state; Apply does all the work. In a window the one combination that matters
 * is Windows+L.
 */
#include "engine/KeyboardHook.h"

#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "movie/MovieControl.h"
#include "movie/TextureRenderer.h"
#include "platform/Window.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"

namespace engine {

KeyboardHookRecord KeyboardHook;

namespace {

using platform::Key;

// This platform's lock key always reaches the system.
constexpr int kPlatformVersion = 6;

SystemKeyDecision Swallow() { return {.swallow = true}; }

// A movie is looked at first, so the version counts only without one. At version 6 without a movie
// the key is passed on and the window minimised.
SystemKeyDecision WindowedLockKey(const SystemKeyInput& in) {
  if (in.movie) return {.swallow = true, .stopMovie = true, .recreateMovieTexture = true, .minimise = true};
  if (in.platformVersion < 6) return Swallow();
  return {.minimise = true, .markInstalled = true};
}

// The order matters: a press of the Windows key itself is settled before the combinations, which
// need it already held. During a movie that press is swallowed and the game stays in full screen.
SystemKeyDecision FullScreenKey(const SystemKeyInput& in) {
  const Key k = in.key;
  if ((k == Key::Tab && in.alt) || (k == Key::Esc && (in.ctrl || in.alt))) return Swallow();
  if (k == Key::LeftWin || k == Key::RightWin) {
    if (in.movie) return Swallow();
    return {.swallow = true, .ticksOff = true, .dropToWindow = true, .minimise = true};
  }
  if (!in.windowsKey) return {};
  switch (k) {
    case Key::Tab:
    case Key::D:
    case Key::M:
      // Not swallowed, so the system still gets the shortcut after the game has left full screen.
      return {.ticksOff = true, .dropToWindow = true, .minimise = true};
    case Key::L:
      if (!in.movie || in.platformVersion < 6) return Swallow();
      return {.swallow = true, .ticksOff = true, .stopMovie = true, .dropToWindow = true, .minimise = true};
    case Key::E:
    case Key::R:
    case Key::F:
    case Key::F1:
    case Key::Pause:
      if (in.movie) return {.swallow = true, .ticksOff = true, .stopMovie = true, .dropToWindow = true};
      return {.dropToWindow = true, .minimise = true};
    default:
      return {};
  }
}

// All steps run under one hold of the engine lock, so a logic tick cannot fall between them. A
// decision with no flag set changes nothing.
void Apply(const SystemKeyDecision& d) {
  EngineLockGuard guard(EngineLock);
  if (d.ticksOff) {
    RunFlags.TickEnable = 0;
    RunFlags.RenderEnable = 0;
  }
  if (d.stopMovie) {
    movie::StopFileMovie();
    render::OverlayFlags = 0;
  }
  if (d.recreateMovieTexture) CreateMovieTexture(movie::MovieTextureWidth, movie::MovieTextureHeight);
  if (d.dropToWindow) DropToWindow();
  if (d.minimise) platform::MinimiseMainWindow();
  if (d.markInstalled) KeyboardHook.installed = 1;
}

bool FilterKeyPress(Key key) { return KeyboardHookProc(0, key, platform::IsKeyDownAsync(Key::Alt)) == 1; }

}  // namespace

SystemKeyDecision DecideSystemKey(const SystemKeyInput& in) {
  if (!in.fullScreen) {
    if (in.key == Key::L && in.windowsKey) return WindowedLockKey(in);
    return {};
  }
  return FullScreenKey(in);
}

int KeyboardHookProc(int code, Key key, bool alt) {
  const bool fullScreen = screens::OptionSettings.FullScreenFlag != 0;
  // Only full screen looks at the code; a nonzero one is passed on undecided.
  if (fullScreen && code != 0) return 0;
  const SystemKeyInput in{
      .fullScreen = fullScreen,
      .movie = KeyboardHook.HookMovieFlag != 0,
      .platformVersion = kPlatformVersion,
      .key = key,
      .alt = alt,
      .ctrl = platform::IsKeyDownAsync(Key::Ctrl),
      .windowsKey = platform::IsKeyDownAsync(Key::LeftWin) || platform::IsKeyDownAsync(Key::RightWin),
  };
  const SystemKeyDecision d = DecideSystemKey(in);
  Apply(d);
  return d.swallow ? 1 : 0;
}

// Clears the movie flag, so a caller that installs the filter during a movie must set the flag
// again afterwards, as OnActivate does in mode 25.
bool InstallKeyboardHook(WindowHandle) {
  KeyboardHook.HookMovieFlag = 0;
  platform::SetKeyPressFilter(&FilterKeyPress);
  KeyboardHook.installed = 1;
  return true;
}

bool RemoveKeyboardHook() {
  platform::SetKeyPressFilter(nullptr);
  KeyboardHook.installed = 0;
  return true;
}

void SetHookMovieFlag(int on) { KeyboardHook.HookMovieFlag = on != 0 ? 1 : 0; }

}  // namespace engine
