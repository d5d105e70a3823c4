// The caption commands: a full-screen caption picture in GameMode 21 with texts revealed and
// erased over it in several styles.
#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/PictureLoaders.h"
#include "render/WaitMarkList.h"
#include "screens/OptionSettings.h"
#include "story/CallScript.h"
#include "story/Commands.h"
#include "story/FadeSpeed.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/RevealCopy.h"
#include "story/ScenarioStore.h"
#include "story/StringCopy.h"

namespace story {

namespace {

using render::EffectRecord;
using render::EffectRecords;

constexpr int kCaptionMode = 21;
constexpr int kTypewriterKind = 0x40;
constexpr int kSoftRevealKind = 0x200;
constexpr int kStoryArchive = 1;

EffectRecord& Caption() { return EffectRecords[render::CaptionRecord]; }
EffectRecord& Text() { return EffectRecords[render::MessageTextRecord]; }

int32_t UnitOfSpeed(int s) {
  switch (s) {
    case 1: return 3;
    case 2: return 6;
    default: return 12;
  }
}

// height holds the number of cells in the text, and speed set equal to it marks the text as whole.
// Clearing the awaited effect and setting ScriptGoFlag lets the script go on at once.
void ShowAllNow(EffectRecord& t) {
  t.kind = 1;
  t.sourceX = 1;
  t.speed = t.height;
  render::AwaitedEffect = 0;
  engine::RunFlags.ScriptGoFlag = 1;
}

// The player's text speed as SetMessage applies it.
void RevealAtPlayerSpeed(EffectRecord& t) {
  const screens::OptionSettingsRecord& o = screens::OptionSettings;
  if (engine::RunFlags.AutoSkipFlag || engine::CtrlHeld()) {
    ShowAllNow(t);
    return;
  }
  // GameMode 1 counts as read whatever the message is; in other modes the message must be read
  // already and come from archive 1.
  const bool read =
      engine::GameMode == 1 || (!engine::CurrentMessageUnread() && GetScenarioArchive() == kStoryArchive);
  // FontRank 0 shows any text at once; FontFlag 0 does so for read text and during an active call.
  // With FontFlag 1 and FontRank 2 the text is revealed with unit 6.
  const bool atOnce = (o.FontFlag == 0 && read) || o.FontRank == 0 || (CallScriptRecord.active && o.FontFlag == 0);
  if (atOnce) {
    // Unlike ShowAllNow, this leaves kind, AwaitedEffect and ScriptGoFlag alone, so the wait that
    // SetTelopMessage set up still stands.
    t.speed = t.height;
    t.sourceX = 1;
  } else {
    t.sourceX = o.FontRank == 1 ? 3 : o.FontRank == 2 ? 6 : 12;
  }
}

int SetTelopModeWith(const ScriptArgs& a, bool instant) {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::LoadSprite(Arg(a, 0), render::FrameBuffers.PreviousPicture, render::FrameBuffers.WorkBuffer,
                     engine::GetScreenWidth(), engine::GetScreenHeight());
  EffectRecord& c = Caption();
  c.subKind = Arg(a, 1);
  // SetTelopMessage overwrites the text's y, so it is kept here until EndTelopMode puts it back. A
  // second SetTelopMode in between would keep the caption text's y instead.
  c.y = Text().y;
  engine::GameMode = kCaptionMode;
  c.alpha = 0;
  EffectRecords[render::MessageWindowRecord].kind = 0;
  Text().kind = 0;
  // Stays set until EndTelopMode; meanwhile ReplayBacklogVoice and PlayVoiceSample return without
  // a sound.
  engine::RunFlags.SystemLock = 1;
  const int fade = Arg(a, 2);
  // Without a fade the picture stands at full alpha at once, and ScriptGoFlag is left as it was.
  if (fade == 0) {
    c.kind = 1;
    c.alpha = 255;
    return 1;
  }
  c.kind = 2;
  c.speed = FadeSpeed(fade, 3, instant ? kSpeedTable[2] : kOtherFadeSpeed);
  render::EffectStartTime = platform::NowMs();
  // The instant form still fades, but the script goes on meanwhile; the other form stops it.
  if (instant) {
    engine::RunFlags.ScriptGoFlag = 1;
    return 1;
  }
  engine::RunFlags.ScriptGoFlag = 0;
  return 0;
}

}  // namespace

int SetTelopMode(const ScriptArgs& a) { return SetTelopModeWith(a, false); }
int SetTelopModeInstant(const ScriptArgs& a) { return SetTelopModeWith(a, true); }

int SetTelopMessage(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  render::FillTextColour(static_cast<uint8_t>(Arg(a, 0)), static_cast<uint8_t>(Arg(a, 1)),
                         static_cast<uint8_t>(Arg(a, 2)));
  EffectRecord& t = Text();
  EffectRecord& c = Caption();
  t.x = Arg(a, 3);
  t.y = Arg(a, 4);
  c.width = Arg(a, 5);
  c.height = Arg(a, 6);
  std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);

