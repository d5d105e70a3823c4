#include "engine/Config.h"
#include "engine/RenderThread.h"
#include "platform/Presenter.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"

namespace render {

bool InitFrameBuffers() {
  FrameBuffers.FrameBuffer =
      new uint8_t[ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight())]();
  engine::StartRenderThread();
  return true;
}

void ReleaseFrameBuffers() {
  delete[] FrameBuffers.FrameBuffer;
  FrameBuffers.FrameBuffer = nullptr;
}

bool ProbeCpuFeatures() { return true; }
bool InitMessageFont() { return true; }
void ReleaseMessageFont() {}
int StepEffectRecord() { return 0; }
void SkipEffectRecordAlt() {}
void StepFadeRecord() {}
void UpdateTransition() {}
void UpdateTimedAnimations() {}
void RandomizeBlink() {}
void UpdateFrameAnimations() {}
void AdvanceJpegMovieTick() {}
void ReleaseJpegMovie() {}
void BakeObjectsIntoBackground(int) {}
void FreeNamePlate() {}
void FreeStandingLayers() {}
void FreePictureReadBuffer() {}
void ComposeAdvScreen() {}

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
