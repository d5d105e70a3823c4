// The left click by GameMode: the reading modes with the window's buttons and the page advance,
// and the small story modes. The menu, object and choice modes and the system screens have their
// own handlers.
#include <algorithm>
#include <cstring>

#include "engine/CommandNumbers.h"
#include "engine/Commands.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/HistoryView.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/EffectStepper.h"
#include "render/FrameBuffers.h"
#include "render/JpegMovie.h"
#include "render/PictureLoaders.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/GameVariables.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/MessageWindow.h"
#include "story/ScenarioStore.h"

namespace engine {

namespace {

using render::EffectRecords;
using story::ButtonHit;

// Turns a left click into an action of the story. OnLeftClick drops clicks that come too early or
// miss the game picture, then chooses a handler by GameMode. The story handlers work on
// ClickWaitCount, the number of clicks still awaited: in the reading modes a count below one makes
// the click skip the running effect, and a click that brings the count to zero ends the page.
// ScriptGoFlag is then set so that the script goes on.
constexpr int kPageChartFadeSpeed = 9500;
constexpr uint8_t kStoryArchive = 1;

// All four edges count as inside, so a box from 735 to 799 is 65 pixels wide.
bool InBox(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}


bool WindowShown() { return EffectRecords[render::MessageWindowRecord].kind != 0; }
bool CurrentHasVoice() { return story::MessageRecords[0].voiceNumber != 0; }


void HideHighlightBox() { EffectRecords[render::HighlightBox].kind = 0; }

// The backlog moves down by one from record 0 up to record last (the old last record is dropped).
void ShiftBacklog(int last) {
  // Source and target overlap, so this has to be memmove. With last = 3, records 0 to 2 land in 1
  // to 3, which means the table needs at least last + 1 records.
  std::memmove(&story::MessageRecords[1], &story::MessageRecords[0], sizeof(story::MessageRecord) * last);
  std::memset(&story::MessageRecords[0], 0, sizeof(story::MessageRecord));
}

// The advance of a complete page.
void AdvancePage() {
  {
    // The read mark, the message number, the records and the view index change under one lock, so
    // another holder of the lock cannot find them half updated.
    EngineLockGuard guard(EngineLock);
    if (story::GetScenarioArchive() == kStoryArchive) {
      // The mark goes in before the number is raised; in the other order it would fall on the
      // message that has not been shown yet.
      story::MarkMessageRead(story::CurrentScriptNumber, story::MessageNumber);
      ++story::MessageNumber;
    }
    // An empty message, or one whose text record is off, is cleared without a shift, so the
    // backlog gains no blank entry.
    if (story::MessageRecords[0].text[0] != '\0' && EffectRecords[render::MessageTextRecord].kind != 0) {
      ShiftBacklog(story::BacklogDepth);
    } else {
      std::memset(&story::MessageRecords[0], 0, sizeof(story::MessageRecord));
    }
    story::BacklogViewIndex = 0;
  }
  // KeepVoiceMark spares the sound for a single advance: it is cleared right after the test, and
  // the next page stops the sound as usual.
  if (!story::KeepVoiceMark) sound::StopSounds(1);
  story::KeepVoiceMark = 0;
  HideHighlightBox();
  if (movie::MovieScriptState.active) EffectRecords[render::BackgroundRecord].speed = render::GetJpegMovieFrameCount();
  RunFlags.ScriptGoFlag = 1;
  sound::SoundSettings.autoStartTime = 0;
  sound::SoundSettings.autoDelay = 0;
  // The saved count is put back once and then emptied, so a later page cannot set the counter back
  // to it again.
  if (story::SavedCommandCount.saved) {
    story::CommandCounter = story::SavedCommandCount.count;
    story::SavedCommandCount = {};
  }
}

// The flags change before AutoClick, so the click it makes already sees the new state. That nested
// click passes the debounce test because the outer one has reset the deadline to 0.
void ToggleAutoSkipAndClick() {
  RunFlags.AutoModeFlag = 0;
  Toggle(RunFlags.AutoSkipFlag);
  AutoClick();
}

// The buttons of a complete page, in their order; false when none was hit.
bool PageButtonClick(int mode, int x, int y) {
  const WindowHandle window = GetMainWindow();
  if (story::ButtonsShown() && ButtonHit(story::LayoutSkip, x, y)) {
    // With SkipFlag at 1 an unread message refuses the skip, except in mode 1. The click still
    // counts as used, so it does not turn the page.
    const bool unreadStops = mode != 1 && screens::OptionSettings.SkipFlag == 1 &&
                             !story::IsMessageRead(story::CurrentScriptNumber, story::MessageNumber);
    if (!RunFlags.SystemLock && !unreadStops) ToggleAutoSkipAndClick();
    return true;
  }
  if (story::ButtonsShown() && ButtonHit(story::LayoutAuto, x, y)) {
    // Under SystemLock the button does nothing, yet the function returns true; with false the
    // click would go on to lower ClickWaitCount.
    if (!RunFlags.SystemLock) {
      RunFlags.AutoSkipFlag = 0;
      Toggle(RunFlags.AutoModeFlag);
      AutoClick();
    }
    return true;
  }
  if (story::ButtonsShown() && CurrentHasVoice() && ButtonHit(story::LayoutVoice, x, y)) {
    if (!RunFlags.SystemLock) story::ReplayBacklogVoice();
    return true;
  }
  if (story::ButtonsShown() && ButtonHit(story::LayoutErase, x, y)) {
    if (!RunFlags.SystemLock) {
      // The mode has to be kept before it is overwritten, as the next click in mode 5 takes it
      // back from ReturnMode.
      ReturnMode = GameMode.load();
      GameMode = 5;
    }
    return true;
  }
  const bool quickArea = EffectRecords[render::QuickButtonArea].kind != 0;
  if (quickArea && story::QuickButtonsShown() && WindowShown() && ButtonHit(story::LayoutQuickSave, x, y)) {
    if (!RunFlags.SystemLock) {
      EngineLockGuard guard(EngineLock);
      story::QuickSaveFromWindow();
    }
    return true;
  }
  // Quick load needs a nonzero subKind in the area's record on top of the tests for quick save.
  if (quickArea && story::QuickButtonsShown() && WindowShown() &&
      EffectRecords[render::QuickButtonArea].subKind != 0 && ButtonHit(story::LayoutQuickLoad, x, y)) {
    if (!RunFlags.SystemLock) screens::OpenConfirmPrompt(screens::kQuickLoadPrompt, 0);
    return true;
  }
  if (WindowShown() && ButtonHit(story::LayoutOption, x, y)) {
    if (!RunFlags.SystemLock) OnCommand(window, kCommandOption);
    return true;
  }
  // Save and load share their tests and differ only in button and command. The quick save notice
  // is hidden before the command can open a screen.
  for (const auto& [button, command] : {std::pair{story::LayoutSave, kCommandSave}, {story::LayoutLoad, kCommandLoad}}) {
    if (story::QuickButtonsShown() && WindowShown() && ButtonHit(button, x, y)) {
      if (!RunFlags.SystemLock) {
        EffectRecords[render::QuickSaveNotice].kind = 0;
        OnCommand(window, command);
      }
      return true;
    }
  }
  if (WindowShown() && ButtonHit(story::LayoutExit, x, y)) {
    if (!RunFlags.SystemLock) OnCommand(window, kCommandTitle);
    return true;
  }
  const render::EffectRecord& chart = EffectRecords[render::ChartPartRecord];
  // The hit area comes from the record itself, so it follows the chart part when its position or
  // size changes.
  if (chart.kind != 0 && InBox(x, y, chart.x, chart.y, chart.x + chart.width, chart.y + chart.height)) {
    if (!RunFlags.SystemLock) story::OpenChartFromWindow(kPageChartFadeSpeed);
    return true;
  }
  if (screens::WindowLayout[story::LayoutSideLock].enabled && ButtonHit(story::LayoutSideLock, x, y)) {
    if (!RunFlags.SystemLock) {
      int32_t& lock = screens::WindowLayout[story::LayoutSideLock].twelfth;
      // The value flips between 0 and 1; another nonzero value also becomes 0.
      lock = lock == 0 ? 1 : 0;
    }
    return true;
  }
  const render::EffectRecord& toggle = render::WindowToggleMark;
  if (toggle.kind != 0 && InBox(x, y, toggle.x, toggle.y, toggle.x + toggle.width, toggle.y + toggle.height)) {
    if (!RunFlags.SystemLock) {
      uint8_t& flag = screens::OptionSettings.WindowToggleFlag;
      Toggle(flag);
      render::WindowToggleMark.speed = flag ? 30 : 0;
    }
    return true;
  }
  return false;
}

// While no click is awaited, only two fixed boxes are tested and other clicks skip the effect. On
// a waiting page the buttons come first, and only a click that hits none of them lowers the count:
// a count of 2 takes two such clicks before AdvancePage runs.
void ReadingModeClick(int mode, int x, int y) {
  if (RunFlags.ClickWaitCount < 1) {
    if (story::ButtonsShown() && InBox(x, y, 735, 551, 799, 571)) {
      render::SkipEffectRecord();
      Toggle(RunFlags.AutoSkipFlag);
      RunFlags.AutoModeFlag = 0;
    } else if (story::ButtonsShown() && CurrentHasVoice() && InBox(x, y, 743, 454, 767, 474)) {
      if (!RunFlags.SystemLock) story::ReplayBacklogVoice();
    } else {
      render::SkipEffectRecord();
    }
    return;
  }
  if (PageButtonClick(mode, x, y)) return;
  if (--RunFlags.ClickWaitCount == 0) AdvancePage();
}

// Mode 6: the older message shown in the window gives way to the current one again.
bool HistoryViewClick(int x, int y) {
  if (InBox(x, y, 743, 454, 767, 474)) {
    // The clamp keeps the index inside the table: -1 reads record 0, and a value past the end
    // reads the last record.
    if (story::MessageRecords[std::clamp(story::BacklogViewIndex, 0, story::MessageRecordCount - 1)].voiceNumber != 0)
      story::ReplayBacklogVoice();
    return false;
  }
  return LeaveHistoryView(false);
}

// Modes 12 and 13: a picture list in effect record 13's rectangle, else the page.
void PictureListClick(int x, int y) {
  if (RunFlags.ClickWaitCount < 1) {
    render::SkipEffectRecord();
    return;
  }
  const render::EffectRecord& area = EffectRecords[render::PictureListRecord];
  if (InBox(x, y, area.x, area.y, area.x + area.width, area.y + area.height)) {
    EngineLockGuard guard(EngineLock);
    // The position is a script number too; past the table it reads as the end of the list.
    const int at = MenuBarPosition;
    const int32_t id = at >= 0 && at < screens::ButtonCount ? screens::ButtonTable[at].id : 0;
    // An id of 0 ends the list. At position 2 a nonzero id loads its picture and leaves position
    // 3, while 0 brings back the background's own picture and starts again at 0.
    if (id != 0) {
      render::LoadScreenPicture(render::FrameBuffers.PreviousPicture, 0, id);
      MenuBarPosition = at + 1;
    } else {
      render::LoadScreenPicture(render::FrameBuffers.PreviousPicture, 0, EffectRecords[render::BackgroundRecord].subKind);
      MenuBarPosition = 0;
    }
    render::EffectRecord& fade = EffectRecords[render::TransitionRecord];
    fade.alpha = 0;
    fade.kind = 0x800000;
    fade.speed = 4500;
    render::AwaitedEffect = render::TransitionRecord;
    // With the count at 0, further clicks go to SkipEffectRecord at the top and cannot load
    // another picture until the count is raised again.
    RunFlags.ClickWaitCount = 0;
    render::EffectStartTime = platform::NowMs();
    return;
  }
  if (--RunFlags.ClickWaitCount != 0) return;
  {
    EngineLockGuard guard(EngineLock);
    const int32_t script = story::CurrentScriptNumber;
    if (script >= 100 && script <= 163) {
      story::MarkMessageRead(script, story::MessageNumber);
      ++story::MessageNumber;
    }
    // One record less is moved than in AdvancePage, so the record at BacklogDepth stays as it is.
    ShiftBacklog(story::BacklogDepth - 1);
    ++story::MessageNumber;
  }
  sound::StopSounds(1);
  HideHighlightBox();
  RunFlags.ScriptGoFlag = 1;
}

// True only for the click that takes the count from 1 to 0. It lowers before it tests, so a count
// of 0 would become -1 and give false; modes 25 and 27 therefore check for a nonzero count first,
// and mode 24 for at least 1.
bool CountDown() { return --RunFlags.ClickWaitCount == 0; }

void StoryModeClick(int mode, int x, int y) {
  switch (mode) {
    case 0:
    case 1:
    case 22:
      ReadingModeClick(mode, x, y);
      return;
    case 5:
      GameMode = ReturnMode.load();
      return;
    case 8:
      if (CountDown()) {
        HideHighlightBox();
        // The reveal gets the current time on resuming, and the mode from before the wait returns
        // only after that.
        render::ResumeRevealAfterWaitMark(platform::NowMs());
        GameMode = ReturnMode.load();
      }
      return;
    case 12:
    case 13:
      PictureListClick(x, y);
      return;
    case 21:
      // One click ends the whole wait here, as the count is set to 0 and not lowered: a count of 3
      // is gone at once. When nothing is awaited, the click finishes the text reveal, but only
      // while sourceX is still 0.
      if (RunFlags.ClickWaitCount != 0) {
        RunFlags.ClickWaitCount = 0;
        EffectRecords[render::CaptionRecord].sourceX = 0;
        sound::StopSounds(1);
        HideHighlightBox();
        RunFlags.ScriptGoFlag = 1;
      } else if (EffectRecords[render::CaptionRecord].sourceX == 0) {
        render::FinishTextReveal();
      }
      return;
    case 23:
      if (CountDown()) {
        RunFlags.ScriptGoFlag = 1;
        story::ViewModeNext();
      }
      return;
    case 24:
      if (RunFlags.ClickWaitCount < 1) {
        render::SkipEffectRecord();
      } else if (CountDown()) {
        render::AwaitedEffect = 0;
        RunFlags.ScriptGoFlag = 1;
      }
      return;
    case 25:
      if (RunFlags.ClickWaitCount != 0 && CountDown()) {
        RunFlags.ScriptGoFlag = 1;
        RunFlags.RenderEnable = 1;
      }
      return;
    default:
      return;
  }
}

// Modes 50 and 70 are answered before EngineLock is taken, and the other screens run under it. A
// mode without a case uses up the click and returns true.
bool ScreenClick(int mode, int x, int y) {
  switch (mode) {
    case 50: return screens::OptionScreenClick(x, y);
    case 70: return screens::ConfirmPromptClick(x, y);
    default: break;
  }
  EngineLockGuard guard(EngineLock);
  switch (mode) {
    case 51:
    case 52: return screens::SaveScreenClick(x, y);
    case 55: return screens::ChartClick(x, y, 1);
    case 56: return screens::ChartClick(x, y, 0);
    case 59: return screens::LeaveChart(x, y, 0);
    case 60: return story::BacklogClick(x, y);
    case 61: return screens::ProcessSelectClick(x, y);
    case 63: return story::MessageWindowClick(x, y);
    case 64: return screens::CustomMenuClick(x, y);
    case 67: return screens::SysMenuClick(x, y);
    default: return true;
  }
}

// OnLeftClick asks this only after modes 6, 27 and those from 50 up have been dealt with, so a
// number from those groups would have no effect here.
bool IsMenuMode(int mode) {
  return (mode >= 2 && mode <= 4) || IsChoiceMode(mode) || (mode >= 14 && mode <= 17) || mode == 30 ||
         mode == 32 || mode == 40 || mode == 41;
}

}  // namespace

void ArmClickDebounce() { PointerState.ClickDebounceDeadline = platform::NowMs() + kClickDebounceMs; }

// False while the deadline has not passed, with the exact millisecond still too early; 0 means
// that none is set. Across the wrap, a clock of 4294967290 and a deadline of 5 differ by -11 as a
// signed number, so the click is still refused.
bool ConsumeClickDebounce() {
  const uint32_t deadline = PointerState.ClickDebounceDeadline;
  // The difference keeps the test right across the clock's wrap.
  if (deadline != 0 && static_cast<int32_t>(platform::NowMs() - deadline) <= 0) return false;
  PointerState.ClickDebounceDeadline = 0;
  return true;
}

// A scaled picture may not begin at the window's corner. The offset is passed in that case,
// because OnLeftClick drops a point that WindowToGamePoint refuses.
void AutoClick() {
  if (!D3DPresenter.PresentScaled) {
    OnLeftClick(0, 0);
  } else {
    OnLeftClick(static_cast<int>(D3DPresenter.PresentOffsetX), static_cast<int>(D3DPresenter.PresentOffsetY));
  }
}

bool OnLeftClick(int x, int y) {
  if (!ConsumeClickDebounce()) return true;
  if (!WindowToGamePoint(x, y)) return true;
  // The mode is read once, so the tests below agree with each other even if GameMode changes
  // meanwhile.
  const int mode = GameMode;
  // The variant panel gets the click before the mode's handler, except in modes 50 to 52, and only
  // while a click is awaited or a choice is open. A click it does not take goes on as usual.
  if (screens::IsVariantModeOn() && (mode < 50 || mode > 52) &&
      (RunFlags.ClickWaitCount != 0 || IsChoiceMode(mode)) && screens::VariantPanelClick(x, y))
    return true;
  if (mode < 0 || mode > 70) return true;
  if (mode == 27) {
    if (RunFlags.ClickWaitCount != 0 && CountDown()) {
      const int awaited = render::AwaitedEffect;
      // AwaitedEffect is used as an index, so 0, which stands for no awaited effect, and numbers
      // outside the table are left out.
      if (awaited > 0 && awaited < render::EffectRecordCount) {
        EffectRecords[awaited].kind = 0;
        EffectRecords[awaited].alpha = 0;
      }
      render::AwaitedEffect = 0;
      GameMode = ReturnMode.load();
      RunFlags.ScriptGoFlag = 1;
    }
    return true;
  }
  if (mode == 6) return HistoryViewClick(x, y);
  if (mode >= 50) return ScreenClick(mode, x, y);
  if (IsMenuMode(mode)) return MenuClick(x, y);
  StoryModeClick(mode, x, y);
  return true;
}

// Unlike a click, this tests no buttons and ends the wait whatever its count: with 3 clicks
// awaited the page still advances at once.
bool AdvanceMessage() {
  const int mode = GameMode;
  if (mode != 0 && mode != 1 && mode != 22) return true;
  if (RunFlags.ClickWaitCount < 1) {
    render::SkipEffectRecord();
    return true;
  }
  RunFlags.ClickWaitCount = 0;
  AdvancePage();
  return true;
}

}  // namespace engine