  char text[MessageTextBytes] = {};
  // The renderer rewrites the text it is given, so it works on a copy and the script's string
  // stays whole.
  CopyString512(text, a.strings[0]);
  const int cells =
      std::min(render::RenderMessageText(text, render::FrameBuffers.TextStripMask, true, 0), kMessageCellLimit);
  // For a text the record's fields take other roles: height is the cell count, speed the progress
  // towards it, sourceX the reveal unit and width the start time.
  t.height = cells;
  t.subKind = 0;
  t.alpha = 255;
  t.speed = 0;
  t.sourceX = 0;
  t.kind = kTypewriterKind;
  // The wait is set up before the mode is looked at, so that ShowAllNow can lift it. In the other
  // order the script would be stopped on a text already whole.
  render::AwaitedEffect = render::MessageTextRecord;
  engine::RunFlags.ScriptGoFlag = 0;

  const int mode = Arg(a, 7);
  switch (mode) {
    case 0:
      ShowAllNow(t);
      break;
    case 1:
    case 2:
    case 3:
      t.sourceX = UnitOfSpeed(mode);
      break;
    case 4:
      RevealAtPlayerSpeed(t);
      break;
    case 5:
    case 6:
    case 7:
      // The soft styles run on both records and keep their pace in the caption's speed.
      // AwaitedEffect is cleared, yet ScriptGoFlag stays 0.
      c.kind = kSoftRevealKind;
      t.kind = kSoftRevealKind;
      c.speed = mode == 5 ? 50 : mode == 6 ? 75 : 100;
      render::AwaitedEffect = 0;
      break;
    default:
      // No speed: the typewriter shows such a text whole at its next step.
      break;
  }
  // A nonzero argument 8 also keeps Ctrl from showing the text at once.
  if (Arg(a, 8) != 0) {
    c.sourceX = 1;
  } else if (engine::CtrlHeld()) {
    ShowAllNow(t);
  }
  std::memset(RevealCopy, 0, sizeof RevealCopy);
  // 0 stands for a text that is whole already or revealed softly. An empty text falls under it
  // too, its height and speed both being 0.
  t.width = t.speed == t.height || mode >= 5 ? 0 : static_cast<int32_t>(platform::NowMs());
  return 1;
}

int SetTelopMessageInstant(const ScriptArgs& a) { return SetTelopMessage(a); }

int EraseTelopMessage(const ScriptArgs& a) {
  EffectRecord& t = Text();
  EffectRecord& c = Caption();
  const uint32_t now = platform::NowMs();
  c.speed = 0;
  render::EffectStartTime = now;
  const int fade = Arg(a, 0), style = Arg(a, 1), edge = Arg(a, 2);
  // Returns before ScriptGoFlag is cleared, so an erasure without a fade does not stop the script.
  if (fade == 0) {
    c.kind = 0;
    t.kind = 0;
    render::EffectStartTime = 0;
    return 1;
  }
  t.sourceX = UnitOfSpeed(fade);
  c.speed = FadeSpeed(fade, 3);
  engine::RunFlags.ScriptGoFlag = 0;
  // Styles 2 and 3 replace the speed taken from the fade by one that depends on edge: with edge 1,
  // style 2 gets 6 and style 3 gets 75.
  switch (style) {
    case 0:
      c.kind = t.kind = 0x10;
      break;
    case 1:
      c.kind = t.kind = 0x20;
      // Progress and clock start afresh; otherwise the erasure would begin with the values the
      // reveal left behind.
      t.speed = 0;
      t.width = static_cast<int32_t>(now);
      break;
    case 2:
      c.kind = t.kind = 0x80;
      t.speed = 0;
      t.width = static_cast<int32_t>(now);
      c.speed = edge == 0 ? 12 : edge == 1 ? 6 : 3;
      break;
    case 3:
      c.kind = t.kind = 0x100;
      t.speed = 0;
      t.width = 255;
      c.speed = edge == 1 ? 75 : 100;
      break;
    default:
      break;
  }
  // Ctrl cuts the erasure short when edge is 0: the text goes, the caption picture stays steady
  // and the script is released.
  if (edge == 0 && engine::CtrlHeld()) {
    c.kind = 1;
    t.kind = 0;
    engine::RunFlags.ScriptGoFlag = 1;
  } else if (edge != 0) {
    c.sourceX = 1;
  }
  return 0;
}

int EndTelopMode(const ScriptArgs& a) {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& t = Text();
  EffectRecord& c = Caption();
  // Gives the text back the y that SetTelopMode kept in the caption record.
  t.y = c.y;
  engine::RunFlags.ScriptGoFlag = 0;
  engine::GameMode = Arg(a, 0);
  engine::RunFlags.SystemLock = 0;
  c.kind = 4;
  t.kind = 0;
  t.speed = 0;
  const int fade = Arg(a, 1);
  // Without a fade the stop set above is lifted again; with one, ScriptGoFlag is left at 0.
  if (fade == 0) {
    c.kind = 0;
    c.alpha = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    return 1;
  }
  c.speed = FadeSpeed(fade, 3);
  render::EffectStartTime = platform::NowMs();
  return 0;
}

}  // namespace story
