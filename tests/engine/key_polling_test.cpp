// Key polling once a tick and the system-key filter, with the key states the event pump leaves.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/KeyboardHook.h"
#include "screens/OptionSettings.h"
#include "screens/PromptFixture.h"
#include "story/CallScript.h"
#include "story/ScenarioStore.h"

namespace {

using platform::Key;
using prompttest::PromptFixture;

// Drives the keyboard handling tick by tick: tests press or release keys, run PollKeys and read
// the effect from the click count, the game mode or the pointer's position. Each polled key has
// its own repeat rule, so the idle ticks between presses are part of the tests. The system-key
// filter is checked apart from this, first as a plain decision from inputs to actions, then
// through the event pump with the hook installed.
class KeyPolling : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    engine::PointerState.x = 400;
    engine::PointerState.y = 300;
  }
  // Ticks of PollKeys; the clicks they made, counted by the page's clicks left.
  int Ticks(int n) {
    // Each click uses up one of the page's waiting clicks, so the drop in the count is the number
    // of clicks. Tests set the count well above what they expect, as it has to last for all ticks.
    const int before = engine::RunFlags.ClickWaitCount;
    for (int i = 0; i < n; ++i) engine::PollKeys();
    return before - engine::RunFlags.ClickWaitCount;
  }
  // A tick with no key down, then key held.
  void Tap(Key key) {
    // The idle tick lets the game see the key up, so the press that follows counts as a new one
    // even right after another Tap.
    Ticks(1);
    Press(key);
    Ticks(1);
    Release(key);
  }
};

TEST_F(KeyPolling, EnterHeldWhileReadingClicksAtOnceThenEveryEightTicks) {
  engine::RunFlags.ClickWaitCount = 100;
  Ticks(1);
  Press(Key::Enter);
  int clicks = 0;
  for (int tick = 0; tick < 17; ++tick) {
    const int made = Ticks(1);
    // Clicks fall on ticks 0, 8 and 16: the press acts at once, then the held key repeats every
    // eighth tick.
    EXPECT_EQ(made, tick % 8 == 0 ? 1 : 0) << tick;
    clicks += made;
  }
  EXPECT_EQ(clicks, 3);
}

TEST_F(KeyPolling, EnterOutsideTheReadingModesClicksOncePerPress) {
  // Outside reading a held Enter must not repeat, or one press could click through several
  // screens.
  engine::GameMode = 23;
  engine::RunFlags.ClickWaitCount = 100;
  Ticks(1);
  Press(Key::Enter);
  EXPECT_EQ(Ticks(30), 1);
  Release(Key::Enter);
  // The window procedure is told of the release as well, and an idle tick follows, before the
  // second press is expected to click.
  engine::MainWndProc(engine::GetMainWindow(), engine::WindowMessage::KeyUp, 0, 0);
  Ticks(1);
  Press(Key::Enter);
  EXPECT_EQ(Ticks(30), 1);
}

TEST_F(KeyPolling, EnterWhileAutoSkippingOnlyEndsIt) {
  engine::RunFlags.ClickWaitCount = 100;
  engine::RunFlags.AutoSkipFlag = 1;
  Ticks(1);
  Press(Key::Enter);
  // The press that ends auto-skip is used up by that. Holding on then repeats as usual, with one
  // click in the next eight ticks.
  EXPECT_EQ(Ticks(1), 0);
  EXPECT_EQ(engine::RunFlags.AutoSkipFlag, 0);
  EXPECT_EQ(Ticks(8), 1);
}

TEST_F(KeyPolling, SpaceHeldTogglesTheWindowOnce) {
  for (const int mode : {0, 10}) {
    SCOPED_TRACE(mode);
    engine::GameMode = mode;
    engine::RunFlags.ClickWaitCount = 1;
    render::EffectRecords[render::MessageWindowRecord].kind = 1;
    Ticks(1);
    Press(Key::Space);
    // Ten ticks with the key held: toggling on each would end back in the starting mode, so mode 5
    // shows that it happened once.
    Ticks(10);
    EXPECT_EQ(engine::GameMode, 5);
    // The mode to go back to is stored here, which is how the second press returns to 0 or to 10.
    EXPECT_EQ(engine::ReturnMode, mode);
    Release(Key::Space);
    Tap(Key::Space);
    EXPECT_EQ(engine::GameMode, mode);
  }
  // An incomplete page keeps the window.
  engine::GameMode = 0;
  engine::RunFlags.ClickWaitCount = 0;
  Tap(Key::Space);
  EXPECT_EQ(engine::GameMode, 0);
}

