// The choice commands: the message-style choice, the choice window with its slide-in styles, the
// single item, the custom choice screen and the picture-variant panel switches.
#include <algorithm>
#include <cstring>
#include <span>

#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/KeyPolling.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/ChoiceText.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/TimedAnimations.h"
#include "screens/ScreenTables.h"
#include "screens/Screens.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/ChoiceTimer.h"
#include "story/Commands.h"
#include "story/MessageRecords.h"
#include "story/SelectScreen.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using engine::RunFlags;
using render::EffectRecord;
using render::EffectRecords;

constexpr size_t kJoinedBytes = 255;
constexpr int kSlideSoundKind = 0x40000;
constexpr int kSlideSound = 4;
constexpr int32_t kSliding = 0x40000;
constexpr int32_t kSingleItem = 32;
constexpr int kRowX = 76;
constexpr int kRowWidth = 664;
constexpr int kRowHeight = 48;
constexpr int kSourceY = 48;
constexpr int kChosenSourceY = 96;
constexpr int kGauge = 4;
constexpr int kTimeUpBar = 5;
constexpr int kCountdownStart = 30;
constexpr int kTimerPixels = 488;

// The answers: the strings up to the first empty one, at most limit.
int CountAnswers(const ScriptArgs& args, int limit) {
  // The limit decides what happens to a fifth answer. RunWindowChoice and RunSetSelectCst pass 4,
  // so it is ignored; RunSetSelect and SetSelectPlusPlus pass kScriptStringCount, so a count above
  // 4 can be seen and refused. An empty first string gives 0.
  int n = 0;
  while (n < limit && args.strings[n][0] != '\0') ++n;
  return n;
}

// The answers joined with "/r", one a line, cut to 255 bytes.
void JoinAnswers(const ScriptArgs& args, int n, char (&out)[kJoinedBytes + 1]) {
  // at stops at 255, even in the middle of a separator, which leaves out[255] for the terminator.
  // The answers Yes and No give Yes/rNo, 7 bytes.
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    if (i != 0) {
      for (char c : {'/', 'r'}) {
        if (at < kJoinedBytes) out[at++] = c;
      }
    }
    for (const char* s = args.strings[i]; *s && at < kJoinedBytes; ++s) out[at++] = *s;
  }
  out[at] = '\0';
}

// A count the answer modes cannot handle: nothing is set up and the script goes on.
int Refuse() {
  RunFlags.ScriptGoFlag = 1;
  return 1;
}

// Runs once the choice is set up and EngineLock is released; ScriptGoFlag 0 is what holds the
// script. The Enter latch is cleared only if the key is down at this moment. The key cursor goes
// to -1, before the first item.
void CommonEnding() {
  RunFlags.ClickWaitCount = 0;
  RunFlags.ScriptGoFlag = 0;
  if (platform::IsKeyDown(platform::Key::Enter)) engine::EnterKeyLatch = 0;
  sound::SoundSettings.autoStartTime = 0;
  engine::KeyCursorIndex = -1;
}

// The mode encodes both the number of answers and where the choice came from: two to four answers
// give 9-11 from modes 0, 9 and 10, and 33-35 from any other. Three answers give 10 from mode 0
// and 34 from mode 5.
int AnswerMode(int n, int before) { return (before == 0 || before == 9 || before == 10) ? n + 7 : n + 31; }

// The message-style choice's text in the message window and in MessageRecords[0].
void ShowMessageChoice(const char (&joined)[kJoinedBytes + 1], bool moveText, int n) {
  char text[kJoinedBytes + 1];
  std::memcpy(text, joined, sizeof text);
  const int cells = render::FrameBuffers.TextStripMask
                        ? render::RenderMessageText(text, render::FrameBuffers.TextStripMask, true, 1)
                        : 0;
  EffectRecord& record = EffectRecords[render::MessageTextRecord];
  if (moveText) record.x = 128;
  record.height = cells;
  record.speed = cells;
  record.alpha = 255;
  record.kind = 1;
  if (moveText) EffectRecords[render::HighlightBox].kind = 0;
  // Saved before GameMode is overwritten, since AnswerMode has to see the mode in force before the
  // choice.
  engine::ReturnMode = engine::GameMode.load();
  engine::GameMode = AnswerMode(n, engine::ReturnMode);
  MessageRecord& current = MessageRecords[0];
  std::memset(&current, 0, sizeof current);
  std::memcpy(current.text, joined, sizeof joined);
  std::memset(current.textColor, 255, sizeof current.textColor);
}

