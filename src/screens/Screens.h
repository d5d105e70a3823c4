#pragma once
#include <cstdint>
#include <span>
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
// The system menu forgets its hovered item once its screen has faded in.
void ResetSysMenuHover();

// The system screens' click handlers by GameMode.
bool OptionScreenClick(int x, int y);
bool SaveScreenClick(int x, int y);
bool ChartClick(int x, int y, int third);
bool LeaveChart(int cancel);
bool ProcessSelectClick(int x, int y);
bool CustomMenuClick(int x, int y);
bool SysMenuClick(int x, int y);
bool ConfirmPromptClick(int x, int y);
// The picture-variant panel's click; true when it took the click.
bool VariantPanelClick(int x, int y);

constexpr int kQuitPrompt = 2;
constexpr int kQuickLoadPrompt = 24;
constexpr int kExploreRetryPrompt = 6;

// The picture-variant panel: on while its mode is not 0; drawn over the story screen.
bool IsVariantModeOn();
// Opens the panel from a panel record (the integers of the command that asks for it).
bool OpenVariantPanel(std::span<const int32_t> record);
void SetVariantMode(int mode);
void DrawVariantPanel(uint8_t* destination);
// The picture to load for a character's variant row shown in layer slot slot.
int PickCharacterVariant(int row, int slot);
// Forgets the characters shown in layer slot slot.
void ForgetVariantKey(int slot);
// The route chart and the custom menu, each read from its layout section.
bool OpenChart(int section);
bool OpenCustomMenu(int section);

// The Yes/No prompt's state; the mode under the prompt is where the chart icon keeps the mode.
struct PromptStateRecord {
  int modeUnder = 0;
  int action = 0;
  int argument = 0;
};
extern PromptStateRecord PromptState;

}  // namespace screens
