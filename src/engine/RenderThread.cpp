#include "engine/RenderThread.h"

#include <atomic>
#include <thread>

#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Presenter.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "screens/Screens.h"
#include "story/Interpreter.h"

namespace engine {
namespace {

constexpr uint32_t kFramePeriodMs = 33;

std::thread renderThread;
std::atomic<bool> renderRunning{false};
std::atomic<uint64_t> framesPresented{0};

}  // namespace

// The composer of each GameMode; mode 53 composes nothing (a movie writes the frame itself).
void ComposeForMode(int mode) {
  if (mode < 50) return render::ComposeAdvScreen();
  switch (mode) {
    case 50: screens::ComposeOptionScreen(); return;
    case 53: return;
    case 54: case 55: case 56: case 58: case 59: screens::DrawChart(); return;
    case 60: return story::DrawBacklog();
    case 61: case 62: screens::DrawProcessSelect(); return;
    case 63: return story::DrawSelectScreen();
    case 64: screens::DrawCustomMenu(); return;
    case 65: case 66: case 67: case 68: screens::DrawSysMenu(); return;
    case 70: return screens::DrawConfirmPrompt();
    default: return screens::DrawSaveScreen();
  }
}

void RenderFrame() {
  EngineLockGuard guard(EngineLock);
  const int mode = GameMode;
  ComposeForMode(mode);
  // A composer that cleared RenderEnable (a modal step) suppresses this present, except while a
  // movie owns the screen.
  if ((RunFlags.RenderEnable || GameMode == 53) && PresentFrame(render::FrameBuffers.FrameBuffer))
    ++framesPresented;
}

void RenderThread() {
  platform::BecomePresentingThread();
  while (renderRunning) {
    if (!RunFlags.RenderEnable) {
      platform::SleepMs(1);
      continue;
    }
    const uint32_t t0 = platform::NowMs();
    RenderFrame();
    const int32_t left = static_cast<int32_t>(t0 + kFramePeriodMs - platform::NowMs());
    if (left > 0) platform::SleepMs(static_cast<uint32_t>(left));
  }
  // The device belongs to this thread: it goes with it.
  EngineLockGuard guard(EngineLock);
  ReleaseDirect3D();
}

void SpawnRenderThread() {
  if (renderThread.joinable()) return;
  renderRunning = true;
  renderThread = std::thread(RenderThread);
}

void StartRenderThread() {
  if (!platform::IsHeadless()) SpawnRenderThread();
}

void StopRenderThread() {
  // The thread needs the lock to finish its frame.
  EngineLockRelease unlocked;
  renderRunning = false;
  if (renderThread.joinable()) renderThread.join();
}

bool RenderThreadRunning() { return renderThread.joinable(); }

uint64_t FramesPresented() { return framesPresented; }

}  // namespace engine
