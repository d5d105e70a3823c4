/*
 * Turns window events into game actions. DispatchWindowEvent packs a platform event into a
 * message, and MainWndProc handles it under the engine lock. Clicks act at the stored
 * PointerState, not at a position from the event. Focus reports reach OnActivate only when they
 * change something, and it switches drawing, ticks and the key filter on or off. A close request
 * opens the quit prompt, while the window's destruction sets QuitFlag.
 */
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "story/Interpreter.h"

namespace engine {

namespace {

constexpr uint32_t kActivationPauseMs = 350;

uint16_t LowWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
uint16_t HighWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }

// Losing the focus in a window stops drawing and ticks but leaves the window where it is; in full
// screen it also drops to a window and minimises. The caller holds the engine lock, which the
// windowed path lets go for its pause.
intptr_t OnActivate(WindowHandle window, bool active) {
  if (!screens::OptionSettings.FullScreenFlag) {
    if (active) {
      // Drawing is enabled before the pause and ticks only after it.
      RunFlags.RenderEnable = 1;
      {
        // The render thread draws again during the pause.
        EngineLockRelease unlocked;
        platform::SleepMs(kActivationPauseMs);
      }
      RunFlags.TickEnable = 1;
      sound::MuteBgmOnDeactivate(1);
      UpdateMouseHover();
      ArmClickDebounce();
      EngineLockGuard guard(EngineLock);
      InstallKeyboardHook(window);
      int width = 0;
      int height = 0;
      CurrentDesktopSize(width, height);
      // A difference in either dimension from the stored desktop size turns full screen on, the
      // option flag included, before the device is restored.
      if (width != DesktopResolution.width || height != DesktopResolution.height) {
        screens::OptionSettings.FullScreenFlag = 1;
        SwitchToFullScreen();
      }
      RestoreDevice();
      return 1;
    }
    RunFlags.RenderEnable = 0;
    RemoveKeyboardHook();
    RunFlags.TickEnable = 0;
    // Enter may be released while another window has the focus, so the latch is given back here
    // and not left to KeyUp.
    EnterKeyLatch = 1;
    sound::MuteBgmOnDeactivate(0);
    return 0;
  }
  EngineLockGuard guard(EngineLock);
  if (active) {
    RunFlags.RenderEnable = 1;
    RunFlags.TickEnable = 1;
    RestoreDevice();
    InstallKeyboardHook(window);
    // Must follow InstallKeyboardHook, which clears the flag.
    if (GameMode == 25) SetHookMovieFlag(1);
    return 0;
  }
  RunFlags.RenderEnable = 0;
  RunFlags.TickEnable = 0;
  RemoveKeyboardHook();
  DropToWindow();
  platform::MinimiseMainWindow();
  if (GameMode == 25) movie::StopFileMovie();
  return 0;
}

// A click while auto-skipping in the story modes only ends auto-skip.
bool ClickEndsAutoSkip() {
  // True means the click is used up, and neither click handler runs.
  const int mode = GameMode;
  if (!RunFlags.AutoSkipFlag || (mode != 0 && mode != 1)) return false;
  RunFlags.AutoSkipFlag = 0;
  render::EffectRecords[render::LitButtonMark].kind = 0;
  return true;
}

// The platform reports every focus change, repeats included; the sequences run once per change.
bool windowActive = true;

}  // namespace

