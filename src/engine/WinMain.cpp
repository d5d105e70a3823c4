/*
 * Takes the game from start-up to its exit code: it settles the working folder, loads the archives
 * and settings, takes the instance lock, opens the window, starts the engine and runs the message
 * loop, then tears it all down. The settings must load before the lock and the window, since both
 * use the title. WinMain leaves only through Finish, so queued message boxes are flushed on
 * failures too.
 */
#include "engine/WinMain.h"

#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/Input.h"
#include "engine/InstanceLock.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "render/Scene.h"
#include "screens/Screens.h"
#include "story/ScenarioStore.h"

namespace engine {

namespace {

WindowHandle mainWindow = 0;
InstanceHandle instance = 0;

// Without "System.ini" here the game runs from the folder of the executable.
void ChooseWorkingFolder(const platform::RunOptions& options) {
  if (!options.gameDir.empty() || platform::ResolveExisting("System.ini")) return;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  // readlink writes no terminator, so the string's length comes from n.
  std::string folder(self, static_cast<size_t>(n));
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return;
  // A slash at index 0 is the root itself and is kept; "/opt/game/run" becomes "/opt/game".
  folder.resize(slash == 0 ? 1 : slash);
  if (chdir(folder.c_str()) != 0) return;
}

int Finish(int code) {
  platform::FlushMessageBoxes();
  return code;
}

}  // namespace

WindowHandle GetMainWindow() { return mainWindow; }
InstanceHandle GetInstance() { return instance; }

int WinMain(const platform::RunOptions& options) {
  ChooseWorkingFolder(options);
  platform::LoadKeyOverrides();
  if (!story::LoadScenarioArchives() || !LoadSystemIni()) return Finish(1);
  RunFlags.QuitFlag = 0;

  instance = 1;
  if (!AcquireInstanceLock(SystemIni.Title)) {
    // "既に起動しています。" / "警告"
    platform::QueueMessageBox(
        "\x8A\xF9\x82\xC9\x8B\x4E\x93\xAE\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42", "\x8C\x78\x8D\x90");
    return Finish(-1);
  }

  const int width = GetScreenWidth();
  const int height = GetScreenHeight();
  if (!platform::CreateMainWindow(SystemIni.Title, width, height)) {
    // The lock is held by now, so this return and the later ones give it back first.
    ReleaseInstanceLock();
    return Finish(1);
  }
  mainWindow = 1;
  int desktopWidth = 0;
  int desktopHeight = 0;
  CurrentDesktopSize(desktopWidth, desktopHeight);
  // Centres the window: a 1920 x 1080 desktop and 800 x 600 give x = 960 - 400 = 560 and y = 540 -
  // 300 = 240.
  SavedWindowRect = {desktopWidth / 2 - width / 2, desktopHeight / 2 - height / 2, width, height};
  MainWndProc(mainWindow, WindowMessage::Create, 0, 0);

  // The blend kernels are chosen before the render thread (started by InitEngine) first blends.
  render::ProbeCpuFeatures();
  if (!InitEngine(mainWindow)) {
    ReleaseInstanceLock();
    return Finish(0);
  }

  RunFlags.RenderEnable = 1;
  InstallKeyboardHook(mainWindow);

  RunMessageLoop(options);

  RemoveKeyboardHook();
  story::FreeScenarioArchives();
  ShutdownEngine(mainWindow);
  screens::FreeOptionOverlay();
  movie::ReleaseWindowMoviePlayer();
  platform::DestroyMainWindow();
  mainWindow = 0;
  // Kept until ShutdownEngine has saved the system files, so a second copy can't start before
  // then.
  ReleaseInstanceLock();
  return Finish(0);
}

}  // namespace engine
