#include "screens/MenuScript.h"

#include <array>

#include "screens/MenuCommands.h"
#include "screens/MenuVariables.h"

namespace screens {

namespace {

constexpr int kMenuSlots = 20;

// op 0 less, 1 equal, 2 greater, 3 at least the value and not 20; others never.
bool CounterTest(int64_t counter, int64_t value, int32_t op) {
  switch (op) {
    case 0: return counter < value;
    case 1: return counter == value;
    case 2: return counter > value;
    case 3: return counter >= value && counter != 20;
    default: return false;
  }
}

// want 0: the flag is 1; want 1: it is 0; others never.
bool FlagTest(int32_t flag, int32_t want) { return (want == 0 && flag == 1) || (want == 1 && flag == 0); }

struct BlockOpener {
  std::string_view name;
  bool inBlock;  // also opens a block inside a block, and counts for the skip
  bool (*test)(const MenuSlots& a);
};

constexpr BlockOpener kOpeners[] = {
    {"IfCounter", true, [](const MenuSlots& a) { return CounterTest(GameCountAt(a[0]), a[1], a[2]); }},
    {"IfLCounter", false, [](const MenuSlots& a) { return CounterTest(GameLCountAt(a[0]), a[1], a[2]); }},
    {"IfFlag", true, [](const MenuSlots& a) { return FlagTest(GameFlagAt(a[0]), a[1]); }},
    {"IfOmake", true, [](const MenuSlots& a) { return FlagTest(OmakeFlagAt(a[0], a[1]), a[2]); }},
};

const BlockOpener* FindOpener(std::string_view name, bool inBlock) {
  for (const BlockOpener& opener : kOpeners) {
    if (opener.name == name && (opener.inBlock || !inBlock)) return &opener;
  }
  return nullptr;
}

enum class Marker { Else, Endif, SectionEnd };

// Reads the next line of a block from MenuScriptLine, the block read position; false at the
// section's end.
bool ReadBlockLine(LayoutCursor& cursor, LayoutCommand& line) {
  size_t& MenuScriptLine = cursor.position;
  const ptrdiff_t used = ParseCommandArgs(cursor.image.subspan(MenuScriptLine), kMenuSlots, LayoutLine::Block, line);
  if (used < 0) return false;
  MenuScriptLine += static_cast<size_t>(used);
  return true;
}

// Passes over lines, nested blocks whole, up to the matching endif, or the matching else as well
// when seekElse; nothing runs.
Marker SkipBlock(LayoutCursor& cursor, bool seekElse) {
  LayoutCommand line;
  for (int depth = 0;;) {
    if (!ReadBlockLine(cursor, line)) return Marker::SectionEnd;
    if (FindOpener(line.name, true)) {
      ++depth;
    } else if (line.name == "endif") {
      if (depth == 0) return Marker::Endif;
      --depth;
    } else if (line.name == "else" && depth == 0 && seekElse) {
      return Marker::Else;
    }
  }
}

// Runs a block whose If line has just been read, to just past its matching endif. Blocks opened
// inside it are counted rather than nested on the stack, so any depth of nesting is safe: every
// open block runs the same way (an else ends its running part and sends it to its endif).
bool RunBlock(LayoutCursor& cursor, bool condition, int group) {
  int open = 0;
  const auto enter = [&](bool holds) {
    if (holds) {
      ++open;
      return true;
    }
    const Marker marker = SkipBlock(cursor, true);
    if (marker == Marker::Else) ++open;
    return marker != Marker::SectionEnd;
  };
  if (!enter(condition)) return false;
  LayoutCommand line;
  while (open > 0) {
    if (!ReadBlockLine(cursor, line)) return false;
    if (const BlockOpener* opener = FindOpener(line.name, true)) {
      if (!enter(opener->test(line.a))) return false;
    } else if (!ExecMenuScriptCommand(line, group)) {
      if (line.name == "else" && SkipBlock(cursor, false) == Marker::SectionEnd) return false;
      --open;
    }
  }
  return true;
}

}  // namespace

bool ExecMenuScriptCommand(const LayoutCommand& command, int group) {
  if (command.name == "else" || command.name == "endif") return false;
  const MenuCommand* menuCommand = FindMenuCommand(command.name);
  if (menuCommand && menuCommand->inBlock) menuCommand->run(command.a, group);
  return true;
}

bool RunMenuCommand(const LayoutCommand& command, LayoutCursor& cursor, int group) {
  if (const BlockOpener* opener = FindOpener(command.name, false)) return RunBlock(cursor, opener->test(command.a), group);
  if (const MenuCommand* menuCommand = FindMenuCommand(command.name)) menuCommand->run(command.a, group);
  return true;
}

std::span<const std::string_view> MenuBlockOpeners() {
  static const auto names = [] {
    std::array<std::string_view, std::size(kOpeners)> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = kOpeners[i].name;
    return out;
  }();
  return names;
}

bool RunMenuScript(int section, int group) {
  return ReadLayoutSection(section, kMenuSlots, MissingLayoutFile::QuitWithMessage,
                           [group](const LayoutCommand& command, LayoutCursor& cursor) {
                             return RunMenuCommand(command, cursor, group);
                           });
}

}  // namespace screens
