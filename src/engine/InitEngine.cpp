#include <cstring>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngine.h"

namespace engine {

bool InitEngine(WindowHandle) {
  // The render thread starts midway and idles until RenderEnable; what follows writes what it reads.
  EngineLockGuard guard(EngineLock);
  if (!CheckInstallDiscStart()) return false;
  QueryDesktopResolution();
  std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
  std::memset(screens::ButtonTable, 0, sizeof screens::ButtonTable);
  if (!platform::IsDirectory("data")) platform::MakeDirectory("data");
  if (!sound::InitSound()) return false;
  if (!LoadSystemFiles()) ApplyDefaultSettings();

  if (!render::InitFrameBuffers()) {
    sound::ShutdownSound();
    return false;
  }
  render::InitMessageFont();
  ResetGameState();
  SaveOtherWindowPlacements();
  CreateDirect3D(800, 600, true);

  if (screens::OptionSettings.FullScreenFlag) {
    platform::ShowMainWindow();
    SaveOtherWindowPlacements();
    const bool wide = screens::OptionSettings.WideOption && !DesktopResolution.fourByThree;
    SwitchPresentMode(0, wide ? 1 : 0, wide ? 1280 : 800, wide ? 720 : 600);
  }
  SetPresenterActive(true);
  SaveSystemFiles();
  platform::ShowMainWindow();

  std::memset(movie::BackgroundMovieRecord, 0, movie::BackgroundMovieRecordBytes);
  RunFlags.RenderEnable = 1;
  EngineStarted = 1;
  RunFlags.SystemLock = 0;
  RunFlags.SkipForbidden = 0;
  render::NameTemplateFlag = 0;
  render::EffectRecords[render::WindowOptionRecord].kind = 0;
  return true;
}

}  // namespace engine
