#pragma once
// Pointer hover: once a tick the pointer is read, stored for the click paths and what lies under it
// lit (the message window's buttons, the highlight box over menu items and choice rows).
namespace engine {

// The hovered menu item or choice row, -1 when nothing is hovered; the hover sound plays only
// when it changes.
extern int HoveredItem;

}  // namespace engine
