// The choice commands: their answer modes, the window items of each style and look, the refused
// answer counts, the timed choice, the custom screen's texts and already-chosen frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/KeyPolling.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/ChoiceSlide.h"
#include "render/EffectRecords.h"
#include "screens/ScreenTables.h"
#include "story/ChoiceTimer.h"
#include "story/Commands.h"
#include "story/FastForwardReader.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/ScenarioFixture.h"
#include "story/ScriptReader.h"
#include "story/SelectLayout.h"
#include "story/SelectScreen.h"

using namespace scenario_test;
using render::EffectRecords;

namespace {

// Runs the choice commands without a window, on a virtual clock and an 800 by 600 screen, which
// the row and gauge positions below rely on.
class Choices : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    Clear();
  }
  // The state lives in globals shared by the whole test program, so it is cleared on the way out
  // as well as on the way in.
  void TearDown() override {
    Clear();
    platform::ResetInputState();
  }
  // Tests also call this between cases. It wipes GameFlags and OmakeFlags too, so flags a case
  // needs must be set after it. Held keys are not touched; SetUp and TearDown reset those.
  static void Clear() {
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    story::SelectLayout = {};
    story::ChoiceTimer = {};
    render::AwaitedEffect = 0;
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::RunFlags.ScriptGoFlag = 1;
    // This and the key cursor and Enter latch below get values other than the ones a command
    // writes. A reset to 0 or -1 can then be told from a field left alone.
    engine::RunFlags.ClickWaitCount = 3;
    engine::RunFlags.AutoSkipFlag = 0;
    engine::KeyCursorIndex = 2;
    engine::EnterKeyLatch = 1;
  }

  // Fields that are not given stay 0 or empty. Each string, with its end byte, must fit its slot,
  // because strcpy does not check.
  static story::ScriptArgs Args(std::vector<int32_t> integers, std::vector<std::string> strings) {
    story::ScriptArgs a{};
    for (size_t i = 0; i < integers.size(); ++i) a.integers[i] = integers[i];
    for (size_t i = 0; i < strings.size(); ++i) std::strcpy(a.strings[i], strings[i].c_str());
    return a;
  }
  // Gives "A", "B", "C" and so on, one letter for each answer.
  static std::vector<std::string> Answers(int n) {
    std::vector<std::string> s;
    for (int i = 0; i < n; ++i) s.push_back(std::string(1, static_cast<char>('A' + i)));
    return s;
  }
  // Steps the slide until the rows stand or gone; the steps taken.
  static int SlideToEnd() {
    int steps = 0;
    // Kind 0x40000 marks a window that is still sliding. The limit of 100 steps turns a slide that
    // never ends into a failed check instead of a hang.
    while (EffectRecords[render::ChoiceWindowRecord].kind == 0x40000 && steps < 100) {
      render::StepChoiceWindowSlide();
      ++steps;
    }
    return steps;
  }
};

TEST_F(Choices, MessageChoiceModesFollowTheModeBefore) {
  for (int n = 2; n <= 4; ++n) {
    for (int before : {0, 1, 9, 10, 11}) {
      Clear();
      engine::GameMode = before;
      EXPECT_EQ(story::SetSelect(Args({}, Answers(n))), 0);
      // Two to four answers give modes 9 to 11 in the first group and 33 to 35 in the second. Mode
      // 11 leads to the second group here, so two answers after mode 11 give 33. The sliding
      // window choices below treat 11 differently.
      const int expected = (before == 0 || before == 9 || before == 10) ? n + 7 : n + 31;
      EXPECT_EQ(engine::GameMode, expected) << n << " answers after mode " << before;
      EXPECT_EQ(engine::ReturnMode, before);
      EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0);
      EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
      EXPECT_EQ(engine::KeyCursorIndex, -1);

      Clear();
      engine::GameMode = before;
      // The fourth integer is the duration of the timer. This command answers 1 where SetSelect
      // answers 0.
      EXPECT_EQ(story::SetSelectPlusPlus(Args({0, 0, 0, 4880}, Answers(n))), 1);
      EXPECT_EQ(engine::GameMode, expected) << "SetSelect++, " << n << " answers after mode " << before;
      EXPECT_EQ(engine::KeyCursorIndex, 2) << "SetSelect++ leaves the key cursor";
    }
  }
}

