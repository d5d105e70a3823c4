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
// The Yes/No prompt's save-under picture and its art (picture 29 of "Data00.qvx").
bool CreateConfirmPromptBuffers();
void ReleaseConfirmPromptBuffers();
void FreeVariantPanel();

constexpr int kQuitPrompt = 2;
constexpr int kExploreRetryPrompt = 6;

}  // namespace screens