int RunSetSelect(const ScriptArgs& args) {
  const int n = CountAnswers(args, kScriptStringCount);
  if (n < 2 || n > 4) return Refuse();
  char joined[kJoinedBytes + 1];
  JoinAnswers(args, n, joined);
  {
    EngineLockGuard guard(EngineLock);
    ShowMessageChoice(joined, true, n);
  }
  CommonEnding();
  return 0;
}

// How the items' looks are chosen.
enum class Look { Normal, AllChosen, ByFlags };

// flags points into the command's argument record and is read only with Look::ByFlags, so it may
// be null for the other two looks and must stay valid through the set-up when it is used.
struct WindowChoice {
  int style = 0;
  Look look = Look::Normal;
  int32_t kind = 0;
  const int32_t* flags = nullptr;  // f1 .. f4
};

int FinalY(int n, int i) {
  // Rows go by count and columns by item; n must be 2-4, which RunWindowChoice ensures. Item 1 of
  // three answers gives kY[1][1] = 246. The zeros fill places no item uses.
  static constexpr int kY[3][4] = {{206, 284, 0, 0}, {168, 246, 324, 0}, {128, 206, 284, 362}};
  return kY[n - 2][i];
}

int ItemSourceY(const WindowChoice& c, int i) {
  switch (c.look) {
    case Look::AllChosen: return kChosenSourceY;
    case Look::ByFlags: return ChoiceFlagSet(c.kind, c.flags[i]) ? kChosenSourceY : kSourceY;
    default: return kSourceY;
  }
}

// The choice record and its items; the caller holds EngineLock.
void SetUpWindowChoice(const char (&joined)[kJoinedBytes + 1], int n, const WindowChoice& c) {
  char text[kJoinedBytes + 1];
  std::memcpy(text, joined, sizeof text);
  const int cells = render::RenderMessageText(text, render::ChoiceTextMask(), true, 1);
  render::AwaitedEffect = render::ChoiceWindowRecord;
  EffectRecords[render::HighlightBox].kind = 0;
  EffectRecord& window = EffectRecords[render::ChoiceWindowRecord];
  window.height = cells;
  // For a slide, alpha ends up holding the style, and subKind holds the answer count less 2, so
  // three answers give 1. Styles 1-4 leave GameMode at 21; the default case further down replaces
  // it with an answer mode.
  window.kind = kSliding;
  window.alpha = 0;
  window.subKind = n - 2;
  window.speed = 0;
  window.y = 0;
  engine::ReturnMode = engine::GameMode.load();
  engine::GameMode = 21;
  std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  RunFlags.AutoSkipFlag = 0;
  for (int i = 0; i < n; ++i) {
    screens::ObjectRecord& item = screens::ObjectTable[i];
    item.x = kRowX;
    item.y = FinalY(n, i);
    item.w = kRowWidth;
    item.h = kRowHeight;
    item.srcX = kRowX;
    item.srcY = ItemSourceY(c, i);
    item.kind = 1;
    switch (c.style) {
      case 1:
        item.y = 246;
        break;
      case 2:
        item.x = 0;
        // The starting widths are 0, -120, -240 and -360, so at equal growth each item passes 0
        // later than the one before it.
        item.w = -120 * i;
        item.kind = 0;
        break;
      case 3:
        item.y = 0;
        break;
      case 4:
        item.x = i % 2 == 0 ? 0 : 800;
        item.w = 0;
        item.srcX = i % 2 == 0 ? 720 : 80;
        break;
      default:
        break;
    }
  }
  switch (c.style) {
    case 1:
    case 3:
      sound::PlaySoundKind(kSlideSoundKind, kSlideSound);
      window.alpha = c.style;
      window.speed = n - 2;
      break;
    case 2:
    case 4:
      window.alpha = c.style;
      break;
    default:  // style 0, and styles no slide knows, stand at once
      // The same numbers AnswerMode gives from mode 0: 9, 10 or 11. speed takes the full count
      // here, while styles 1 and 3 put the count less 2 into it.
      engine::GameMode = n + 7;
      window.kind = 1;
      window.speed = n;
      render::AwaitedEffect = 0;
      break;
  }
  SetBacklogView(1);
}