// Style 0 skips the slide and lands in the first group whatever the mode before. The other styles
// hold mode 21 while they slide, and only the end of the slide picks the final mode from the one
// before.
TEST_F(Choices, WindowChoicesStandInTheirModeOnceTheSlideEnds) {
  for (int style = 0; style <= 4; ++style) {
    for (int n = 2; n <= 4; ++n) {
      for (int before : {0, 1, 9, 11, 33}) {
        Clear();
        engine::GameMode = before;
        ASSERT_EQ(story::SetSelectEx(Args({style}, Answers(n))), 0);
        if (style == 0) {
          EXPECT_EQ(engine::GameMode, n + 7) << "style 0 stands at once";
          EXPECT_EQ(render::AwaitedEffect, 0);
        } else {
          EXPECT_EQ(engine::GameMode, 21);
          EXPECT_EQ(render::AwaitedEffect, render::ChoiceWindowRecord);
          SlideToEnd();
          // Unlike SetSelect, a slide that began in mode 11 still ends in the first group: two
          // answers after 11 give 9, and after 33 they give 33.
          const bool first = before == 0 || (before >= 9 && before <= 11);
          EXPECT_EQ(engine::GameMode, first ? n + 7 : n + 31) << "style " << style << " n " << n << " after " << before;
          EXPECT_EQ(render::AwaitedEffect, 0);
        }
        const render::EffectRecord& window = EffectRecords[render::ChoiceWindowRecord];
        EXPECT_EQ(window.kind, 1);
        // On the window record the speed field holds the number of rows whose text is drawn.
        EXPECT_EQ(window.speed, n) << "every row's text is shown";
        // One line for each answer count, with rows 78 apart. Two answers use the middle two
        // places of four. Unused entries are 0 and are not read, since the loop stops at n.
        static constexpr int kY[3][4] = {{206, 284}, {168, 246, 324}, {128, 206, 284, 362}};
        for (int i = 0; i < n; ++i) {
          EXPECT_EQ(screens::ObjectTable[i].y, kY[n - 2][i]) << "style " << style << " row " << i;
          // Style 4 rows are 4 narrower on each side, and both widths share the centre 408 (80 +
          // 328 and 76 + 332).
          EXPECT_EQ(screens::ObjectTable[i].x, style == 4 ? 80 : 76);
          EXPECT_EQ(screens::ObjectTable[i].w, style == 4 ? 656 : 664);
        }
        EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 0) << "the answer decides";
      }
    }
  }
}

// A refusal must let the script continue, as no answer could ever end the wait. It answers 1,
// keeps the mode and opens no window.
TEST_F(Choices, CountsNoAnswerModeHandlesAreRefused) {
  struct Case {
    const char* command;
    int (*handler)(const story::ScriptArgs&);
    int n;
  };
  for (const Case c : {Case{"SetSelect", story::SetSelect, 0}, {"SetSelect", story::SetSelect, 1},
                       {"SetSelect", story::SetSelect, 5}, {"SetSelect", story::SetSelect, 6},
                       {"SetSelect++", story::SetSelectPlusPlus, 1}, {"SetSelect++", story::SetSelectPlusPlus, 5},
                       {"SetSelectEx", story::SetSelectEx, 1}, {"SetSelectTM", story::SetSelectTM, 0},
                       {"SetSelectCst", story::SetSelectCst, 1}, {"SetSelectSingle", story::SetSelectSingle, 0}}) {
    Clear();
    engine::GameMode = 1;
    // Cleared first, so that the 1 expected below has to come from the refusing command.
    engine::RunFlags.ScriptGoFlag = 0;
    EXPECT_EQ(c.handler(Args({1}, Answers(c.n))), 1) << c.command << " with " << c.n;
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1) << c.command << " with " << c.n;
    EXPECT_EQ(engine::GameMode, 1) << c.command << " with " << c.n;
    EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].kind, 0);
  }
}

