#include "engine/Config.h"
#include "platform/Presenter.h"
#include "render/CharacterLayers.h"
#include "render/ChoiceSlide.h"
#include "render/CourseKinds.h"
#include "render/MessageText.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"

namespace render {

void UpdateTimedAnimations() {}
void RandomizeBlink() {}
void UpdateFrameAnimations() {}
bool GetAnimationLastFrame(int, EffectRecord&) { return true; }
void UpdateCharacterMotion() {}
void CopyCharacterLayer(int) {}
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
void FreeStandingLayers() {}
void ComposeAdvScreen() {}
bool DrawLayerRecords(uint8_t*, int) { return true; }


bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
