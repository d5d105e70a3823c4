/*
 * Puts the story loop back to a starting state: mode 7, nothing awaited, and ScriptGoFlag set so
 * that the next script command may run. Both entry points hold the engine lock and share one
 * routine that clears menus, screen tables, marks and movie state. The full reset first stops a
 * running movie, then also wipes the game flags and counts, auto and skip mode, and the message
 * records.
 */
#include <cstring>

#include "engine/Commands.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/KeyPolling.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "savedata/SaveSlot.h"
#include "screens/ScreenTables.h"
#include "sound/SoundEngineState.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace engine {

namespace {

// What both resets clear.
void ResetCommon() {
  story::CancelReadScript();
  RunFlags.ScriptGoFlag = 1;
  render::EffectRecords[render::LitButtonMark].kind = 0;
  render::EffectRecords[19] = {};
  story::MessageRecords[0].voiceNumber = 0;
  story::MessageRecords[0].voiceCharacter = 0;

  ReturnMode = 0;
  story::MessageNumber = 0;
  sound::SoundEngineState.lastVoiceArchiveNumber = 0;
  PendingTarget = 0;
  MenuBarPosition = 0;
  OptionReturnState = {};
  KeyCursorIndex = 0;
  render::WipeDirection = 0;
  render::WindowToggleMark = {};

  std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
  std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  std::memset(screens::FrameTable, 0, sizeof screens::FrameTable);
  // Assigned record by record so that any default member values are applied, which a memset would
  // replace with zeros.
  for (auto& record : screens::AnimeTable) record = {};
  std::memset(screens::PopupTable, 0, sizeof screens::PopupTable);
  std::memset(movie::BackgroundMovieRecord, 0, movie::BackgroundMovieRecordBytes);
  movie::MovieScriptState = {};
  movie::FakeResumePoint = {};
  std::memset(movie::CurrentMovieName, 0, sizeof movie::CurrentMovieName);
  savedata::ForgetCheckedLoad();

  RunFlags.ClickWaitCount = 0;
  SaveMenuClosed = 0;
  render::AwaitedEffect = 0;
  // RenderFrame reads GameMode and composes under the same lock, so it can't draw the old mode
  // from tables that are half cleared.
  GameMode = 7;
}

}  // namespace

bool ResetGameState() {
  EngineLockGuard guard(EngineLock);
  // A memory movie goes with the reset, and so does the overlay it covered the frame with. First,
  // because waiting for its threads lets go of the lock for a moment.
  if (render::OverlayFlags == render::MemoryMovieOverlay || movie::IsMovieWatchRunning()) {
    movie::StopMemoryMovie();
    movie::SetMovieFrameBufferMode(false);
    movie::ReleaseFileMovie();
    render::OverlayFlags = 0;
  }
  std::memset(story::GameVariables.GameFlags, 0, sizeof story::GameVariables.GameFlags);
  std::memset(story::GameVariables.GameCounts, 0, sizeof story::GameVariables.GameCounts);
  RunFlags.AutoModeFlag = 0;
  RunFlags.AutoSkipFlag = 0;
  for (int record : {26, 28, 29}) render::EffectRecords[record].kind = 0;
  ResetCommon();
  movie::RandomPlayState = {};
  render::ReleaseJpegMovie();
  std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
  return true;
}

// The game flags and counts, auto and skip mode survive this one, as do the message records apart
// from the voice fields of record 0.
bool ResetGameStateKeepTables() {
  EngineLockGuard guard(EngineLock);
  ResetCommon();
  return true;
}

}  // namespace engine
