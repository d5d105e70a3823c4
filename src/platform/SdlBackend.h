#pragma once
// The SDL side of the window, input and presenter, behind the backend-neutral calls.
// Only src/platform/ sees this header.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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
std::optional<std::vector<DisplaySize>> ListDisplayModes();
// The current display mode for the window: applied now on the main thread (false when refused),
// else at the next pump (true).
bool ApplyDisplayModeRequest();
void PlaceMainWindow(int x, int y);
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

void BecomePresentingThread();
bool OnPresentingThread();
bool CreatePresenterDevice();
void ReleasePresenterDevice();
bool PresenterDeviceLost();
// The event pump saw SDL report that the renderer's device or its targets were reset.
void NoteRendererReset();
bool CreateFrameTexture(int width, int height);
bool CreateOverlayTexture(OverlaySlot slot, int width, int height);
bool UploadFrameTexture(const uint8_t* pixels, int width, int height, ptrdiff_t stride);
bool UploadOverlayTexture(OverlaySlot slot, const uint8_t* pixels, int width, int height, ptrdiff_t stride);
bool PresentScreen(const SpriteDraw& frame, std::span<const OverlayDraw> overlays);

// Where the screen (the current mode's width x height) sits in an output of outW x outH pixels:
// uniformly scaled to fit and centred.
struct Letterbox {
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
};
Letterbox FitScreen(int outW, int outH, const ScreenMode& mode);

// Main-window pixels to client (screen) units and back, through the current letterbox.
Point PixelsToClient(int x, int y);
Point ClientToPixels(Point client);

}  // namespace platform::sdl
