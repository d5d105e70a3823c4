#pragma once
// Key polling, pointer hover, click and command dispatch by GameMode, the keyboard hook.
#include <cstdint>

#include "engine/Shell.h"

namespace engine {

bool PollKeys();
bool UpdateMouseHover();
bool OnLeftClick(int x, int y);
bool OnRightClick(int x, int y);
bool OnCommand(WindowHandle window, int command);
// Clicks are ignored for 50 ms from now.
void ArmClickDebounce();
bool OnWheelDownCount();
bool InstallKeyboardHook(WindowHandle window);
bool RemoveKeyboardHook();
void SetHookMovieFlag(int on);

constexpr int kCommandBacklogOlder = 40001;
constexpr int kCommandBacklogNewer = 40002;

}  // namespace engine
