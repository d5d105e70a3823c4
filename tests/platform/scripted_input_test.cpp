/*
 * Checks the parser that turns a text script of timed input into a list of window events. A line
 * holds a tick, a kind and that kind's arguments, and may become several events. The list comes
 * out in delivery order, which can differ from the order of the lines, and a bad line refuses the
 * script with its number in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedInput.h"

namespace {

using platform::Key;
using platform::WindowEventKind;

// Fields that a kind does not use keep these defaults. They are compared too, so an event with
// stray values fails.
struct Expected {
  int64_t tick;
  WindowEventKind kind;
  Key key = Key::Other;
  int x = 0;
  int y = 0;
  int wheel = 0;
  bool active = false;
};

TEST(ScriptedInput, ParsesEveryKindInDeliveryOrder) {
  // The keyup line for tick 4 stands before the lines for tick 3, so the parser has to sort by
  // tick. Lines with the same tick keep their order, as the two wheel lines show.
  const char* text =
      "# a comment\n"
      "\n"
      "4 keyup enter\r\n"
      "3 move 10 -20\n"
      "3 click 400 300\n"
      "4 rclick 1 2\n"
      "  5\twheel -1\n"
      "5 wheel +1\n"
      "6 keydown pagedown\n"
      "7 close\n"
      "8 activate 0\n"
      "8 activate 1\n";
  // A click becomes three events: a move to the point, the press, and the release one tick later.
  // The ten script lines, two of them clicks, therefore give 14 events.
  const std::vector<Expected> want = {
      {3, WindowEventKind::PointerMove, Key::Other, 10, -20},
      {3, WindowEventKind::PointerMove, Key::Other, 400, 300},
      {3, WindowEventKind::ButtonDown, Key::LeftButton, 400, 300},
      {4, WindowEventKind::ButtonUp, Key::LeftButton, 400, 300},  // the click's release opens tick 4
      {4, WindowEventKind::KeyUp, Key::Enter},
      {4, WindowEventKind::PointerMove, Key::Other, 1, 2},
      {4, WindowEventKind::ButtonDown, Key::RightButton, 1, 2},
      {5, WindowEventKind::ButtonUp, Key::RightButton, 1, 2},
      {5, WindowEventKind::Wheel, Key::Other, 0, 0, -1},
      {5, WindowEventKind::Wheel, Key::Other, 0, 0, 1},
      {6, WindowEventKind::KeyDown, Key::PageDown},
      {7, WindowEventKind::Close},
      {8, WindowEventKind::Activate, Key::Other, 0, 0, 0, false},
      {8, WindowEventKind::Activate, Key::Other, 0, 0, 0, true},
  };
  std::vector<platform::ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(platform::ParseInputScript(text, events, error)) << error;
  // A wrong count ends the test here, before the loop could index past the end of the parsed list.
  ASSERT_EQ(events.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const platform::WindowEvent& e = events[i].event;
    EXPECT_EQ(events[i].tick, want[i].tick);
    EXPECT_EQ(e.kind, want[i].kind);
    EXPECT_EQ(e.key, want[i].key);
    EXPECT_EQ(e.x, want[i].x);
    EXPECT_EQ(e.y, want[i].y);
    EXPECT_EQ(e.wheel, want[i].wheel);
    EXPECT_EQ(e.active, want[i].active);
  }
}

TEST(ScriptedInput, CarriesANumberedCommand) {
  std::vector<platform::ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(platform::ParseInputScript("9 command 40045\n", events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].tick, 9);
  EXPECT_EQ(events[0].event.kind, WindowEventKind::Command);
  EXPECT_EQ(events[0].event.command, 40045);
}

TEST(ScriptedInput, KnowsEveryKeyName) {
  const char* names[] = {"enter", "ctrl",  "esc",  "f1",    "space", "pageup", "pagedown", "backspace",
                         "up",    "down",  "left", "right", "alt",   "tab",    "lwin",     "rwin"};
  // Only acceptance is checked here, not which key a name stands for.
  for (const char* name : names) {
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    EXPECT_TRUE(platform::ParseInputScript(std::string("0 keydown ") + name, events, error)) << name << ": " << error;
  }
}

TEST(ScriptedInput, NamesTheMalformedLine) {
  const struct {
    const char* text;
    const char* line;
  } bad[] = {
      {"x move 1 2", "line 1"},
      {"-1 close", "line 1"},
      {"1", "line 1"},
      {"0 close\n1 jump", "line 2"},
      {"0 move 1", "line 1"},
      {"0 move 1 2 3", "line 1"},
      {"0 move 1 y", "line 1"},
      {"0 click 40000 1", "line 1"},
      {"0 wheel 1", "line 1"},
      {"0 wheel +2", "line 1"},
      {"0 wheel", "line 1"},
      {"# ok\n\n0 keydown return", "line 3"},
      {"0 keydown", "line 1"},
      {"0 keyup Enter", "line 1"},
      {"0 close now", "line 1"},
      {"0 activate 2", "line 1"},
      {"0 activate", "line 1"},
      {"0 command", "line 1"},
      {"0 command 65536", "line 1"},
      {"0 command -1", "line 1"},
      {"99999999999999999999 close", "line 1"},
  };
  for (const auto& b : bad) {
    std::vector<platform::ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(platform::ParseInputScript(b.text, events, error)) << b.text;
    // The line number may stand anywhere in the message, as only its presence is tested.
    EXPECT_NE(error.find(b.line), std::string::npos) << b.text << " -> " << error;
  }
}

}  // namespace
