#include "render/CourseKinds.h"
#include "render/JpegMovie.h"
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
void AdvanceJpegMovieTick() {}
void ReleaseJpegMovie() {}

bool LoadJpegMovie(int, const char*) { return true; }
int DecodeJpegMovieFrame(uint8_t*, int) { return 0; }
bool CountJpegMovieLoop() { return true; }
int JpegMovieFrameCount() { return 0; }

}  // namespace render