// Uses entries 4 and 5, just past the four possible items, and has to run after SetUpWindowChoice,
// which clears the whole table. The second entry copies the first, counts of 30 included, then
// takes its own source row, zero height and kind 0.
void SetUpCountdownGauge() {
  screens::ObjectRecord& gauge = screens::ObjectTable[kGauge];
  gauge = {};
  gauge.x = 0;
  gauge.y = 400;
  gauge.w = 800;
  gauge.h = 32;
  gauge.srcX = 0;
  gauge.srcY = 340;
  gauge.kind = 1;
  gauge.eighth = kCountdownStart;
  gauge.extra = kCountdownStart;
  screens::ObjectRecord& bar = screens::ObjectTable[kTimeUpBar];
  bar = gauge;
  bar.srcY = 372;
  bar.h = 0;
  bar.kind = 0;
}

int RunWindowChoice(const ScriptArgs& args, const WindowChoice& c, bool countdown) {
  const int n = CountAnswers(args, 4);
  if (n < 2) return Refuse();
  char joined[kJoinedBytes + 1];
  JoinAnswers(args, n, joined);
  {
    // Items, gauge and tick are set under one lock, so no other holder of it sees a countdown
    // choice without its gauge. The tick sound is loaded after the lock is released.
    EngineLockGuard guard(EngineLock);
    SetUpWindowChoice(joined, n, c);
    if (countdown) {
      SetUpCountdownGauge();
      render::SetCountdownTick(kCountdownStart);
    }
  }
  if (countdown) sound::LoadCountdownTickSe();
  CommonEnding();
  return 0;
}

int RunSetSelectEx(const ScriptArgs& a) { return RunWindowChoice(a, {a.integers[0], Look::Normal, 0, nullptr}, false); }
int RunSetSelectExM(const ScriptArgs& a) {
  return RunWindowChoice(a, {a.integers[0], Look::AllChosen, 0, nullptr}, false);
}
int RunSetSelectExPlus(const ScriptArgs& a) {
  return RunWindowChoice(a, {a.integers[0], Look::ByFlags, a.integers[1], &a.integers[2]}, false);
}
int RunSetSelectTM(const ScriptArgs& a) {
  return RunWindowChoice(a, {a.integers[0], Look::ByFlags, a.integers[1], &a.integers[2]}, true);
}

int RunSetSelectSingle(const ScriptArgs& args) {
  if (args.strings[0][0] == '\0') return Refuse();
  {
    EngineLockGuard guard(EngineLock);
    char text[kScriptStringBytes + 1];
    std::memcpy(text, args.strings[0], sizeof text);
    const int cells = render::RenderMessageText(text, render::ChoiceTextMask(), true, 1);
    render::AwaitedEffect = render::ChoiceWindowRecord;
    EffectRecords[render::HighlightBox].kind = 0;
    EffectRecord& window = EffectRecords[render::ChoiceWindowRecord];
    window.height = cells;
    window.kind = kSliding;
    // 32 goes where the window choice keeps its style number and lies outside styles 1-4, so the
    // single item can be told apart.
    window.alpha = kSingleItem;
    window.subKind = 0;
    window.speed = 0;
    window.y = 0;
    engine::ReturnMode = engine::GameMode.load();
    engine::GameMode = 21;
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    screens::ObjectRecord& item = screens::ObjectTable[0];
    item.x = 0;
    item.y = 246;
    item.w = 0;
    item.h = kRowHeight;
    item.srcX = kRowX;
    item.srcY = ChoiceFlagSet(args.integers[0], args.integers[1]) ? kChosenSourceY : kSourceY;
    item.kind = 1;
    SetBacklogView(1);
  }
  CommonEnding();
  return 0;
}

