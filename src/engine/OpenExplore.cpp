/*
 * Looks up a mounted volume by its label and opens a folder on it through the shell; without the
 * volume it raises a retry prompt and returns false.
 */
#include <string>

#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Shell.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "screens/OptionSettings.h"
#include "screens/Screens.h"

namespace engine {

bool OpenExplore(std::string_view folder) {
  const auto root = platform::FindVolumeMountByLabel("QUENDRIL");
  if (!root) {
    // In mode 70 the confirm prompt is already up, so it stays as it is.
    if (GameMode != 70) {
      screens::OpenConfirmPrompt(screens::kExploreRetryPrompt, 0);
      screens::SetExploreRetryFolder(std::string(folder).c_str());
    }
    return false;
  }
  if (screens::OptionSettings.FullScreenFlag) {
    EngineLockGuard guard(EngineLock);
    DropToWindow();
    platform::MinimiseMainWindow();
  }
  platform::ShellOpen("explore", *root + std::string(folder) + "\\");
  return true;
}

}  // namespace engine
