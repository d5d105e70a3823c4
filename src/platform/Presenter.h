#pragma once
// The screen and the device that presents on it.
//
// The screen is the window's client area, or in full screen a screen of its own size scaled
// uniformly into the desktop and centred, black around; client coordinates stay in screen units
// either way. Mode requests come from the main thread, which applies them to the window at once;
// from another thread they wait for the main thread's next pump.
//
// The device (the renderer and its two textures) belongs to the presenting thread, which alone may
// make and use it (headless: any thread).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct ScreenMode {
  bool windowed = true;
  int width = 800;  // the screen, in client units
  int height = 600;
};

// windowed: a window whose client area is width x height; otherwise full screen on the desktop with
// a width x height screen. False when the desktop refuses full screen: the window stays as it was.
bool RequestDisplayMode(bool windowed, int width, int height);
ScreenMode CurrentScreenMode();

struct DisplaySize {
  int width = 0;
  int height = 0;
  bool operator==(const DisplaySize&) const = default;
};
// The sizes the display lists (any refresh rate); nullopt when the list can't be read.
std::optional<std::vector<DisplaySize>> ListDisplayModes();

// The calling thread presents from now on, unless another already does.
void BecomePresentingThread();
bool OnPresentingThread();
// The presenting thread makes the device; false elsewhere, and when no renderer can be made. Any
// device and textures made before are released first.
bool CreatePresenterDevice();
// The presenting thread lets go of the device and its textures, and of presenting: another thread
// may become the presenting thread afterwards.
void ReleasePresenterDevice();
// The device was reset under the program (the renderer's own report) or a texture refused its lock
// since it was made: it must be made again.
bool PresenterDeviceLost();

// The pictures drawn over the frame, each in a texture of its own: the movie texture and the
// child-window movie.
enum class OverlaySlot : uint8_t { Movie, WindowMovie };
constexpr int kOverlaySlots = 2;

// Textures of 32-bit pixels, bytes blue, green, red, alpha; false when the device refuses the size.
bool CreateFrameTexture(int width, int height);
bool CreateOverlayTexture(OverlaySlot slot, int width, int height);
// Copies rows of width pixels (stride bytes apart) into the texture's top-left corner; a failing lock
// marks the device lost and returns false.
bool UploadFrameTexture(const uint8_t* pixels, int width, int height, ptrdiff_t stride);
bool UploadOverlayTexture(OverlaySlot slot, const uint8_t* pixels, int width, int height, ptrdiff_t stride);

// A texture's sourceWidth x sourceHeight area from (sourceX, sourceY) drawn scaled at (x, y), in
// screen units.
struct SpriteDraw {
  int sourceWidth = 0;
  int sourceHeight = 0;
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  int sourceX = 0;
  int sourceY = 0;
};
struct OverlayDraw {
  OverlaySlot slot = OverlaySlot::Movie;
  SpriteDraw draw;
};
// Clears the screen to opaque black, draws the frame texture, then the overlays in order, each
// blended by its alpha, and presents in step with the display. False without a device.
bool PresentScreen(const SpriteDraw& frame, std::span<const OverlayDraw> overlays);

// Headless: the virtual display, the last presents and faults a test may ask for.
// What a present showed: 24-bit BGR pixels, bottom row first.
struct PresentedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgrBottomUp;
};
// The frame texture's drawn area as presented, the overlays blended in at their places in the frame
// (empty before the first present).
PresentedFrame LastPresentedFrame();
// The whole screen as presented: black, the scaled frame and overlays.
PresentedFrame LastPresentedScreen();
uint64_t PresentCount();

struct HeadlessDeviceFaults {
  bool noDevice = false;          // no renderer can be made
  bool frameOnlyAt1024 = false;   // a frame texture of any other size than 1024 x 1024 is refused
  bool refuseFullScreen = false;
};
void SetHeadlessDeviceFaults(const HeadlessDeviceFaults& faults);
void SimulateDeviceLoss();
// nullopt: the list can't be read. Default: 800 x 600, 1280 x 720 and 1920 x 1080.
void SetHeadlessDisplayModes(std::optional<std::vector<DisplaySize>> modes);
// Back to the start: a window of 800 x 600, no device, no faults, the default mode list.
void ResetHeadlessPresenter();

}  // namespace platform
