// The shell commands: a document, a web address or a folder on the disc handed to the desktop.
// The script goes on whether or not the desktop could open it.
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "screens/OptionSettings.h"
#include "story/Commands.h"

namespace story {

namespace {
constexpr uint32_t kAfterAddressMs = 100;
}  // namespace

int OpenFile(const ScriptArgs& args) {
  platform::ShellOpen("open", args.strings[0]);
  engine::RunFlags.ScriptGoFlag = 1;
  return 1;
}

// The browser would open behind a full-screen game, so the game leaves full screen first.
int SetURL(const ScriptArgs& args) {
  if (engine::RunFlags.QuitFlag) return 1;
  if (screens::OptionSettings.FullScreenFlag == 1) {
    engine::EngineLockGuard guard(engine::EngineLock);
    engine::DropToWindow();
    platform::MinimiseMainWindow();
  }
  platform::ShellOpen("open", args.strings[0]);
  platform::SleepMs(kAfterAddressMs);
  engine::RunFlags.ScriptGoFlag = 1;
  return 1;
}

int OpenExplore(const ScriptArgs& args) {
  if (engine::RunFlags.QuitFlag) return 1;
  engine::OpenExplore(args.strings[0]);
  engine::RunFlags.ScriptGoFlag = 1;
  return 1;
}

}  // namespace story
