/*
 * Gives the display and window calls bodies that do nothing; those with a result report success to
 * their callers.
 */
#include "engine/DisplayModes.h"
#include "engine/Input.h"

namespace engine {

bool CreateDirect3D(int, int, bool) { return true; }
bool SwitchPresentMode(int, int, int, int) { return true; }
bool RestoreDevice() { return true; }
void DropToWindow() {}
void ReleaseDirect3D() {}
void SaveOtherWindowPlacements() {}
void RestoreOtherWindowPlacements() {}
void SetPresenterActive(bool) {}

}  // namespace engine