intptr_t MainWndProc(WindowHandle window, WindowMessage message, uintptr_t wparam, intptr_t) {
  // Every input handler runs under the lock (see EngineLock.h).
  EngineLockGuard guard(EngineLock);
  switch (message) {
    case WindowMessage::Create: {
      EnterKeyLatch = 1;
      // Clicks read PointerState, so it needs a position before the first pointer move.
      const platform::Point p = platform::CursorPos();
      PointerState = {p.x, p.y};
      // The window counts as active from the start, so a first report of focus does nothing and a
      // loss of it runs the sequence.
      windowActive = true;
      return 0;
    }
    case WindowMessage::Destroy:
      RunFlags.QuitFlag = 1;
      return 0;
    case WindowMessage::Activate: {
      // The low word is the activation state and a nonzero high word means minimised, so a
      // minimised window counts as inactive whatever the low word says.
      const bool active = LowWord(wparam) != 0 && HighWord(wparam) == 0;
      if (active == windowActive) return 0;
      windowActive = active;
      return OnActivate(window, active);
    }
    case WindowMessage::SetCursor:
      return 1;
    case WindowMessage::KeyUp:
      EnterKeyLatch = 1;
      return 0;
    case WindowMessage::Command:
      OnCommand(window, LowWord(wparam));
      return 0;
    case WindowMessage::SysCommand:
      if (wparam != kSysCommandClose && wparam != kSysCommandCloseAlt) return 0;
      // No prompt opens in mode 70 or while minimised, the same rule as for Esc in PollKeys.
      if (GameMode == 70 || platform::IsMainWindowMinimised()) return 1;
      screens::OpenConfirmPrompt(screens::kQuitPrompt, 0);
      return 0;
    case WindowMessage::LButtonDown:
      if (ClickEndsAutoSkip()) return 0;
      OnLeftClick(PointerState.x, PointerState.y);
      return 0;
    case WindowMessage::RButtonDown:
      if (ClickEndsAutoSkip()) return 0;
      OnRightClick(PointerState.x, PointerState.y);
      return 0;
    case WindowMessage::MouseWheel: {
      // The distance is signed: 0xFF88 becomes -120. Without the cast it would be 65416 and
      // turning back would read as forward.
      const auto delta = static_cast<int16_t>(HighWord(wparam));
      if (delta > 0) {
        if (GameMode == 23) story::ViewModeBack();
        else OnCommand(window, kCommandBacklogOlder);
      } else {
        if (GameMode == 23) OnWheelDownCount();
        else OnCommand(window, kCommandBacklogNewer);
      }
      return 0;
    }
  }
  return 0;
}

void DispatchWindowEvent(const platform::WindowEvent& event) {
  using platform::WindowEventKind;
  const WindowHandle window = GetMainWindow();
  switch (event.kind) {
    case WindowEventKind::Activate:
      // The high word stays 0, so the minimised half of the test in MainWndProc passes and
      // event.active alone decides.
      MainWndProc(window, WindowMessage::Activate, event.active ? 1 : 0, 0);
      break;
    case WindowEventKind::Close:
      MainWndProc(window, WindowMessage::SysCommand, kSysCommandClose, 0);
      break;
    case WindowEventKind::Destroyed:
      MainWndProc(window, WindowMessage::Destroy, 0, 0);
      break;
    case WindowEventKind::ButtonDown:
      if (event.key == platform::Key::LeftButton) MainWndProc(window, WindowMessage::LButtonDown, 0, 0);
      else if (event.key == platform::Key::RightButton) MainWndProc(window, WindowMessage::RButtonDown, 0, 0);
      break;
    case WindowEventKind::Wheel:
      // A wheel event without vertical movement sends nothing (zero would read as backward).
      if (event.wheel != 0) {
        // Only the direction of the event is kept, as one notch. The cast to uint16_t stops a
        // negative value from spreading its sign over the upper bits before the shift into the
        // high word.
        const auto delta = static_cast<uint16_t>(static_cast<int16_t>(event.wheel > 0 ? kWheelDelta : -kWheelDelta));
        MainWndProc(window, WindowMessage::MouseWheel, static_cast<uintptr_t>(delta) << 16, 0);
      }
      break;
    case WindowEventKind::KeyUp:
      MainWndProc(window, WindowMessage::KeyUp, 0, 0);
      break;
    case WindowEventKind::Command:
      MainWndProc(window, WindowMessage::Command, static_cast<uintptr_t>(event.command), 0);
      break;
    case WindowEventKind::ButtonUp:
    case WindowEventKind::KeyDown:
    case WindowEventKind::PointerMove:
    case WindowEventKind::Wake:
    case WindowEventKind::Control:  // only a modal dialog answers it
      break;
  }
}

}  // namespace engine
