// Resets, the automatic save, the skip and input locks, the prompts and the end of the game.
#include "engine/LogicTick.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Window.h"
#include "savedata/QuickSave.h"
#include "screens/Screens.h"
#include "story/Commands.h"
#include "story/MessageRecords.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace story {

namespace {

constexpr int kQuickLoadPrompt = 24;
constexpr int kPromptMode = 70;

// True when the game was ended or the quit prompt opened.
bool EndGame(int32_t force) {
  if (engine::RunFlags.QuitFlag) return false;
  if (force != 0) {
    engine::RunFlags.QuitFlag = 1;
    return true;
  }
  if (engine::GameMode == kPromptMode || platform::IsMainWindowMinimised()) return false;
  return screens::OpenConfirmPrompt(screens::kQuitPrompt, 0);
}

}  // namespace

int Reset(const ScriptArgs&) {
  engine::ResetGameState();
  return 1;
}

int Release(const ScriptArgs&) {
  engine::ResetGameStateKeepTables();
  return 1;
}

// The save holds the counter of the command before this one, so a load runs AutoSave again.
int AutoSave(const ScriptArgs&) {
  AddToCommandCounter(-1);
  savedata::SaveQuick("data\\Auto.qvx");
  AddToCommandCounter(1);
  return 0;
}

int System_Skip(const ScriptArgs& args) {
  if (args.integers[0] == 0) {
    engine::RunFlags.SkipForbidden = 1;
    engine::RunFlags.AutoModeFlag = 0;
    engine::RunFlags.AutoSkipFlag = 0;
  } else {
    engine::RunFlags.SkipForbidden = 0;
  }
  return 1;
}

int System_Lock(const ScriptArgs&) {
  engine::RunFlags.SystemLock = 1;
  return 0;
}

int System_UnLock(const ScriptArgs&) {
  engine::RunFlags.SystemLock = 0;
  return 0;
}

// The numbers the backlog replays for the current message.
int WriteLogFile(const ScriptArgs& args) {
  MessageRecords[0].voiceNumber = args.integers[0];
  MessageRecords[0].seNumber = args.integers[1];
  return 0;
}

int SetQldDialog(const ScriptArgs&) {
  screens::OpenConfirmPrompt(kQuickLoadPrompt, 0);
  return 0;
}

int Game_END(const ScriptArgs& args) {
  EndGame(args.integers[0]);
  return 1;
}

int Game_ENDInstant(const ScriptArgs& args) { return EndGame(args.integers[0]) ? engine::kInstantStop : 1; }

}  // namespace story