// Ctrl clicks on every tick, without Enter's wait of eight. It stops only when all of these hold:
// skipping is limited to read text, the mode is 0, the message is unread and no called script is
// active. Each of the other cases changes one of them.
TEST_F(KeyPolling, CtrlSkipsButStopsOnUnreadStoryText) {
  story::SelectScenarioArchive(1);
  story::CurrentScriptNumber = 3;
  story::MessageNumber = 7;
  const struct {
    int mode;
    uint8_t skipReadOnly, read, called;
    bool clicks;
  } cases[] = {
      {0, 1, 0, 0, false}, {0, 1, 0, 1, true}, {1, 1, 0, 0, true},
      {0, 1, 1, 0, true},  {0, 0, 0, 0, true}, {24, 1, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.read) + " " + std::to_string(c.called));
    engine::GameMode = c.mode;
    engine::RunFlags.ClickWaitCount = 100;
    screens::OptionSettings.SkipFlag = c.skipReadOnly;
    // Indexed by script number and message number, the 3 and 7 set above.
    story::ReadFlags[3][7] = c.read;
    story::CallScriptRecord.active = c.called;
    Press(Key::Ctrl);
    EXPECT_EQ(Ticks(3), c.clicks ? 3 : 0);
    Release(Key::Ctrl);
  }
  story::CallScriptRecord.active = 0;
  screens::OptionSettings.SkipFlag = 0;
  story::SelectScenarioArchive(0);
}

TEST_F(KeyPolling, EscOpensTheQuitPromptOncePerPress) {
  // A leftover row, to show that opening the prompt sets the arrow keys' position back to none.
  engine::KeyCursorIndex = 2;
  Press(Key::Esc);
  Ticks(1);
  EXPECT_EQ(engine::GameMode, 70);
  EXPECT_EQ(screens::PromptState.action, screens::kQuitPrompt);
  EXPECT_EQ(engine::KeyCursorIndex, -1);
  // Closes the prompt while Esc is still down. The five ticks that follow must not open it again;
  // that takes a release and a new press.
  screens::ConfirmPromptClick(500, 310);
  ASSERT_EQ(engine::GameMode, 0);
  Ticks(5);
  EXPECT_EQ(engine::GameMode, 0);
  Release(Key::Esc);
  Tap(Key::Esc);
  EXPECT_EQ(engine::GameMode, 70);
}

TEST_F(KeyPolling, TheFirstKeyDownIsTheOnlyOneHandled) {
  engine::RunFlags.ClickWaitCount = 100;
  Ticks(1);
  Press(Key::Enter);
  Press(Key::Esc);
  // Both keys are down, but only Enter acts: there is one click, and Esc opens no prompt.
  EXPECT_EQ(Ticks(1), 1);
  EXPECT_EQ(engine::GameMode, 0);
}

