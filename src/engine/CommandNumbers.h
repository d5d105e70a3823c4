#pragma once
// The command numbers of OnCommand: from keys, the wheel, screen buttons, scripts, and (those only a
// system menu that is never attached would send) from outside the window.
namespace engine {

constexpr int kCommandBacklogOlder = 40001;
constexpr int kCommandBacklogNewer = 40002;
constexpr int kCommandSoundDialog = 40005;
constexpr int kCommandSaveSlotFirst = 40017;
constexpr int kCommandSaveSlotLast = 40030;
constexpr int kCommandLoadSlotFirst = 40031;
constexpr int kCommandLoadSlotLast = 40044;
constexpr int kCommandEraseWindow = 40045;
constexpr int kCommandAutoMode = 40046;
constexpr int kCommandTitle = 40048;
constexpr int kCommandQuit = 40049;
constexpr int kCommandHelp = 40056;
constexpr int kCommandOption = 40062;
constexpr int kCommandSave = 40066;
constexpr int kCommandLoad = 40067;
constexpr int kCommandAutoSkip = 40068;
constexpr int kCommandStart = 40069;

}  // namespace engine
