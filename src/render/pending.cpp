#include "render/CourseKinds.h"
#include "render/MessageText.h"
#include "render/NamePlate.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"

namespace render {

void UpdateFrameAnimations() {}
bool GetAnimationLastFrame(int, EffectRecord&) { return true; }
int StepJumpFade(int) { return 1; }
int StepReturnFade(int) { return 1; }
int StepSceneSkip(int) { return 1; }
int StepImmediateJump(int) { return 1; }
int StepTitleBackgroundFade(int) { return 1; }
int StepLoadFade(int) { return 1; }
int StepTitleReturnFade(int) { return 1; }

bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

void AdvanceAnimation(EffectRecord&, int, uint8_t*, uint8_t*) {}
bool LoadPartsAnimation(int, int) { return true; }
bool SaveAnimationState(savedata::SaveLayoutWriter& file) {
  file.Take(SavedAnimationStateBytes);
  return true;
}
bool LoadAnimationState(savedata::SaveLayoutReader& file) {
  file.Skip(SavedAnimationStateBytes);
  return true;
}

}  // namespace render