// From -1 the first Down goes to row 1 and the first Up to row 0, and the row stops at the mode's
// last one: three Downs end on row 2 in mode 10 but on row 3 in mode 11. Without the choice window
// the pointer goes to x 264, y 502 + 32 x row.
TEST_F(KeyPolling, ArrowsPutThePointerOnTheChoiceRows) {
  for (int r = 0; r < 4; ++r) {
    // With the choice window the pointer goes to the middle of the object, 68 + 664 / 2 = 400, and
    // 10 below its top, so row 2 at 220 gives 230.
    screens::ObjectRecord& o = screens::ObjectTable[r];
    o.x = 68;
    o.y = 100 + 60 * r;
    o.w = 664;
    o.h = 48;
  }
  const struct {
    int mode;
    bool choiceWindow;
    const char* keys;  // U or D, one press each
    int row, x, y;
  } cases[] = {
      {10, false, "D", 1, 264, 534},   {10, false, "DDD", 2, 264, 566}, {10, false, "DDDU", 1, 264, 534},
      {10, false, "U", 0, 264, 502},   {10, false, "UU", 0, 264, 502},  {11, false, "DDD", 3, 264, 598},
      {9, false, "DD", 1, 264, 534},   {33, false, "DD", 1, 264, 534},  {35, false, "DDDD", 3, 264, 598},
      {10, true, "DD", 2, 400, 230},   {9, true, "U", 0, 400, 110},     {28, false, "D", 0, 264, 502},
      {28, true, "U", 0, 400, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.keys + (c.choiceWindow ? " window" : ""));
    engine::GameMode = c.mode;
    engine::KeyCursorIndex = -1;
    render::EffectRecords[render::ChoiceWindowRecord].kind = c.choiceWindow ? 1 : 0;
    for (const char* k = c.keys; *k; ++k) Tap(*k == 'U' ? Key::Up : Key::Down);
    EXPECT_EQ(engine::KeyCursorIndex, c.row);
    // The system's cursor and the game's own copy have to move together, or the next hover would
    // use the old place.
    EXPECT_EQ(platform::CursorPos().x, c.x);
    EXPECT_EQ(platform::CursorPos().y, c.y);
    EXPECT_EQ(engine::PointerState.x, c.x);
    EXPECT_EQ(engine::PointerState.y, c.y);
    // The pointer lands on the row the hover lights.
    engine::HoveredItem = -1;
    engine::UpdateMouseHover();
    EXPECT_EQ(engine::HoveredItem, c.row);
  }
}

TEST_F(KeyPolling, LeftAndRightGoToThePromptsButtons) {
  ASSERT_TRUE(screens::OpenConfirmPrompt(screens::kQuitPrompt, 0));
  Tap(Key::Right);
  EXPECT_EQ(platform::CursorPos().x, 503);
  EXPECT_EQ(platform::CursorPos().y, 320);
  EXPECT_EQ(engine::KeyRepeatCount, 0);
  Tap(Key::Left);
  EXPECT_EQ(platform::CursorPos().x, 295);
  // Up and Down leave the prompt alone.
  engine::KeyCursorIndex = -1;
  Tap(Key::Down);
  EXPECT_EQ(platform::CursorPos().x, 295);
  EXPECT_EQ(engine::KeyCursorIndex, -1);
}

