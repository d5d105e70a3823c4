#pragma once
// A headless engine with the frame buffers, the prompt art and the system sounds, for the key, hover
// and prompt tests: the pointer and keys are set directly, the ticks' input functions called.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/GameMode.h"
#include "engine/Hover.h"
#include "engine/KeyPolling.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/PromptArt.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/ConfirmPrompt.h"
#include "screens/ScreenTables.h"
#include "sound/SoundFixture.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"

namespace prompttest {

class PromptFixture : public soundtest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildPromptArtArchive()));
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    ASSERT_TRUE(platform::CreateMainWindow("prompt", 800, 600));
    platform::ResetInputState();
    ASSERT_TRUE(render::InitFrameBuffers());
    ASSERT_EQ(engine::RunFlags.QuitFlag, 0);
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    for (screens::LayoutRecord& r : screens::LayoutRecordStore) r = {};
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    screens::PromptState = {};
    screens::ConfirmHoveredButton = -1;
    engine::HoveredItem = -1;
    engine::KeyRepeatCount = 4;
    engine::KeyLatch = 1;
    engine::KeyCursorIndex = -1;
    engine::EnterKeyLatch = 1;
    engine::PointerState = {};
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::RunFlags.ClickWaitCount = 0;
    engine::RunFlags.AutoSkipFlag = 0;
    engine::RunFlags.SystemLock = 0;
  }
  void TearDown() override {
    for (int k = 0; k < static_cast<int>(platform::Key::Count); ++k) Release(static_cast<platform::Key>(k));
    render::ReleaseFrameBuffers();
    render::FreePictureReadBuffer();
    engine::GameMode = 0;
    engine::RunFlags.QuitFlag = 0;
    SoundFixture::TearDown();
  }

  // What the event pump leaves after a press and a release.
  static void Press(platform::Key key) { platform::NoteKeyState(key, true); }
  static void Release(platform::Key key) { platform::NoteKeyState(key, false); }
  static void Pointer(int x, int y) { platform::SetHeadlessCursor({x, y}); }

  // Plays of a system sound entry since the last call (7 hover, 9 click, 4 prompt); reading the
  // log starts it afresh.
  int TakePlays(int entry) {
    int n = 0;
    for (const std::string& p : Plays()) {
      const size_t space = p.find(' ');
      if (space != std::string::npos && std::stoi(p.substr(space + 1)) == entry) ++n;
    }
    return n;
  }

  // Pixel (x, y) from the top-left of a frame picture: blue, green, red.
  static const uint8_t* Pixel(const uint8_t* picture, int x, int y) {
    return picture + (static_cast<size_t>(599 - y) * 800 + x) * 3;
  }
};

constexpr int kHoverEntry = 7;
constexpr int kClickEntry = 9;
constexpr int kPromptEntry = 4;

}  // namespace prompttest
