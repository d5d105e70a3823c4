#pragma once
// The main window and its event pump: the messages the engine's window procedure handles.
// Main thread only (the thread that created the window).
#include <cstdint>
#include <string_view>

#include "platform/Input.h"

namespace platform {

enum class WindowEventKind : uint8_t {
  Activate,     // active: focus gained while not minimised; inactive: focus lost or minimised (may repeat)
  Close,        // the close box: a request, not an end
  Destroyed,    // the window is gone (also SIGTERM / SIGINT): the program ends
  ButtonDown,   // key: LeftButton or RightButton; x, y: client position
  ButtonUp,     // the engine acts on none; it moves the button's IsKeyDown state
  Wheel,        // wheel: +1 forward, -1 backward
  KeyDown,
  KeyUp,
  PointerMove,  // x, y: client position
  Command,      // command: a numbered command sent to the window from outside
  Control,      // a modal dialog's control (headless only): control, and value when hasValue
  Wake,         // a message box was queued: the loop shows it on this turn (SDL only)
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::PointerMove;
  Key key = Key::Other;
  bool active = false;
  int wheel = 0;
  int x = 0;
  int y = 0;
  int command = 0;
  int control = 0;
  int value = 0;
  bool hasValue = false;
};

// Creates the hidden main window with a clientWidth x clientHeight client area, centred on the
// desktop; the title is CP932. False when no window can be made.
bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight);
void ShowMainWindow();
void MinimiseMainWindow();
void RestoreMainWindow();
bool IsMainWindowMinimised();
void SetMainWindowTitle(std::string_view titleCp932);
// The window's top-left corner on the desktop (a window in full screen keeps it for later).
void PlaceMainWindow(int x, int y);
// The presenting thread must have released its presenter first (ReleasePresenter).
void DestroyMainWindow();

// The next waiting event, without blocking; false when none waits.
bool PollWindowEvent(WindowEvent& event);

// Headless: adds an event to the queue the pump reads (scripted input, tests).
void QueueHeadlessEvent(const WindowEvent& event);

struct DesktopSize {
  int width = 0;
  int height = 0;
};
// SDL: the desktop display mode of the window's display. Headless: 1920 x 1080 unless set.
DesktopSize QueryDesktopSize();
void SetHeadlessDesktopSize(DesktopSize size);

}  // namespace platform
