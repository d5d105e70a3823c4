/*
 * Draws the frame and its overlays with an SDL renderer that belongs to one thread. That thread
 * calls BecomePresentingThread first, then creates the device, then the textures, and after that
 * uploads pixels and presents; these later calls refuse any other thread. Creating the device
 * again destroys the textures, so they have to be created and filled anew. A reset is only noted
 * in a flag, which stays set until the next device creation.
 */
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/SdlBackend.h"

namespace platform::sdl {
namespace {

// Owned by the presenting thread; the mutex only guards the hand-over of ownership.
std::mutex ownerMutex;
// A default-constructed id means that no thread presents.
std::thread::id owner;
SDL_Renderer* renderer = nullptr;
SDL_Texture* frameTexture = nullptr;
SDL_Texture* overlayTextures[kOverlaySlots] = {};
// Set by the event pump when SDL reports a reset, and by a failed lock.
std::atomic<bool> deviceLost{false};

bool IsOwner() {
  std::lock_guard guard(ownerMutex);
  return owner == std::this_thread::get_id();
}

// Returns -1 when no driver has that name, which SDL_CreateRenderer takes as leave to pick the
// first driver that supports the flags.
int RenderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

void DestroyTextures() {
  if (frameTexture) SDL_DestroyTexture(frameTexture);
  frameTexture = nullptr;
  for (SDL_Texture*& t : overlayTextures) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
}

void DestroyDevice() {
  // Textures go first: SDL frees a renderer's textures along with it, which would leave these
  // pointers dangling.
  DestroyTextures();
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
}

SDL_Texture* MakeTexture(int width, int height, SDL_BlendMode blend) {
  if (!renderer || width <= 0 || height <= 0) return nullptr;
  // ARGB8888 is blue, green, red, alpha in memory on a little-endian machine.
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (t) SDL_SetTextureBlendMode(t, blend);
  return t;
}

// Copies the top left part that image and texture have in common: an 800 x 600 image in a 640 x
// 480 texture fills it and loses the rest.
bool Upload(SDL_Texture* texture, const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  if (!texture || !IsOwner() || !pixels) return false;
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect area{0, 0, std::min(width, tw), std::min(height, th)};
  // The stride must cover the full width of the image, not just the part copied, which also rules
  // out negative strides.
  if (area.w <= 0 || area.h <= 0 || stride < ptrdiff_t{width} * 4) return false;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &area, &locked, &pitch) != 0) {
    deviceLost = true;
    return false;
  }
  // Copied row by row because the pitch of the locked texture need not equal the stride of the
  // source.
  for (int r = 0; r < area.h; ++r) {
    std::memcpy(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(r) * pitch, pixels + r * stride,
                static_cast<size_t>(area.w) * 4);
  }
  SDL_UnlockTexture(texture);
  return true;
}

// Turns screen units into output pixels: with a letterbox scale of 2 and an offset of 80, x 10
// lands at 80 + 20 = 100. The sprite's own scale multiplies only its size, not its position.
void Draw(SDL_Texture* texture, const SpriteDraw& d, const Letterbox& box) {
  const SDL_Rect source{d.sourceX, d.sourceY, d.sourceWidth, d.sourceHeight};
  const float scale = d.scale * box.scale;
  const SDL_FRect dest{box.x + d.x * box.scale, box.y + d.y * box.scale, d.sourceWidth * scale,
                       d.sourceHeight * scale};
  // At a combined scale of exactly 1, say 0.5 * 2, pixels map one to one and need no smoothing.
  SDL_SetTextureScaleMode(texture, scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeBest);
  SDL_RenderCopyF(renderer, texture, &source, &dest);
}

}  // namespace

void BecomePresentingThread() {
  std::lock_guard guard(ownerMutex);
  // The first thread to call keeps the role until it releases it; calls by others change nothing.
  if (owner == std::thread::id()) owner = std::this_thread::get_id();
}

bool OnPresentingThread() { return IsOwner(); }

// A renderer that fits the window as it was made (OpenGL, else software), so SDL never re-creates
// the window; OpenGL waits for the vertical blank at each present.
bool CreatePresenterDevice() {
  SDL_Window* window = MainSdlWindow();
  if (!window || !IsOwner()) return false;
  DestroyDevice();
  // Cleared after the old device is gone and before the new one exists, so a reset during creation
  // is still noticed.
  deviceLost = false;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
    int gl = RenderDriverIndex("opengl");
    if (gl >= 0) renderer = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  // Reached when the window is not an OpenGL one, the driver is missing or its renderer could not
  // be made.
  if (!renderer) renderer = SDL_CreateRenderer(window, RenderDriverIndex("software"), SDL_RENDERER_SOFTWARE);
  if (!renderer) std::fprintf(stderr, "yomite: no renderer: %s\n", SDL_GetError());
  return renderer != nullptr;
}

void ReleasePresenterDevice() {
  // The lock is held to the end, so owner is compared directly; IsOwner would lock the same mutex
  // again. No other thread can claim the role before the device is destroyed.
  std::lock_guard guard(ownerMutex);
  if (owner == std::thread::id()) return;  // no thread presents
  if (owner != std::this_thread::get_id()) {
    std::fprintf(stderr, "yomite: the presenter can only be released by the thread that presents\n");
    return;
  }
  DestroyDevice();
  owner = std::thread::id();
}

bool PresenterDeviceLost() { return renderer && deviceLost; }

void NoteRendererReset() { deviceLost = true; }

bool CreateFrameTexture(int width, int height) {
  if (!IsOwner()) return false;
  if (frameTexture) SDL_DestroyTexture(frameTexture);
  // If this fails the pointer is null, and PresentScreen returns false until a later call
  // succeeds.
  frameTexture = MakeTexture(width, height, SDL_BLENDMODE_NONE);
  return frameTexture != nullptr;
}

bool CreateOverlayTexture(OverlaySlot slot, int width, int height) {
  if (!IsOwner()) return false;
  // A reference, so the new texture or null goes straight into the slot and the destroyed one is
  // not kept.
  SDL_Texture*& t = overlayTextures[static_cast<int>(slot)];
  if (t) SDL_DestroyTexture(t);
  t = MakeTexture(width, height, SDL_BLENDMODE_BLEND);
  return t != nullptr;
}

bool UploadFrameTexture(const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  return Upload(frameTexture, pixels, width, height, stride);
}

bool UploadOverlayTexture(OverlaySlot slot, const uint8_t* pixels, int width, int height, ptrdiff_t stride) {
  return Upload(overlayTextures[static_cast<int>(slot)], pixels, width, height, stride);
}

bool PresentScreen(const SpriteDraw& frame, std::span<const OverlayDraw> overlays) {
  if (!renderer || !frameTexture || !IsOwner()) return false;
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const Letterbox box = FitScreen(outW, outH, CurrentScreenMode());
  // Black also fills the bars the letterbox leaves around the screen.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  Draw(frameTexture, frame, box);
  // Overlays are drawn in the order given, later ones on top, and a slot without a texture is
  // skipped.
  for (const OverlayDraw& o : overlays) {
    if (SDL_Texture* t = overlayTextures[static_cast<int>(o.slot)]) Draw(t, o.draw, box);
  }
  SDL_RenderPresent(renderer);
  return true;
}

}  // namespace platform::sdl
