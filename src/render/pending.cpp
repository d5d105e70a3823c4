#include "engine/Config.h"
#include "platform/Presenter.h"
#include "render/MessageText.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"

namespace render {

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
void ComposeAdvScreen() {}
bool DrawLayerRecords(uint8_t*, int) { return true; }

int RenderMessageText(char*, uint8_t*, bool, int) { return 0; }
void PrepareItemText(const char*, int) {}

bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