// The fast-forward reader runs a choice's normal form and stops there, whatever the form answers.
TEST_F(Choices, TheFastForwardReaderSetsChoicesUpAsTheNormalReaderAndStops) {
  // Three answers after mode 0 give mode 10, the same as in normal reading.
  UseStoryScripts({"%SetSelect(\"A\",\"B\",\"C\");%SetFlag(1);"});
  EXPECT_EQ(story::ExecuteScriptCommandInstant(), engine::kInstantStop);
  EXPECT_EQ(engine::GameMode, 10);
  Clear();
  UseStoryScripts({"%SetSelectEx(2,\"A\",\"B\");%SetFlag(1);"});
  EXPECT_EQ(story::ExecuteScriptCommandInstant(), engine::kInstantStop);
  EXPECT_EQ(engine::GameMode, 21);
  // The slide is started but not run to its end, so the window is not skipped even when
  // fast-forwarding.
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].kind, 0x40000);
  Clear();
  UseStoryScripts({"%SetSelectSingle(0,0,\"Go\");%SetFlag(1);"});
  EXPECT_EQ(story::ExecuteScriptCommandInstant(), engine::kInstantStop);
  EXPECT_EQ(EffectRecords[render::ChoiceWindowRecord].alpha, 32);
  // Flag 1 is still clear, so the %SetFlag behind the choice did not run.
  EXPECT_EQ(story::GameVariables.GameFlags[1], 0);
  EXPECT_EQ(story::SetChMenuInstant(Args({}, {})), 1);
  EXPECT_EQ(story::EraseChMenuInstant(Args({}, {})), 1);
}

// A source row of 48 is the normal look and 96 the already-chosen one. The kind selects where the
// flag is read: 0 uses GameFlags and 2 uses OmakeFlags[1], while kinds 1, 3 and 4 give the normal
// look here. Flag numbers -1, 100 and 1024 must count as not chosen.
TEST_F(Choices, AlreadyChosenAnswersTakeTheReadLook) {
  story::GameVariables.GameFlags[5] = 1;
  story::OmakeFlags[1][7] = 1;
  struct Case { int kind; int flag; bool chosen; };
  for (const Case c : {Case{0, 5, true}, {0, 6, false}, {2, 7, true}, {1, 7, false}, {3, 7, false},
                       {4, 5, false}, {0, -1, false}, {0, 100, false}, {2, 1024, false}}) {
    Clear();
    // Set again for each case, because Clear has just wiped them.
    story::GameVariables.GameFlags[5] = 1;
    story::OmakeFlags[1][7] = 1;
    ASSERT_EQ(story::SetSelectExPlus(Args({0, c.kind, 0, c.flag, 0, 0}, Answers(3))), 0);
    EXPECT_EQ(screens::ObjectTable[0].srcY, 48);
    // The case's kind and flag tell on the middle answer alone, and its neighbours must keep the
    // normal look.
    EXPECT_EQ(screens::ObjectTable[1].srcY, c.chosen ? 96 : 48) << "kind " << c.kind << " flag " << c.flag;
    EXPECT_EQ(screens::ObjectTable[2].srcY, 48);
  }
  Clear();
  // This form gives the chosen look to both answers although no flag is set.
  story::SetSelectExM(Args({0}, Answers(2)));
  EXPECT_EQ(screens::ObjectTable[0].srcY, 96);
  EXPECT_EQ(screens::ObjectTable[1].srcY, 96);
}

TEST_F(Choices, StyleStartsOfTheWindowRows) {
  story::SetSelectEx(Args({2}, Answers(4)));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(screens::ObjectTable[i].x, 0);
    // The widths start at 0, -120, -240 and -360, so a later row has further to grow before
    // anything of it can show.
    EXPECT_EQ(screens::ObjectTable[i].w, -120 * i) << "rows start one after another";
    EXPECT_EQ(screens::ObjectTable[i].kind, 0);
  }
  Clear();
  story::SetSelectEx(Args({4}, Answers(4)));
  for (int i = 0; i < 4; ++i) {
    // Even rows open from the left edge and odd rows from the right edge, at the screen width of
    // 800, and each starts with no width.
    EXPECT_EQ(screens::ObjectTable[i].x, i % 2 == 0 ? 0 : 800);
    EXPECT_EQ(screens::ObjectTable[i].srcX, i % 2 == 0 ? 720 : 80);
    EXPECT_EQ(screens::ObjectTable[i].w, 0);
  }
  EXPECT_EQ(screens::ObjectTable[4].kind, 0) << "nothing past the rows";
}

TEST_F(Choices, TimedWindowChoiceShowsItsGauge) {
  story::SetSelectTM(Args({2, 0, 0, 0, 0, 0}, Answers(2)));
  // The gauge sits in entry 4, behind room for four rows, even though this choice has only two
  // answers. It is visible from the start while the rows are still to slide in.
  const screens::ObjectRecord& gauge = screens::ObjectTable[4];
  EXPECT_EQ(gauge.kind, 1);
  EXPECT_EQ(gauge.y, 400);
  EXPECT_EQ(gauge.w, 800);
  EXPECT_EQ(gauge.eighth, 30);
  EXPECT_EQ(screens::ObjectTable[5].srcY, 372);
  EXPECT_EQ(screens::ObjectTable[5].h, 0);
  EXPECT_EQ(screens::ObjectTable[5].kind, 0);
}

