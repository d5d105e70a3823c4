#pragma once
// The SDL side of the window, input and presenter, behind the backend-neutral calls.
// Only src/platform/ sees this header.
#include <cstdint>
#include <string_view>

#include "platform/Input.h"
#include "platform/Presenter.h"
#include "platform/Window.h"

struct SDL_Window;
union SDL_Event;

namespace platform::sdl {

// The main window, or null.
SDL_Window* MainSdlWindow();

bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight);
void ShowMainWindow();
void MinimiseMainWindow();
void RestoreMainWindow();
bool IsMainWindowMinimised();
void SetMainWindowTitle(std::string_view titleCp932);
void DestroyMainWindow();
bool PollWindowEvent(WindowEvent& event);
DesktopSize QueryDesktopSize();
// A display-mode request: applied to the window now on the main thread, else at the next pump.
void NoteDisplayModeRequest();
// Any thread: the event pump returns a Wake event soon.
void WakeEventLoop();

bool IsKeyDownAsync(Key key);
Point CursorPos();
void WarpCursor(Point client);
// The event pump saw the pointer move (a warp's own motion included).
void NoteMouseMotion();

// Outside commands (X11 client messages) reach the event pump once enabled.
void EnableOutsideCommands();
bool OutsideCommand(const SDL_Event& e, WindowEvent& out);

bool Present(const uint8_t* bgrBottomUp, int width, int height, std::span<const FrameOverlay> overlays);
void ReleasePresenter();

// Where the screen (the current mode's screenWidth x screenHeight) sits in an output of outW x outH
// pixels: uniformly scaled to fit and centred.
struct Letterbox {
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
};
Letterbox FitScreen(int outW, int outH, const DisplayMode& mode);

// Main-window pixels to client (screen) units and back, through the current letterbox.
Point PixelsToClient(int x, int y);
Point ClientToPixels(Point client);

}  // namespace platform::sdl
