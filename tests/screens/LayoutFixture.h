#pragma once
// A scratch game folder with a "data06.qvx" written by the fixture writer, an 800 x 600 screen with
// the buffers the menu scripts draw into, and the tables and variables they read cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/GameVariables.h"

namespace layout_test {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class LayoutFixture : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    engine::SystemIni.Width = kWidth;
    engine::SystemIni.Height = kHeight;
    background_.assign(render::ScreenBufferBytes(kWidth, kHeight), 0);
    parts_.assign(render::ScreenBufferBytes(kWidth, kHeight), 0);
    work_.assign(render::WorkBufferBytes(kWidth, kHeight), 0xAA);
    stripColor_.assign(render::TextStripBytes, 0);
    render::FrameBuffers.BackgroundBuffer = background_.data();
    render::FrameBuffers.SystemPartsPicture = parts_.data();
    render::FrameBuffers.WorkBuffer = work_.data();
    render::FrameBuffers.TextStripColor = stripColor_.data();
    ClearState();
  }

  void TearDown() override {
    render::FrameBuffers = render::FrameBuffersRecord{};
    engine::SystemIni.Width = engine::SystemIni.Height = 0;
    ClearState();
    ScratchFolder::TearDown();
  }

  static void ClearState() {
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    std::memset(screens::PopupTable, 0, sizeof screens::PopupTable);
    std::memset(screens::FrameTable, 0, sizeof screens::FrameTable);
    std::memset(screens::LayoutRecordStore, 0, sizeof screens::LayoutRecordStore);
    std::memset(screens::AnimeStartTable, 0, sizeof screens::AnimeStartTable);
    std::memset(screens::TitleAnimeTable, 0, sizeof screens::TitleAnimeTable);
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    std::memset(story::OmakeFlags, 0, sizeof story::OmakeFlags);
    screens::OptionSettings.EffectFlag = 0;
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
  }

  // Writes "data06.qvx" holding the sections, scrambled with the key in force.
  static void WriteLayout(const std::vector<std::string>& sections) {
    ASSERT_TRUE(tools::WriteFileBytes("data06.qvx", tools::BuildLayoutArchive(sections, platform::Keys().LayoutKey)));
  }

  // The three bytes (b, g, r) of screen point (x, y) of the background.
  const uint8_t* Pixel(int x, int y) const { return &background_[((kHeight - 1 - y) * kWidth + x) * 3]; }
  bool Lit(int x, int y) const { return Pixel(x, y)[0] != 0 || Pixel(x, y)[1] != 0 || Pixel(x, y)[2] != 0; }

  std::vector<uint8_t> background_, parts_, work_, stripColor_;
};

}  // namespace layout_test
