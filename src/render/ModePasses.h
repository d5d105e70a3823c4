#pragma once
// The story screen's mode passes: menus, choice items and the countdown gauge, indicators and title
// animations, drawn by the compositor at their depths.
namespace render {

// Object menus, the menu list, the unlock menu, movie items, choice items with the countdown, and
// the three-area menus.
void DrawModePasses();
// The click-wait icon, the menu highlight, the backlog indicator and the choice timer.
void DrawIndicatorPasses();
void DrawTitleAnimations();

}  // namespace render
