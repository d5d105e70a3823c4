#pragma once
// Presentation of the composed frame and the display modes. The SDL renderer belongs to the first
// thread that presents (the render thread); Present from any other thread is refused. Display-mode
// requests may come from any thread: the picture geometry takes effect at the next present, the
// window itself (full screen or not, its size) is changed by the main thread's next pump.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Pictures drawn over the frame, each in a texture of its own.
enum class OverlaySlot : uint8_t { Movie, WindowMovie };
constexpr int kOverlaySlots = 2;

// width x height pixels of 32 bits (blue, green, red, alpha), top row first, rows `stride` bytes
// apart, drawn with their top-left corner at (x, y) of the frame, scaled with it and blended by
// their alpha; what falls outside the frame is not drawn.
struct FrameOverlay {
  OverlaySlot slot = OverlaySlot::Movie;
  const uint8_t* bgraTopDown = nullptr;
  int width = 0;
  int height = 0;
  ptrdiff_t stride = 0;
  int x = 0;
  int y = 0;
};

// frame: 24-bit BGR, bottom row first, stride width * 3. Draws it at the mode's offset and scale on
// an opaque black screen, then the overlays in order. False when nothing was presented.
bool Present(const uint8_t* bgrBottomUp, int width, int height, std::span<const FrameOverlay> overlays = {});

// windowed: a window whose client area is width x height; otherwise full screen width x height.
// wide (full screen only): the picture scaled by height / 600 and centred across the width.
// In full screen the screen is letterboxed into the desktop, so client coordinates stay in screen units.
void RequestDisplayMode(bool windowed, bool wide, int width, int height);

struct DisplayMode {
  bool windowed = true;
  int screenWidth = 800;   // the screen the picture is drawn on, in client units
  int screenHeight = 600;
  bool scaled = false;
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};
DisplayMode CurrentDisplayMode();

// Client (window) point to game point; false when it lies outside the scaled picture.
bool WindowToGamePoint(int& x, int& y);
void GameToWindowPoint(int& x, int& y);

// Presenting thread, before it ends: frees the renderer and its texture.
void ReleasePresenter();

// Headless: the last frame presented with its overlays blended in (empty before the first) and how
// many presents there were.
struct PresentedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgrBottomUp;
};
PresentedFrame LastPresentedFrame();
uint64_t PresentCount();

}  // namespace platform
