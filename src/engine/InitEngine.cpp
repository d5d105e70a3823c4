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
  CreateDirect3D(FrameWidth(), FrameHeight(), true);
  platform::PlaceMainWindow(SavedWindowRect.x, SavedWindowRect.y);

  if (screens::OptionSettings.FullScreenFlag) {
    platform::ShowMainWindow();
    SaveOtherWindowPlacements();
    // A refused full screen clears the setting, so what is written next is what the player sees.
    SwitchToFullScreen();
  }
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
