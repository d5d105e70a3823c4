// The screen commands: the option, save and load screens' sections, the route chart, the system
// menu, the picture numbers kept for saves and the captions of the configuration.
#include <algorithm>
#include <span>

#include "engine/CommandNumbers.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SysMenu.h"
#include "story/Commands.h"
#include "story/StringCopy.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using engine::RunFlags;
using render::EffectRecord;
using render::EffectRecords;
using render::FrameBuffers;

constexpr int kScreenFadeSpeed = 4500;
constexpr int kFadeFromBlack = 4;
constexpr int kRuleFade = 0x40;
constexpr uint8_t kWhite = 255;

void StartChart(int section, int b) {
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.subKind = section;
  fade.height = b;
  // The window record keeps them too: a save taken on the chart reopens it from there.
  EffectRecord& window = EffectRecords[render::MessageWindowRecord];
  window.width = section;
  window.sourceY = b;
  {
    EngineLockGuard guard(EngineLock);
    render::FillScreenPicture(FrameBuffers.PreviousPicture, 0);
    render::AwaitedEffect = render::AwaitedChartWait;
    engine::GameMode = 54;
    fade.alpha = 255;
    fade.kind = kFadeFromBlack;
    fade.speed = kScreenFadeSpeed;
    render::EffectStartTime = platform::NowMs();
    if (screens::OptionSettings.EffectFlag) {
      render::EffectStartTime = 0;
      fade.alpha = 15;
    }
    RunFlags.ScriptGoFlag = 0;
    RunFlags.ClickWaitCount = 1;
  }
  screens::OpenChart(section);
}

void StartSysMenu(const ScriptArgs& args) {
  const int32_t* a = args.integers;
  const int section = a[0], background = a[1], parts = a[2], slotB = a[3], rule = a[4], transition = a[5],
            menuAnime = a[6];
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  EngineLockGuard guard(EngineLock);
  RunFlags.AutoModeFlag = 0;
  RunFlags.AutoSkipFlag = 0;
  RunFlags.ScriptGoFlag = 0;
  engine::GameMode = 65;
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, background);
  render::LoadSprite(parts, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, w, h);
  render::LoadSprite(slotB, FrameBuffers.SlotBPicture, FrameBuffers.SlotBMask, w, h);
  EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kFadeFromBlack;
  fade.speed = kScreenFadeSpeed;
  render::EffectStartTime = platform::NowMs();
  if (rule != 0) {
    render::LoadScreenPicture(FrameBuffers.RulePicture, 1, rule);
    if (FrameBuffers.WorkBuffer != nullptr)
      std::fill_n(FrameBuffers.WorkBuffer, render::WorkBufferBytes(w, h), kWhite);
    fade.kind = kRuleFade;
    fade.subKind = 1;
  }
  screens::OpenSysMenu(section);
  fade.subKind = transition;
  EffectRecords[render::MenuAnimationRecord].subKind = menuAnime;
  EffectRecords[render::MenuAnimationRecord].speed = 0;
  EffectRecords[render::TransitionRecord].subKind = 0;
  for (int hidden : {render::HighlightBox, render::MessageWindowRecord, render::MessageTextRecord,
                     render::NamePlateRecord, render::QuickSaveNotice})
    EffectRecords[hidden].kind = 0;
  screens::AnimateSysMenuEntry();
}

}  // namespace

int SetOptionSetup(const ScriptArgs& args) {
  if (args.integers[1] != 0) screens::RequestOptionScreen(args.integers[0]);
  return 0;
}

// Opens the screen at once; a skip run ends with it, since the reader stops outside the story modes.
int SetOptionSetting(const ScriptArgs&) {
  engine::OnCommand(engine::GetMainWindow(), engine::kCommandOption);
  return 1;
}

int SetSaveSysSetup(const ScriptArgs& args) {
  screens::InitSaveScreen(args.integers[0], args.integers[1]);
  return 0;
}

int SetChartMode(const ScriptArgs& args) {
  StartChart(args.integers[0], args.integers[1]);
  return 0;
}

// A skip run performs one click and stops.
int SetupRChart(const ScriptArgs& args) {
  StartSysMenu(args);
  return 3;
}

// Only the numbers are kept; the pictures load when a save is read back.
int SetFileState(const ScriptArgs& args) {
  const int records[] = {render::BackgroundRecord, render::LayerPictureRecord, render::LayerPictureRecord + 1,
                         render::LayerPictureRecord + 2};
  for (int i = 0; i < 4; ++i)
    if (args.integers[i] != 0) EffectRecords[records[i]].subKind = args.integers[i];
  return 1;
}

// The captions are cut to their fields; the title bytes that key the data files stay as read.
int SetInitialize(const ScriptArgs& args) {
  CopyString100(engine::TitleString, args.strings[0]);
  for (int c = 0; c < 3; ++c)
    CopyStringBounded(std::span<char>(engine::SystemIni.Captions[c], engine::kIniCaptionSize + 1), args.strings[1 + c]);
  RunFlags.ScriptGoFlag = 1;
  return 1;
}

}  // namespace story
