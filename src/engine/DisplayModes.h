#pragma once
// The presenter's device and the display modes: window, full screen and the wide variant.
namespace engine {

struct DesktopResolutionRecord {
  int width = 0;
  int height = 0;
  bool fourByThree = false;  // 4:3 or 5:4
};
extern DesktopResolutionRecord DesktopResolution;

// The desktop's current size into DesktopResolution, and whether it is 4:3 or 5:4.
bool QueryDesktopResolution();
// The desktop is 4:3 or 5:4: no wide full screen there.
bool IsDesktop4By3();
bool CreateDirect3D(int width, int height, bool windowed);
bool SwitchPresentMode(int windowed, int wide, int width, int height);
bool RestoreDevice();
void DropToWindow();
void ReleaseDirect3D();
void SaveOtherWindowPlacements();
void RestoreOtherWindowPlacements();
void SetPresenterActive(bool active);
// The texture file movies are drawn through, made anew at width x height.
void CreateMovieTexture(int width, int height);
// Client point to game point; false when it lies outside the shown picture.
bool WindowToGamePoint(int& x, int& y);

}  // namespace engine
