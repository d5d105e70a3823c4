#pragma once
// The process shell: start-up, the main window's procedure, the game resets and shut-down.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/WinMain.h"
#include "platform/Window.h"

namespace engine {

// There is one main window and one instance; the handles only say whether they exist.
using WindowHandle = int;
using InstanceHandle = int;

WindowHandle GetMainWindow();
InstanceHandle GetInstance();

struct WindowRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};
// The centred window, used whenever the game comes back from full screen.
extern WindowRect SavedWindowRect;

extern uint8_t EngineStarted;
// Set after a key release, at window creation and on deactivation; Enter clicks once per press.
extern std::atomic<uint8_t> EnterKeyLatch;

struct PointerStateRecord {
  int x = 0;
  int y = 0;
  uint32_t ClickDebounceDeadline = 0;  // clock ms before which clicks are ignored; 0 = none
};
// The pointer in client coordinates as last polled; buttons act here, not where the event says.
extern PointerStateRecord PointerState;

bool InitEngine(WindowHandle window);
bool ShutdownEngine(WindowHandle window);
bool ResetGameState();
bool ResetGameStateKeepTables();
// False refuses the start (the game runs from the root of an optical disc).
bool CheckInstallDiscStart();
bool OpenExplore(std::string_view folder);

// The messages of the main window.
enum class WindowMessage {
  Create,
  Destroy,
  Activate,     // wparam: low word active, high word minimised
  SetCursor,
  KeyUp,
  Command,      // wparam: low word the command number
  SysCommand,   // wparam: the system command
  LButtonDown,
  RButtonDown,
  MouseWheel,   // wparam: high word the signed wheel delta
};

constexpr uintptr_t kSysCommandClose = 0xF060;
constexpr uintptr_t kSysCommandCloseAlt = 0xF063;
constexpr int kWheelDelta = 120;

intptr_t MainWndProc(WindowHandle window, WindowMessage message, uintptr_t wparam, intptr_t lparam);

// Maps one platform event onto the messages above.
void DispatchWindowEvent(const platform::WindowEvent& event);

// The message loop of WinMain; returns when QuitFlag is set (or after the headless tick limit).
void RunMessageLoop(const platform::RunOptions& options);

}  // namespace engine
