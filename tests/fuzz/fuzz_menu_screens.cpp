// A layout section from the input read by the system menu, the route chart, the custom menu,
// process select or the option screen, then one frame, a hover (with the left button held or not)
// and a click at points from the input: no read or write outside a picture or a table for any
// section. The screen is small, so that a run is quick.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RenderThread.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/Screens.h"

namespace {

bool Setup() {
  fuzzing::EnterScratchFolder("menus");
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = 96;
  engine::SystemIni.Height = 64;
  return render::InitFrameBuffers();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  if (!ready || size < 5) return 0;
  const int screen = data[0] % 5;
  const int x = data[1] % 128, y = data[2] % 96;
  const int flag = data[3] & 1;
  const std::string section(reinterpret_cast<const char*>(data + 4), size - 4);
  if (!tools::WriteFileBytes("data06.qvx",
                             tools::BuildLayoutArchive({"%End();$", section}, platform::Keys().LayoutKey)))
    std::abort();
  engine::RunFlags.ClickWaitCount = 1;
  render::EffectRecords[render::ScreenTransitionRecord].kind = data[3] & 2 ? 4 : 0;
  switch (screen) {
    case 0:
      render::EffectRecords[render::MenuAnimationRecord].subKind = data[3] >> 4;
      render::EffectRecords[render::MenuAnimationRecord].speed = 0;
      screens::OpenSysMenu(1);
      screens::AnimateSysMenuEntry();
      engine::GameMode = 67;
      engine::ComposeForMode(67);
      screens::SysMenuHover(x, y);
      screens::SysMenuClick(x, y);
      break;
    case 1:
      screens::OpenChart(1);
      engine::GameMode = flag ? 55 : 56;
      engine::ComposeForMode(engine::GameMode);
      screens::ChartHover(x, y);
      screens::ChartClick(x, y, flag);
      engine::GameMode = 59;
      screens::LeaveChart(x, y, flag);
      break;
    case 2:
      screens::OpenCustomMenu(1);
      engine::ComposeForMode(64);
      screens::CustomMenuHover(x, y);
      screens::CustomMenuClick(x, y);
      break;
    case 4:
      platform::NoteKeyState(platform::Key::LeftButton, (data[3] & 4) != 0);
      platform::NoteKeyState(platform::Key::Enter, (data[3] & 8) != 0);
      screens::LoadOptionScreen(1);
      engine::ComposeForMode(50);
      screens::OptionScreenMouseMove(x, y);
      screens::OptionScreenClick(x, y);
      screens::OptionScreenMouseMove(x + 1, y);
      break;
    default:
      screens::OpenProcessSelect(1);
      engine::ComposeForMode(61);
      screens::ProcessSelectHover(x, y);
      screens::ProcessSelectClick(x, y);
      break;
  }
  engine::ComposeForMode(engine::GameMode);
  engine::GameMode = 0;
  engine::RunFlags.QuitFlag = 0;
  platform::TakeRaisedMessageBoxes();
  return 0;
}
