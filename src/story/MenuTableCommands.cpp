// The menu commands: menu scripts that fill the story screen's tables, and the save-menu switches
// with the script number of the menu bar.
#include <algorithm>
#include <cstring>

#include "engine/Commands.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "platform/Rand15.h"
#include "render/EffectRecords.h"
#include "screens/ConfirmPrompt.h"
#include "screens/MenuScript.h"
#include "screens/ScreenTables.h"
#include "story/Commands.h"

namespace story {

namespace {

using engine::EngineLock;
using engine::EngineLockGuard;
using render::EffectRecords;

// "ＳＰＥＣＩＡＬ": the menu bar whose title question takes the other wording.
constexpr char kSpecialMenubar[] = "\x82\x72\x82\x6F\x82\x64\x82\x62\x82\x68\x82\x60\x82\x6B";

constexpr int kMenuScriptRecord = 11;  // its sub-kind is the menu section shown

void RunMenu(int section, int recorded) {
  if (engine::GameMode == 40) {
    std::fill(std::begin(screens::MenuItemTable) + 1, std::end(screens::MenuItemTable), screens::MenuItemRecord{});
    std::fill(std::begin(screens::ObjectTable) + 1, std::end(screens::ObjectTable), screens::ObjectRecord{});
  } else {
    EffectRecords[render::HighlightBox].kind = 0;
  }
  EffectRecords[render::MenuAnimationRecord].subKind = recorded;
  EffectRecords[kMenuScriptRecord].subKind = recorded;
  EngineLockGuard guard(EngineLock);
  screens::RunMenuScript(section, 0);
}

}  // namespace

int SetMenu(const ScriptArgs& args) {
  RunMenu(args.integers[0], args.integers[0]);
  return 0;
}

int ResetMenu(const ScriptArgs&) {
  EngineLockGuard guard(EngineLock);
  EffectRecords[render::HighlightBox].kind = 0;
  std::fill(std::begin(screens::MenuItemTable), std::end(screens::MenuItemTable), screens::MenuItemRecord{});
  std::fill(std::begin(screens::ObjectTable), std::end(screens::ObjectTable), screens::ObjectRecord{});
  return 1;
}

// The product is taken in 64 bits, so a wide range can't overflow it.
int SetRandMenu(const ScriptArgs& args) {
  const int64_t lo = args.integers[0];
  const int64_t hi = args.integers[1];
  const int64_t r = platform::Rand15();
  RunMenu(static_cast<int>(lo + r * (hi - lo) / 32767), static_cast<int>(lo));
  return 0;
}

int CloseSaveMenu(const ScriptArgs&) {
  engine::SaveMenuClosed = 1;
  return 0;
}

int OpenSaveMenu(const ScriptArgs&) {
  engine::SaveMenuClosed = 0;
  return 0;
}

int SetMenubar(const ScriptArgs& args) {
  engine::SaveMenuClosed = 1;
  engine::MenuBarPosition = args.integers[0];
  screens::SetAltTitlePromptText(std::strcmp(args.strings[0], kSpecialMenubar) == 0 ? 1 : 0);
  return 1;
}

int EraseMenubar(const ScriptArgs&) {
  engine::SaveMenuClosed = 0;
  engine::MenuBarPosition = 1;
  screens::SetAltTitlePromptText(0);
  return 1;
}

}  // namespace story
