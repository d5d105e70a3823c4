// Stand-ins for what the system screens have not built yet.
#include "screens/OptionScreen.h"
#include "screens/ProcessSelect.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SoundDialog.h"
#include "screens/SysMenu.h"

namespace screens {

namespace {
// The colour "data\System.qvx" gave; an alpha of 0 would hide the window, so it reads as opaque.
int storedColor[4] = {0, 0, 0, 255};
}  // namespace

void RestoreWindowColor(int r, int g, int b, int a) {
  storedColor[0] = r;
  storedColor[1] = g;
  storedColor[2] = b;
  storedColor[3] = a;
}

int GetWindowColorR() { return storedColor[0]; }
int GetWindowColorG() { return storedColor[1]; }
int GetWindowColorB() { return storedColor[2]; }
int GetWindowColorA() { return storedColor[3] != 0 ? storedColor[3] : 255; }

void ComposeOptionScreen() {}
void DrawSaveScreen() {}
void DrawChart() {}
void DrawProcessSelect() {}
void DrawCustomMenu() {}
void DrawSysMenu() {}
void FreeSaveScreenBuffers() {}
void FreeOptionOverlay() {}
void FreeVariantPanel() {}
void ResetSysMenuHover() {}
bool OptionScreenMouseMove(int, int) { return true; }
bool SaveScreenHover(int, int) { return true; }
bool ChartHover(int, int) { return true; }
bool ChartExitHover(int, int) { return true; }
bool ProcessSelectHover(int, int) { return true; }
bool CustomMenuHover(int, int) { return true; }
bool SysMenuHover(int, int) { return true; }
bool VariantPanelHover(int, int) { return true; }
bool SaveToSlot(int) { return true; }
bool LoadFromSlot(int) { return true; }
void RedrawChartAsBackground() {}
bool OptionScreenClick(int, int) { return true; }
bool SaveScreenClick(int, int) { return true; }
bool ChartClick(int, int, int) { return true; }
bool LeaveChart(int) { return true; }
bool ProcessSelectClick(int, int) { return true; }
bool CustomMenuClick(int, int) { return true; }
bool IsOptionScreenRequested() { return false; }
bool OpenVariantPanel(std::span<const int32_t>) { return true; }
void SetVariantMode(int) {}
bool SysMenuClick(int, int) { return true; }
bool VariantPanelClick(int, int) { return false; }
void ApplyWindowColor(int, int, int, int) {}
bool RepaintWindowColor() { return true; }
bool IsVariantModeOn() { return false; }
bool IsVariantPanelOpen() { return false; }
uint8_t GetVariantFlag() { return 0; }
uint8_t GetVariantMode() { return 0; }
int PickCharacterVariant(int row, int) { return row; }
void ClearVariantMode() {}
void ForgetVariantKey(int) {}
void DrawVariantPanel(uint8_t*) {}
int PickBackgroundVariant(int) { return -1; }
bool OpenChart(int) { return true; }
bool OpenCustomMenu(int) { return true; }
bool OpenProcessSelect(int) { return true; }
bool OpenSysMenu(int) { return true; }
bool AnimateSysMenuEntry() { return true; }
bool SysMenuCancel() { return true; }
bool InitSaveScreen(int, int) { return true; }
int GetSaveScreenSection() { return 0; }
int GetLoadScreenSection() { return 0; }
bool OpenSaveSystem(int, int) { return true; }
bool SaveScreenClose() { return true; }
void RequestOptionScreen(int) {}
bool OpenRequestedOptionScreen() { return true; }
bool OptionScreenReturn() { return true; }
bool OpenSoundSettingsDialog() { return true; }

}  // namespace screens
