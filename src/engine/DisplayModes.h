#pragma once
// The presenter and the display modes: the window, full screen at the game's size and the wide full
// screen (the frame scaled by 1.2 into a 1280 x 720 or 1280 x 768 screen), the mapping of pointer
// positions between the screen and the game, and the recovery of a lost device.
//
// The device is made and used by the presenting thread (the render thread; headless, the main
// thread). What another thread asks of it (a re-creation, new textures) is done at the next frame.
// Every function here runs under EngineLock, except the movie texture's lock.
#include <cstddef>
#include <cstdint>

namespace engine {

struct DesktopResolutionRecord {
  int width = 0;
  int height = 0;
  bool fourByThree = false;  // 4:3 or 5:4: no wide full screen there
};
extern DesktopResolutionRecord DesktopResolution;

// The desktop's current size into DesktopResolution, and whether it is 4:3 or 5:4. A desktop that
// reports no size counts as 800 x 600.
bool QueryDesktopResolution();
// The desktop's size now, by the same rule (activation compares it with the one stored).
void CurrentDesktopSize(int& width, int& height);
bool IsDesktop4By3();
// Wide full screen is off for the rest of the run.
void ForceDesktop4By3();
int GetDesktopWidth();
int GetDesktopHeight();
// The wide screens: 1280 x 720, or 1280 x 768 with the picture 24 rows lower.
constexpr int WideScreenWidth = 1280;
constexpr int WideScreenHeight = 720;
constexpr int WideTallScreenHeight = 768;
// The display lists a mode WideScreenWidth wide and height high (any refresh rate).
bool HasWideAdapterMode(int height);
// Wide full screen off when the desktop is not 4:3 and the display lists neither 1280 x 720 nor
// 1280 x 768, or its mode list can't be read.
void CheckWideModeSupport();

enum class DeviceState : uint8_t { None, Operational, Lost };

struct D3DPresenterRecord {
  DeviceState device = DeviceState::None;
  bool resourcesPending = false;  // textures for the presenting thread to make at its next frame
  // The present parameters: the screen (back buffer) and whether it is a window.
  int backBufferWidth = 800;
  int backBufferHeight = 600;
  bool windowed = true;
  int frameTextureWidth = 0;  // 0: none
  int frameTextureHeight = 0;
  bool movieTexture = false;
  bool windowMovieTexture = false;
  int movieTextureWidth = 512;
  int movieTextureHeight = 256;
  // The scaling state: the frame drawn at (PresentOffsetX, PresentOffsetY) screen units, scaled by
  // PresentScale into a picture PictureWidth wide; ReferenceHeight is the frame height the scale
  // is taken against.
  uint8_t PresentScaled = 0;
  float PresentScale = 1.0f;
  float PresentOffsetX = 0.0f;
  float PresentOffsetY = 0.0f;
  int PictureWidth = 800;
  int ReferenceHeight = 600;
};
extern D3DPresenterRecord D3DPresenter;

// The frame the presenter shows: the game's screen size (800 x 600 before "System.ini" gave one).
int FrameWidth();
int FrameHeight();
// Not scaled, no offsets, the picture the frame's own size.
void ResetPresentScaling();

// The device for a width x height screen (a window when windowed), its textures and the conversion
// buffer; the scaling state reset and the wide mode checked. A device the platform refuses is tried
// again at each frame.
void CreateDirect3D(int width, int height, bool windowed);
// The frame (24-bit, bottom row first, the game's size) converted, uploaded and presented with the
// movie texture over it while OverlayFlags bit 0 is set, then the child-window movie while it is
// shown, both clipped to the frame. False when nothing was presented.
bool PresentFrame(const uint8_t* frame);
// The screen: windowed at width x height, full screen at width x height, or full screen wide (the
// frame scaled by height / its height, centred across the width). False when the desktop refused full
// screen: the game is then in its window and FullScreenFlag is cleared.
bool SwitchPresentMode(int windowed, int wide, int width, int height);
// Full screen as the settings ask: wide at 1280 x 720 when the wide option is on and the desktop is
// neither 4:3 nor 5:4, else at the game's size.
bool SwitchToFullScreen();
// The present parameters and the window for the mode; in wide full screen the 1280 x 768 screen
// (picture 24 lower) when the display lacks 1280 x 720. False when refused.
bool ResetDeviceForMode(int width, int height, bool windowed);
// Makes a missing or lost device again and, in full screen, re-applies the mode.
bool RestoreDevice();
// The fallback of a refused mode: the device made again and the mode re-applied, once.
bool RecreateDevice();
// Full screen left for the game-sized window at SavedWindowRect, shown and focused; FullScreenFlag
// cleared. The caller holds EngineLock.
void DropToWindow();
void ReleaseDirect3D();
// The windows of other programs keep their places here: nothing to remember or restore.
void SaveOtherWindowPlacements();
void RestoreOtherWindowPlacements();

// Client (screen) point to game point; false when it lies outside the shown picture.
bool WindowToGamePoint(int& x, int& y);
void GameToWindowPoint(int& x, int& y);

// The frame (24-bit BGR, bottom row first) into 32-bit pixels top row first: blue, green, red, 255.
void ConvertFrame(const uint8_t* bgrBottomUp, int width, int height, uint8_t* bgraTopDown);

// The movie texture made again at width x height (at most the movie buffer's 512 x 256), its pixels
// transparent black; drawn over the frame from its top-left 320 x 240 while OverlayFlags bit 0 is set.
void CreateMovieTexture(int width, int height);

}  // namespace engine