TEST(SystemKeys, Decisions) {
  using engine::SystemKeyDecision;
  using engine::SystemKeyInput;
  // Fields left out keep their defaults, and an empty result means the key goes through untouched.
  // The same key can differ by state: Windows+L in full screen is just swallowed, but over a movie
  // it also stops the movie, leaves full screen and minimises.
  const struct {
    const char* what;
    SystemKeyInput in;
    SystemKeyDecision out;
  } cases[] = {
      {"window: lock key", {.key = Key::L, .windowsKey = true}, {.minimise = true, .markInstalled = true}},
      {"window: lock key, old platform", {.platformVersion = 5, .key = Key::L, .windowsKey = true}, {.swallow = true}},
      {"window: lock key over a movie",
       {.movie = true, .key = Key::L, .windowsKey = true},
       {.swallow = true, .stopMovie = true, .recreateMovieTexture = true, .minimise = true}},
      {"window: Alt+Tab", {.key = Key::Tab, .alt = true}, {}},
      {"window: plain L", {.key = Key::L}, {}},
      {"full: Alt+Tab", {.fullScreen = true, .key = Key::Tab, .alt = true}, {.swallow = true}},
      {"full: Ctrl+Esc", {.fullScreen = true, .key = Key::Esc, .ctrl = true}, {.swallow = true}},
      {"full: Alt+Esc", {.fullScreen = true, .key = Key::Esc, .alt = true}, {.swallow = true}},
      {"full: Esc", {.fullScreen = true, .key = Key::Esc}, {}},
      {"full: Windows key",
       {.fullScreen = true, .key = Key::LeftWin},
       {.swallow = true, .ticksOff = true, .dropToWindow = true, .minimise = true}},
      {"full: Windows key over a movie", {.fullScreen = true, .movie = true, .key = Key::RightWin}, {.swallow = true}},
      {"full: Windows+D",
       {.fullScreen = true, .key = Key::D, .windowsKey = true},
       {.ticksOff = true, .dropToWindow = true, .minimise = true}},
      {"full: Windows+Tab",
       {.fullScreen = true, .key = Key::Tab, .windowsKey = true},
       {.ticksOff = true, .dropToWindow = true, .minimise = true}},
      {"full: plain L", {.fullScreen = true, .key = Key::L}, {}},
      {"full: Windows+L", {.fullScreen = true, .key = Key::L, .windowsKey = true}, {.swallow = true}},
      {"full: Windows+L over a movie",
       {.fullScreen = true, .movie = true, .key = Key::L, .windowsKey = true},
       {.swallow = true, .ticksOff = true, .stopMovie = true, .dropToWindow = true, .minimise = true}},
      {"full: Windows+L over a movie, old platform",
       {.fullScreen = true, .movie = true, .platformVersion = 5, .key = Key::L, .windowsKey = true},
       {.swallow = true}},
      {"full: Windows+E over a movie",
       {.fullScreen = true, .movie = true, .key = Key::E, .windowsKey = true},
       {.swallow = true, .ticksOff = true, .stopMovie = true, .dropToWindow = true}},
      {"full: Windows+R", {.fullScreen = true, .key = Key::R, .windowsKey = true}, {.dropToWindow = true, .minimise = true}},
      {"full: plain R", {.fullScreen = true, .key = Key::R}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SystemKeyDecision d = engine::DecideSystemKey(c.in);
    // Compared field by field, so a failure names the action that differs.
    EXPECT_EQ(d.swallow, c.out.swallow);
    EXPECT_EQ(d.ticksOff, c.out.ticksOff);
    EXPECT_EQ(d.stopMovie, c.out.stopMovie);
    EXPECT_EQ(d.recreateMovieTexture, c.out.recreateMovieTexture);
    EXPECT_EQ(d.dropToWindow, c.out.dropToWindow);
    EXPECT_EQ(d.minimise, c.out.minimise);
    EXPECT_EQ(d.markInstalled, c.out.markInstalled);
  }
}

TEST_F(KeyPolling, TheEventPumpAsksTheFilterInFullScreen) {
  screens::OptionSettings.FullScreenFlag = 1;
  ASSERT_TRUE(engine::InstallKeyboardHook(engine::GetMainWindow()));
  // Alt is set as a device key and never queued as an event: the filter reads held modifiers from
  // the device.
  platform::SetHeadlessDeviceKey(Key::Alt, true);
  platform::WindowEvent e;
  platform::QueueHeadlessEvent({.kind = platform::WindowEventKind::KeyDown, .key = Key::Tab});
  // The swallowed press yields no event, and the key must not count as down either, or polling
  // would still act on it.
  EXPECT_FALSE(platform::PollWindowEvent(e));
  EXPECT_FALSE(platform::IsKeyDown(Key::Tab));
  platform::SetHeadlessDeviceKey(Key::Alt, false);
  platform::QueueHeadlessEvent({.kind = platform::WindowEventKind::KeyDown, .key = Key::L});
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_EQ(e.key, Key::L);

  // Without the filter every press reaches the game.
  ASSERT_TRUE(engine::RemoveKeyboardHook());
  platform::SetHeadlessDeviceKey(Key::Alt, true);
  platform::QueueHeadlessEvent({.kind = platform::WindowEventKind::KeyDown, .key = Key::Tab});
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_EQ(e.key, Key::Tab);
  // Device keys and options outlive the test, so both are put back for the next one.
  platform::SetHeadlessDeviceKey(Key::Alt, false);
  screens::OptionSettings.FullScreenFlag = 0;
}

}  // namespace
