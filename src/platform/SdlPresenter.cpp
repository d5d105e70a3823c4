#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/SdlBackend.h"

namespace platform::sdl {
namespace {

// Owned by the presenting thread; the mutex only guards the hand-over of ownership.
std::mutex ownerMutex;
std::thread::id owner;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int textureWidth = 0;
int textureHeight = 0;

// One texture for each overlay slot, blended by its alpha.
struct OverlayTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};
OverlayTexture overlayTextures[kOverlaySlots];

bool IsOwner() {
  std::lock_guard guard(ownerMutex);
  if (owner == std::thread::id()) owner = std::this_thread::get_id();
  return owner == std::this_thread::get_id();
}

int RenderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// A renderer that fits the window as it was made (OpenGL, else software), so SDL never re-creates it.
bool EnsureRenderer(SDL_Window* window) {
  if (renderer) return true;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
    int gl = RenderDriverIndex("opengl");
    if (gl >= 0) renderer = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, RenderDriverIndex("software"), SDL_RENDERER_SOFTWARE);
  if (!renderer) std::fprintf(stderr, "yomite: no renderer: %s\n", SDL_GetError());
  return renderer != nullptr;
}

bool EnsureTexture(int width, int height) {
  if (texture && textureWidth == width && textureHeight == height) return true;
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  textureWidth = texture ? width : 0;
  textureHeight = texture ? height : 0;
  return texture != nullptr;
}

// Bottom-up BGR to top-down XRGB, straight into the locked texture.
bool Upload(const uint8_t* bgrBottomUp, int width, int height) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = bgrBottomUp + static_cast<size_t>(height - 1 - r) * width * 3;
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch);
    for (int c = 0; c < width; ++c, src += 3) {
      dst[c] = 0xFF000000u | (uint32_t{src[2]} << 16) | (uint32_t{src[1]} << 8) | src[0];
    }
  }
  SDL_UnlockTexture(texture);
  return true;
}

bool UploadOverlay(const FrameOverlay& o) {
  OverlayTexture& t = overlayTextures[static_cast<int>(o.slot)];
  if (!t.texture || t.width != o.width || t.height != o.height) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, o.width, o.height);
    t.width = t.texture ? o.width : 0;
    t.height = t.texture ? o.height : 0;
    if (!t.texture) return false;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return SDL_UpdateTexture(t.texture, nullptr, o.bgraTopDown, static_cast<int>(o.stride)) == 0;
}

}  // namespace

bool Present(const uint8_t* bgrBottomUp, int width, int height, std::span<const FrameOverlay> overlays) {
  SDL_Window* window = MainSdlWindow();
  if (!window || !IsOwner() || !EnsureRenderer(window) || !EnsureTexture(width, height)) return false;
  if (!Upload(bgrBottomUp, width, height)) return false;

  DisplayMode mode = CurrentDisplayMode();
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  Letterbox box = FitScreen(outW, outH, mode);
  float scale = mode.scale * box.scale;
  SDL_FRect dest{box.x + mode.offsetX * box.scale, box.y + mode.offsetY * box.scale, width * scale, height * scale};
  SDL_SetTextureScaleMode(texture, scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeBest);

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopyF(renderer, texture, nullptr, &dest);
  for (const FrameOverlay& o : overlays) {
    if (!UploadOverlay(o)) continue;
    OverlayTexture& t = overlayTextures[static_cast<int>(o.slot)];
    const SDL_FRect at{dest.x + static_cast<float>(o.x) * scale, dest.y + static_cast<float>(o.y) * scale,
                       static_cast<float>(o.width) * scale, static_cast<float>(o.height) * scale};
    SDL_SetTextureScaleMode(t.texture, scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeBest);
    SDL_RenderCopyF(renderer, t.texture, nullptr, &at);
  }
  SDL_RenderPresent(renderer);
  return true;
}

void ReleasePresenter() {
  std::lock_guard guard(ownerMutex);
  if (owner == std::thread::id()) return;  // nothing was presented
  if (owner != std::this_thread::get_id()) {
    std::fprintf(stderr, "yomite: the presenter can only be released by the thread that presents\n");
    return;
  }
  if (texture) SDL_DestroyTexture(texture);
  for (OverlayTexture& t : overlayTextures) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
  textureWidth = textureHeight = 0;
  owner = std::thread::id();
}

}  // namespace platform::sdl
