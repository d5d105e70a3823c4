#pragma once
// The system screens as the render thread and the shell call them.
namespace screens {

bool OpenConfirmPrompt(int action, int argument);
void ComposeOptionScreen();
void DrawSaveScreen();
void DrawChart();
void DrawProcessSelect();
void DrawCustomMenu();
void DrawSysMenu();
void DrawConfirmPrompt();
void FreeSaveScreenBuffers();
void FreeOptionOverlay();

constexpr int kQuitPrompt = 2;
constexpr int kExploreRetryPrompt = 6;

}  // namespace screens
