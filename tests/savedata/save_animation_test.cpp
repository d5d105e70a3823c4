// A save taken while a parts animation plays on a standing slot loads back with it playing again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "lib/LayoutArchive.h"
#include "platform/Keys.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "savedata/SaveSlot.h"

namespace {

using render::EffectRecords;

constexpr int32_t kLoop = 0x4000;
constexpr int32_t kPlayOnce = 0x2000;

class SaveAnimation : public savetest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // Layout section 1: frame i shows sprite i + 1 at the whole screen, two composed frames each.
    std::string frames;
    for (int i = 0; i < 3; ++i) frames += "%Anime_SetFrame(" + std::to_string(i + 1) + "," + std::to_string(i) + ",2,0,0,0,0,800,600);";
    Write("data06.qvx", tools::BuildLayoutArchive({"$", frames + "$"}, platform::Keys().LayoutKey));
  }

  // Slot A plays animation 0 from section 1, as Anime_Setup and Anime_Srart leave it.
  static void Start(int32_t kind) {
    render::LoadPartsAnimation(0, 1);
    render::SetAnimationFrameCount(3, 0);
    EffectRecords[render::SlotARecord] = {0, 0, 0, 0, 800, 600, 255, 1, kind, 0};
  }

  // The sprite the frame shows at the middle of the screen: 1 to 3 for the animation's frames.
  static int ShownSprite() {
    const uint8_t* p = render::FrameBuffers.FrameBuffer + (300 * 800 + 400) * 3;
    for (int s = 1; s <= 3; ++s) {
      const tools::Rgb c = savetest::PictureColour(s + 10);
      if (std::abs(p[0] - c.b) <= 3 && std::abs(p[1] - c.g) <= 3 && std::abs(p[2] - c.r) <= 3) return s;
    }
    return 0;
  }
  static std::vector<int> Compose(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      render::ComposeAdvScreen();
      shown.push_back(ShownSprite());
    }
    return shown;
  }
};

TEST_F(SaveAnimation, ASaveTakenWhileAPartsAnimationRunsLoadsBackWithItRunningAgain) {
  for (int32_t kind : {kLoop, kPlayOnce}) {
    SCOPED_TRACE(kind);
    Start(kind);
    story::CurrentScriptNumber = 0;
    story::CommandCounter = 3;
    engine::GameMode = 1;
    EffectRecords[render::BackgroundRecord] = {0, 0, 0, 0, 0, 0, 255, 3, 1, 0};
    Compose(3);
    ASSERT_EQ(EffectRecords[render::SlotARecord].kind, kind);
    ASSERT_TRUE(savedata::SaveSlot(4));

    // Another game in between: the animation's records forgotten, the slot empty.
    std::memset(render::PartsAnimationRecords, 0, sizeof render::PartsAnimationRecords);
    EffectRecords[render::SlotARecord] = {};
    ASSERT_TRUE(savedata::PrepareSlotLoad(4));
    ASSERT_TRUE(savedata::LoadSlot(4));
    EXPECT_EQ(render::PartsAnimationRecords[0].frameCount, 3);
    EXPECT_EQ(render::PartsAnimationRecords[0].frames[2].sprite, 3) << "the section read again";
    EXPECT_TRUE(EffectRecords[render::SlotARecord].kind & kind);

    // It goes on stepping and drawing: a loop shows every frame of its list again, a play-once
    // animation goes on to its last frame and ends there.
    const std::vector<int> shown = Compose(12);
    if (kind == kLoop) {
      for (int s = 1; s <= 3; ++s) EXPECT_NE(std::find(shown.begin(), shown.end(), s), shown.end()) << "sprite " << s;
    } else {
      EXPECT_EQ(shown.back(), 3);
      EXPECT_EQ(EffectRecords[render::SlotARecord].kind, 0x60000);
    }
  }
}

}  // namespace
