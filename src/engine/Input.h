#pragma once
// Key polling, pointer hover, click and command dispatch by GameMode, the keyboard hook.
#include <cstdint>

#include "engine/CommandNumbers.h"
#include "engine/Shell.h"

namespace engine {

bool PollKeys();
bool UpdateMouseHover();
bool OnLeftClick(int x, int y);
bool OnRightClick(int x, int y);
bool OnCommand(WindowHandle window, int command);
// Clicks are ignored for 50 ms from now (window activation).
void ArmClickDebounce();
// True, and the deadline cleared, once the clock has passed it; false before.
bool ConsumeClickDebounce();
// OnLeftClick at the frame's top-left corner, which maps to game (0, 0), where no button lies.
void AutoClick();
// The click of a page end without a pointer (commands, Space and Enter): in the reading modes it
// finishes the reveal, or advances a complete page whatever clicks it still waits for.
bool AdvanceMessage();
// The clicks of the menu, object and choice modes.
bool MenuClick(int x, int y);

constexpr uint32_t kClickDebounceMs = 50;
// The wheel backward in the replay view: one click of the page, then the next mark.
void OnWheelDownCount();
bool InstallKeyboardHook(WindowHandle window);
bool RemoveKeyboardHook();
void SetHookMovieFlag(int on);


}  // namespace engine
