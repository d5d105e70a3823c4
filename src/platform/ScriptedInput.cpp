/*
 * Turns the text of an input script into window events in the order they are to be delivered.
 * ParseInputScript cuts the text into lines, SplitFields cuts a line into words, and ParseLine
 * checks the words and appends one event, or three for a click. The events first gather as Timed
 * records, because a click also makes a release for the following tick, which may belong ahead of
 * events written elsewhere in the text. A stable sort at the end settles the order, and only then
 * is the caller's list filled.
 */
#include "platform/ScriptedInput.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Decimal.h"

namespace platform {
namespace {

// The fields are views into the line, so they last only as long as the script text. A run of
// blanks never makes an empty field, and a blank line gives an empty list.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

struct Timed {
  int64_t tick;
  bool release;  // a click's release: before the events written for that tick
  WindowEvent event;
};

// Both numbers are held to the signed 16-bit range, and e is written only when both are good.
bool ParsePoint(std::string_view x, std::string_view y, WindowEvent& e) {
  int64_t vx = 0;
  int64_t vy = 0;
  if (!ParseDecimal(x, -32768, 32767, vx) || !ParseDecimal(y, -32768, 32767, vy)) return false;
  e.x = static_cast<int>(vx);
  e.y = static_cast<int>(vy);
  return true;
}

// One line's events; false with a reason when it is malformed.
bool ParseLine(const std::vector<std::string_view>& f, std::vector<Timed>& out, std::string& reason) {
  int64_t tick = 0;
  // The limit is one below the largest value so that the tick + 1 of a click's release cannot
  // overflow.
  if (!ParseDecimal(f[0], 0, std::numeric_limits<int64_t>::max() - 1, tick)) {
    reason = "the tick is not a number";
    return false;
  }
  const std::string_view kind = f.size() > 1 ? f[1] : std::string_view();
  // Counts the words after the tick and the kind. The min keeps the unsigned subtraction from
  // wrapping: a lone tick gives 1 - 1 = 0, four fields give 4 - 2 = 2.
  const size_t args = f.size() - std::min<size_t>(f.size(), 2);
  auto wrongCount = [&](size_t want) {
    reason = "'" + std::string(kind) + "' takes " + std::to_string(want) + " argument(s)";
    return false;
  };
  WindowEvent e;
  if (kind == "move" || kind == "click" || kind == "rclick") {
    if (args != 2) return wrongCount(2);
    if (!ParsePoint(f[2], f[3], e)) {
      reason = "bad coordinates";
      return false;
    }
    // The same e is pushed up to three times, each time as a copy, so the button events carry the
    // coordinates of the move.
    e.kind = WindowEventKind::PointerMove;
    out.push_back({tick, false, e});
    if (kind == "move") return true;
    e.key = kind == "click" ? Key::LeftButton : Key::RightButton;
    e.kind = WindowEventKind::ButtonDown;
    out.push_back({tick, false, e});
    e.kind = WindowEventKind::ButtonUp;
    // "5 click 10 20" gives a move and a press at tick 5 and this release at tick 6.
    out.push_back({tick + 1, true, e});
  } else if (kind == "wheel") {
    if (args != 1) return wrongCount(1);
    if (f[2] != "+1" && f[2] != "-1") {
      reason = "the wheel moves +1 or -1";
      return false;
    }
    out.push_back({tick, false, {.kind = WindowEventKind::Wheel, .wheel = f[2] == "+1" ? 1 : -1}});
  } else if (kind == "keydown" || kind == "keyup") {
    if (args != 1) return wrongCount(1);
    // The view has no terminating zero of its own, so the name is copied into a string first.
    e.key = KeyFromName(std::string(f[2]).c_str());
    if (e.key == Key::Other) {
      reason = "unknown key '" + std::string(f[2]) + "'";
      return false;
    }
    e.kind = kind == "keydown" ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
    out.push_back({tick, false, e});
  } else if (kind == "close") {
    if (args != 0) return wrongCount(0);
    out.push_back({tick, false, {.kind = WindowEventKind::Close}});
  } else if (kind == "command") {
    int64_t number = 0;
    if (args != 1) return wrongCount(1);
    if (!ParseDecimal(f[2], 0, 65535, number)) {
      reason = "a command is a number 0-65535";
      return false;
    }
    out.push_back({tick, false, {.kind = WindowEventKind::Command, .command = static_cast<int>(number)}});
  } else if (kind == "control") {
    int64_t id = 0, value = 0;
    // The message names the nearest valid count: 1 when nothing follows, 2 when there are too
    // many.
    if (args != 1 && args != 2) return wrongCount(args < 1 ? 1 : 2);
    if (!ParseDecimal(f[2], 0, 65535, id) || (args == 2 && !ParseDecimal(f[3], -65535, 65535, value))) {
      reason = "a control is a number 0-65535, a slider position a number";
      return false;
    }
    // hasValue tells a slider position written as 0 from one that was left out.
    out.push_back({tick, false, {.kind = WindowEventKind::Control, .control = static_cast<int>(id),
                                 .value = static_cast<int>(value), .hasValue = args == 2}});
  } else if (kind == "activate") {
    if (args != 1) return wrongCount(1);
    if (f[2] != "0" && f[2] != "1") {
      reason = "activate takes 0 or 1";
      return false;
    }
    out.push_back({tick, false, {.kind = WindowEventKind::Activate, .active = f[2] == "1"}});
  } else {
    reason = kind.empty() ? "no event after the tick" : "unknown event '" + std::string(kind) + "'";
    return false;
  }
  return true;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error) {
  // Cleared at once and filled only after the whole text has parsed, so a failure leaves the list
  // empty.
  events.clear();
  std::vector<Timed> timed;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all the remaining text with it, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || fields[0].front() == '#') continue;
    std::string reason;
    if (!ParseLine(fields, timed, reason)) {
      error = "input line " + std::to_string(lineNumber) + " (" + std::string(line) + "): " + reason;
      return false;
    }
  }
  // Equal entries keep their written order. With clicks at ticks 5 and 6, the first one's release
  // goes ahead of the second one's move and press at tick 6.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.release && !b.release;
  });
  for (const Timed& t : timed) events.push_back({t.tick, t.event});
  return true;
}

}  // namespace platform
