#include "render/CourseKinds.h"
#include "render/MessageText.h"
#include "render/NamePlate.h"
#include "render/Scene.h"

namespace render {

int StepJumpFade(int) { return 1; }
int StepReturnFade(int) { return 1; }
int StepSceneSkip(int) { return 1; }
int StepImmediateJump(int) { return 1; }
int StepTitleBackgroundFade(int) { return 1; }
int StepLoadFade(int) { return 1; }
int StepTitleReturnFade(int) { return 1; }

}  // namespace render
