#include "engine/Config.h"
#include "platform/Presenter.h"
#include "render/JpegMovie.h"
#include "render/MessageText.h"
#include "render/ModePasses.h"
#include "render/NamePlate.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/StandingLayers.h"
#include "render/Transitions.h"

namespace render {

bool InitMessageFont() { return true; }
void ReleaseMessageFont() {}
int StepEffectRecord() { return 0; }
void SkipEffectRecordAlt() {}
void StepFadeRecord() {}
void UpdateTransition() {}
void RandomizeBlink() {}
void UpdateFrameAnimations() {}
void AdvanceJpegMovieTick() {}
void ReleaseJpegMovie() {}
void FreeNamePlate() {}
void FreeStandingLayers() {}

char MessageLineBuffer[MessageLineBufferBytes] = {};
int RenderMessageText(char*, uint8_t*, bool, int) { return 0; }
void PrepareItemText(const char*, int) {}

bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

bool DrawCharacterLayers() { return false; }
void CopyCharacterLayer(int) {}
void RandomizeLayerPhase(int) {}
void AdvanceAnimation(EffectRecord&, int, uint8_t*, uint8_t*) {}
NamePlateSettings NamePlate;
void DrawNamePlate(uint8_t*, int) {}
bool LoadJpegMovie(int, const char*) { return true; }
int DecodeJpegMovieFrame(uint8_t*, int) { return 0; }
bool CountJpegMovieLoop() { return true; }
void SlideTransitionStep(uint8_t*) {}
void DrawModePasses() {}
void DrawIndicatorPasses() {}
void DrawTitleAnimations() {}

bool PresentFrame(const uint8_t* frame) {
  return frame && platform::Present(frame, engine::GetScreenWidth(), engine::GetScreenHeight());
}

}  // namespace render