// The message shown before moves to record 1, and the joined answers, separated by "/r", take
// record 0.
TEST_F(Choices, SetSelectPlusPlusStartsItsTimerAndKeepsTheLastMessage) {
  std::strcpy(story::MessageRecords[0].text, "last");
  story::SetSelectPlusPlus(Args({0, 0, 0, 9760}, Answers(3)));
  EXPECT_STREQ(story::MessageRecords[1].text, "last");
  EXPECT_STREQ(story::MessageRecords[0].text, "A/rB/rC");
  EXPECT_EQ(story::ChoiceTimer.flag, 1);
  EXPECT_EQ(story::ChoiceTimer.duration, 9760);
  // The timer does not start at zero: 9760 begins at 20, and the short duration of 100 begins at
  // 1.
  EXPECT_EQ(story::ChoiceTimer.elapsed, 20);
  EXPECT_EQ(story::ChoiceTimer.rows, 3);
  // Clear left the latch at 1 and no key is down. SetSelect would keep it in that case, as the
  // next test shows.
  EXPECT_EQ(engine::EnterKeyLatch, 0) << "cleared whether or not Enter is held";
  Clear();
  story::SetSelectPlusPlus(Args({0, 0, 0, 100}, Answers(2)));
  EXPECT_EQ(story::ChoiceTimer.elapsed, 1) << "a short duration still divides";
}

TEST_F(Choices, HeldEnterDoesNotAnswerAtOnce) {
  engine::EnterKeyLatch = 1;
  story::SetSelect(Args({}, Answers(2)));
  EXPECT_EQ(engine::EnterKeyLatch, 1) << "not held: the latch stays";
  // With Enter down, SetSelect clears the latch, so the key press that led here is not taken for
  // an answer.
  platform::NoteKeyState(platform::Key::Enter, true);
  story::SetSelect(Args({}, Answers(2)));
  EXPECT_EQ(engine::EnterKeyLatch, 0);
}

TEST_F(Choices, JoinedTextIsCutAt255Bytes) {
  // Four answers of 150 bytes with three separators of two make 606 bytes, well over what the
  // record keeps.
  std::vector<std::string> s(4, std::string(150, 'x'));
  story::SetSelect(Args({}, s));
  EXPECT_EQ(std::strlen(story::MessageRecords[0].text), 255u);
}

TEST_F(Choices, CustomScreenTextsAndAlreadyChosenFrames) {
  story::SetSelectText(std::string(180, 'y').c_str(), 2);
  EXPECT_EQ(std::strlen(story::SelectLayout.choices[2].text), 99u);
  story::SetSelectText("z", 0);
  story::SetSelectText("z", 5);
  EXPECT_EQ(story::SelectLayout.choices[0].text[0], '\0') << "slot 0 is not used";

  story::SelectChoice& c = story::SelectLayout.choices[1];
  // The fifth and sixth values are the source position, and the last one says whether the frame is
  // shown. Each chosen value is one higher than its normal one, so a copied field is easy to
  // recognise.
  c.normal = {10, 20, 30, 40, 50, 60, 1};
  c.chosen = {11, 21, 31, 41, 51, 61, 1};
  story::GameVariables.GameFlags[3] = 1;
  // The arguments are kind, flag and choice. The first two calls must change nothing, one for a
  // clear flag and one for kind 10. The third meets both conditions and replaces the normal frame
  // with the chosen one.
  story::MarkSelectReaded(0, 4, 1);
  EXPECT_EQ(c.normal.srcX, 50) << "flag clear";
  story::MarkSelectReaded(10, 3, 1);
  EXPECT_EQ(c.normal.srcX, 50) << "no other kind reads a flag";
  story::MarkSelectReaded(0, 3, 1);
  EXPECT_EQ(c.normal.x, 11);
  EXPECT_EQ(c.normal.srcY, 61);
  story::SelectChoice& hidden = story::SelectLayout.choices[2];
  // Only the chosen frame is filled in. The normal frame is still all zero and therefore not
  // shown, which is what must stop the replacement.
  hidden.chosen = {1, 1, 1, 1, 1, 1, 1};
  story::MarkSelectReaded(0, 3, 2);
  EXPECT_EQ(hidden.normal.x, 0) << "a frame not shown keeps its place";
}

}  // namespace
