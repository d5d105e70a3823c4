#pragma once
// The render thread: composes the frame of the current GameMode under the engine lock and
// presents it, every 33 ms. Headless runs have no thread: the loop calls RenderFrame after each tick.
#include <cstdint>

namespace engine {

void RenderThread();
// One frame of the render thread's body: compose and present under the lock. No sleep.
void RenderFrame();
// The composer of the mode, into FrameBuffer; the caller holds EngineLock.
void ComposeForMode(int mode);

// Starts the thread (headless: nothing, RenderFrame is driven by the loop). Idempotent.
void StartRenderThread();
// Always starts a real thread, also headless (tests of the threaded path).
void SpawnRenderThread();
// Clears the thread's run flag and joins it, letting go of EngineLock meanwhile.
void StopRenderThread();
bool RenderThreadRunning();

// Frames handed to the presenter and accepted since start-up (the real-window test counts them).
uint64_t FramesPresented();

}  // namespace engine
