/*
 * Gives render tests a story screen in a known state and helpers to paint and read its pictures.
 * SetUp selects the headless backend, fixes the clock and the random seed, allocates the frame
 * buffers and clears the scene state that outlives a test; TearDown releases the buffers. A test
 * then fills pictures, composes with ComposeFrame and compares pixels from At with colours from
 * Blended. Pictures hold three bytes per pixel in B, G, R order, bottom row first.
 */
#pragma once
// The story screen on the headless backend: 800 x 600 frame buffers, a virtual clock, every scene
// record cleared, in a scratch folder a test may put archives into.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "../platform/ScratchFolder.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Rand15.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/ScreenEffects.h"
#include "render/TimedAnimations.h"
#include "screens/OptionScreen.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenTables.h"
#include "story/MessageRecords.h"

constexpr int kW = 800;
constexpr int kH = 600;
constexpr size_t kScreenBytes = size_t{kW} * kH * 3;
using Bgr = std::array<uint8_t, 3>;

class Scene : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::SetBackend(platform::Backend::Headless);
    platform::UseVirtualClock(1'000'000);
    platform::ResetInputState();
    // A fixed seed makes random draws repeat from run to run.
    platform::SeedRand15(1);
    engine::SystemIni.Width = kW;
    engine::SystemIni.Height = kH;
    ASSERT_TRUE(render::InitFrameBuffers());
    // No prompt art here: start-up's box and quit for it are not under test.
    engine::RunFlags.QuitFlag = 0;
    platform::TakeRaisedMessageBoxes();
    std::memset(render::EffectRecords, 0, sizeof render::EffectRecords);
    std::memset(render::ExtraEffectRecords, 0, sizeof render::ExtraEffectRecords);
    std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
    // WindowLayout and AnimeTable are views into this store that overlap in four records, so
    // clearing the store clears both.
    for (screens::LayoutRecord& r : screens::LayoutRecordStore) r = {};
    // Only these two fields are reset; a test that depends on others must set them itself.
    for (story::MessageRecord& m : story::MessageRecords) {
      m.namePlateIndex = 0;
      m.voiceNumber = 0;
    }
    story::BacklogViewIndex = 0;
    render::AwaitedEffect = 0;
    render::EffectStartTime = 0;
    render::SlideshowEnabled = 0;
    render::SlideshowLoading = 0;
    render::LastQuakeDirection = 0;
    render::NameTemplateFlag = 0;
    screens::OptionSettings = {};
    screens::RestoreWindowColor(0, 0, 0, 255);
    engine::GameMode = 0;
    engine::ReturnMode = 0;
    engine::RunFlags.ScriptGoFlag = 0;
    engine::RunFlags.ClickWaitCount = 0;
    engine::RunFlags.AutoModeFlag = 0;
    engine::RunFlags.AutoSkipFlag = 0;
    render::OverlayFlags = 0;
  }
  void TearDown() override {
    render::ReleaseFrameBuffers();
    ScratchFolder::TearDown();
  }

  // Valid only between SetUp and TearDown, as the buffer is released there.
  static uint8_t* Frame() { return render::FrameBuffers.FrameBuffer; }

  static void Fill(uint8_t* picture, Bgr c, size_t bytes = kScreenBytes) {
    // Writes whole pixels only: with bytes = 10 it fills 9 and leaves the last one alone.
    for (size_t i = 0; i + 2 < bytes; i += 3) std::memcpy(picture + i, c.data(), 3);
  }
  // Rows count in storage order, from the bottom of the screen, unlike the y of At: rows 0 to 9
  // here are y 590 to 599 there. fromRow + rows must not exceed kH.
  static void FillRows(uint8_t* picture, int fromRow, int rows, Bgr c) {
    for (int r = fromRow; r < fromRow + rows; ++r)
      for (int x = 0; x < kW; ++x) std::memcpy(picture + (size_t{static_cast<size_t>(r)} * kW + x) * 3, c.data(), 3);
  }

  // Pixel (x, screen row y from the top) of a screen picture.
  static Bgr At(const uint8_t* picture, int x, int y) {
    // For x = 10, y = 0 the row is 599, so the offset is (599 * 800 + 10) * 3 = 1437630.
    const uint8_t* p = picture + (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }

  // What one plain or masked blend makes of d with s at alpha.
  static Bgr Blended(Bgr d, Bgr s, int alpha, int mask = -1) {
    // The expected colour comes from the real blend routines, so it carries their rounding. The 24
    // bytes are eight equal pixels, and the first stands for all. A negative mask selects the
    // plain blend; 0 is a real mask value and goes through the masked one.
    uint8_t dst[24], src[24], msk[24];
    for (int i = 0; i < 24; ++i) {
      dst[i] = d[static_cast<size_t>(i % 3)];
      src[i] = s[static_cast<size_t>(i % 3)];
      msk[i] = static_cast<uint8_t>(mask < 0 ? 0 : mask);
    }
    if (mask < 0) {
      render::BlendRows(dst, src, 24, alpha);
    } else {
      render::BlendRowsMasked(dst, src, msk, 24, alpha);
    }
    return {dst[0], dst[1], dst[2]};
  }

  static void ComposeFrame() { render::ComposeAdvScreen(); }
};
