#pragma once
// The system menu (GameMode 65-68): picture objects from a layout section, opened by the story.

namespace screens {

// Rebuilds every record of the menu from its layout section; false when the section is missing.
bool OpenSysMenu(int section);
// One step of the menu's entry animation.
bool AnimateSysMenuEntry();
// The right click: the menu gives way as its back button would.
bool SysMenuCancel();

}  // namespace screens
