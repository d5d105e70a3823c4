#include "engine/Config.h"
#include "platform/Presenter.h"
#include "render/ChoiceSlide.h"
#include "render/CourseKinds.h"
#include "render/MessageText.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"

namespace render {

bool InitMessageFont() { return true; }
void ReleaseMessageFont() {}
void UpdateTimedAnimations() {}
void UpdateFrameAnimations() {}
bool GetAnimationLastFrame(int, EffectRecord&) { return true; }
void StepChoiceWindowSlide() {}
int StepJumpFade(int) { return 1; }
int StepReturnFade(int) { return 1; }
int StepSceneSkip(int) { return 1; }
int StepImmediateJump(int) { return 1; }
int StepTitleBackgroundFade(int) { return 1; }
int StepLoadFade(int) { return 1; }
int StepTitleReturnFade(int) { return 1; }
void AdvanceJpegMovieTick() {}
void ReleaseJpegMovie() {}
void BakeObjectsIntoBackground(int) {}
void FreeNamePlate() {}
void ComposeAdvScreen() {}
bool DrawLayerRecords(uint8_t*, int) { return true; }

int RenderMessageText(char*, uint8_t*, bool, int) { return 0; }
void PrepareItemText(const char*, int) {}

bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
