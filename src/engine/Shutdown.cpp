#include "engine/DisplayModes.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RenderThread.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "story/Interpreter.h"

namespace engine {

bool ShutdownEngine(WindowHandle) {
  // The render thread needs the lock for its frame: stop and join it before taking the lock, and
  // before anything it draws from is freed.
  StopRenderThread();
  // Slideshow loaders never take the lock; join them here too, before their pictures' home is freed.
  render::StopSlideshowLoaders();
  // Nor do the movies' watch and decode threads, which write into the frame buffers.
  movie::StopMemoryMovie();
  movie::ReleaseFileMovie();
  {
    EngineLockGuard guard(EngineLock);
    render::ReleaseJpegMovie();
    screens::FreeSaveScreenBuffers();
    render::EffectRecords[render::BackgroundRecord].kind &= ~0x800;
    for (int channel = 0; channel < sound::SoundChannelCount; ++channel) sound::StopSoundChannel(channel);
    sound::ShutdownSound();
    SaveSystemFiles();
    render::ReleaseFrameBuffers();
    render::FreeNamePlate();
    render::FreeCharacterLayers();
    render::ReleaseMessageFont();
  }
  if (screens::OptionSettings.FullScreenFlag && GameMode == 25) RemoveKeyboardHook();
  story::FreeBacklog();
  ReleaseDirect3D();
  render::FreePictureReadBuffer();
  return true;
}

}  // namespace engine