int RunSetSelectCst(const ScriptArgs& args) {
  const int n = CountAnswers(args, 4);
  if (n < 2) return Refuse();
  const int32_t* a = args.integers;
  // The layout is opened only after the count has passed, so a refused choice does not open it.
  // The call comes before the lock is taken.
  OpenSelectLayout(a[0], a[1]);
  char joined[kJoinedBytes + 1];
  JoinAnswers(args, n, joined);
  {
    EngineLockGuard guard(EngineLock);
    EffectRecord& screen = render::ExtraEffectRecords[15];
    screen.subKind = a[0];
    screen.speed = a[1];
    screen.kind = a[2] == 1 ? 2 : a[2] == 2 ? 4 : a[2] == 3 ? 8 : 1;
    // A 10 in integer 3 skips the marks altogether. Otherwise integers 4-7 are the numbers for
    // answers 1-4, and all four are passed on whatever n is.
    if (a[3] != 10) {
      for (int i = 1; i <= 4; ++i) MarkSelectReaded(a[3], a[3 + i], i);
    }
    engine::ReturnMode = engine::GameMode.load();
    engine::GameMode = 63;
    render::RenderMessageText(joined, render::ChoiceTextMask(), true, 1);
    SetBacklogView(1);
    for (int i = 0; i < 4; ++i) SetSelectText(args.strings[i], i + 1);
  }
  CommonEnding();
  return 0;
}

}  // namespace

int SetSelect(const ScriptArgs& args) { return RunSetSelect(args); }

int SetSelectPlusPlus(const ScriptArgs& args) {
  const int n = CountAnswers(args, kScriptStringCount);
  if (n < 2 || n > 4) return Refuse();
  char joined[kJoinedBytes + 1];
  JoinAnswers(args, n, joined);
  {
    EngineLockGuard guard(EngineLock);
    // Moves the backlog up one place, 0 to 1 and so on, before ShowMessageChoice overwrites entry
    // 0. Source and target overlap, hence memmove; the array has to hold BacklogDepth + 1 records.
    std::memmove(&MessageRecords[1], &MessageRecords[0], sizeof(MessageRecord) * BacklogDepth);
    ShowMessageChoice(joined, false, n);
    ChoiceTimer.start = platform::NowMs();
    // A negative script value becomes 0. For the division below, 10000 ms gives 20 (10000 / 488,
    // cut), and anything under 976 ms gives 1.
    ChoiceTimer.duration = std::max(args.integers[3], 0);
    // The marker's pixels per step; at least 1 so that a short duration cannot divide by zero.
    ChoiceTimer.elapsed = std::max(ChoiceTimer.duration / kTimerPixels, 1);
    ChoiceTimer.rows = n;
    ChoiceTimer.flag = 1;
  }
  // Unlike CommonEnding, this clears the Enter latch whatever the key's state and leaves the key
  // cursor and autoStartTime as they are. ScriptGoFlag holds the script although the result is 1.
  RunFlags.ClickWaitCount = 0;
  RunFlags.ScriptGoFlag = 0;
  engine::EnterKeyLatch = 0;
  return 1;
}

int SetSelectEx(const ScriptArgs& args) { return RunSetSelectEx(args); }
int SetSelectExM(const ScriptArgs& args) { return RunSetSelectExM(args); }
int SetSelectExPlus(const ScriptArgs& args) { return RunSetSelectExPlus(args); }
int SetSelectTM(const ScriptArgs& args) { return RunSetSelectTM(args); }
int SetSelectSingle(const ScriptArgs& args) { return RunSetSelectSingle(args); }
int SetSelectCst(const ScriptArgs& args) { return RunSetSelectCst(args); }

int SelectExcMode(const ScriptArgs& args) {
  screens::OpenVariantPanel(std::span<const int32_t>(args.integers));
  return 0;
}

int SetChMenu(const ScriptArgs&) {
  screens::SetVariantMode(1);
  return 0;
}
int SetChMenuInstant(const ScriptArgs& args) {
  SetChMenu(args);
  return 1;
}

int EraseChMenu(const ScriptArgs&) {
  screens::SetVariantMode(0);
  return 0;
}
int EraseChMenuInstant(const ScriptArgs& args) {
  EraseChMenu(args);
  return 1;
}

}  // namespace story
