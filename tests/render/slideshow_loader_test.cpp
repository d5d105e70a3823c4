/*
 * Checks how a slideshow picture travels from a loader to FrameBuffers.SlideshowPicture, using an
 * archive of three plain pictures in a scratch folder. A loader, run directly or started as a
 * thread, leaves its picture pending; CollectSlideshowPicture then moves it into the shared buffer
 * and reports whether there was one. Out-of-range picture numbers leave nothing pending, while an
 * absent archive also raises a box and asks the program to quit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/PictureArchive.h"
#include "platform/Backend.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "platform/TextCodec.h"
#include "render/FrameBuffers.h"
#include "render/SlideshowLoader.h"

namespace render {
namespace {

constexpr size_t kFrameBytes = 800 * 600 * 3;

class SlideshowLoader : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::SetBackend(platform::Backend::Headless);
    engine::SystemIni.Width = 800;
    engine::SystemIni.Height = 600;
    engine::RunFlags.QuitFlag = 0;
    ASSERT_TRUE(InitFrameBuffers());
    // No prompt art here: start-up's box and quit for it are not under test.
    engine::RunFlags.QuitFlag = 0;
    // Taking the boxes also empties the list, so a later count covers the loader's own boxes.
    platform::TakeRaisedMessageBoxes();
    std::vector<tools::Picture> pictures;
    // One grey value per picture: a buffer full of 22 can come only from picture 1.
    for (uint8_t v : {11, 22, 33}) pictures.push_back(tools::SolidPicture(800, 600, {v, v, v}));
    ASSERT_TRUE(tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive(pictures)));
  }
  void TearDown() override {
    // Loaders stop first, so none is still running when the buffers and the archive's folder go.
    StopSlideshowLoaders();
    ReleaseFrameBuffers();
    engine::RunFlags.QuitFlag = 0;
    ScratchFolder::TearDown();
  }
  static bool Shows(uint8_t v) {
    for (size_t i = 0; i < kFrameBytes; ++i)
      if (FrameBuffers.SlideshowPicture[i] != v) return false;
    return true;
  }
};

TEST_F(SlideshowLoader, APictureReachesSlideshowPictureOnlyWhenCollected) {
  EXPECT_EQ(SlideshowLoaderThread(1), 1);
  EXPECT_TRUE(Shows(0)) << "the loader never writes the shared buffer";
  engine::EngineLockGuard guard(engine::EngineLock);
  EXPECT_TRUE(CollectSlideshowPicture());
  EXPECT_TRUE(Shows(22));
  EXPECT_FALSE(CollectSlideshowPicture()) << "each picture is collected once";
}

// Loaders may end in any order; the picture of the loader started last is the one collected.
TEST_F(SlideshowLoader, TheLastStartedPictureWins) {
  // Two threads may finish in a different order each time, hence several rounds.
  for (int round = 0; round < 5; ++round) {
    StartSlideshowLoader(0);
    StartSlideshowLoader(2);
    StopSlideshowLoaders();
    engine::EngineLockGuard guard(engine::EngineLock);
    ASSERT_TRUE(CollectSlideshowPicture());
    ASSERT_TRUE(Shows(33));
  }
  // Nothing is collected between these two calls, so the second picture has to replace the first,
  // still pending one.
  EXPECT_EQ(SlideshowLoaderThread(0), 1);
  EXPECT_EQ(SlideshowLoaderThread(1), 1);
  EXPECT_TRUE(CollectSlideshowPicture());
  EXPECT_TRUE(Shows(22));
}

TEST_F(SlideshowLoader, DamagedOrMissingArchives) {
  EXPECT_EQ(SlideshowLoaderThread(3), 1) << "past the index: nothing handed over";
  EXPECT_EQ(SlideshowLoaderThread(-1), 1);
  EXPECT_FALSE(CollectSlideshowPicture());
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());

  std::remove("Data00.qvx");
  EXPECT_EQ(SlideshowLoaderThread(0), 0);
  EXPECT_EQ(engine::RunFlags.QuitFlag, 1);
  const auto boxes = platform::TakeRaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, *platform::Utf8ToCp932("エラーコード[0x18568700]"));
  EXPECT_FALSE(CollectSlideshowPicture());
  EXPECT_TRUE(Shows(0));
}

}  // namespace
}  // namespace render
