#include "engine/DisplayModes.h"
#include "engine/Input.h"

namespace engine {

bool PollKeys() { return true; }
bool UpdateMouseHover() { return true; }
bool OnRightClick(int, int) { return true; }
bool OnCommand(WindowHandle, int) { return true; }
bool OnWheelDownCount() { return true; }
bool InstallKeyboardHook(WindowHandle) { return true; }
bool RemoveKeyboardHook() { return true; }
void SetHookMovieFlag(int) {}

bool QueryDesktopResolution() { return true; }
bool CreateDirect3D(int, int, bool) { return true; }
bool SwitchPresentMode(int, int, int, int) { return true; }
bool RestoreDevice() { return true; }
void DropToWindow() {}
void ReleaseDirect3D() {}
void SaveOtherWindowPlacements() {}
void SetPresenterActive(bool) {}

}  // namespace engine
