#pragma once
// Pointer hover state.
namespace engine {

// The hovered menu item or choice row, -1 when nothing is hovered; the hover sound plays only
// when it changes.
extern int HoveredItem;

}  // namespace engine
